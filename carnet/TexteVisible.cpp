#include "TexteVisible.h"

namespace orvalis {

bool caractereDeControle(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) // C0, DEL and C1
        || c == 0x061C                          // Arabic letter mark
        || c == 0x200E || c == 0x200F           // left-to-right and right-to-left marks
        || (c >= 0x202A && c <= 0x202E)         // embeddings and overrides
        || (c >= 0x2066 && c <= 0x2069)         // isolates
        || c == 0x2028 || c == 0x2029;          // line and paragraph separators
}

QString sansCaracteresDeControle(const QString &texte, QStringView gardes)
{
    QString visible = texte;
    for (QChar &c : visible)
        if (caractereDeControle(c.unicode()) && !gardes.contains(c))
            c = QChar::ReplacementCharacter;
    return visible;
}

} // namespace orvalis
