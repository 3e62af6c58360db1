#pragma once

#include "DonneesCourbe.h"
#include "Enregistrement.h"

#include <optional>

namespace orvalis {

// The chart of the pupil chosen, from the records shown (in any order):
// success and words per minute at the moment of each record, oldest first,
// on a time axis one hour wider on each side. With no pupil chosen, a title
// that asks for one.
DonneesCourbe progresEleve(const std::optional<QString> &eleve, QList<Enregistrement> lignes);

} // namespace orvalis
