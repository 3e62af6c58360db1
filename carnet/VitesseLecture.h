#pragma once

#include "Enregistrement.h"

#include <optional>

namespace orvalis {

// Whether a record's reading speed is one a child can reach. A pupil who
// clicks "Questions" at once reads thousands of words a minute: such a speed
// is shown greyed, with the reason, and left out of the charts and averages.
inline constexpr int motsParMinuteMin = 20;
inline constexpr int motsParMinuteMax = 400;
inline constexpr int lectureMinSecondes = 10;

// Why the speed cannot be believed, in French; nothing when it can, or when
// the record has no speed at all.
std::optional<QString> vitesseInvraisemblable(const Enregistrement &e);

// The speed that counts in charts and averages: one that exists and can be believed.
std::optional<int> vitesseRetenue(const Enregistrement &e);

} // namespace orvalis
