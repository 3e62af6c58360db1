#pragma once

#include "OperationsFenetre.h"

#include <QString>

namespace orvalis {

// imprimerSurImprimante and ecrireDansPdf (ImprimantePage.h), from the
// printing module (InterfaceImpression), loaded at the first call
// (ChargeurModules). Without the module both refuse with a French reason.
class ChargeurImpression
{
public:
    static bool imprimerSurImprimante(const Document &document, QString &raison);
    static bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison);
};

} // namespace orvalis
