#include "ValeurReponse.h"

#include <QLocale>

namespace orvalis {

namespace {

bool estIgnore(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool estChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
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

// Length of the decimal number at the start of `texte` (0 when there is none):
// sign, digits, "." and digits, then an exponent only when digits follow it.
qsizetype longueurNombre(QStringView texte)
{
    qsizetype pos = 0;
    auto passerChiffres = [&] {
        const qsizetype debut = pos;
        while (pos < texte.size() && estChiffre(texte[pos]))
            ++pos;
        return pos - debut;
    };
    if (pos < texte.size() && (texte[pos] == u'+' || texte[pos] == u'-'))
        ++pos;
    qsizetype chiffres = passerChiffres();
    if (pos < texte.size() && texte[pos] == u'.') {
        ++pos;
        chiffres += passerChiffres();
    }
    if (chiffres == 0)
        return 0;
    const qsizetype finMantisse = pos;
    if (pos < texte.size() && (texte[pos] == u'e' || texte[pos] == u'E')) {
        ++pos;
        if (pos < texte.size() && (texte[pos] == u'+' || texte[pos] == u'-'))
            ++pos;
        if (passerChiffres() == 0)
            return finMantisse;
    }
    return pos;
}

} // namespace

double valeurReponse(const QString &saisie)
{
    const QString reste = sansIgnores(saisie);
    const qsizetype longueur = longueurNombre(reste);
    if (longueur == 0)
        return 0;
    // The C locale reads "." whatever the pupil's locale; too large a number
    // comes back infinite, which grades as out of range, too small as 0.
    return QLocale::c().toDouble(QStringView(reste).first(longueur));
}

} // namespace orvalis
