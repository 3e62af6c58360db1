#pragma once

#include "ElementsMenu.h"

#include <array>
#include <cstddef>

class QAction;

namespace orvalis {

// The menu bar's items, one for each row of elementsMenu.
struct ActionsMenu
{
    std::array<QAction *, elementsMenu.size()> actions{};

    QAction *action(ElementMenu element) const { return actions[std::size_t(element)]; }
};

} // namespace orvalis
