/*
 * Computes elapsed time between two times of day given in seconds.
 */
#include "TempsEcoule.h"

namespace orvalis {

int secondesEcoulees(int debut, int fin)
{
    // From 86390 to 10 the difference is -86380; adding a day gives 20.
    return ((fin - debut) % secondesParJour + secondesParJour) % secondesParJour;
}

QString tempsEcoule(int debut, int fin)
{
    const int ecart = secondesEcoulees(debut, fin);
    return QStringLiteral("%1:%2")
        .arg(ecart / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(ecart % 60, 2, 10, QLatin1Char('0'));
}

} // namespace orvalis
