#pragma once

#include <QString>

namespace orvalis {

// What a text that comes from a file or a person (a name, a file name, a
// question, an answer) shows on screen. The characters that steer the
// direction of the text (U+202A..U+202E, U+2066..U+2069, U+200E, U+200F,
// U+061C) would let it pass for another or turn the words after it around,
// and a control character (NUL and the rest of C0, DEL, C1) shows nothing
// or cuts the text there: each shows as U+FFFD, where it stood, so that two
// names that differ never look alike. Everything else stays as it is.

// A text of several lines keeps its line feeds and tabs.
QString texteAffichable(const QString &texte);
// On one line (a title, a table's cell, a list's entry), a line feed, a
// carriage return or a tab is shown as U+FFFD too.
QString ligneAffichable(const QString &texte);

// Whether a character would be shown as U+FFFD on one line.
bool caractereTrompeur(char32_t c);

} // namespace orvalis
