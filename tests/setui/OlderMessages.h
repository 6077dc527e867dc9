// The words a person reads in the older plug-ins' alerts, by item of their
// message lists (setui_r210's STR# 130, setui_r220's STR# 300), written
// here as the person must read them.
#pragma once

#include <string>

#include "SetuiFixture.h"

namespace setuitest {

// Item `item` of `plugin`'s message list as the person reads it; a test
// failure for an item the table does not hold.
std::string OlderMessage(const Plugin& plugin, SInt16 item);

}  // namespace setuitest
