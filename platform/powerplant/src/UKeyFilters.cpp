/*
 * Key filters for edit fields sort a character code into delete, cursor, extra-edit, pass-up,
 * input or reject. Classify handles editing and control keys the same way for every filter. The
 * filters differ only in which printing characters they accept. SelectTEKeyFilter maps a filter ID
 * to its function, or to null for an unknown ID.
 */
#include "UKeyFilters.h"

namespace UKeyFilters {
namespace {

constexpr UInt16 kHome = 0x01;
constexpr UInt16 kEnd = 0x04;
constexpr UInt16 kBackspace = 0x08;
constexpr UInt16 kPageUp = 0x0B;
constexpr UInt16 kPageDown = 0x0C;
constexpr UInt16 kLeftArrow = 0x1C;
constexpr UInt16 kDownArrow = 0x1F;
constexpr UInt16 kForwardDelete = 0x7F;

// What every filter does with editing and control keys; a printing
// character is the filter's own to judge (`accepts`).
template <typename Accepts>
EKeyStatus Classify(UInt16 charCode, Accepts accepts) {
  // The order matters: each delete, cursor and extra-edit key is below 0x20 or is 0x7F, so these
  // tests must come before the nonprinting check, which would pass them up.
  if (IsTEDeleteKey(charCode)) return keyStatus_TEDelete;
  if (IsTECursorKey(charCode)) return keyStatus_TECursor;
  if (IsExtraEditKey(charCode)) return keyStatus_ExtraEdit;
  if (IsNonprintingChar(charCode)) return keyStatus_PassUp;
  return accepts(charCode) ? keyStatus_Input : keyStatus_Reject;
}

bool IsLetter(UInt16 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The minus sign only as the first character, typed at the start, and
// only once: not before a minus sign the selection leaves in place.
bool MinusSignFits(TEHandle textEdit) {
  if (textEdit == nullptr) return false;
  const TERec& record = **textEdit;
  // For example, with the caret at 0 in "-5", the character after the selection is '-', so a
  // second minus is refused. Selecting that sign first (selEnd 1) leaves '5' after it, so the
  // minus is allowed.
  if (record.selStart != 0) return false;
  // The length check keeps the read inside the text; a selection running to the end has no sign
  // after it.
  bool signAfter = record.selEnd < record.teLength && record.hText != nullptr && (*record.hText)[record.selEnd] == '-';
  return !signAfter;
}

}  // namespace

bool IsTEDeleteKey(UInt16 charCode) { return charCode == kBackspace || charCode == kForwardDelete; }
// The range from left arrow to down arrow covers four codes.
bool IsTECursorKey(UInt16 charCode) { return charCode >= kLeftArrow && charCode <= kDownArrow; }
bool IsExtraEditKey(UInt16 charCode) {
  return charCode == kHome || charCode == kEnd || charCode == kPageUp || charCode == kPageDown;
}
// 0x7F counts as nonprinting alongside the control codes.
bool IsNonprintingChar(UInt16 charCode) { return charCode < 0x20 || charCode == kForwardDelete; }
bool IsPrintingChar(UInt16 charCode) { return !IsNonprintingChar(charCode); }
bool IsNumberChar(UInt16 charCode) { return charCode >= '0' && charCode <= '9'; }

// The code is never altered, and the field, key and modifiers are unused.
EKeyStatus IntegerField(TEHandle, UInt16, UInt16& ioCharCode, EventModifiers) {
  return Classify(ioCharCode, IsNumberChar);
}

EKeyStatus NegativeIntegerField(TEHandle textEdit, UInt16, UInt16& ioCharCode, EventModifiers) {
  return Classify(ioCharCode,
                  [textEdit](UInt16 c) { return IsNumberChar(c) || (c == '-' && MinusSignFits(textEdit)); });
}

EKeyStatus AlphaNumericField(TEHandle, UInt16, UInt16& ioCharCode, EventModifiers) {
  // Only ASCII letters count.
  return Classify(ioCharCode, [](UInt16 c) { return IsNumberChar(c) || IsLetter(c); });
}

EKeyStatus PrintingCharField(TEHandle, UInt16, UInt16& ioCharCode, EventModifiers) {
  // Any code from 0x20 up, except 0x7F, is accepted as input.
  return Classify(ioCharCode, IsPrintingChar);
}

TEKeyFilterFunc SelectTEKeyFilter(UInt8 filterID) {
  switch (filterID) {
    case keyFilter_Integer:
      return IntegerField;
    case keyFilter_NegativeInteger:
      return NegativeIntegerField;
    case keyFilter_AlphaNumeric:
      return AlphaNumericField;
    case keyFilter_PrintingChar:
      return PrintingCharField;
    default:
      return nullptr;
  }
}

}  // namespace UKeyFilters
