#pragma once

#include <QString>

namespace orvalis {

// A rule of underscores across a screen or the printed page.
inline QString regle(int longueur)
{
    return QString(longueur, u'_');
}

} // namespace orvalis
