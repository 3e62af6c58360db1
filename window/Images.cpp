#include "Images.h"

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

QPixmap content()
{
    chargerImages();
    return QPixmap(u":/images/content.xpm"_s);
}

QPixmap mecontent()
{
    chargerImages();
    return QPixmap(u":/images/mecontent.xpm"_s);
}

QIcon icone()
{
    chargerImages();
    return QIcon(QPixmap(u":/images/icone.xpm"_s));
}

} // namespace orvalis::Images
