#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace orvalis {

// Where a window's client area of size `client` goes so that its whole
// frame, `cadre` around it (title bar and borders; none without a window
// manager), is centred on `ecran`. A frame wider or taller than the screen
// has its left or top edge on the screen's, so that the title bar, and the
// clock and the pupil's name in it, stay in view.
QRect placeAuCentre(const QSize &client, const QMargins &cadre, const QRect &ecran);

} // namespace orvalis
