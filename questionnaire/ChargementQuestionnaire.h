#pragma once

#include "Etat.h"
#include "LecteurQuestionnaire.h"
#include "OperationsFenetre.h"

#include <QList>

namespace orvalis {

// Reads the questionnaire at `cheminqcm` into the tables. A file that is
// missing or cannot be read is reported to the user and changes nothing.
bool lireQuestionnaire(Etat &etat, OperationsFenetre &fenetre);

// Fills the tables with these questions, as the file's would: the number of
// questions, each question's text, answers and right one. Entries beyond
// them keep what they held.
void chargerQuestions(Etat &etat, const QList<QuestionLue> &questions);

} // namespace orvalis
