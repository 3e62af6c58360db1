#pragma once

#include <QStringView>

namespace orvalis {

// Length of the decimal number at the start of `texte`, 0 when there is none:
// a sign, digits with an optional "." part, then an exponent only when digits
// follow it. Questionnaire fields and typed replies read numbers this way.
qsizetype longueurNombreDecimal(QStringView texte);

} // namespace orvalis
