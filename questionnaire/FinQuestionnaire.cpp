#include "FinQuestionnaire.h"

#include "Regle.h"
#include "Releve.h"
#include "Suivi.h"
#include "TempsEcoule.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The end screen in a few sentences, with the printed page's counts: its
// colours and columns do not reach a screen reader.
QString annonceFin(const Etat &etat, int heureEcran)
{
    const int passees = std::max(0, etat.numquestion - 1);
    const auto lettres = [&etat](QChar lettre) { return QString::number(etat.suivi.count(lettre)); };
    return u"Résultats de %1. Réussite : %2 %. Réponses justes : %3 sur %4. Erreurs : %5. Divers : %6. "
           u"Temps : %7."_s
        .arg(etat.nom.trimmed(), QString::number(etat.reussite.value_or(0.0)), QString::number(etat.justes),
             QString::number(passees), lettres(u'F'), lettres(u'?'), tempsEcoule(etat.heuredebut, heureEcran));
}

} // namespace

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
    fenetre.annoncer(annonceFin(etat, heureEcran));
    fenetre.message(u"Travail terminé."_s, u"Fin de questionnaire"_s);
    terminerReleve(etat, fenetre, heureEcran);
    fenetre.activerMenu(ElementMenu::imprésultats, true);
}

} // namespace orvalis
