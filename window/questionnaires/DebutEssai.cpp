#include "DebutEssai.h"

#include "ChargementQuestionnaire.h"
#include "OuvertureTexte.h"
#include "Releve.h"

namespace orvalis {

void commencerEssai(Etat &etat, OperationsFenetre &fenetre, const QList<QuestionLue> &questions,
                    const QString &texte, const QString &fichier, const QString &nom)
{
    etat.nom = nom;
    etat.fichier = fichier;
    etat.texte = texte;
    etat.heuredebut = fenetre.heureDuJour();
    for (const Controle c : {Controle::fin, Controle::Picture1, Controle::Picture2})
        fenetre.montrer(c, false);
    fenetre.effacer();
    consigneDeLecture(fenetre);
    fenetre.afficherTexte(etat.texte);
    chargerQuestions(etat, questions);
    fenetre.montrer(Controle::Question, true);
    etat.numquestion = 1;
    // The record is kept as a pupil's is, so that every step runs as it does
    // for a pupil; the trial's window hands it to no record book.
    commencerReleve(etat, fenetre);
}

} // namespace orvalis
