// Where a plug-in keeps its run's result value: in its application object,
// or (setui_r210) in the global its windows write and its entry answers.
#pragma once

#include "MacTypes.h"

namespace setui {

struct MemberResult {
  static UInt32& ResultSlot(UInt32& member) { return member; }
};

template <UInt32& Global>
struct GlobalResult {
  static UInt32& ResultSlot(UInt32&) { return Global; }
};

}  // namespace setui
