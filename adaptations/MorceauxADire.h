#pragma once

#include <QString>

namespace orvalis {

// A text read aloud piece by piece, so that the speech service is never
// handed more than a few sentences at a time: each piece ends a paragraph
// (a line, unless the next one goes on in lower case), or else the last
// sentence that fits, or else the last word that fits, and
// comes on one line with its blanks run together. Pieces are cut one at a
// time, as they are needed: a long text costs nothing until it is spoken.
class MorceauxADire
{
public:
    // Enough for a question and its answers, short enough to be sent at once.
    static constexpr qsizetype longueurParDefaut = 300;

    explicit MorceauxADire(QString texte = {}, qsizetype longueurMax = longueurParDefaut);

    // Whether a piece is left.
    bool reste() const;
    // The next piece, at most `longueurMax` characters; "" when none is left.
    QString suivant();
    // Nothing is left to say.
    void vider();

private:
    QString m_texte;
    qsizetype m_position = 0;
    qsizetype m_longueurMax;
};

} // namespace orvalis
