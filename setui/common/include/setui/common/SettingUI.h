// One call of a plug-in's entry: its application built on the stack with
// the driver's table (and camera object), run, and its result value turned
// into the word for the driver (PluginEntry.h).
#pragma once

#include "setui/common/PluginApplication.h"
#include "setui/common/PluginEntry.h"

namespace setui {

template <typename Traits>
UInt32 DoSettingUI(typename Traits::Table* table, void* cameraObject) {
  return RunPluginEntry<Traits>(table != nullptr, [&] {
    PluginApplication<Traits> app(table, cameraObject);
    app.Run();
    return app.GetResultValue();
  });
}

}  // namespace setui
