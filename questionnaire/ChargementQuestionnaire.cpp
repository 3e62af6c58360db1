#include "ChargementQuestionnaire.h"

#include "CheminQuestionnaire.h"
#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"

using namespace Qt::StringLiterals;

namespace orvalis {

bool lireQuestionnaire(Etat &etat, OperationsFenetre &fenetre)
{
    // Files copied from Windows often differ from their text only in case.
    const QString chemin = retrouverSansCasse(etat.cheminqcm);
    QString raison;
    const std::optional<FichierLu> fichier = lireFichierTexte(chemin, raison);
    if (!fichier) {
        fenetre.message(u"Le questionnaire de ce texte ne peut pas être ouvert :\r« %1 »\r(%2)."_s
                            .arg(chemin, raison),
                        QString());
        return false;
    }
    const ResultatLecture lecture = lireQuestionnaire(fichier->texte);
    if (!lecture.questions) {
        fenetre.message(u"Le questionnaire « %1 » ne peut pas être lu :\r%2"_s
                            .arg(chemin, lecture.erreur.description()),
                        QString());
        return false;
    }

    // Only entries 1..N change; what a longer questionnaire left beyond stays.
    const QList<QuestionLue> &questions = *lecture.questions;
    etat.nbquestions = questions.size();
    for (etat.numquestion = 1; etat.numquestion <= questions.size(); ++etat.numquestion) {
        const QuestionLue &lue = questions[etat.numquestion - 1];
        etat.question[etat.numquestion] = lue.texte;
        etat.nbreponses[etat.numquestion] = lue.reponses.size();
        for (etat.j = 1; etat.j <= lue.reponses.size(); ++etat.j)
            etat.reponse[etat.numquestion][etat.j] = lue.reponses[etat.j - 1];
        etat.bonne[etat.numquestion] = lue.bonne;
    }
    return true;
}

} // namespace orvalis
