// The personal functions an emulated reflex camera holds: the variable
// block the newer plug-ins read (dsPERSONAL_FUNCTION_DATA, host order) and
// the fixed 114-byte record of the oldest models.
#pragma once

#include <vector>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace sim::reflex {

struct PersonalFunctionItem {
  UInt16 function = 0;
  UInt16 onOff = 0;
  UInt16 setting = 0;
  UInt16 valueType = 4;  // unsigned 16-bit
  std::vector<UInt16> values;
  UInt16 reserved = 0;
  // Bytes after the values (an item longer than its values need).
  UInt16 padding = 0;
};

// The camera's factory settings of functions 0 to 31: every function not
// set, each value a valid code of its function.
std::vector<PersonalFunctionItem> defaultPersonalFunctions();
// The block of these items: the count, then each item with its length.
std::vector<UInt8> personalFunctionBlock(const std::vector<PersonalFunctionItem>& items);
// The 114-byte record with its two block lengths (64, 50) and nothing set.
camlink::dsPERSONAL_FUNCTION_SETTING defaultPersonalFunctionSetting();

}  // namespace sim::reflex
