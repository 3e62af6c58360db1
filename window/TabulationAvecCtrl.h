#pragma once

class QWidget;

namespace orvalis {

// In this window Ctrl+Tab and Ctrl+Shift+Tab go from control to control as
// Tab and Shift+Tab do, whatever control has the keyboard: a list, a table
// or a drop-down list would take them for a search, tabs for turning pages.
void tabulationAvecCtrl(QWidget &fenetre);

} // namespace orvalis
