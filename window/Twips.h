#pragma once

#include <QRect>

namespace orvalis {

// The window is laid out in twips, 15 to a pixel at 96 dpi; Qt's logical
// pixels take care of denser screens.
inline constexpr int twipsParPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + twipsParPixel / 2) / twipsParPixel;
}

constexpr QRect rectangleTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(pixels(gauche), pixels(haut), pixels(largeur), pixels(hauteur));
}

} // namespace orvalis
