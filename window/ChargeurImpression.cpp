/*
 * Loads the printing module on the first print request, finds each entry point by name and hands
 * it the page; false comes with a reason if the lookup fails.
 */
#include "ChargeurImpression.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QFunctionPointer fonction(const char *nom, QString &raison)
{
    // Shared by both entry points; from /x/bin the path becomes /x/lib/orvalis/modules, whatever
    // the current directory.
    static QLibrary module(QDir::cleanPath(QCoreApplication::applicationDirPath()
                                           + u"/../lib/orvalis/modules/liborvalis_impression.so"_s));
    // resolve() loads the library itself, so null means a failed load or a missing symbol.
    if (QFunctionPointer f = module.resolve(nom))
        return f;
    raison = u"L'impression n'est pas disponible : le module d'impression n'a pas pu être chargé (%1)."_s.arg(
        module.errorString());
    return nullptr;
}

} // namespace

bool ChargeurImpression::imprimerSurImprimante(const Page &page, QString &raison)
{
    using Imprimer = bool (*)(const Page &, QString &);
    const auto f = reinterpret_cast<Imprimer>(fonction("orvalis_imprimerSurImprimante", raison));
    return f && f(page, raison);
}

bool ChargeurImpression::ecrireDansPdf(const Page &page, const QString &chemin, bool remplacer, QString &raison)
{
    using Ecrire = bool (*)(const Page &, const QString &, bool, QString &);
    // Nothing checks this cast: Ecrire must match the module's function exactly.
    const auto f = reinterpret_cast<Ecrire>(fonction("orvalis_ecrireDansPdf", raison));
    return f && f(page, chemin, remplacer, raison);
}

} // namespace orvalis
