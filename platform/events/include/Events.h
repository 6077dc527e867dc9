// The Event Manager: the queue of what the user did, and the calls that wait
// for it.
//
// Mouse and keyboard events come from the display backend or from a test
// (platform/events/Input.h) and wait in one queue, oldest first. Activate and
// update events are not queued: the Window Manager makes them from its window
// list whenever they are asked for. High-level events carry Apple events
// (AppleEvents.h). An event is delivered in this order of kinds: activate,
// then mouse and key events and their releases in the order they happened,
// then update events (front window first), then high-level events; null
// events when nothing matches.
//
// WaitNextEvent blocks on the platform clock until an event matching the
// mask arrives or the sleep time passes, so an idle loop uses no CPU and, in
// manual time, waits until the test advances the clock. Before it blocks it
// lets the display show what was drawn and asks the input source for more
// (platform/events/Input.h).
//
// Events are taken by the one thread that runs the user interface; posting
// input is safe from any thread.
#pragma once

#include <cstdint>

#include "MacTypes.h"

typedef UInt16 EventKind;
enum : EventKind {
  nullEvent = 0,
  mouseDown = 1,
  mouseUp = 2,
  keyDown = 3,
  keyUp = 4,
  autoKey = 5,
  updateEvt = 6,
  activateEvt = 8,
  kHighLevelEvent = 23,
};

typedef UInt16 EventMask;
enum : EventMask {
  mDownMask = 1 << mouseDown,
  mUpMask = 1 << mouseUp,
  keyDownMask = 1 << keyDown,
  keyUpMask = 1 << keyUp,
  autoKeyMask = 1 << autoKey,
  updateMask = 1 << updateEvt,
  activMask = 1 << activateEvt,
  highLevelEventMask = 0x0400,
  everyEvent = 0xFFFF,
};

typedef UInt16 EventModifiers;
enum : EventModifiers {
  // Activate events: set for activation, clear for deactivation.
  activeFlag = 0x0001,
  // Set while the mouse button is up.
  btnState = 0x0080,
  cmdKey = 0x0100,
  shiftKey = 0x0200,
  alphaLock = 0x0400,
  optionKey = 0x0800,
  controlKey = 0x1000,
};

// The parts of a key event's message.
enum : UInt32 {
  charCodeMask = 0x000000FF,
  keyCodeMask = 0x0000FF00,
};

// `message`: key events: character code in bits 0-7, key code in bits 8-15;
// update and activate events: the WindowRef; high-level events: the event
// class. `where`: the mouse in global coordinates (high-level events: the
// event ID in its two halves, v the high 16 bits). `when`: TickCount().
// `message` is pointer-wide, since it carries windows.
struct EventRecord {
  EventKind what;
  std::uintptr_t message;
  UInt32 when;
  Point where;
  EventModifiers modifiers;
};

// True with the event taken from the queue; false with a null event when
// nothing matching `eventMask` arrived within `sleep` ticks. `mouseRgn` is not
// used (mouse movement is not an event here).
Boolean WaitNextEvent(EventMask eventMask, EventRecord* theEvent, UInt32 sleep, void* mouseRgn);
// WaitNextEvent with a sleep of 0: never blocks.
Boolean GetNextEvent(EventMask eventMask, EventRecord* theEvent);
// As GetNextEvent, but leaves the event where it is.
Boolean EventAvail(EventMask eventMask, EventRecord* theEvent);
// Removes the queued events of whichMask, oldest first, up to the first event
// of stopMask.
void FlushEvents(EventMask whichMask, EventMask stopMask);

// The mouse button is down now.
Boolean Button();
// The button is still down and no mouse event waits in the queue. Made for
// tracking loops: when the mouse has not moved since the previous call, it
// first waits (on the platform clock) until it moves, the button changes or
// one tick passes, so a loop around it does not spin.
Boolean StillDown();
// StillDown, but when the answer is false because of a waiting mouse-up
// event, that event is removed.
Boolean WaitMouseUp();
// The mouse in the current port's local coordinates.
void GetMouse(Point* mouseLoc);
