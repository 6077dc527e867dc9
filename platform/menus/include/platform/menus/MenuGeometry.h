// Where a shown pop-up menu is, for the display's users and a scripted user
// in tests; and the Menu Manager's reset.
#pragma once

#include <optional>

#include "Menus.h"

namespace platform::menus {

// The rectangle (global) of item `item` of the pop-up menu on show, or
// nullopt when no menu shows or it has no such item.
std::optional<Rect> shownItemBounds(short item);
// The pop-up menu on show, or nullptr.
MenuRef shownMenu();

// Disposes of every menu and empties the menu list.
void resetForTests();

}  // namespace platform::menus
