#pragma once

#include "OperationsFenetre.h"

#include <QString>
#include <QtPlugin>

namespace orvalis {

// What the printing module (liborvalis_impression.so, ModuleImpression.cpp)
// offers the program: imprimerSurImprimante and ecrireDansPdf of
// ImprimantePage.h, which the module implements and ChargeurImpression calls
// through this one declaration.
class InterfaceImpression
{
public:
    virtual ~InterfaceImpression() = default;

    virtual bool imprimerSurImprimante(const Document &document, QString &raison) = 0;
    virtual bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison) = 0;
};

} // namespace orvalis

// The version goes up with any change above, so that a module built before it
// is refused.
#define ORVALIS_IID_IMPRESSION "fr.orvalis.Impression/1.0"
Q_DECLARE_INTERFACE(orvalis::InterfaceImpression, ORVALIS_IID_IMPRESSION)
