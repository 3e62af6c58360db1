#pragma once

#include "Etat.h"

namespace orvalis {

// The window title of the running clock at the time of day `maintenant`.
QString titreHorloge(const Etat &etat, int maintenant);

} // namespace orvalis
