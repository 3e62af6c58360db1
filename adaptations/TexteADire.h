#pragma once

#include "Etat.h"

namespace orvalis {

// What is read aloud for question k: the question, then each proposed answer
// after its number, one a line.
QString texteADire(const Etat &etat, int k);

// A passage of the text box as it is spoken: its paragraphs one a line.
QString passageADire(const QString &passage);

} // namespace orvalis
