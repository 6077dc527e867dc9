#include "setui/older/ReturnKeyClick.h"

namespace setui {
namespace {

constexpr UInt8 kCharEnter = 3;
constexpr UInt8 kCharReturn = 13;

}  // namespace

bool IsReturnOrEnter(const EventRecord& keyEvent) {
  const UInt8 character = UInt8(keyEvent.message & charCodeMask);
  return character == kCharReturn || character == kCharEnter;
}

}  // namespace setui
