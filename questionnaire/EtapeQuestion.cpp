/*
 * Runs one turn of the questionnaire: shows the current question with its answers, asks for a
 * reply, grades it and prepares the next click. Everything passes through Etat: numquestion picks
 * the row of the tables, invite gathers the dialog's prompt while the question is printed, and
 * verdict carries the letter of the grade. numquestion moves on only for a value within the range
 * of the answers offered, and once it exceeds nbquestions the Fin button replaces Question.
 */
#include "EtapeQuestion.h"

#include "Regle.h"
#include "Releve.h"
#include "Suivi.h"
#include "TempsEcoule.h"
#include "TexteADire.h"
#include "ValeurReponse.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

using Sep = Separateur;

void lignesVides(OperationsFenetre &fenetre, int nombre)
{
    for (int k = 0; k < nombre; ++k)
        fenetre.imprimer({});
}

// The last question has been passed: the button "Fin" takes over.
void questionnairePasse(Etat &etat, OperationsFenetre &fenetre)
{
    etat.heurefin = fenetre.heureDuJour();
    fenetre.montrer(Controle::fin, true);
    fenetre.montrer(Controle::Question, false);
    fenetre.montrer(Controle::Picture1, false);
    fenetre.montrer(Controle::Picture2, false);
}

// Prints the question and appends the same words to etat.invite, so the dialog's prompt matches
// the screen. The caller must have cleared invite and checked that numquestion is within
// 1..maxQuestions, since it indexes the tables here unchecked.
void afficherQuestion(Etat &etat, OperationsFenetre &fenetre)
{
    const int k = etat.numquestion;
    fenetre.police(u"times new roman"_s);
    fenetre.couleurTexte(couleur::vertClair);
    fenetre.imprimer({});
    fenetre.imprimer({Element(u"     "_s, Sep::PointVirgule), Element(etat.nom)});
    fenetre.imprimer({});
    fenetre.couleurTexte(couleur::magentaClair);
    fenetre.imprimer({Element(u"     Question numéro:"_s, Sep::PointVirgule), Element(k)});
    fenetre.couleurTexte(couleur::blanc);
    fenetre.imprimer({Element(regle(47))});
    fenetre.imprimer({Element(etat.question[k])});
    etat.invite += etat.question[k] + u'\r';
    fenetre.imprimer({});

    // The table holds at most maxReponses answers whatever the count says.
    const auto nombre = static_cast<int16_t>(std::clamp(std::lround(etat.nbreponses[k]), 0L, long(maxReponses)));
    for (etat.i = 1; etat.i <= nombre; ++etat.i) {
        const QString &reponse = etat.reponse[k][etat.i];
        fenetre.imprimer({Element(int(etat.i), Sep::PointVirgule), Element(u"-"_s, Sep::PointVirgule),
                          Element(reponse)});
        etat.invite += texteNombre(etat.i) + u"- "_s + reponse + u'\r';
    }
    fenetre.imprimer({Element(regle(47))});
}

// Grades the reply; returns what the screen says of it, in a sentence.
QString noter(Etat &etat, OperationsFenetre &fenetre)
{
    // With 4 answers and 2 the right one, a value of 2 gives "V", 3 gives "F", and 0 or 7 gives
    // "?". The first two move on to the next question; "?" leaves numquestion alone, so the next
    // click asks the same one.
    const double v = valeurReponse(etat.saisie);
    const double b = etat.bonne[etat.numquestion];
    const double n = etat.nbreponses[etat.numquestion];
    QStringList dit;
    if (v == b) {
        const QString bravo = u"    C'est exact!....  BRAVO."_s;
        fenetre.couleurTexte(couleur::vertClair);
        lignesVides(fenetre, 6);
        fenetre.imprimer({Element(bravo)});
        etat.verdict = u"V"_s;
        fenetre.montrer(Controle::Picture1, true);
        dit << bravo.simplified();
    }
    if (v != b && v >= 1 && v <= n) {
        const QString erreur = u"               ERREUR !"_s;
        fenetre.couleurTexte(couleur::rougeClair);
        lignesVides(fenetre, 5);
        fenetre.imprimer({Element(erreur)});
        etat.verdict = u"F"_s;
        fenetre.bip();
        fenetre.montrer(Controle::Picture2, true);
        dit << erreur.simplified();
    }
    if (v > n || v < 1) {
        etat.verdict = u"?"_s;
        // The screen stays black and says nothing: whoever cannot see it
        // is told why the same question comes again.
        dit << u"Numéro non proposé : la question sera posée de nouveau."_s;
    } else {
        ++etat.numquestion;
    }
    return dit.join(u' ');
}

} // namespace

void etapeQuestion(Etat &etat, OperationsFenetre &fenetre)
{
    questionMontree(etat, fenetre);
    fenetre.montrer(Controle::Picture1, false);
    fenetre.montrer(Controle::Picture2, false);
    fenetre.montrer(Controle::Question, false);

    // A questionnaire of 0 questions has nothing to ask: straight to "Fin",
    // rather than showing what an earlier questionnaire left in the tables.
    if (etat.numquestion > etat.nbquestions || etat.numquestion < 1 || etat.numquestion > maxQuestions) {
        questionnairePasse(etat, fenetre);
        return;
    }

    fenetre.couleurFond(couleur::bleuClair);
    fenetre.afficherTexte(etat.texte);
    // Must come before afficherQuestion, which only appends: otherwise the prompt would still hold
    // the previous question.
    etat.invite.clear();
    fenetre.effacer();
    afficheSuivi(etat, fenetre);
    afficherQuestion(etat, fenetre);

    const QString titre = u"Question n°"_s + texteNombre(etat.numquestion) + u" de"_s
        + texteNombre(etat.nbquestions) + u"    Utilisateur: "_s + etat.nom;
    // The callback reads numquestion when it is called, not now; the number stays that of the
    // question on screen until noter runs.
    etat.saisie = fenetre.demanderReponse(etat.invite, titre, u"0"_s,
                                          [&etat] { return texteADire(etat, etat.numquestion); });

    fenetre.couleurFond(couleur::noir);
    fenetre.police(u"comic sans ms"_s);
    fenetre.effacer();
    // noter may advance numquestion, so the number of the question just answered is kept for
    // reponseNotee.
    const int numero = etat.numquestion;
    const QString verdict = noter(etat, fenetre);
    reponseNotee(etat, fenetre, numero);
    fenetre.annoncer(verdict);
    fenetre.couleurTexte(couleur::blanc);
    fenetre.police(u"times new roman"_s);

    const int maintenant = fenetre.heureDuJour();
    fenetre.titre(u"Orvalis: "_s + etat.fichier + u"      Utilisateur: "_s + etat.nom + u"       "_s
                  + tempsEcoule(etat.heuredebut, maintenant) + u" s"_s);
    // After question 5 of 5 is answered, right or wrong, numquestion is 6 and the questionnaire
    // ends; after a "?" it is still 5 and the button offers question 5 again.
    if (etat.numquestion > etat.nbquestions) {
        questionnairePasse(etat, fenetre);
    } else {
        fenetre.legende(Controle::Question, u"Question "_s + texteNombre(etat.numquestion));
        fenetre.montrer(Controle::Question, true);
    }
}

} // namespace orvalis
