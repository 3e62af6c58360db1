#include "Images.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

// A resource of a static library is only linked when something names it.
static void chargerImages()
{
    static const bool chargees = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    Q_UNUSED(chargees);
}

namespace orvalis::Images {

namespace {
// On a high-density screen each pixel of the drawing becomes a square of
// pixels, so the faces stay crisp instead of being smoothed out.
QPixmap pourEcran(const QString &chemin)
{
    chargerImages();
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
    chargerImages();
    return QIcon(QPixmap(u":/images/icone.xpm"_s));
}

} // namespace orvalis::Images
