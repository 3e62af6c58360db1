#pragma once

#include <QPlainTextDocumentLayout>

namespace orvalis {

// The plain text box's layout with room between lines: QPlainTextEdit's own
// layout ignores a block's line height, so each laid-out block has its lines
// moved down and its height grown. At 1 it is the plain layout unchanged.
class MiseEnPageInterligne : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit MiseEnPageInterligne(QTextDocument *document);

    void placerInterligne(double interligne);
    double interligne() const { return m_interligne; }

    QRectF blockBoundingRect(const QTextBlock &block) const override;

private:
    double m_interligne = 1.0;
};

} // namespace orvalis
