#pragma once

#include <QAccessibleWidget>

namespace orvalis {

class SurfaceImpression;

// The print surface as a screen reader sees it: a canvas whose text is
// what it shows, line by line (Surface::lignes). The controls over it are
// its children, as on the screen. Read-only: no caret, no selection.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit SurfaceAccessible(SurfaceImpression *surface);

    // Makes Qt describe every print surface so; once is enough.
    static void installer();

    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString texte() const;
};

} // namespace orvalis
