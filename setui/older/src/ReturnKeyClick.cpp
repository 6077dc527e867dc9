/*
 * Recognises Return and Enter key presses and turns them into a click on a chosen button, so a
 * window can give either key a default button.
 */
#include "setui/older/ReturnKeyClick.h"

#include "Controls.h"
#include "LControl.h"
#include "setui/common/FindPane.h"

namespace setui {
namespace {

constexpr UInt8 kCharEnter = 3;
constexpr UInt8 kCharReturn = 13;

}  // namespace

bool IsReturnOrEnter(const EventRecord& keyEvent) {
  const UInt8 character = UInt8(keyEvent.message & charCodeMask);
  return character == kCharReturn || character == kCharEnter;
}

bool ClickOnReturn(LWindow& window, PaneIDT button, const EventRecord& keyEvent) {
  if (!IsReturnOrEnter(keyEvent)) return false;
  FindPane<LControl>(&window, button)->SimulateHotSpotClick(kControlButtonPart);
  return true;
}

}  // namespace setui
