/*
 * Gets a new chart from the charts module, loaded on demand, or turns the loader's error into a
 * sentence for the user.
 */
#include "Courbe.h"

#include "ChargeurModules.h"
#include "InterfaceCourbe.h"

using namespace Qt::StringLiterals;

namespace orvalis {

std::unique_ptr<Courbe> Courbe::creer(QWidget *parent, QString &raison)
{
    QString erreur;
    if (InterfaceCourbe *module = ChargeurModules::module<InterfaceCourbe>(u"courbe"_s, erreur))
        return module->creerCourbe(parent);
    // Written on this path only: success leaves raison untouched.
    raison = u"La courbe des progrès n'est pas disponible : le module des courbes n'a pas pu être chargé (%1)."_s.arg(
        erreur);
    return nullptr;
}

} // namespace orvalis
