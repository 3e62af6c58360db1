#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

namespace orvalis {

// "&Parcourir, éditer": shows the three lists and enters edit mode.
void editer(Etat &etat, OperationsFenetre &fenetre);

// "&Sauver": writes the text box over the file last opened.
void sauver(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages);

} // namespace orvalis
