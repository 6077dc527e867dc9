// The white-balance pop-up of personal function 25: menu items 1 to 9 are
// the values 1 to 9; after them come the registered PC white-balance
// registers in register order, and register r is stored as the value 9 + r.
// `registered`: bit 0, 1, 2 set when register 1, 2, 3 holds a setting.
#pragma once

#include "MacTypes.h"

namespace setui::newer {

inline constexpr SInt32 kPFnWhiteBalanceFixedItems = 9;

// The menu item showing a stored value; 0 (no item) for a register that is
// not registered.
SInt32 PFnWhiteBalanceItemOf(UInt16 value, UInt32 registered);
// The value a menu item stores; 0 for an item past the registered registers.
UInt16 PFnWhiteBalanceValueOf(SInt32 item, UInt32 registered);
// The number of registered registers.
SInt32 PFnRegisteredCount(UInt32 registered);

}  // namespace setui::newer
