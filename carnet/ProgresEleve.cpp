/*
 * Builds the points and labels of one pupil's chart. progresEleve sorts her records by date, then
 * walks them once, adding to up to three series: her rate, the class average on the same text, and
 * her reading speed. Each point is added together with its label, so the two lists of a series
 * must stay the same length and order.
 */
#include "ProgresEleve.h"

#include "ExportCsv.h"
#include "TexteAffichable.h"
#include "VitesseLecture.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

// Sums and counts per text in one pass, then divides: 60 and 81 give 70.5. A text enters the table
// only with a finished attempt, so the count is never zero, and a text nobody finished has no
// entry.
QHash<QString, double> moyennesParTexte(const QList<Enregistrement> &classe)
{
    QHash<QString, std::pair<qint64, int>> sommes;
    for (const Enregistrement &e : classe)
        if (e.termine) {
            auto &[somme, nombre] = sommes[e.texte];
            somme += e.reussite;
            ++nombre;
        }
    QHash<QString, double> moyennes;
    for (auto it = sommes.cbegin(); it != sommes.cend(); ++it)
        moyennes.insert(it.key(), double(it->first) / it->second);
    return moyennes;
}

DonneesCourbe progresEleve(const std::optional<QString> &eleve, QList<Enregistrement> lignes,
                           const QList<Enregistrement> &classe)
{
    DonneesCourbe d;
    if (!eleve) {
        d.titre = u"Choisissez un élève pour voir ses progrès."_s;
        return d;
    }
    d.titre = u"Progrès de %1"_s.arg(ligneAffichable(*eleve));
    d.eleveChoisi = true;
    // Sorts the function's own copy, leaving the caller's order alone. The time bounds at the end
    // rely on it, taking the first and last records as oldest and newest.
    trierParDate(lignes);
    const QHash<QString, double> moyennes = moyennesParTexte(classe);
    for (const Enregistrement &e : std::as_const(lignes)) {
        const qreal x = qreal(e.debut().toMSecsSinceEpoch());
        const QString quoi = u"%1, %2"_s.arg(ligneAffichable(e.texte), e.dateHeure());
        // An unfinished attempt has no rate to show: its questions were not all asked.
        if (e.termine) {
            d.reussite.append({x, qreal(e.reussite)});
            d.etiquettesReussite << u"%1 : %2 %"_s.arg(quoi).arg(e.reussite);
            // A text missing from the averages, as all are when classe is left empty, adds no
            // class point rather than a zero.
            if (const auto m = moyennes.constFind(e.texte); m != moyennes.cend()) {
                d.moyenneClasse.append({x, *m});
                d.etiquettesMoyenne << u"Moyenne de la classe sur %1 : %2 %"_s.arg(ligneAffichable(e.texte))
                                           .arg(std::lround(*m));
            }
        }
        // Outside the test on termine, so an unfinished attempt can still add a speed.
        if (const std::optional<int> mpm = vitesseRetenue(e)) {
            d.vitesse.append({x, qreal(*mpm)});
            d.etiquettesVitesse << u"%1 : %2 mots par minute"_s.arg(quoi).arg(*mpm);
            d.maxVitesse = std::max(d.maxVitesse, *mpm);
        }
    }
    // A single record at 10:00 gives an axis from 9:00 to 11:00. Without records, the bounds keep
    // their initial values.
    if (!lignes.isEmpty()) {
        // A single day still gets a width.
        d.debut = lignes.constFirst().debut().addSecs(-3600);
        d.fin = lignes.constLast().debut().addSecs(3600);
    }
    return d;
}

} // namespace orvalis
