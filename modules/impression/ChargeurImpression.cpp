/*
 * Hands each print or PDF request to the printing module; a failed load and a failed job both come
 * back as false, through the same raison.
 */
#include "ChargeurImpression.h"

#include "ChargeurModules.h"
#include "InterfaceImpression.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

InterfaceImpression *module(QString &raison)
{
    QString erreur;
    // Asked again at each request: ChargeurModules keeps one loader per path, so later calls reuse
    // it.
    if (InterfaceImpression *m = ChargeurModules::module<InterfaceImpression>(u"impression"_s, erreur))
        return m;
    raison = u"L'impression n'est pas disponible : le module d'impression n'a pas pu être chargé (%1)."_s.arg(erreur);
    return nullptr;
}

} // namespace

bool ChargeurImpression::imprimerSurImprimante(const Document &document, QString &raison)
{
    InterfaceImpression *m = module(raison);
    // With a null m the job is skipped and raison keeps what module() wrote.
    return m && m->imprimerSurImprimante(document, raison);
}

bool ChargeurImpression::ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer,
                                       QString &raison)
{
    InterfaceImpression *m = module(raison);
    return m && m->ecrireDansPdf(document, chemin, remplacer, raison);
}

} // namespace orvalis
