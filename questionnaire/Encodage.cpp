#include "Encodage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr char marqueUtf8[] = "\xEF\xBB\xBF";
constexpr qsizetype tailleMarque = 3;

// Windows-1252 has no Qt encoding value: ICU provides it by name.
constexpr char nomWindows1252[] = "windows-1252";

// The decoded text, or nothing when the bytes are not valid UTF-8. Stateless,
// so that a sequence cut short at the end counts as an error; an initial
// U+FEFF is kept, since only the caller decides what a mark is.
std::optional<QString> decoderUtf8(QByteArrayView octets)
{
    QStringDecoder decodeur(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString texte = decodeur(octets);
    if (decodeur.hasError())
        return std::nullopt;
    return texte;
}

// ICU's Windows-1252, one character per byte: its mapping of the 256 bytes,
// read once, then looked up; nothing when ICU does not provide it.
const std::optional<std::array<char16_t, 256>> &tableWindows1252()
{
    static const std::optional<std::array<char16_t, 256>> table = []() -> std::optional<std::array<char16_t, 256>> {
        QByteArray octets(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            octets[b] = char(b);
        QStringDecoder decodeur(nomWindows1252, QStringConverter::Flag::Stateless);
        const QString caracteres = decodeur(octets);
        if (!decodeur.isValid() || decodeur.hasError() || caracteres.size() != 256)
            return std::nullopt;
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = caracteres.at(b).unicode();
        return t;
    }();
    return table;
}

QString decoderWindows1252(QByteArrayView octets)
{
    const std::optional<std::array<char16_t, 256>> &table = tableWindows1252();
    if (!table) {
        QStringDecoder decodeur(nomWindows1252, QStringConverter::Flag::Stateless);
        return decodeur(octets);
    }
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t *caractere = reinterpret_cast<char16_t *>(texte.data());
    for (const char octet : octets)
        *caractere++ = (*table)[static_cast<unsigned char>(octet)];
    return texte;
}

QStringEncoder encodeurPour(Encodage encodage)
{
    if (encodage == Encodage::Windows1252)
        return QStringEncoder(nomWindows1252, QStringConverter::Flag::Stateless);
    return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
}

// Encodes, or nothing when a character cannot be held.
std::optional<QByteArray> encoderSansPerte(QStringView texte, Encodage encodage)
{
    QStringEncoder encodeur = encodeurPour(encodage);
    QByteArray octets = encodeur(texte);
    if (encodeur.hasError() || !encodeur.isValid())
        return std::nullopt;
    return octets;
}

// Length of the character at `pos`: two code units for a surrogate pair.
qsizetype longueurCaractere(QStringView texte, qsizetype pos)
{
    if (pos + 1 < texte.size() && texte[pos].isHighSurrogate() && texte[pos + 1].isLowSurrogate())
        return 2;
    return 1;
}

// Where the first character that cannot be encoded starts. Blocks first, then
// character by character inside the failing block, so that a long text costs
// little more than one encoding.
qsizetype premierIntraduisible(QStringView texte, Encodage encodage)
{
    constexpr qsizetype tailleBloc = 4096;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = std::min(debut + tailleBloc, texte.size());
        if (fin < texte.size() && texte[fin - 1].isHighSurrogate())
            ++fin; // never split a surrogate pair between two blocks
        if (!encoderSansPerte(texte.sliced(debut, fin - debut), encodage)) {
            for (qsizetype pos = debut; pos < fin;) {
                const qsizetype longueur = longueurCaractere(texte, pos);
                if (!encoderSansPerte(texte.sliced(pos, longueur), encodage))
                    return pos;
                pos += longueur;
            }
        }
        debut = fin;
    }
    return -1;
}

} // namespace

bool estAscii(QByteArrayView octets)
{
    return std::all_of(octets.begin(), octets.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TexteDecode decoderTexte(const QByteArray &octets)
{
    if (octets.startsWith(marqueUtf8)) {
        if (auto texte = decoderUtf8(QByteArrayView(octets).sliced(tailleMarque)))
            return {*texte, Encodage::Utf8AvecBom};
    } else if (!estAscii(octets)) {
        if (auto texte = decoderUtf8(octets))
            return {*texte, Encodage::Utf8};
    }
    // Pure ASCII reads the same either way: saving it as Windows-1252 keeps
    // the classroom's habit.
    return {decoderWindows1252(octets), Encodage::Windows1252};
}

QString normaliserFinsDeLigne(QString texte)
{
    qsizetype lu = texte.indexOf(u'\r');
    if (lu < 0)
        return texte;
    // In place, a line at a time: the text only shrinks.
    const qsizetype taille = texte.size();
    QChar *caracteres = texte.data();
    qsizetype ecrit = lu;
    while (lu < taille) { // caracteres[lu] is a CR
        caracteres[ecrit++] = u'\n';
        ++lu;
        if (lu < taille && caracteres[lu] == u'\n')
            ++lu; // CR LF is a single line end
        const qsizetype cr = QStringView(caracteres + lu, taille - lu).indexOf(u'\r');
        const qsizetype fin = cr < 0 ? taille : lu + cr;
        std::memmove(caracteres + ecrit, caracteres + lu, (fin - lu) * sizeof(QChar));
        ecrit += fin - lu;
        lu = fin;
    }
    texte.truncate(ecrit);
    return texte;
}

TexteEncode encoderTexte(const QString &texte, Encodage encodage)
{
    TexteEncode resultat;
    if (auto octets = encoderSansPerte(texte, encodage)) {
        resultat.octets = encodage == Encodage::Utf8AvecBom ? QByteArray(marqueUtf8) + *octets : *octets;
        return resultat;
    }
    resultat.ok = false;
    const qsizetype pos = premierIntraduisible(texte, encodage);
    if (pos >= 0) {
        resultat.caractere = texte.sliced(pos, longueurCaractere(texte, pos));
        resultat.ligne = 1 + static_cast<int>(QStringView(texte).first(pos).count(u'\n'));
    }
    return resultat;
}

} // namespace orvalis
