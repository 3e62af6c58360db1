#include "ChargementQuestionnaire.h"

#include "CheminQuestionnaire.h"
#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

void chargerQuestions(Etat &etat, const QList<QuestionLue> &questions)
{
    // The tables hold no more than they were made for, whoever gives the
    // questions; the reader never gives more.
    const qsizetype nombre = std::min(questions.size(), qsizetype(maxQuestions));
    // Only entries 1..N change; what a longer questionnaire left beyond stays.
    etat.nbquestions = double(nombre);
    for (etat.numquestion = 1; etat.numquestion <= nombre; ++etat.numquestion) {
        const QuestionLue &lue = questions[etat.numquestion - 1];
        const qsizetype reponses = std::min(lue.reponses.size(), qsizetype(maxReponses));
        etat.question[etat.numquestion] = lue.texte;
        etat.nbreponses[etat.numquestion] = double(reponses);
        for (etat.j = 1; etat.j <= reponses; ++etat.j)
            etat.reponse[etat.numquestion][etat.j] = lue.reponses[etat.j - 1];
        etat.bonne[etat.numquestion] = lue.bonne;
    }
}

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

    chargerQuestions(etat, *lecture.questions);
    return true;
}

} // namespace orvalis
