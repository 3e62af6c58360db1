#include "Images.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace orvalis::Images {

namespace {
// On a high-density screen each pixel of the drawing becomes a square of
// pixels, so the faces stay crisp instead of being smoothed out.
QPixmap pourEcran(const QString &chemin)
{
    const QPixmap dessin(chemin);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (ratio <= 1.0)
        return dessin;
    QPixmap agrandi = dessin.scaled(dessin.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    agrandi.setDevicePixelRatio(ratio);
    return agrandi;
}
} // namespace

QPixmap content()
{
    return pourEcran(u":/images/content.xpm"_s);
}

QPixmap mecontent()
{
    return pourEcran(u":/images/mecontent.xpm"_s);
}

QIcon icone()
{
    return QIcon(QPixmap(u":/images/icone.xpm"_s));
}

} // namespace orvalis::Images
