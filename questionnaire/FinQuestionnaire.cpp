#include "FinQuestionnaire.h"

#include "Regle.h"
#include "Releve.h"
#include "Suivi.h"

using namespace Qt::StringLiterals;

namespace orvalis {

void finClick(Etat &etat, OperationsFenetre &fenetre)
{
    fenetre.afficherTexte(etat.texte);
    finQuestionnaire(etat, fenetre);
}

void finQuestionnaire(Etat &etat, OperationsFenetre &fenetre)
{
    const int heureEcran = fenetre.heureDuJour();
    fenetre.effacer();
    etat.suivi += etat.verdict;
    fenetre.couleurTexte(couleur::cyanClair);
    fenetre.couleurFond(couleur::bleu);
    // No question passed, no rate computed: rather than an earlier
    // questionnaire's, the end screen shows the printed page's 0.
    if (etat.nbquestions <= 0)
        etat.reussite = 0.0;
    afficheSuivi(etat, fenetre);
    fenetre.imprimer({});
    fenetre.couleurTexte(couleur::rougeClair);
    fenetre.imprimer({Element(u"    Résultats de: "_s)});
    fenetre.couleurTexte(couleur::vertClair);
    fenetre.imprimer({Element(u"             "_s, Separateur::PointVirgule), Element(etat.nom)});
    fenetre.couleurTexte(couleur::blanc);
    fenetre.imprimer({Element(regle(67))});
    fenetre.montrer(Controle::fin, false);
    fenetre.message(u"Travail terminé."_s, u"Fin de questionnaire"_s);
    terminerReleve(etat, fenetre, heureEcran);
    fenetre.activerMenu(ElementMenu::imprésultats, true);
}

} // namespace orvalis
