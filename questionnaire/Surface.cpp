/*
 * Keeps printed text as a list of placed traces and rebuilds readable lines from it. Printing lays
 * an instruction out from the current position, using the metrics of the current face, and stamps
 * each piece with the ink and face then in force. Later changes of ink or face therefore leave
 * earlier traces as they were.
 */
#include "Surface.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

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
    // Only the traces go; unlike effacer, the next print carries on from where the last one ended.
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

QStringList Surface::lignes() const
{
    // By line, then by column: the track's letters come one by one.
    QMap<int, QList<const Trace *>> parLigne;
    for (const Trace &trace : m_traces)
        parLigne[trace.y].append(&trace);
    QStringList lignes;
    for (QList<const Trace *> &ligne : parLigne) {
        // Stable, so pieces printed at the same column stay in print order.
        std::stable_sort(ligne.begin(), ligne.end(), [](const Trace *a, const Trace *b) { return a->x < b->x; });
        QString texte;
        int fin = 0;
        for (const Trace *trace : std::as_const(ligne)) {
            // A piece ending at 40 and one starting at 48 get a blank, unless either already
            // brings one.
            if (!texte.isEmpty() && trace->x > fin && !texte.back().isSpace() && !trace->texte.startsWith(u' '))
                texte += u' ';
            texte += trace->texte;
            fin = trace->x + m_metriques(trace->police).largeur(trace->texte);
        }
        if (!texte.trimmed().isEmpty())
            lignes << texte;
    }
    return lignes;
}

} // namespace orvalis
