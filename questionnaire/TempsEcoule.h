#pragma once

#include <QString>

namespace orvalis {

inline constexpr int secondesParJour = 24 * 60 * 60;

// Minutes and seconds from one time of day to another, "mm:ss"; whole hours
// are dropped. Work that crosses midnight counts on from 00:00:00.
QString tempsEcoule(int debut, int fin);

// Seconds from one time of day to another; across midnight it counts on.
int secondesEcoulees(int debut, int fin);

} // namespace orvalis
