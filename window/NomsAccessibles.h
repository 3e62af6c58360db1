#pragma once

class QWidget;

namespace orvalis {

// Names and descriptions for a screen reader in the teacher's windows, for
// the controls whose caption or label does not give one (a table, a list
// under a label that is not its buddy, a drop-down list, which Qt names by
// its item on Linux). Found by their object names; nothing shown changes.
namespace NomsAccessibles {

void carnet(QWidget &fenetre);
void adaptations(QWidget &fenetre);

} // namespace NomsAccessibles

} // namespace orvalis
