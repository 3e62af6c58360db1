/*
 * Prints result lines on standard output, values to six significant digits.
 */
#include "Sortie.h"

#include <cstdio>

namespace orvalis::banc {

void afficher(const QString &ligne)
{
    std::printf("%s\n", qUtf8Printable(ligne));
    // Piped output is block-buffered and would otherwise wait.
    std::fflush(stdout);
}

void afficherValeurs(const QString &nom, const QList<double> &valeurs)
{
    QString ligne = nom;
    for (double v : valeurs)
        ligne += u' ' + QString::number(v, 'g', 6);
    afficher(ligne);
}

} // namespace orvalis::banc
