/*
 * Redraws the heading from the shared Etat while bringing its running score up to date. The
 * pending verdict is appended to the track, then the right answers are recounted from the whole
 * track, so the count cannot drift from the letters shown. Nothing here clears the verdict: a
 * second call for the same question would append it again.
 */
#include "Suivi.h"

#include "Regle.h"
#include "TempsEcoule.h"

#include <cmath>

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

    // A 16-bit counter would wrap after 32,767 replies: the scan counts with
    // a wide one, and `i` follows it as a 16-bit conversion would.
    const qsizetype longueur = etat.suivi.size();
    for (qsizetype n = 1; n <= longueur; ++n) {
        etat.i = static_cast<int16_t>(n);
        etat.lettre = etat.suivi.at(n - 1);
        const int teinte = couleurDuVerdict(etat.lettre.at(0).unicode());
        // A character without a verdict colour is neither shown nor counted.
        if (teinte < 0)
            continue;
        if (etat.lettre == u"V"_s)
            ++etat.justes;
        fenetre.couleurTexte(teinte);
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
