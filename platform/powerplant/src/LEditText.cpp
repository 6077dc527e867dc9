/*
 * Edit text field built on a toolbox edit-text control, whose TextEdit record holds the live text.
 * The value is the text read as a decimal number, so GetValue and SetValue convert, and the range
 * setters only store bounds. Each key goes through a key filter that classes it as input, delete,
 * cursor, extra edit, reject or pass-up. Input and pastes that would exceed mMaxChars are refused
 * with a beep. Command-X, C, V and A become edit commands, and a change to the text broadcasts the
 * value message.
 */
#include "LEditText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ControlDefinitions.h"
#include "LStream.h"
#include "Sound.h"

namespace {

SInt16 PinnedMaxChars(SInt16 maxChars) {
  // Zero, negative or oversized limits become kMaxCharsLimit: 0 gives kMaxCharsLimit, and 40 stays
  // 40 if it is within the limit.
  return maxChars >= 1 && maxChars <= LEditText::kMaxCharsLimit ? maxChars : LEditText::kMaxCharsLimit;
}

// Takes either case of the letter; any other key gives cmd_Nothing.
CommandT EditCommandOfKey(UInt16 charCode) {
  switch (charCode) {
    case 'x':
    case 'X':
      return cmd_Cut;
    case 'c':
    case 'C':
      return cmd_Copy;
    case 'v':
    case 'V':
      return cmd_Paste;
    case 'a':
    case 'A':
      return cmd_SelectAll;
    default:
      return cmd_Nothing;
  }
}

constexpr UInt16 kHomeKey = 0x01;
constexpr UInt16 kEndKey = 0x04;

}  // namespace

LEditText::LEditText(LStream* stream) : LStdControl(stream, kControlEditTextProc) {
  UInt8 keyFilterID;
  *stream >> mMaxChars >> keyFilterID;
  // The stream's max chars is pinned like any other.
  mMaxChars = PinnedMaxChars(mMaxChars);
  mKeyFilter = UKeyFilters::SelectTEKeyFilter(keyFilterID);
}

LEditText::LEditText(const SPaneInfo& paneInfo, ConstStr255Param text, ResIDT textTraitsID, SInt16 maxChars,
                     UInt8 keyFilterID)
    : LStdControl(paneInfo, SControlInfo{}, kControlEditTextProc, text),
      mMaxChars(PinnedMaxChars(maxChars)),
      mKeyFilter(UKeyFilters::SelectTEKeyFilter(keyFilterID)) {
  SetTextTraitsID(textTraitsID);
}

void LEditText::SetMaxChars(SInt16 maxChars) { mMaxChars = PinnedMaxChars(maxChars); }

TEHandle LEditText::GetMacTEH() const {
  TEHandle textEdit = nullptr;
  // Before the control exists there is no TextEdit record, and null is returned.
  if (GetMacControl() == nullptr) return nullptr;
  GetControlData(GetMacControl(), 0, kControlEditTextTEHandleTag, sizeof textEdit, &textEdit, nullptr);
  return textEdit;
}

SInt32 LEditText::GetValue() const {
  Str255 text;
  GetDescriptor(text);
  const char* first = reinterpret_cast<const char*>(text + 1);
  SInt32 value = 0;
  // Parses a leading decimal number: "12ab" gives 12, "-7" gives -7, and empty text or a leading
  // space gives 0.
  if (std::from_chars(first, first + text[0], value).ec != std::errc()) return 0;
  return value;
}

void LEditText::SetValue(SInt32 value) {
  char digits[16];
  // Sixteen characters hold any SInt32, which needs at most 11 including the sign.
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Str255 text;
  text[0] = UInt8(end - digits);
  std::memcpy(text + 1, digits, text[0]);
  SetDescriptor(text);
}

// Only stores the bounds; the text is never clamped to them.
void LEditText::SetMinValue(SInt32 minValue) {
  mMinValue = minValue;
  mMaxValue = std::max(mMaxValue, minValue);
}

void LEditText::SetMaxValue(SInt32 maxValue) {
  mMaxValue = maxValue;
  mMinValue = std::min(mMinValue, maxValue);
}

StringPtr LEditText::GetDescriptor(Str255 outDescriptor) const {
  TEHandle textEdit = GetMacTEH();
  // Without a TextEdit record, the copy stored in LStdControl is used.
  if (textEdit == nullptr) return LStdControl::GetDescriptor(outDescriptor);
  const TERec& record = **textEdit;
  // The TextEdit length is clamped to kMaxCharsLimit before it becomes the length byte.
  SInt32 length = std::clamp<SInt32>(record.teLength, 0, kMaxCharsLimit);
  outDescriptor[0] = UInt8(length);
  if (length > 0) std::memcpy(outDescriptor + 1, *record.hText, std::size_t(length));
  return outDescriptor;
}

void LEditText::SetDescriptor(ConstStr255Param descriptor) {
  // Stores the text in the base first, then copies it into the toolbox control if one exists.
  LStdControl::SetDescriptor(descriptor);
  PutTextIntoControl();
}

void LEditText::PutTextIntoControl() {
  if (GetMacControl() == nullptr) return;
  Str255 text;
  // Reads the base's stored copy, not the TextEdit text.
  LStdControl::GetDescriptor(text);
  SetControlData(GetMacControl(), 0, kControlEditTextTextTag, text[0], text + 1);
}

void LEditText::SelectAll() {
  if (TEHandle textEdit = GetMacTEH(); textEdit != nullptr && FocusDraw()) TESetSelect(0, kTEMaxLength, textEdit);
}

bool LEditText::TooManyCharacters(SInt32 added) const {
  TEHandle textEdit = GetMacTEH();
  // With no TextEdit record, every insertion counts as too long.
  if (textEdit == nullptr) return true;
  const TERec& record = **textEdit;
  // The selection is about to be replaced, so its length is subtracted: 10 characters with 3
  // selected, plus 1 added, gives 8, which a limit of 8 allows.
  return record.teLength - (record.selEnd - record.selStart) + added > mMaxChars;
}

bool LEditText::HandleKeyPress(const EventRecord& keyEvent) {
  UInt16 charCode = UInt16(keyEvent.message & charCodeMask);
  if ((keyEvent.modifiers & cmdKey) != 0) {
    CommandT command = EditCommandOfKey(charCode);
    // Command keys that are not edit commands go up the commander chain.
    return command != cmd_Nothing ? ObeyCommand(command, nullptr) : LCommander::HandleKeyPress(keyEvent);
  }
  TEHandle textEdit = GetMacTEH();
  // Without a filter of its own, a field takes every printing character.
  TEKeyFilterFunc filter = mKeyFilter != nullptr ? mKeyFilter : UKeyFilters::PrintingCharField;
  // The filter gets the low 16 bits of the message, which hold the key code and the character.
  EKeyStatus status = filter(textEdit, UInt16(keyEvent.message & 0xFFFF), charCode, keyEvent.modifiers);
  if (status == keyStatus_PassUp) return LCommander::HandleKeyPress(keyEvent);
  // Keys the filter keeps are reported as handled even when nothing can be edited.
  if (textEdit == nullptr || !FocusDraw()) return true;
  // The length before the edit is kept for the change test below.
  SInt16 lengthBefore = (**textEdit).teLength;
  switch (status) {
    case keyStatus_Input:
      if (TooManyCharacters(1)) {
        SysBeep(1);
        return true;
      }
      TEKey(CharParameter(charCode), textEdit);
      break;
    case keyStatus_TEDelete:
    case keyStatus_TECursor:
      TEKey(CharParameter(charCode), textEdit);
      break;
    case keyStatus_ExtraEdit:
      // The Home and End keys move the caret to the start or the end of the text.
      if (charCode == kHomeKey) TESetSelect(0, 0, textEdit);
      if (charCode == kEndKey) TESetSelect(kTEMaxLength, kTEMaxLength, textEdit);
      break;
    case keyStatus_Reject:
      SysBeep(1);
      break;
    default:
      break;
  }
  // Input counts as a change even at the same length, such as one character typed over a
  // one-character selection.
  if ((**textEdit).teLength != lengthBefore || status == keyStatus_Input) UserChangedText();
  return true;
}

bool LEditText::ObeyCommand(CommandT command, void* ioParam) {
  TEHandle textEdit = GetMacTEH();
  bool editCommand = command == cmd_Cut || command == cmd_Copy || command == cmd_Paste || command == cmd_SelectAll;
  if (!editCommand) return LCommander::ObeyCommand(command, ioParam);
  // Edit commands are claimed even when there is no text to act on.
  if (textEdit == nullptr || !FocusDraw()) return true;
  bool selection = (**textEdit).selStart != (**textEdit).selEnd;
  switch (command) {
    case cmd_Cut:
      if (!selection) break;
      TECut(textEdit);
      UserChangedText();
      break;
    case cmd_Copy:
      if (selection) TECopy(textEdit);
      break;
    case cmd_Paste:
      // The scrap must fit in the room left after the selection is replaced.
      if (TooManyCharacters(TEGetScrapLength())) {
        SysBeep(1);
        break;
      }
      TEPaste(textEdit);
      UserChangedText();
      break;
    default:
      // The only edit command left here is select all.
      TESetSelect(0, kTEMaxLength, textEdit);
      break;
  }
  return true;
}

void LEditText::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  // The control exists only now, so the stored text is copied into it.
  PutTextIntoControl();
}

// The field becomes the target; the toolbox places the caret.
void LEditText::ClickSelf(const SMouseDownEvent& event) {
  // A click that cannot make the field the target is ignored.
  if (GetMacControl() == nullptr || (!IsTarget() && !SwitchTarget(this))) return;
  TrackControl(GetMacControl(), event.whereLocal, nullptr);
}

bool LEditText::AllowBeTarget(LCommander* newTarget) {
  static_cast<void>(newTarget);
  return CanTakeKeyboardFocus();
}

void LEditText::BeTarget() { TakeKeyboardFocus(kControlEditTextPart); }

void LEditText::DontBeTarget() { ReleaseKeyboardFocus(); }

void LEditText::UserChangedText() { BroadcastValueMessage(); }
