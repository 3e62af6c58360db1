#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvalis {

// The pictures drawn for the program, compiled in from images/.
namespace Images {
QPixmap content();   // yellow smiling face, 24 x 22
QPixmap mecontent(); // red frowning face, 24 x 22
QIcon icone();       // the window icon, 32 x 32
} // namespace Images

} // namespace orvalis
