// How the older plug-ins' windows reach the camera and the run's result:
// the running application's table (NULL: none; a NULL slot answers 7) and
// where a failed call's status goes (setui_r210's gCameraIdleResult,
// setui_r220's application).
#pragma once

#include <functional>

#include "DriverTables.h"
#include "LCommander.h"

namespace setui::older {

struct WindowDriver {
  camlink::dsEXPBASEAPI_FUNCTBL* table = nullptr;
  std::function<void(UInt32 result)> setResult;
};

// A failed call's end of the run: its status as the result, then the quit
// command up the window's commander chain.
inline void QuitWithResult(LCommander& window, const std::function<void(UInt32)>& setResult, UInt32 status) {
  if (setResult) setResult(status);
  window.ProcessCommand(cmd_Quit);
}

// The driver of the running application `App` (none when no run).
template <typename App>
WindowDriver WindowDriverOf() {
  App* app = App::GetBoss();
  return {app ? app->GetTable() : nullptr, [](UInt32 result) {
            if (App* running = App::GetBoss()) running->SetResultValue(result);
          }};
}

}  // namespace setui::older
