// The personal functions of an emulated camera of the older models. setui_r220's
// model keeps a block of items in the layout of the newer cameras, but the
// codes its functions take are those of the older model's menus; setui_r210's
// keeps a fixed record of the same values.
#pragma once

#include <vector>

#include "sim/ReflexPersonalFunctions.h"

namespace sim::reflex {

// Functions 0 to 31 as the older model leaves the factory: every function
// not set, no box checked, each value a code its menu lists.
std::vector<PersonalFunctionItem> olderPersonalFunctions();

// The same functions as setui_r210's model keeps them: states, then the 24
// option values (the boxes' bit words, the pop-ups' codes, the numbers).
camlink::dsPERSONAL_FUNCTION_SETTING olderPersonalFunctionSetting();

}  // namespace sim::reflex
