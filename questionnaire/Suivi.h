#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// The three lines heading every question and the end screen: time and track,
// a rule, the success rate. The pending verdict joins the track here.
void afficheSuivi(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
