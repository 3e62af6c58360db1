#pragma once

#include "Impression.h"

#include <functional>

namespace orvalis {

// What the layout needs to know of the current font.
struct Metrique
{
    int largeurMoyenne = 10; // one column
    int hauteurLigne = 17;
    std::function<int(const QString &)> largeur; // advance of a text
};

// The print position: the top-left corner of where the next text goes.
struct Position
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Position &, const Position &) = default;
};

// A piece of text placed by a print statement, its top-left corner at (x, y).
struct Morceau
{
    int x = 0;
    int y = 0;
    QString texte;
    friend bool operator==(const Morceau &, const Morceau &) = default;
};

inline constexpr int colonnesParZone = 14;

// Lays out one print statement from `position`, which it moves on. Nothing
// wraps: a text runs on past the right edge and the surface cuts it off.
// The screen and the printer share this, each with the metrics of its font.
QList<Morceau> disposer(const Instruction &instruction, Position &position, const Metrique &metrique);

} // namespace orvalis
