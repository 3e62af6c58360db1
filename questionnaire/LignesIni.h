#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace orvalis {

// A settings file cut into lines as the INI reader cuts it, each with its
// line end: a line ends at a line feed or a carriage return, but not inside
// quotes nor just after a backslash, so that a quoted value may run over
// several lines; a comment (from a ";" out of quotes) ends at the first one.
// Rewriting a few lines of a file keeps every other byte of it this way.
QByteArrayList lignesIni(const QByteArray &octets);

// The line without its line end, and the line end alone ("", "\n", "\r\n"...).
QByteArray sansFinDeLigne(QByteArray ligne);
QByteArray finDeLigne(const QByteArray &ligne);

} // namespace orvalis
