/*
 * Gives Qt an accessible object for print surfaces, through a factory installed once per process.
 * The text is asked of the widget again at each call, so offsets hold only as long as the surface
 * does not change.
 */
#include "SurfaceAccessible.h"

#include "SurfaceImpression.h"

#include <algorithm>

namespace orvalis {

namespace {

QAccessibleInterface *fabrique(const QString &, QObject *objet)
{
    if (auto *surface = qobject_cast<SurfaceImpression *>(objet))
        return new SurfaceAccessible(surface);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

SurfaceAccessible::SurfaceAccessible(SurfaceImpression *surface) : QAccessibleWidget(surface, QAccessible::Canvas) {}

void SurfaceAccessible::installer()
{
    static const bool installee = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    Q_UNUSED(installee)
}

void *SurfaceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Without this case a screen reader would get the canvas but not its text methods.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SurfaceAccessible::texte() const
{
    return static_cast<const SurfaceImpression *>(widget())->texteLu();
}

void SurfaceAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString SurfaceAccessible::text(int startOffset, int endOffset) const
{
    const QString tout = texte();
    // The end is settled first, so that the start has valid bounds to be clamped to: text(5, 2)
    // starts at 2 and gives an empty string.
    if (endOffset < 0 || endOffset > tout.size())
        endOffset = int(tout.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return tout.mid(startOffset, endOffset - startOffset);
}

int SurfaceAccessible::characterCount() const
{
    return int(texte().size());
}

QString SurfaceAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run without attributes: the colours are not told.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace orvalis
