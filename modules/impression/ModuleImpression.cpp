// The printing module: the program loads it at its first page (see
// ChargeurImpression), so that Qt PrintSupport and the print service's
// library, with the score of libraries they bring, are not loaded at start-up.
#include "ImprimantePage.h"

extern "C" Q_DECL_EXPORT bool orvalis_imprimerSurImprimante(const orvalis::Document &document, QString &raison)
{
    return orvalis::imprimerSurImprimante(document, raison);
}

extern "C" Q_DECL_EXPORT bool orvalis_ecrireDansPdf(const orvalis::Document &document, const QString &chemin,
                                                    bool remplacer, QString &raison)
{
    return orvalis::ecrireDansPdf(document, chemin, remplacer, raison);
}
