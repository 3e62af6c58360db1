#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

namespace orvalis {

void aide(OperationsFenetre &fenetre);
void resolutionEcran(OperationsFenetre &fenetre);
void aPropos(OperationsFenetre &fenetre);
// Shows the user's manual in the text box; the text being read stays in
// `texte`, and the box no longer holds a file that could be saved.
void manuel(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages);

} // namespace orvalis
