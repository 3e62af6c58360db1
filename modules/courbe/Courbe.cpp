#include "Courbe.h"

#include "ChargeurModules.h"

using namespace Qt::StringLiterals;

namespace orvalis {

std::unique_ptr<Courbe> Courbe::creer(QWidget *parent, QString &raison)
{
    using Creer = Courbe *(*)(QWidget *);
    QString erreur;
    if (const auto f = reinterpret_cast<Creer>(ChargeurModules::fonction(u"courbe"_s, "orvalis_creerCourbe", erreur)))
        return std::unique_ptr<Courbe>(f(parent));
    raison = u"La courbe des progrès n'est pas disponible : le module des courbes n'a pas pu être chargé (%1)."_s.arg(
        erreur);
    return nullptr;
}

} // namespace orvalis
