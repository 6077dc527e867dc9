#include "setui/common/OrvaEditText.h"

#include <atomic>

#include "LStream.h"
#include "platform/ResetHook.h"

namespace setui {
namespace {

constexpr UInt8 kReturn = 13;

// Set by a refused character, cleared by the next one in range, which it
// refuses too.
std::atomic<bool> gRefusedFirstByte{false};

// The mark lives as long as the process (or the bundle): tests start afresh.
const platform::ResetHook kRefusedFirstByteReset(&OrvaEditText::ResetForTests);

}  // namespace

OrvaEditText::OrvaEditText(LStream* stream) : LEditText(stream) {
  SInt32 maxValue;
  SInt32 minValue;
  *stream >> maxValue >> minValue >> mLowestChar >> mHighestChar;
  SetMaxValue(maxValue);
  SetMinValue(minValue);
}

void OrvaEditText::SetOldValue(SInt32 value) {
  mOldValue = value >= GetMinValue() && value <= GetMaxValue() ? value : GetMinValue();
}

bool OrvaEditText::HandleKeyPress(const EventRecord& keyEvent) {
  if (!mUseStrFilter || (keyEvent.modifiers & cmdKey) != 0) return LEditText::HandleKeyPress(keyEvent);
  UInt8 character = UInt8(keyEvent.message & charCodeMask);
  if (TEKeyFilterFunc filter = GetKeyFilter()) {
    UInt16 charCode = character;
    if (filter(GetMacTEH(), UInt16(keyEvent.message & 0xFFFF), charCode, keyEvent.modifiers) != keyStatus_Input) {
      return LEditText::HandleKeyPress(keyEvent);
    }
  }
  if (character == kReturn) return true;
  if (character > mHighestChar || character < mLowestChar) {
    gRefusedFirstByte = true;
    return true;
  }
  if (gRefusedFirstByte.exchange(false)) return true;
  return LEditText::HandleKeyPress(keyEvent);
}

void OrvaEditText::ResetForTests() { gRefusedFirstByte = false; }

}  // namespace setui
