#include "ValeurReponse.h"

#include "NombreDecimal.h"

#include <QLocale>

namespace orvalis {

namespace {

bool estIgnore(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The reply without the characters that do not count, wherever they stand.
QString sansIgnores(const QString &saisie)
{
    QString reste;
    reste.reserve(saisie.size());
    for (QChar c : saisie) {
        if (!estIgnore(c))
            reste.append(c);
    }
    return reste;
}

} // namespace

double valeurReponse(const QString &saisie)
{
    const QString reste = sansIgnores(saisie);
    const qsizetype longueur = longueurNombreDecimal(reste);
    if (longueur == 0)
        return 0;
    // The C locale reads "." whatever the pupil's locale; too large a number
    // comes back infinite, which grades as out of range, too small as 0.
    return QLocale::c().toDouble(QStringView(reste).first(longueur));
}

} // namespace orvalis
