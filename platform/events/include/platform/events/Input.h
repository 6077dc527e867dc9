// The user's input as the display backends and tests report it, and the hooks
// the toolbox calls when it runs out of input.
//
// Every posting call is safe from any thread and wakes a WaitNextEvent or
// StillDown that is waiting.
#pragma once

#include <cstdint>
#include <functional>

#include "Events.h"
#include "platform/Clock.h"

namespace platform::events {

// Moves the mouse (global coordinates); no event.
void moveMouse(Point where);
// A mouseDown or mouseUp at `where` (the mouse moves there).
void pressButton(Point where, EventModifiers modifiers = 0);
void releaseButton(Point where, EventModifiers modifiers = 0);
// A keyDown (autoKey when `repeated`) or keyUp with a MacRoman character code.
void pressKey(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers = 0, bool repeated = false);
void releaseKey(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers = 0);

Point mouseLocation();
bool buttonIsDown();
// The modifier keys (cmdKey, shiftKey, ...) the last input reported held.
EventModifiers heldModifiers();

// Called on the user-interface thread whenever the toolbox finds no event to
// deliver (WaitNextEvent, GetNextEvent, EventAvail) or waits in a tracking
// loop (StillDown, WaitMouseUp), before it blocks: the place where a scripted
// user posts its next clicks and keys, moves the mouse or advances manual
// time. Called once per wait, unless it asks to be asked again
// (askAgainBy) or another thread asks for it (askForInputAgain). An empty
// function removes it.
void setInputSource(std::function<void()> source);
// Has a waiting WaitNextEvent, GetNextEvent or EventAvail ask the input
// source once more, though no input came: for an input source that another
// thread has given something to do (closing the windows once the program
// is told to stop). Safe from any thread.
void askForInputAgain();
// How many times askForInputAgain was called: long work on the user-interface
// thread (a folder's listing) that sees it move gives way, so that the input
// source soon gets to what it was given to do.
std::uint64_t timesInputAskedAgain();
// For the input source: when the wait that is asking for input ends by
// itself if no input comes (clock::kForever: never).
clock::Nanoseconds askingWaitDeadline();
// For the input source, when it gives nothing: a WaitNextEvent that is still
// waiting at `when` (a value of clock::now()) asks it again then, and again
// only if it calls this again. Tracking loops ask at every tick anyway.
void askAgainBy(clock::Nanoseconds when);

// Called on the user-interface thread just before the input source, so that
// the display can show what was drawn. Installed by the display.
void setPresenter(std::function<void()> presenter);

}  // namespace platform::events
