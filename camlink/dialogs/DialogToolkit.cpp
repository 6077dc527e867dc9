/*
 * Wraps Dialog, Control and Menu Manager calls for camlink's classic dialogs. The alerts put one
 * STR# string, optionally with a second line, into ^0 and show the alert GetAlertID16500 names.
 * OpenClassicDialog and CloseClassicDialog bracket a dialog: open saves the port, loads, detaches
 * and centres the 'DLOG' template, makes the dialog and moves it to the centred place; close
 * disposes of both and restores the port. The item helpers go through DialogItemControl and do
 * nothing when an item has no control.
 */
#include "dialogs/DialogToolkit.h"

#include <cstring>

#include "ControlDefinitions.h"
#include "MacMemory.h"
#include "Resources.h"
#include "TextUtils.h"
#include "dialogs/ResourceIDs.h"
#include "platform/ByteOrder.h"

namespace camlink {
namespace {

constexpr ResType kDialogTemplateType = FOUR_CHAR_CODE("DLOG");
constexpr short kMenuBarHeight = 20;
constexpr std::size_t kBoundsBytes = 8;

enum class AlertKind { stop, caution, note };

// `why`, when it is not empty, is a second line under the message.
void showTextAlert(SInt16 strID, SInt16 strIdx, AlertKind kind, ConstStr255Param why = nullptr) {
  Str255 text;
  GetIndString(text, strID, strIdx);
  // The second line is added only when it fits the 255-byte Pascal string together with its
  // return: a text of 200 and a why of 60 make 261, so the message is shown alone.
  if (why != nullptr && why[0] != 0 && text[0] + 1 + why[0] <= 255) {
    text[++text[0]] = '\r';
    std::memcpy(text + 1 + text[0], why + 1, why[0]);
    text[0] = UInt8(text[0] + why[0]);
  }
  // ^1 to ^3 are set empty so that no earlier ParamText values show.
  const unsigned char empty[] = {0};
  ParamText(text, empty, empty, empty);
  switch (kind) {
    case AlertKind::stop:
      StopAlert(GetAlertID16500(), nullptr);
      break;
    case AlertKind::caution:
      CautionAlert(GetAlertID16500(), nullptr);
      break;
    case AlertKind::note:
      NoteAlert(GetAlertID16500(), nullptr);
      break;
  }
}

}  // namespace

// Deletes item 1 until the count reaches 0; an empty menu is left untouched.
void EmptyMenu(MenuRef menu) {
  while (CountMenuItems(menu) > 0) DeleteMenuItem(menu, 1);
}

void AppendNamedMenuItem(MenuRef menu, ConstStr255Param name) {
  static constexpr UInt8 kPlaceholderItem[] = {1, ' '};
  AppendMenuItemText(menu, kPlaceholderItem);
  SetMenuItemText(menu, short(CountMenuItems(menu)), name);
}

ControlRef DialogItemControl(DialogRef dlog, SInt16 item) {
  ControlRef control = nullptr;
  if (!dlog || GetDialogItemAsControl(dlog, item, &control) != noErr) return nullptr;
  return control;
}

void QLStopAlert(SInt16 strID, SInt16 strIdx) { showTextAlert(strID, strIdx, AlertKind::stop); }
void QLCautionAlert(SInt16 strID, SInt16 strIdx) { showTextAlert(strID, strIdx, AlertKind::caution); }
void QLNoteAlert(SInt16 strID, SInt16 strIdx) { showTextAlert(strID, strIdx, AlertKind::note); }

void QLCautionAlertWhy(SInt16 strID, SInt16 strIdx, SInt16 whyID, SInt16 whyIdx) {
  Str255 why = {0};
  // An index of 0 leaves why empty, which showTextAlert treats as no second line.
  if (whyIdx > 0) GetIndString(why, whyID, whyIdx);
  showTextAlert(strID, strIdx, AlertKind::caution, why);
}

void CenterWindow(Handle dialogTemplate) {
  if (!dialogTemplate || std::size_t(GetHandleSize(dialogTemplate)) < kBoundsBytes) return;
  std::span<UInt8> bounds(reinterpret_cast<UInt8*>(*dialogTemplate), kBoundsBytes);
  platform::BigEndianReader in(bounds);
  SInt16 top = in.i16(), left = in.i16(), bottom = in.i16(), right = in.i16();
  // Example: bounds 40,40,240,440 give width 400 and height 200; on a 1024 by 768 screen newLeft
  // is (1024-400)/2 = 312 and newTop is 20 + (768-200-20)/3 = 202, written back as
  // 202,312,402,712.
  int width = right - left;
  int height = bottom - top;
  BitMap screenBits;
  Rect screen = GetQDGlobalsScreenBits(&screenBits)->bounds;
  int newLeft = (screen.right - width) / 2;
  int newTop = kMenuBarHeight + (screen.bottom - height - kMenuBarHeight) / 3;
  platform::BigEndianWriter out(bounds);
  out.i16(SInt16(newTop));
  out.i16(SInt16(newLeft));
  out.i16(SInt16(newTop + height));
  out.i16(SInt16(newLeft + width));
}

void SetDefaultButton(DialogRef dlog, SInt16 item) {
  ControlRef control = DialogItemControl(dlog, item);
  if (!control) return;
  Boolean yes = true;
  SetControlData(control, kControlNoPart, kControlPushButtonDefaultTag, sizeof yes, &yes);
}

void ToolUpdateDialog(DialogRef dlog) {
  GrafPtr saved;
  GetPort(&saved);
  WindowRef window = GetDialogWindow(dlog);
  SetPortWindowPort(window);
  BeginUpdate(window);
  RgnHandle visible = NewRgn();
  // BeginUpdate and EndUpdate bracket the drawing so the update region is cleared and the update
  // is not reported again.
  UpdateDialog(dlog, GetPortVisibleRegion(GetDialogPort(dlog), visible));
  DisposeRgn(visible);
  EndUpdate(window);
  // The caller's port is restored, whatever port was current before.
  SetPort(saved);
}

void ToolActivateDialog(DialogRef dlog, Boolean /*activate*/) { SetPortWindowPort(GetDialogWindow(dlog)); }

void PutDlgString(DialogRef dlog, SInt16 item, ConstStr255Param str, SInt16 sel) {
  DialogItemType type = 0;
  Handle handle = nullptr;
  Rect box;
  GetDialogItem(dlog, item, &type, &handle, &box);
  SetDialogItemText(handle, str);
  // An end of 32767 reaches past the end of any edit text, so the whole text is selected.
  if (type == kEditTextDialogItem && sel != 0) SelectDialogItemText(dlog, item, 0, 32767);
}

void SetButtonHilite(DialogRef dlog, SInt16 item, SInt16 value) {
  if (ControlRef control = DialogItemControl(dlog, item)) HiliteControl(control, ControlPartCode(value));
}

void PutDlgChkRadio(DialogRef dlog, SInt16 item, SInt16 val) { PutDlgControlValue(dlog, item, val != 0 ? 1 : 0); }

void PutDlgControlValue(DialogRef dlog, SInt16 item, SInt16 val) {
  if (ControlRef control = DialogItemControl(dlog, item)) SetControlValue(control, val);
}

SInt16 GetDlgControlValue(DialogRef dlog, SInt16 item) {
  ControlRef control = DialogItemControl(dlog, item);
  return control ? GetControlValue(control) : 0;
}

WindowRef GetDialogWindowPtr(DialogRef dlog) { return GetDialogWindow(dlog); }

Rect* GetGrayRegionRect(Rect* rect) {
  GetRegionBounds(GetGrayRgn(), rect);
  return rect;
}

void QLGetIndString(StringPtr outStr, SInt16* outSize, SInt16 resID, SInt16 idx) {
  // Cleared first, so that an index of 0 or below answers an empty string.
  outStr[0] = 0;
  *outSize = 0;
  if (idx > 0) GetIndString(outStr, resID, idx);
}

ClassicDialog OpenClassicDialog(SInt16 dialogID) {
  ClassicDialog frame;
  // Saved before anything else; CloseClassicDialog sets it back, including when it runs on the
  // dialog's failure below.
  GetPort(&frame.savedPort);
  frame.dialogTemplate = GetResource(kDialogTemplateType, dialogID);
  if (!frame.dialogTemplate) return frame;
  // Once detached, the handle is this frame's own: centring writes only to it, and
  // CloseClassicDialog disposes of it with DisposeHandle instead of releasing a resource.
  DetachResource(frame.dialogTemplate);
  CenterWindow(frame.dialogTemplate);
  frame.dialog = GetNewDialog(dialogID, nullptr, kFirstWindowOfClass);
  if (!frame.dialog) {
    // Disposes of the template, restores the port and resets the frame, so the caller sees dialog
    // as nullptr.
    CloseClassicDialog(frame);
    return frame;
  }
  // The dialog was made from the template as the file holds it; the centred
  // copy says where it goes.
  platform::BigEndianReader bounds(*frame.dialogTemplate, kBoundsBytes);
  SInt16 top = bounds.i16();
  SInt16 left = bounds.i16();
  MoveWindow(GetDialogWindow(frame.dialog), left, top, false);
  SetDefaultButton(frame.dialog, 1);
  return frame;
}

void CloseClassicDialog(ClassicDialog& frame) {
  if (frame.dialog) DisposeDialog(frame.dialog);
  if (frame.dialogTemplate) DisposeHandle(frame.dialogTemplate);
  SetPort(frame.savedPort);
  frame = {};
}

}  // namespace camlink
