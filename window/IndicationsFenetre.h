#pragma once

class QWidget;

namespace orvalis {

// What the window manager may do with a window, told to it through the Motif
// hints (_MOTIF_WM_HINTS) that X11 managers read. Only on X11 (the xcb
// platform); elsewhere, offscreen included, nothing is done.
namespace IndicationsFenetre {

// The main window stays where it is: no move, no maximise, no resize; it
// keeps its title, system menu, minimise and close.
void fenetreFixe(QWidget &fenetre);

} // namespace IndicationsFenetre

} // namespace orvalis
