// Temporary bodies until the printing of the page is written.
#include "ImprimantePage.h"

using namespace Qt::StringLiterals;

namespace orvalis {

bool imprimerSurImprimante(const Page &, QString &raison)
{
    raison = u"Impression non disponible."_s;
    return false;
}

bool ecrireDansPdf(const Page &, const QString &, QString &raison)
{
    raison = u"Impression non disponible."_s;
    return false;
}

} // namespace orvalis
