// The result words a settings plug-in's entry answers its driver, and the
// result values its run ends with.
#pragma once

#include "MacTypes.h"

namespace setui {

// Result values every plug-in shares.
constexpr UInt32 kResultDone = 0;
constexpr UInt32 kResultCancelled = 1;
constexpr UInt32 kResultException = 2;
constexpr UInt32 kResultNoSlot = 7;  // a NULL driver slot
constexpr UInt32 kResultNoTable = 96;

// The word when the plug-in's own resource map cannot be opened.
constexpr UInt32 kWordNoResourceMap = 0x02000002;

// The newer plug-ins and setui_r220: the value's low 24 bits under a flag.
struct FlaggedWords {
  static constexpr UInt32 kNoBundle = 0x01000000;
  static constexpr UInt32 Word(UInt32 value) { return 0x01000000 | (value & 0x00FFFFFF); }
};

// setui_r210: the value itself; a missing own bundle answers 0.
struct PlainWords {
  static constexpr UInt32 kNoBundle = 0;
  static constexpr UInt32 Word(UInt32 value) { return value; }
};

}  // namespace setui
