// RunAppModalLoopForWindow: classic events in, Carbon events to the window's
// handlers, timers in between.
#include <algorithm>
#include <vector>

#include "AppleEvents.h"
#include "EventObject.h"
#include "MacErrors.h"
#include "Targets.h"
#include "Timers.h"
#include "platform/carbonevents/CarbonEventsTesting.h"
#include "platform/controls/ContentClicks.h"
#include "platform/events/Waiting.h"
#include "platform/windows/WindowDisposal.h"

namespace platform::carbonevents {
namespace {

enum : char { kReturnCharCode = 13, kEnterCharCode = 3, kEscapeCharCode = 27 };

struct ModalLoop {
  WindowRef window;
  bool quit = false;
};

// The loops running, innermost last.
std::vector<ModalLoop*>& loops() {
  static std::vector<ModalLoop*> list;
  return list;
}

// A loop's place in loops() for as long as it runs, also when an exception
// ends it: nothing may reach the record once its frame is gone.
class RunningLoop {
 public:
  explicit RunningLoop(ModalLoop& loop) : loop_(loop) { loops().push_back(&loop_); }
  ~RunningLoop() { std::erase(loops(), &loop_); }
  RunningLoop(const RunningLoop&) = delete;
  RunningLoop& operator=(const RunningLoop&) = delete;

 private:
  ModalLoop& loop_;
};

ModalLoop* loopFor(WindowRef window) {
  for (ModalLoop* loop : loops()) {
    if (loop->window == window) return loop;
  }
  return nullptr;
}

// A window that goes ends its loop.
void endLoopOfDisposedWindow(WindowRef window) {
  if (ModalLoop* loop = loopFor(window)) loop->quit = true;
}

UInt32 keyboardKind(const EventRecord& event) {
  switch (event.what) {
    case keyDown:
      return kEventRawKeyDown;
    case autoKey:
      return kEventRawKeyRepeat;
    default:
      return kEventRawKeyUp;
  }
}

OSStatus sendKeyboardEvent(WindowRef window, const EventRecord& event) {
  OwnedEvent keyEvent = makeEvent(kEventClassKeyboard, keyboardKind(event));
  char charCode = char(event.message & charCodeMask);
  UInt32 keyCode = UInt32((event.message & keyCodeMask) >> 8);
  UInt32 modifiers = event.modifiers;
  SetEventParameter(keyEvent.get(), kEventParamKeyMacCharCodes, typeChar, 1, &charCode);
  SetEventParameter(keyEvent.get(), kEventParamKeyCode, typeUInt32, sizeof keyCode, &keyCode);
  SetEventParameter(keyEvent.get(), kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  return sendToTarget(keyEvent.get(), windowTarget(window));
}

// The command of a control the user clicked, to the window's handlers as
// coming from that control; nothing for a control without one.
void sendControlCommand(WindowRef window, ControlRef control) {
  UInt32 commandID = 0;
  GetControlCommandID(control, &commandID);
  if (commandID == 0) return;
  HICommandExtended command{};
  command.attributes = kHICommandFromControl;
  command.commandID = commandID;
  command.source.control = control;
  OwnedEvent event = makeEvent(kEventClassCommand, kEventCommandProcess);
  SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof command, &command);
  sendToTarget(event.get(), windowTarget(window));
}

// The window's default button for Return and Enter, its cancel button for
// Escape; NULL for other keys or when the button does not take clicks now.
ControlRef buttonForKey(WindowRef window, char charCode) {
  ControlRef button = nullptr;
  if (charCode == kReturnCharCode || charCode == kEnterCharCode) GetWindowDefaultButton(window, &button);
  if (charCode == kEscapeCharCode) GetWindowCancelButton(window, &button);
  return button && IsControlVisible(button) && IsControlActive(button) && IsControlEnabled(button) ? button : nullptr;
}

// A key press the handlers left: the default or cancel button is pressed,
// or the focused control takes the key.
void pressKey(WindowRef window, const EventRecord& event) {
  char charCode = char(event.message & charCodeMask);
  if (ControlRef button = buttonForKey(window, charCode)) {
    sendControlCommand(window, button);
    return;
  }
  ControlRef focus = nullptr;
  if (GetKeyboardFocus(window, &focus) == noErr && focus)
    HandleControlKey(focus, SInt16((event.message & keyCodeMask) >> 8), charCode, event.modifiers);
}

// What the window does with the events that have no Carbon form here.
void handleWindowEvent(WindowRef window, const EventRecord& event) {
  switch (event.what) {
    case updateEvt: {
      WindowRef updated = reinterpret_cast<WindowRef>(event.message);
      BeginUpdate(updated);
      EndUpdate(updated);
      break;
    }
    case mouseDown: {
      WindowRef hit = nullptr;
      WindowPartCode part = FindWindow(event.where, &hit);
      if (hit != window) break;
      if (part == inDrag) {
        Rect bounds;
        GetRegionBounds(GetGrayRgn(), &bounds);
        DragWindow(window, event.where, &bounds);
      } else if (part == inContent) {
        // Released inside the control, the click sends the control's command.
        controls::ContentClick click = controls::clickContent(window, event);
        if (click.part != kControlNoPart) sendControlCommand(window, click.control);
      }
      break;
    }
    case kHighLevelEvent:
      AEProcessAppleEvent(&event);
      break;
    default:
      break;
  }
}

void dispatch(WindowRef window, const EventRecord& event) {
  switch (event.what) {
    case keyDown:
    case autoKey:
      if (sendKeyboardEvent(window, event) == eventNotHandledErr) pressKey(window, event);
      break;
    case keyUp:
      sendKeyboardEvent(window, event);
      break;
    default:
      handleWindowEvent(window, event);
      break;
  }
}

}  // namespace

void resetForTests() {
  for (ModalLoop* loop : loops()) loop->quit = true;
  loops().clear();
  resetTimers();
  resetTargets();
}

}  // namespace platform::carbonevents

using namespace platform;
using namespace platform::carbonevents;

OSStatus RunAppModalLoopForWindow(WindowRef inWindow) {
  if (!inWindow) return paramErr;
  windows::addDisposalObserver(endLoopOfDisposedWindow);
  ShowWindow(inWindow);
  SelectWindow(inWindow);
  ModalLoop loop{inWindow};
  RunningLoop running(loop);
  while (!loop.quit) {
    EventRecord event;
    bool got = events::waitNextEventUntil(everyEvent, &event, nextTimerDeadline());
    fireDueTimers();
    if (got && !loop.quit) dispatch(inWindow, event);
  }
  return noErr;
}

OSStatus QuitAppModalLoopForWindow(WindowRef inWindow) {
  ModalLoop* loop = loopFor(inWindow);
  if (!loop) return paramErr;
  loop->quit = true;
  return noErr;
}
