// The camera-information window: made from camlink's nib "qlapilibs"
// (window "DayAndTime"), driven by Carbon events in an app-modal loop: a
// command handler for the buttons and the check box, a key-release handler
// for the fields, and a timer that runs the clock.
#include "caminfo/CameraInfoWindow.h"

#include <initializer_list>

#include "BundleIdentifiers.h"
#include "CarbonEvents.h"
#include "Controls.h"
#include "CoreFoundation/CFBundle.h"
#include "CoreFoundation/CFString.h"
#include "IBCarbonRuntime.h"
#include "Resources.h"
#include "Sound.h"
#include "caminfo/CameraInfoItems.h"
#include "caminfo/CameraInfoLogic.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/NibWindowHelpers.h"
#include "dialogs/ResourceIDs.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

constexpr const char kNibName[] = "qlapilibs";
constexpr const char kWindowName[] = "DayAndTime";
// The timer fires ten times a second, but UpDateTime adds only whole seconds: about six ticks pass
// per firing, so the clock moves once every tenth firing or so.
constexpr EventTimerInterval kTimerInterval = 0.1;
// STR# 25101.
constexpr SInt16 kCannotRead = 1;
constexpr SInt16 kCannotWrite = 2;
// The host's notification after a card was formatted.
constexpr UInt32 kCardFormattedEvent = 14;

// Both input paths end in one switch: buttons send these IDs as HICommands, and a key release is
// turned into the same ID through the focused control's item number.
enum Command : UInt32 {
  kCommandOK = FOUR_CHAR_CODE("OK  "),
  kCommandCancel = FOUR_CHAR_CODE("CNCL"),
  kCommandName = FOUR_CHAR_CODE("NAME"),
  kCommandDate = FOUR_CHAR_CODE("CDAY"),
  kCommandTime = FOUR_CHAR_CODE("CTME"),
  kCommandMacClock = FOUR_CHAR_CODE("SMAC"),
  kCommandFormat = FOUR_CHAR_CODE("FRMT"),
  kCommandParams = FOUR_CHAR_CODE("PRAM"),
  kCommandApply = FOUR_CHAR_CODE("APLY"),
};

// Lives on CreateDayAndTimeDialog's stack for the whole modal loop; its address is both the
// command handler's user data and the window's refcon.
struct SettingWindowRec {
  WindowRef windowRef;
  UInt8 result;  // 0 when the last command reported OK
};

// At most one clock timer exists; closeWindow, the read-failure path and the test reset each
// remove it and set this back to null.
EventLoopTimerRef gLoopTimer = nullptr;

// Item 12 gives 'CDAY', for example; an item not in the table, or 0 when nothing has the focus,
// gives 0, which the switch leaves unhandled.
UInt32 ConvertControlIDToCommandID(SInt32 controlID) {
  struct Row {
    SInt32 item;
    UInt32 command;
  };
  constexpr Row kCommands[] = {
      {BUT1_OK, kCommandOK},        {BUT2, kCommandCancel},          {EDIT11, kCommandName},
      {EDIT12, kCommandDate},       {EDIT13, kCommandTime},          {CHECK_BOX, kCommandMacClock},
      {FORMAT_BUT, kCommandFormat}, {SHOTPARAM_BUT, kCommandParams}, {BUT38, kCommandApply},
  };
  for (const Row& row : kCommands) {
    if (row.item == controlID) return row.command;
  }
  return 0;
}

void InitDayAndTimeDialog(WindowRef window) {
  if (!window) return;
  auto text = [](SInt16 index, Str255 out) { GetIndString(out, kCameraInfoTextsID, index); };
  Str255 title{};
  text(kWindowTitleIndex, title);
  SetWTitle(window, title);
  struct Label {
    SInt32 item;
    SInt16 index;
    bool isTitle;
  };
  // Each row pairs an item with its index in STR# 15000; buttons and the check box get a control
  // title, the other items static text.
  constexpr Label kLabels[] = {
      {BUT1_OK, 16, true},   {BUT2, 15, true},          {STXT3, 1, false},   {STXT4, 3, false},    {STXT5, 4, false},
      {STXT6, 5, false},     {STXT7, 7, false},         {STXT8, 8, false},   {CHECK_BOX, 6, true}, {STXT20, 10, false},
      {STXT21, 12, false},   {STXT22, 11, false},       {STXT23, 18, false}, {STXT24, 20, false},  {STXT25, 19, false},
      {FORMAT_BUT, 9, true}, {SHOTPARAM_BUT, 13, true}, {STXT36, 2, false},  {BUT38, 14, true},
  };
  for (const Label& label : kLabels) {
    Str255 shown{};
    text(label.index, shown);
    if (label.isTitle) {
      PutWinStringTitle(window, label.item, shown);
    } else {
      PutWinStringStaticText(window, label.item, shown);
    }
  }
}

// The timer goes first so it cannot fire on a disposed window; quitting the loop lets
// RunAppModalLoopForWindow return once the handler is done.
void closeWindow(WindowRef window) {
  if (gLoopTimer) RemoveEventLoopTimer(gLoopTimer);
  gLoopTimer = nullptr;
  QuitAppModalLoopForWindow(window);
  DisposeWindow(window);
}

// Hilite 0 enables Apply; SetCameraInfo sets it back to 255 after a successful write.
void markChanged(WindowRef window) {
  gInfoCange = 1;
  SetButtonHiliteToItem(window, BUT38, 0);
}

// Key releases in the owner field: a name longer than the camera keeps is
// cut, with a beep.
void ownerNameEdited(WindowRef window) {
  char name[kOwnerNameReadBytes];
  // When the text does not fit the read buffer, nothing is cut, but the window still counts as
  // changed.
  if (ReadOwnerName(window, name) && CutOwnerName(name)) {
    SysBeep(1);
    PutAndSelectCStringToItem(window, EDIT11, name);
  }
  markChanged(window);
}

// Either way the clock counts as touched, so the next write sends the date and time as the clocks
// then show them.
void macClockSwitched(WindowRef window) {
  if (GetCheckValue(window, CHECK_BOX)) {
    SetClockAuto(window, EDIT12);
    SetClockAuto(window, EDIT13);
    SetNowYear(window, EDIT12, EDIT13);
  } else {
    SetClockManual(window, EDIT12);
    SetClockManual(window, EDIT13);
  }
  gTimeChange = Changed;
  markChanged(window);
}

void formatCard(WindowRef window) {
  // A non-zero answer means no card was formatted, so the host is not told and the card lines
  // stay; UpdateVolInfo's status is not checked.
  if (CFFormat() != 0) return;
  UInt32 none = 0;
  QLUSBCallNotification(kCardFormattedEvent, &none, sizeof none);
  UpdateVolInfo(window);
}

// *isOK is true only after OK wrote everything; known commands answer noErr, so the system does no
// further handling of them, while others get eventNotHandledErr.
OSStatus DoCameraInfoWindowEvent(WindowRef window, UInt32 command, Boolean* isOK) {
  *isOK = false;
  switch (command) {
    case kCommandOK:
      // The window closes only once everything is written; otherwise it
      // stays, with its changes, as after Apply.
      if (SetCameraInfo(window)) {
        *isOK = true;
        closeWindow(window);
      } else {
        QLCautionAlert(GetStrID16600(), kCannotWrite);
      }
      return noErr;
    case kCommandCancel:
      closeWindow(window);
      return noErr;
    case kCommandName:
      ownerNameEdited(window);
      return noErr;
    case kCommandDate:
    case kCommandTime:
      markChanged(window);
      return noErr;
    case kCommandMacClock:
      macClockSwitched(window);
      return noErr;
    case kCommandFormat:
      formatCard(window);
      return noErr;
    case kCommandParams:
      // The window closes unless the parameter dialog ended with its item 1.
      if (SetShotParam() != 1) closeWindow(window);
      return noErr;
    case kCommandApply:
      // With no focused field, the next timer tick cannot set the clock back to "changing" or hold
      // the time still.
      ClearKeyboardFocus(window);
      if (!SetCameraInfo(window)) QLCautionAlert(GetStrID16600(), kCannotWrite);
      return noErr;
    default:
      return eventNotHandledErr;
  }
}

// Every command, handled or not, sets the result: 0 only when OK succeeded, otherwise 1. So after
// Cancel or the parameter dialog's close, the window reports false.
OSStatus perform(SettingWindowRec& record, UInt32 command) {
  Boolean isOK = false;
  OSStatus status = DoCameraInfoWindowEvent(record.windowRef, command, &isOK);
  record.result = isOK ? 0 : 1;
  return status;
}

OSStatus ControlEventHandler(EventHandlerCallRef, EventRef event, void* userData) {
  HICommand command{};
  // An event without a readable HICommand goes back to the system unhandled.
  if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) !=
      noErr)
    return eventNotHandledErr;
  return perform(*static_cast<SettingWindowRec*>(userData), command.commandID);
}

SInt32 focusedItem(WindowRef window) {
  ControlRef focus = nullptr;
  ControlID id{};
  // 0 when no control has the focus or its ID cannot be read; the ID's number is the item number.
  if (GetKeyboardFocus(window, &focus) != noErr || !focus || GetControlID(focus, &id) != noErr) return 0;
  return id.id;
}

// Every key release is treated as the focused control's command: a release in item 11 gives 'NAME'
// and so cuts an overlong owner name.
OSStatus KeyEventHandler(EventHandlerCallRef, EventRef, void* userData) {
  auto window = static_cast<WindowRef>(userData);
  auto* record = reinterpret_cast<SettingWindowRec*>(GetWRefCon(window));
  return perform(*record, ConvertControlIDToCommandID(focusedItem(window)));
}

// Focus in a clock field marks the clock as changed; the time stands still
// while its field has the focus.
void EventLoopTimerProc(EventLoopTimerRef, void* userData) {
  auto window = static_cast<WindowRef>(userData);
  // Once a clock field has had the focus, any later tick leaves the state at Changed until a write
  // clears it. With item 13 focused, UpDateTime returns at once and the time stays still. With
  // item 12 focused, the clock keeps running.
  if (gTimeChange != notChange) gTimeChange = Changed;
  SInt32 item = focusedItem(window);
  if (item == EDIT13) gTimeChange = timeChanging;
  if (item == EDIT12) gTimeChange = dateChanging;
  UpDateTime(window);
}

WindowRef makeWindow() {
  CFStringRef identifier = CFStringCreateWithCString(nullptr, kCamlinkBundleIdentifier, kCFStringEncodingUTF8);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  // Each failure gives nullptr: no bundle, no nib reference, or no window made; the nib reference
  // is released once the window exists.
  if (!bundle) return nullptr;
  CFStringRef nibName = CFStringCreateWithCString(nullptr, kNibName, kCFStringEncodingUTF8);
  IBNibRef nib = nullptr;
  OSStatus status = CreateNibReferenceWithCFBundle(bundle, nibName, &nib);
  CFRelease(nibName);
  if (status != noErr) return nullptr;
  CFStringRef windowName = CFStringCreateWithCString(nullptr, kWindowName, kCFStringEncodingUTF8);
  WindowRef window = nullptr;
  status = CreateWindowFromNib(nib, windowName, &window);
  CFRelease(windowName);
  DisposeNibReference(nib);
  return status == noErr ? window : nullptr;
}

Boolean CreateDayAndTimeDialog() {
  WindowRef window = makeWindow();
  if (!window) return false;
  InitDayAndTimeDialog(window);
  SettingWindowRec record{window, 0};
  SetWRefCon(window, reinterpret_cast<SRefCon>(&record));
  // The timer gets the window as its user data; it first fires after 0.1 s.
  InstallEventLoopTimer(GetMainEventLoop(), kTimerInterval, kTimerInterval, NewEventLoopTimerUPP(EventLoopTimerProc),
                        window, &gLoopTimer);
  const EventTypeSpec commands[] = {{kEventClassCommand, kEventCommandProcess}};
  InstallWindowEventHandler(window, NewEventHandlerUPP(ControlEventHandler), 1, commands, &record, nullptr);
  const EventTypeSpec keys[] = {{kEventClassKeyboard, kEventRawKeyUp}};
  // The key handler gets only the window and finds the record through its refcon, which is set
  // just above.
  InstallWindowEventHandler(window, NewEventHandlerUPP(KeyEventHandler), 1, keys, window, nullptr);
  // A failed read shows an alert and takes the timer and the window down without the window ever
  // being shown.
  if (!GetCameraInfo(window)) {
    QLCautionAlert(GetStrID16600(), kCannotRead);
    RemoveEventLoopTimer(gLoopTimer);
    gLoopTimer = nullptr;
    DisposeWindow(window);
    return false;
  }
  ShowWindow(window);
  RunAppModalLoopForWindow(window);
  // The loop ends only through closeWindow, so the record still holds the result of the command
  // that closed the window.
  return record.result == 0;
}

}  // namespace

Boolean DoCameraInfoWindowFromNib() {
  // Clears flags left by an earlier window, so Apply and the clock start unchanged.
  ResetCameraInfoState();
  return CreateDayAndTimeDialog();
}

void ResetCameraInfoWindowForTests() {
  // Does nothing when no timer is installed.
  if (gLoopTimer) RemoveEventLoopTimer(gLoopTimer);
  gLoopTimer = nullptr;
}

}  // namespace camlink
