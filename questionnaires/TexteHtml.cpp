#include "TexteHtml.h"

#include <QHash>
#include <QStringView>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// HTML 4's Latin-1 entities, in the order of their characters from U+00A0.
constexpr std::array<const char *, 96> entitesLatin1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct Entite
{
    const char *nom;
    char32_t caractere;
};

// The rest of HTML 4's entities (markup, Latin extended, punctuation, Greek,
// arrows, mathematics), and XML's &apos;.
constexpr Entite autresEntites[] = {
    {"quot", 34},      {"amp", 38},       {"apos", 39},      {"lt", 60},        {"gt", 62},
    {"OElig", 338},    {"oelig", 339},    {"Scaron", 352},   {"scaron", 353},   {"Yuml", 376},
    {"fnof", 402},     {"circ", 710},     {"tilde", 732},    {"ensp", 8194},    {"emsp", 8195},
    {"thinsp", 8201},  {"zwnj", 8204},    {"zwj", 8205},     {"lrm", 8206},     {"rlm", 8207},
    {"ndash", 8211},   {"mdash", 8212},   {"lsquo", 8216},   {"rsquo", 8217},   {"sbquo", 8218},
    {"ldquo", 8220},   {"rdquo", 8221},   {"bdquo", 8222},   {"dagger", 8224},  {"Dagger", 8225},
    {"bull", 8226},    {"hellip", 8230},  {"permil", 8240},  {"prime", 8242},   {"Prime", 8243},
    {"lsaquo", 8249},  {"rsaquo", 8250},  {"oline", 8254},   {"frasl", 8260},   {"euro", 8364},
    {"image", 8465},   {"weierp", 8472},  {"real", 8476},    {"trade", 8482},   {"alefsym", 8501},
    {"larr", 8592},    {"uarr", 8593},    {"rarr", 8594},    {"darr", 8595},    {"harr", 8596},
    {"crarr", 8629},   {"lArr", 8656},    {"uArr", 8657},    {"rArr", 8658},    {"dArr", 8659},
    {"hArr", 8660},    {"forall", 8704},  {"part", 8706},    {"exist", 8707},   {"empty", 8709},
    {"nabla", 8711},   {"isin", 8712},    {"notin", 8713},   {"ni", 8715},      {"prod", 8719},
    {"sum", 8721},     {"minus", 8722},   {"lowast", 8727},  {"radic", 8730},   {"prop", 8733},
    {"infin", 8734},   {"ang", 8736},     {"and", 8743},     {"or", 8744},      {"cap", 8745},
    {"cup", 8746},     {"int", 8747},     {"there4", 8756},  {"sim", 8764},     {"cong", 8773},
    {"asymp", 8776},   {"ne", 8800},      {"equiv", 8801},   {"le", 8804},      {"ge", 8805},
    {"sub", 8834},     {"sup", 8835},     {"nsub", 8836},    {"sube", 8838},    {"supe", 8839},
    {"oplus", 8853},   {"otimes", 8855},  {"perp", 8869},    {"sdot", 8901},    {"lceil", 8968},
    {"rceil", 8969},   {"lfloor", 8970},  {"rfloor", 8971},  {"lang", 9001},    {"rang", 9002},
    {"loz", 9674},     {"spades", 9824},  {"clubs", 9827},   {"hearts", 9829},  {"diams", 9830},
    {"Alpha", 913},    {"Beta", 914},     {"Gamma", 915},    {"Delta", 916},    {"Epsilon", 917},
    {"Zeta", 918},     {"Eta", 919},      {"Theta", 920},    {"Iota", 921},     {"Kappa", 922},
    {"Lambda", 923},   {"Mu", 924},       {"Nu", 925},       {"Xi", 926},       {"Omicron", 927},
    {"Pi", 928},       {"Rho", 929},      {"Sigma", 931},    {"Tau", 932},      {"Upsilon", 933},
    {"Phi", 934},      {"Chi", 935},      {"Psi", 936},      {"Omega", 937},    {"alpha", 945},
    {"beta", 946},     {"gamma", 947},    {"delta", 948},    {"epsilon", 949},  {"zeta", 950},
    {"eta", 951},      {"theta", 952},    {"iota", 953},     {"kappa", 954},    {"lambda", 955},
    {"mu", 956},       {"nu", 957},       {"xi", 958},       {"omicron", 959},  {"pi", 960},
    {"rho", 961},      {"sigmaf", 962},   {"sigma", 963},    {"tau", 964},      {"upsilon", 965},
    {"phi", 966},      {"chi", 967},      {"psi", 968},      {"omega", 969},    {"thetasym", 977},
    {"upsih", 978},    {"piv", 982},
};

// Entity names are case-sensitive: &Eacute; is not &eacute;.
const QHash<QString, char32_t> &entitesNommees()
{
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        for (std::size_t i = 0; i < entitesLatin1.size(); ++i)
            t.insert(QString::fromLatin1(entitesLatin1[i]), char32_t(0xA0 + i));
        for (const Entite &e : autresEntites)
            t.insert(QString::fromLatin1(e.nom), e.caractere);
        return t;
    }();
    return table;
}

// Numeric references from 128 to 159 name Windows-1252's characters in the
// pages that editors write (&#150; for a dash), as browsers read them.
constexpr std::array<char16_t, 32> references80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Longest entity name worth looking for ("thetasym"), and digits of a
// numeric reference: anything longer is not one, and stays as written.
constexpr qsizetype longueurNomMax = 8;
constexpr qsizetype chiffresMax = 8;

bool estBlanc(char32_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

bool estLettreAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Tags that end a line or a block on the page: between two words they stand
// for a blank, where <b> or <span> join what they surround.
bool separeLesMots(QStringView nom)
{
    static const QList<QString> noms = {
        u"br"_s,    u"p"_s,  u"div"_s, u"li"_s, u"ul"_s,         u"ol"_s,  u"tr"_s,  u"td"_s,  u"th"_s,
        u"table"_s, u"h1"_s, u"h2"_s,  u"h3"_s, u"h4"_s,         u"h5"_s,  u"h6"_s,  u"hr"_s,  u"pre"_s,
        u"dt"_s,    u"dd"_s, u"dl"_s,  u"img"_s, u"blockquote"_s, u"section"_s, u"article"_s,
    };
    for (const QString &n : noms)
        if (nom.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds the text character by character, blanks gathered into one and none
// at either end.
class Ecriture
{
public:
    void blanc() { m_blancEnAttente = !m_texte.isEmpty(); }
    void caractere(char32_t c)
    {
        if (estBlanc(c)) {
            blanc();
            return;
        }
        // Other control characters have no place in a line of text, nor half
        // of a surrogate pair (a text cut in the middle of a character).
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
            return;
        if (m_blancEnAttente) {
            m_texte += u' ';
            m_blancEnAttente = false;
        }
        if (QChar::requiresSurrogates(c)) {
            m_texte += QChar(QChar::highSurrogate(c));
            m_texte += QChar(QChar::lowSurrogate(c));
        } else {
            m_texte += QChar(char16_t(c));
        }
    }
    QString texte() const
    {
        QString t = m_texte;
        while (!t.isEmpty() && t.back() == QChar(0xA0)) // a no-break space at the end shows nothing either
            t.chop(1);
        qsizetype debut = 0;
        while (debut < t.size() && (t[debut] == QChar(0xA0) || t[debut] == u' '))
            ++debut;
        return t.mid(debut);
    }

private:
    QString m_texte;
    bool m_blancEnAttente = false;
};

// The character of the reference starting at `pos` (on its '&'), and where
// the text goes on after it; nothing when it is no reference, and the '&'
// then stands for itself, as browsers read a lone ampersand.
struct Reference
{
    char32_t caractere = 0;
    qsizetype suite = 0;
};

std::optional<Reference> lireReference(QStringView html, qsizetype pos)
{
    qsizetype i = pos + 1;
    if (i < html.size() && html[i] == u'#') {
        ++i;
        int base = 10;
        if (i < html.size() && (html[i] == u'x' || html[i] == u'X')) {
            base = 16;
            ++i;
        }
        const qsizetype debutChiffres = i;
        const auto estChiffre = [base](QChar c) {
            return (c >= u'0' && c <= u'9') ||
                   (base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        };
        while (i < html.size() && i - debutChiffres <= chiffresMax && estChiffre(html[i]))
            ++i;
        if (i == debutChiffres || i - debutChiffres > chiffresMax)
            return std::nullopt;
        bool ok = false;
        const uint valeur = html.sliced(debutChiffres, i - debutChiffres).toUInt(&ok, base);
        if (i < html.size() && html[i] == u';')
            ++i;
        char32_t c = ok ? char32_t(valeur) : 0xFFFD;
        if (c >= 0x80 && c <= 0x9F)
            c = references80a9F[c - 0x80];
        else if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        return Reference{c, i};
    }
    const qsizetype debutNom = i;
    while (i < html.size() && i - debutNom <= longueurNomMax && (estLettreAscii(html[i]) || (html[i] >= u'0' && html[i] <= u'9')))
        ++i;
    if (i == debutNom || i >= html.size() || html[i] != u';')
        return std::nullopt;
    const auto trouve = entitesNommees().constFind(html.sliced(debutNom, i - debutNom).toString());
    if (trouve == entitesNommees().constEnd())
        return std::nullopt;
    return Reference{*trouve, i + 1};
}

// Where the tag starting at `pos` (on its '<') ends, just past its '>', with
// quoted attribute values skipped; the end of the text for a tag cut short.
qsizetype finDeBalise(QStringView html, qsizetype pos)
{
    QChar guillemet;
    for (qsizetype i = pos + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!guillemet.isNull()) {
            if (c == guillemet)
                guillemet = QChar();
        } else if (c == u'"' || c == u'\'') {
            guillemet = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

// Past the element's closing tag (</script>, </style>), or the end of the text.
qsizetype apresFermeture(QStringView html, qsizetype pos, QStringView nom)
{
    const QString fermeture = u"</"_s + nom.toString();
    const qsizetype trouve = html.indexOf(fermeture, pos, Qt::CaseInsensitive);
    return trouve < 0 ? html.size() : finDeBalise(html, trouve);
}

} // namespace

TexteSansHtml texteDeHtml(const QString &html)
{
    TexteSansHtml resultat;
    Ecriture ecriture;
    const QStringView texte(html);
    qsizetype i = 0;
    while (i < texte.size()) {
        const QChar c = texte[i];
        if (c == u'<' && i + 1 < texte.size()) {
            const QChar apres = texte[i + 1];
            if (texte.sliced(i).startsWith(u"<!--")) {
                const qsizetype fin = texte.indexOf(u"-->", i + 4);
                i = fin < 0 ? texte.size() : fin + 3;
                continue;
            }
            if (estLettreAscii(apres) || apres == u'/' || apres == u'!' || apres == u'?') {
                const qsizetype debutNom = apres == u'/' ? i + 2 : i + 1;
                qsizetype finNom = debutNom;
                while (finNom < texte.size() && (estLettreAscii(texte[finNom]) || (texte[finNom] >= u'0' && texte[finNom] <= u'9')))
                    ++finNom;
                const QStringView nom = texte.sliced(debutNom, finNom - debutNom);
                qsizetype fin = finDeBalise(texte, i);
                if (nom.compare(u"img", Qt::CaseInsensitive) == 0)
                    resultat.imagesOtees = true;
                if (apres != u'/' && (nom.compare(u"script", Qt::CaseInsensitive) == 0 ||
                                      nom.compare(u"style", Qt::CaseInsensitive) == 0))
                    fin = apresFermeture(texte, fin, nom); // code, not text
                if (separeLesMots(nom))
                    ecriture.blanc();
                i = fin;
                continue;
            }
        }
        if (c == u'&') {
            if (const auto reference = lireReference(texte, i)) {
                ecriture.caractere(reference->caractere);
                i = reference->suite;
                continue;
            }
        }
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            ecriture.caractere(QChar::surrogateToUcs4(c, texte[i + 1]));
            i += 2;
            continue;
        }
        ecriture.caractere(c.unicode());
        ++i;
    }
    resultat.texte = ecriture.texte();
    return resultat;
}

} // namespace orvalis
