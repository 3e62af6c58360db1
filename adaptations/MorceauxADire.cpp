#include "MorceauxADire.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

bool finDeLigne(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The blanks that bind a mark to its word (« Viens ! », with a thin or
// non-breaking space): a line is never broken there.
bool espaceInsecable(QChar c)
{
    return c == QChar::Nbsp || c == u'\u202F' || c == u'\u2007' || c == u'\u2009' || c == u'\u200A';
}

bool espaceSecable(QChar c)
{
    return c.isSpace() && !espaceInsecable(c) && !finDeLigne(c);
}

bool finDePhrase(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

// What may stand between the mark that ends a sentence and the blank after
// it: closing quotes and brackets, and blanks.
bool fermant(QChar c)
{
    return (c.isSpace() && !finDeLigne(c)) || c == u'\u00BB' || c == u'\u201D' || c == u'\u2019' || c == u'"'
        || c == u'\'' || c == u')' || c == u']';
}

// Marks that French sets after a blank, and that stay with the word before
// them even when the blank is an ordinary one (« Il a faim ! »).
bool attacheAvant(QChar c)
{
    return c == u'!' || c == u'?' || c == u';' || c == u':' || c == u'\u00BB' || c == u'\u201D';
}

// A few characters at most are looked at around a blank, so that a run of
// blanks costs no more than its length.
constexpr qsizetype portee = 8;

// The first character after the blanks at `i`, or a blank when there is none near.
QChar apresLesBlancs(const QString &texte, qsizetype i)
{
    for (qsizetype k = i; k < texte.size() && k - i < portee; ++k) {
        if (!texte.at(k).isSpace())
            return texte.at(k);
    }
    return u' ';
}

// Whether a piece may end at the breaking blank `i`: not between « and its
// word, nor before a mark that stays with the word before it.
bool coupureDeMot(const QString &texte, qsizetype i)
{
    const QChar avant = texte.at(i - 1);
    return avant != u'\u00AB' && avant != u'\u201C' && !attacheAvant(apresLesBlancs(texte, i));
}

// Whether the blank at `i` follows the end of a sentence that started after
// `debut`, and the next word does not go on with it in lower case
// (« Viens ! » dit-il).
bool apresUnePhrase(const QString &texte, qsizetype debut, qsizetype i)
{
    qsizetype j = i - 1;
    while (j > debut && i - j < portee && fermant(texte.at(j)))
        --j;
    return finDePhrase(texte.at(j)) && !apresLesBlancs(texte, i).isLower();
}

// Whether the line that ends at `i` goes on in the next one: a text typed
// with a line break inside its sentences, whose next word is in lower case.
bool ligneQuiContinue(const QString &texte, qsizetype i)
{
    qsizetype k = i + (texte.at(i) == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n' ? 2 : 1);
    while (k < texte.size() && k - i < portee && texte.at(k).isSpace() && !finDeLigne(texte.at(k)))
        ++k;
    return k < texte.size() && texte.at(k).isLower();
}

} // namespace

MorceauxADire::MorceauxADire(QString texte, qsizetype longueurMax)
    : m_texte(std::move(texte)), m_longueurMax(std::max<qsizetype>(longueurMax, 2))
{
    while (m_position < m_texte.size() && m_texte.at(m_position).isSpace())
        ++m_position;
}

bool MorceauxADire::reste() const
{
    return m_position < m_texte.size();
}

void MorceauxADire::vider()
{
    m_texte.clear();
    m_position = 0;
}

QString MorceauxADire::suivant()
{
    const qsizetype debut = m_position;
    const qsizetype taille = m_texte.size();
    if (debut >= taille)
        return {};
    // Only the window of one piece is looked at, so that a text of a single
    // paragraph of megabytes is cut in as many steps as it has pieces.
    const qsizetype limite = std::min(taille, debut + m_longueurMax);
    qsizetype fin = -1, finPhrase = -1, finMot = -1;
    for (qsizetype i = debut + 1; i <= limite && fin < 0; ++i) {
        const bool finDeLaLigne = i < taille && finDeLigne(m_texte.at(i));
        if (i == taille || (finDeLaLigne && !ligneQuiContinue(m_texte, i))) {
            fin = i; // the end of the paragraph, or of the text
        } else if ((finDeLaLigne || espaceSecable(m_texte.at(i))) && coupureDeMot(m_texte, i)) {
            finMot = i;
            if (apresUnePhrase(m_texte, debut, i))
                finPhrase = i;
        }
    }
    if (fin < 0)
        fin = finPhrase > debut ? finPhrase : finMot > debut ? finMot : limite;
    // A word longer than a piece is cut, but never inside a surrogate pair.
    if (fin < taille && fin - 1 > debut && m_texte.at(fin - 1).isHighSurrogate() && m_texte.at(fin).isLowSurrogate())
        --fin;
    m_position = fin;
    while (m_position < taille && m_texte.at(m_position).isSpace())
        ++m_position;
    return QStringView(m_texte).sliced(debut, fin - debut).toString().simplified();
}

} // namespace orvalis
