#pragma once

#include "Etat.h"
#include "LecteurQuestionnaire.h"
#include "OperationsFenetre.h"

namespace orvalis {

// A questionnaire's trial begins on a state of its own, as a pupil's
// questionnaire does once its text is open: `nom` tries, `fichier` is the
// text's name, `texte` is shown to be read, the tables hold `questions`, the
// time starts now and the button "Questions" is shown.
void commencerEssai(Etat &etat, OperationsFenetre &fenetre, const QList<QuestionLue> &questions,
                    const QString &texte, const QString &fichier, const QString &nom);

} // namespace orvalis
