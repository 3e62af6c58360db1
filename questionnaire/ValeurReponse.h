#pragma once

#include <QString>

namespace orvalis {

// The value of a typed reply: its leading decimal number, blanks, tabs and line
// feeds ignored wherever they stand, "." as the decimal point in every locale.
// A reply that does not begin with a number is worth 0.
double valeurReponse(const QString &saisie);

} // namespace orvalis
