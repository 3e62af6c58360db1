#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// Pixels of a picture counted and found by colour, for the tests that check
// a screen by what it shows.

// Pixels of exactly the colour `rgb` in the zone.
inline int compterCouleur(const QImage &image, const QRect &zone, uint32_t rgb)
{
    int n = 0;
    const QRect dedans = zone & image.rect();
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}

// Pixels of the hue of `rgb` (pure red, green or magenta; or black), those
// of letters smoothed on black included.
inline int compterTeinte(const QImage &image, const QRect &zone, uint32_t rgb)
{
    int n = 0;
    const QRect dedans = zone & image.rect();
    auto canal = [](uint32_t c, int decalage) { return int(c >> decalage & 0xFF); };
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x) {
            const uint32_t p = image.pixel(x, y);
            bool pareil = true, lumineux = false;
            for (int d : {16, 8, 0}) {
                if (canal(rgb, d) == 0)
                    pareil = pareil && canal(p, d) < 50;
                else
                    lumineux = canal(p, d) > 110;
            }
            n += rgb == 0 ? (p & 0xFFFFFF) == 0 : pareil && lumineux;
        }
    return n;
}

// The smallest rectangle holding every pixel of the colour.
inline QRect etendue(const QImage &image, uint32_t rgb)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                r |= QRect(x, y, 1, 1);
    return r;
}
