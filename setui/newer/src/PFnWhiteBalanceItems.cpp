/*
 * Maps a stored white-balance value to its menu item and back. Values just above the fixed items
 * are registers 1 to 3, and only registered ones get items, packed in register order.
 */
#include "setui/newer/PFnWhiteBalanceItems.h"

namespace setui::newer {
namespace {

constexpr SInt32 kRegisters = 3;

bool IsRegistered(SInt32 r, UInt32 registered) { return (registered & (1u << (r - 1))) != 0; }

}  // namespace

SInt32 PFnRegisteredCount(UInt32 registered) {
  SInt32 count = 0;
  for (SInt32 r = 1; r <= kRegisters; ++r) count += IsRegistered(r, registered) ? 1 : 0;
  return count;
}

// Example: with registers 1 and 3 registered (bits 0b101), value fixed+3 counts two registered
// registers up to and including 3, so its item is fixed+2. An unregistered register gives 0.
SInt32 PFnWhiteBalanceItemOf(UInt16 value, UInt32 registered) {
  const SInt32 r = SInt32(value) - kPFnWhiteBalanceFixedItems;
  if (r < 1 || r > kRegisters) return value;
  if (!IsRegistered(r, registered)) return 0;
  // Register r is shown after the registered registers below it.
  return kPFnWhiteBalanceFixedItems + PFnRegisteredCount(registered & ((1u << r) - 1));
}

// The inverse: item fixed+k is the k-th registered register, or 0 when fewer than k are
// registered.
UInt16 PFnWhiteBalanceValueOf(SInt32 item, UInt32 registered) {
  const SInt32 k = item - kPFnWhiteBalanceFixedItems;
  if (k < 1 || k > kRegisters) return static_cast<UInt16>(item);
  SInt32 seen = 0;
  for (SInt32 r = 1; r <= kRegisters; ++r) {
    if (IsRegistered(r, registered) && ++seen == k) return static_cast<UInt16>(kPFnWhiteBalanceFixedItems + r);
  }
  return 0;
}

}  // namespace setui::newer
