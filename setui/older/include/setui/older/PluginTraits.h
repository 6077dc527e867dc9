// What the older plug-ins (setui_r210, setui_r220) share: the table without
// a camera object, the older alerts, the shared widgets (no fitted static
// text in this generation) and the tone-curve graph. Each plug-in adds the rest.
#pragma once

#include "DriverTables.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "URegistrar.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/older/GammaTablePane.h"

namespace setui::older {

struct PluginTraits {
  using Table = camlink::dsEXPBASEAPI_FUNCTBL;
  using Alerts = OlderAlerts;
  static void RegisterClasses() {
    RegisterFrameworkClasses();
    RegisterClass_(OrvaEditText);
    RegisterClass_(COrvaTextColumn);
    RegisterClass_(CGammaTablePane);
    RegisterClass_(LMultiPanelView);
    RegisterClass_(LPageController);
  }
};

}  // namespace setui::older
