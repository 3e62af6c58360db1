/*
 * Cuts settings bytes into lines in one forward pass; each byte lands in exactly one line, so
 * joining the list gives the input back.
 */
#include "LignesIni.h"

namespace orvalis {

QByteArrayList lignesIni(const QByteArray &octets)
{
    QByteArrayList lignes;
    const qsizetype n = octets.size();
    auto coupe = [&octets](qsizetype i) { return octets.at(i) == '\n' || octets.at(i) == '\r'; };
    qsizetype debut = 0;
    while (debut < n) {
        bool guillemets = false;
        qsizetype i = debut;
        while (i < n && (guillemets || !coupe(i))) {
            const char c = octets.at(i++);
            // The byte after a backslash is skipped, be it a quote or a line end, so an escaped
            // quote does not toggle `guillemets`.
            if (c == '\\' && i < n) {
                const bool crlf = octets.at(i) == '\r' && i + 1 < n && octets.at(i + 1) == '\n';
                i += crlf ? 2 : 1;
            } else if (c == '"') {
                guillemets = !guillemets;
            } else if (c == ';' && !guillemets) {
                // Quotes and backslashes in a comment have no effect, since this loop runs to the
                // line end.
                while (i < n && !coupe(i))
                    ++i;
            }
        }
        if (i < n && octets.at(i) == '\r')
            ++i;
        if (i < n && octets.at(i) == '\n')
            ++i;
        lignes << octets.mid(debut, i - debut);
        debut = i;
    }
    return lignes;
}

QByteArray sansFinDeLigne(QByteArray ligne)
{
    while (ligne.endsWith('\n') || ligne.endsWith('\r'))
        ligne.chop(1);
    return ligne;
}

QByteArray finDeLigne(const QByteArray &ligne)
{
    return ligne.mid(sansFinDeLigne(ligne).size());
}

} // namespace orvalis
