// Texts of the plug-ins' string lists.
#pragma once

#include <string>

#include "PowerPlantTypes.h"

namespace setui {

// Item `index` of STR# `list` of the open resource maps; empty when none.
std::string IndString(ResIDT list, SInt16 index);

}  // namespace setui
