// How a newer plug-in's small editor dialog reaches the camera: one driver
// record family's get and set calls (size, record; 7 for a missing slot) and
// the application's result value. No calls: no table.
#pragma once

#include <functional>

#include "MacTypes.h"

namespace setui::newer {

struct RecordDriver {
  std::function<UInt32(UInt32 size, void* record)> get;
  std::function<UInt32(UInt32 size, void* record)> set;
  std::function<void(UInt32 result)> setResult;

  bool HasTable() const { return get && set; }
};

}  // namespace setui::newer
