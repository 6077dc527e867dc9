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
#include "platform/events/Waiting.h"
#include "platform/windows/WindowDisposal.h"

namespace platform::carbonevents {
namespace {

struct ModalLoop {
  WindowRef window;
  bool quit = false;
};

// The loops running, innermost last.
std::vector<ModalLoop*>& loops() {
  static std::vector<ModalLoop*> list;
  return list;
}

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

void sendKeyboardEvent(WindowRef window, const EventRecord& event) {
  EventRef keyEvent = makeEvent(kEventClassKeyboard, keyboardKind(event));
  char charCode = char(event.message & charCodeMask);
  UInt32 keyCode = UInt32((event.message & keyCodeMask) >> 8);
  UInt32 modifiers = event.modifiers;
  SetEventParameter(keyEvent, kEventParamKeyMacCharCodes, typeChar, 1, &charCode);
  SetEventParameter(keyEvent, kEventParamKeyCode, typeUInt32, sizeof keyCode, &keyCode);
  SetEventParameter(keyEvent, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  sendToTarget(keyEvent, windowTarget(window));
  ReleaseEvent(keyEvent);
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
      if (FindWindow(event.where, &hit) == inDrag && hit == window) {
        Rect bounds;
        GetRegionBounds(GetGrayRgn(), &bounds);
        DragWindow(window, event.where, &bounds);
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
  loops().push_back(&loop);
  while (!loop.quit) {
    EventRecord event;
    bool got = events::waitNextEventUntil(everyEvent, &event, nextTimerDeadline());
    fireDueTimers();
    if (got && !loop.quit) dispatch(inWindow, event);
  }
  std::erase(loops(), &loop);
  return noErr;
}

OSStatus QuitAppModalLoopForWindow(WindowRef inWindow) {
  ModalLoop* loop = loopFor(inWindow);
  if (!loop) return paramErr;
  loop->quit = true;
  return noErr;
}
