#include "TempsEcoule.h"

namespace orvalis {

QString tempsEcoule(int debut, int fin)
{
    const int ecart = ((fin - debut) % secondesParJour + secondesParJour) % secondesParJour;
    return QStringLiteral("%1:%2")
        .arg(ecart / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(ecart % 60, 2, 10, QLatin1Char('0'));
}

} // namespace orvalis
