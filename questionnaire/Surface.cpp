#include "Surface.h"

namespace orvalis {

QString faceCanonique(const QString &face)
{
    for (const QString &connue : {timesNewRoman, comicSansMs}) {
        if (face.compare(connue, Qt::CaseInsensitive) == 0)
            return connue;
    }
    return face;
}

Surface::Surface(Metriques metriques) : m_metriques(std::move(metriques)) {}

void Surface::effacer()
{
    m_traces.clear();
    m_position = {};
}

void Surface::couleurFond(int index)
{
    // A new background repaints the whole surface; the print position stays.
    m_fond = index;
    m_traces.clear();
}

void Surface::couleurTexte(int index)
{
    m_encre = index;
}

void Surface::police(const QString &face)
{
    m_face = faceCanonique(face);
}

void Surface::imprimer(const Instruction &instruction)
{
    const Metrique metrique = m_metriques(m_face);
    for (const Morceau &morceau : disposer(instruction, m_position, metrique))
        m_traces.append({morceau.x, morceau.y, morceau.texte, m_encre, m_face});
}

} // namespace orvalis
