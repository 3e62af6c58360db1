#pragma once

#include <array>
#include <cstdint>

namespace orvalis {

// The standard 16-colour palette, as 0xRRGGBB; screens choose colours by index.
inline constexpr std::array<uint32_t, 16> palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

namespace couleur {
inline constexpr int noir = 0;
inline constexpr int bleu = 1;
inline constexpr int bleuClair = 9;
inline constexpr int vertClair = 10;
inline constexpr int cyanClair = 11;
inline constexpr int rougeClair = 12;
inline constexpr int magentaClair = 13;
inline constexpr int blanc = 15;
} // namespace couleur

// The colour in which the track shows a verdict letter: V green, F red,
// ? magenta; -1 for anything else, which the track does not show.
inline constexpr int couleurDuVerdict(char16_t lettre)
{
    switch (lettre) {
    case u'V': return couleur::vertClair;
    case u'F': return couleur::rougeClair;
    case u'?': return couleur::magentaClair;
    default: return -1;
    }
}

inline constexpr uint32_t rgbDe(int index)
{
    return palette[static_cast<unsigned>(index) & 15u];
}

} // namespace orvalis
