#pragma once

#include "Enregistrement.h"
#include "ParEleve.h"
#include "ParQuestion.h"

#include <QStringList>

namespace orvalis {

// The record book's views on paper, laid out as its table is
// (ImpressionCarnet): text in the page's fixed-pitch font, `colonnes`
// characters across, `lignesParPage` lines down, the title `haut` and the
// column heads on each page, "Page N sur M" at its foot.

QList<QStringList> pagesParQuestion(const QStringList &haut, const QList<BilanQuestion> &bilans, int colonnes,
                                    int lignesParPage);
QList<QStringList> pagesParEleve(const QStringList &haut, const QList<BilanEleve> &bilans, int colonnes,
                                 int lignesParPage);

// A pupil's progress on one page each, in the order given: her name under
// `haut`, her figures, then a line a record, oldest first, with her rate
// beside the class's average on the same text and her reading speed, and
// the rate drawn as a bar of ten "#" for 100 % (the class's average a "|" on it). Only her
// newest records are kept when they are more than a page holds, and a line
// says how many older ones are left out. Her rows and figures come from
// `lignes`, the class's averages from `classe`.
QList<QStringList> fichesEleves(const QStringList &haut, const QStringList &eleves, const QList<Enregistrement> &lignes,
                                const QList<Enregistrement> &classe, int colonnes, int lignesParPage);

// The bar of the fiche: `largeur` characters for 0 to 100 %, "#" up to the
// rate, "|" where the class's average falls (over a "#" too).
QString barreReussite(int reussite, std::optional<double> moyenne, int largeur);

} // namespace orvalis
