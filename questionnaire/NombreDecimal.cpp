/*
 * Measures a number's prefix without converting it; a caller compares the length with the text's
 * to refuse trailing characters.
 */
#include "NombreDecimal.h"

namespace orvalis {

qsizetype longueurNombreDecimal(QStringView texte)
{
    qsizetype pos = 0;
    auto passerChiffres = [&] {
        const qsizetype debut = pos;
        while (pos < texte.size() && texte[pos] >= u'0' && texte[pos] <= u'9')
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
    // One digit on either side of the point is enough: "5." and ".5" pass, "+." gives 0.
    if (chiffres == 0)
        return 0;
    const qsizetype finMantisse = pos;
    if (pos < texte.size() && (texte[pos] == u'e' || texte[pos] == u'E')) {
        ++pos;
        if (pos < texte.size() && (texte[pos] == u'+' || texte[pos] == u'-'))
            ++pos;
        // Without exponent digits the number ends before the "e": "12e+" gives 2.
        if (passerChiffres() == 0)
            return finMantisse;
    }
    return pos;
}

} // namespace orvalis
