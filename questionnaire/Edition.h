#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

namespace orvalis {

// "&Parcourir, éditer": shows the three lists and enters edit mode.
void editer(Etat &etat, OperationsFenetre &fenetre);

// "&Sauver": writes the text box over the file last opened. Returns whether
// it did.
bool sauver(Etat &etat, OperationsFenetre &fenetre);

// Before the text box is given something else, or the program ends: in edit
// mode, the teacher's changes to the file the box holds, not yet saved, are
// saved or dropped as the teacher says. Returns false when the teacher stays
// with them (Annuler, or a save that failed): then nothing else may happen.
// Nobody else is ever asked.
bool laisserLeTexte(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
