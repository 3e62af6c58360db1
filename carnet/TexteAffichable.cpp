#include "TexteAffichable.h"

namespace orvalis {

bool caractereTrompeur(char32_t c)
{
    return c < 0x20                       // NUL and the rest of C0
        || (c >= 0x7F && c <= 0x9F)       // DEL and C1
        || c == 0x061C                    // Arabic letter mark
        || c == 0x200E || c == 0x200F     // left-to-right and right-to-left marks
        || (c >= 0x202A && c <= 0x202E)   // embeddings and overrides
        || (c >= 0x2066 && c <= 0x2069);  // isolates
}

namespace {

QString affichable(const QString &texte, bool plusieursLignes)
{
    // Most texts have none of them: they come back shared, not copied.
    qsizetype premier = -1;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        if (caractereTrompeur(c) && !(plusieursLignes && (c == u'\n' || c == u'\t'))) {
            premier = i;
            break;
        }
    }
    if (premier < 0)
        return texte;
    QString sortie = texte;
    for (qsizetype i = premier; i < sortie.size(); ++i) {
        const char16_t c = sortie.at(i).unicode();
        if (caractereTrompeur(c) && !(plusieursLignes && (c == u'\n' || c == u'\t')))
            sortie[i] = QChar::ReplacementCharacter;
    }
    return sortie;
}

} // namespace

QString texteAffichable(const QString &texte) { return affichable(texte, true); }
QString ligneAffichable(const QString &texte) { return affichable(texte, false); }

} // namespace orvalis
