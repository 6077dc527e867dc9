// The table a driver hands to a settings plug-in: a copy of its own table
// with the slots a test hid (hideSlots) set to NULL.
#pragma once

#include <set>
#include <string>

#include "DriverTables.h"

namespace sim::reflex {

// True when `op` names a slot the plug-ins call (a field of both tables).
bool isPluginSlot(const std::string& op);
camlink::dsbaseAPI pluginTable(const camlink::dsbaseAPI& own, const std::set<std::string>& hidden);
camlink::dsEXPBASEAPI_FUNCTBL pluginTable(const camlink::dsEXPBASEAPI_FUNCTBL& own,
                                          const std::set<std::string>& hidden);

}  // namespace sim::reflex
