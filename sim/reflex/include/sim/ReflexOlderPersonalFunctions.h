// The personal functions of an emulated camera of setui_r220's model: its
// block holds the items in the layout of the newer cameras, but the codes
// its functions take are those of the older model's menus.
#pragma once

#include <vector>

#include "sim/ReflexPersonalFunctions.h"

namespace sim::reflex {

// Functions 0 to 31 as the older model leaves the factory: every function
// not set, no box checked, each value a code its menu lists.
std::vector<PersonalFunctionItem> olderPersonalFunctions();

}  // namespace sim::reflex
