#pragma once

#include "Etat.h"

namespace orvalis {

// What is read aloud for question k, on one line: the question, then each
// proposed answer after its number, as a sentence of its own.
QString texteADire(const Etat &etat, int k);

} // namespace orvalis
