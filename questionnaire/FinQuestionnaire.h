#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// The button "Fin": puts the text back, then finQuestionnaire().
void finClick(Etat &etat, OperationsFenetre &fenetre);

// The end screen, the "Travail terminé." box, and "Résultats" enabled.
void finQuestionnaire(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
