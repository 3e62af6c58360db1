#include "Encodage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr char marqueUtf8[] = "\xEF\xBB\xBF";
constexpr qsizetype tailleMarque = 3;

// Windows-1252 has no Qt encoding value: ICU provides it by name.
constexpr char nomWindows1252[] = "windows-1252";

bool estAscii(QByteArrayView octets)
{
    return std::all_of(octets.begin(), octets.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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

QString decoderWindows1252(QByteArrayView octets)
{
    QStringDecoder decodeur(nomWindows1252, QStringConverter::Flag::Stateless);
    return decodeur(octets);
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

QString normaliserFinsDeLigne(const QString &texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype pos = 0; pos < texte.size(); ++pos) {
        const QChar c = texte[pos];
        if (c == u'\r') {
            resultat.append(u'\n');
            if (pos + 1 < texte.size() && texte[pos + 1] == u'\n')
                ++pos; // CR LF is a single line end
        } else {
            resultat.append(c);
        }
    }
    return resultat;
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
