// A plug-in resource holding what the plug-in's code cannot use (a control
// whose range no setting has, a count past its list) means the plug-in's
// file is damaged. The check refuses it as the framework refuses a
// malformed layout, so the run ends as a damaged layout ends it: alert 131
// saying so, result 2 (PluginApplication.h).
#pragma once

#include "LException.h"

namespace setui {

inline void RequireIntact(bool intact) {
  if (!intact) Throw_(err_BadStream);
}

}  // namespace setui
