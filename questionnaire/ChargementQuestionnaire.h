#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// Reads the questionnaire at `cheminqcm` into the tables. A file that is
// missing or cannot be read is reported to the user and changes nothing.
bool lireQuestionnaire(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
