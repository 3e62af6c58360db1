#pragma once

#include "DonneesCourbe.h"
#include "Enregistrement.h"

#include <QHash>

#include <optional>

namespace orvalis {

// The chart of the pupil chosen, from the records shown (in any order): the
// rate of each finished attempt and the reading speed of each record whose
// speed can be believed (vitesseRetenue), at its moment, oldest first, on a
// time axis one hour wider on each side; beside her rates, the average rate
// of `classe` on the same texts. With no pupil chosen, a title that asks for one.
DonneesCourbe progresEleve(const std::optional<QString> &eleve, QList<Enregistrement> lignes,
                           const QList<Enregistrement> &classe = {});

// The average rate of the finished attempts of each text.
QHash<QString, double> moyennesParTexte(const QList<Enregistrement> &classe);

} // namespace orvalis
