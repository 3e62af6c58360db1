#include "Suivi.h"

#include "Regle.h"
#include "TempsEcoule.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvalis {

void afficheSuivi(Etat &etat, OperationsFenetre &fenetre)
{
    using Sep = Separateur;
    fenetre.effacer();
    fenetre.imprimer({Element(u"Temps= "_s, Sep::PointVirgule),
                      Element(tempsEcoule(etat.heuredebut, fenetre.heureDuJour()), Sep::Virgule),
                      Element(u"Suivi: "_s, Sep::PointVirgule)});
    etat.justes = 0;
    if (etat.numquestion <= etat.nbquestions)
        etat.suivi += etat.verdict;

    const auto longueur = static_cast<int16_t>(
        std::min<qsizetype>(etat.suivi.size(), std::numeric_limits<int16_t>::max()));
    for (etat.i = 1; etat.i <= longueur; ++etat.i) {
        etat.lettre = etat.suivi.at(etat.i - 1);
        if (etat.lettre == u"V"_s) {
            ++etat.justes;
            fenetre.couleurTexte(couleur::vertClair);
        } else if (etat.lettre == u"F"_s) {
            fenetre.couleurTexte(couleur::rougeClair);
        } else if (etat.lettre == u"?"_s) {
            fenetre.couleurTexte(couleur::magentaClair);
        } else {
            continue;
        }
        fenetre.imprimer({Element(etat.lettre, Sep::PointVirgule)});
    }
    fenetre.imprimer({});

    fenetre.couleurTexte(couleur::blanc);
    fenetre.imprimer({Element(regle(70))});
    if (etat.numquestion > 1)
        etat.reussite = std::floor(etat.justes * 100.0 / (etat.numquestion - 1));
    fenetre.imprimer({Element(u"Réussite: "_s, Sep::PointVirgule), Element(etat.reussite, Sep::PointVirgule),
                      Element(u" %"_s, Sep::PointVirgule), Element(u"  Justes: "_s, Sep::PointVirgule),
                      Element(etat.justes, Sep::PointVirgule), Element(u" / "_s, Sep::PointVirgule),
                      Element(etat.numquestion - 1)});
}

} // namespace orvalis
