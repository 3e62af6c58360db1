#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// One click on "Question": asks the current question and grades the reply.
void etapeQuestion(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
