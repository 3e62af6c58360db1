#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// The record of the questionnaire under way, kept for the class record book.
// Every time comes from the window's clock.

// The questionnaire of the text just opened begins: a record is started, and
// one left unfinished is handed to the record book first.
void commencerReleve(Etat &etat, OperationsFenetre &fenetre);

// A click on "Question(s)": the first one ends the reading time.
void questionMontree(Etat &etat, OperationsFenetre &fenetre);

// The reply to question `numero` has just been graded with `etat.verdict`.
void reponseNotee(Etat &etat, OperationsFenetre &fenetre, int numero);

// The end screen was shown at `heureEcran` and its box closed: the record
// goes to the record book as « terminé ».
void terminerReleve(Etat &etat, OperationsFenetre &fenetre, int heureEcran);

// The questionnaire is left before its end: what was done goes to the record
// book as « inachevé ». Nothing happens when no questionnaire is under way.
void abandonnerReleve(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
