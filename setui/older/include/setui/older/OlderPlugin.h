// What the older plug-ins (setui_r210, setui_r220) share: the table without
// a camera object and the older alerts. Each plug-in adds the rest.
#pragma once

#include "DriverTables.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/ErrorAlerts.h"

namespace setui {

struct OlderPluginTraits {
  using Table = camlink::dsEXPBASEAPI_FUNCTBL;
  static void RegisterClasses() { RegisterFrameworkClasses(); }
};

}  // namespace setui
