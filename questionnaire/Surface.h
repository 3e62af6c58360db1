#pragma once

#include "MiseEnPage.h"
#include "Palette.h"

namespace orvalis {

// A piece of text on the print surface, with the colour and face it was printed in.
struct Trace
{
    int x = 0;
    int y = 0;
    QString texte;
    int couleur = couleur::blanc;
    QString police;
    friend bool operator==(const Trace &, const Trace &) = default;
};

inline const QString timesNewRoman = QStringLiteral("Times New Roman");
inline const QString comicSansMs = QStringLiteral("Comic Sans MS");

// The print surface as the program sees it: a persistent canvas that keeps
// what was printed until it is cleared or its background changes. It knows
// nothing of painting; the window draws its traces, tests read them.
class Surface
{
public:
    using Metriques = std::function<Metrique(const QString &police)>;

    explicit Surface(Metriques metriques);

    void effacer();
    void couleurFond(int index);
    void couleurTexte(int index);
    void police(const QString &face);
    void imprimer(const Instruction &instruction);

    int fond() const { return m_fond; }
    int encre() const { return m_encre; }
    const QString &face() const { return m_face; }
    Position position() const { return m_position; }
    const QList<Trace> &traces() const { return m_traces; }
    // What the surface shows as plain text, for a screen reader: one string
    // per line from the top, blank lines left out; on a line the pieces go
    // from left to right, a blank between two that do not touch.
    QStringList lignes() const;

private:
    Metriques m_metriques;
    int m_fond = couleur::bleuClair;
    int m_encre = couleur::blanc;
    QString m_face = timesNewRoman;
    Position m_position;
    QList<Trace> m_traces;
};

// The two faces are named without regard to case; other names stay as given.
QString faceCanonique(const QString &face);

} // namespace orvalis
