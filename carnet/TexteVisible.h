#pragma once

#include <QString>
#include <QStringView>

namespace orvalis {

// Whether `c` acts on the text around it instead of showing: a control
// character (NUL, escape, a line end...), a bidirectional control that
// reorders what follows (U+202E...) or a line or paragraph separator.
bool caractereDeControle(char16_t c);

// `texte` with each such character replaced by U+FFFD, so that it reaches a
// file, a terminal or a screen as a mark, not as an order; those in `gardes`
// are kept.
QString sansCaracteresDeControle(const QString &texte, QStringView gardes = {});

} // namespace orvalis
