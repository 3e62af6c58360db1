#pragma once

#include <QMargins>

class QWidget;

namespace orvalis {

// What the window manager may do with a window, told to it through the Motif
// hints (_MOTIF_WM_HINTS) that X11 managers read, and what frame it puts
// around it. Only on X11 (the xcb platform); elsewhere, offscreen included,
// nothing is done.
namespace IndicationsFenetre {

// The main window stays where it is: no move, no maximise, no resize; it
// keeps its title, system menu, minimise and close.
void fenetreFixe(QWidget &fenetre);

// The frame the window manager will draw around the window, asked before the
// window is shown (_NET_REQUEST_FRAME_EXTENTS, answered in
// _NET_FRAME_EXTENTS): with the hints of fenetreFixe() given first, the frame
// of those decorations. No margins without a window manager, off X11, or when
// the manager does not answer within a second.
QMargins cadrePrevu(QWidget &fenetre);

} // namespace IndicationsFenetre

} // namespace orvalis
