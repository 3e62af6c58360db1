#include "ChargeurImpression.h"

#include "ChargeurModules.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QFunctionPointer fonction(const char *nom, QString &raison)
{
    QString erreur;
    if (QFunctionPointer f = ChargeurModules::fonction(u"impression"_s, nom, erreur))
        return f;
    raison = u"L'impression n'est pas disponible : le module d'impression n'a pas pu être chargé (%1)."_s.arg(erreur);
    return nullptr;
}

} // namespace

bool ChargeurImpression::imprimerSurImprimante(const Document &document, QString &raison)
{
    using Imprimer = bool (*)(const Document &, QString &);
    const auto f = reinterpret_cast<Imprimer>(fonction("orvalis_imprimerSurImprimante", raison));
    return f && f(document, raison);
}

bool ChargeurImpression::ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer,
                                       QString &raison)
{
    using Ecrire = bool (*)(const Document &, const QString &, bool, QString &);
    const auto f = reinterpret_cast<Ecrire>(fonction("orvalis_ecrireDansPdf", raison));
    return f && f(document, chemin, remplacer, raison);
}

} // namespace orvalis
