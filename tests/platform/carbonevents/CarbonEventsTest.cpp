/*
 * Tests for the event layer's handler dispatch, event parameters, loop timers and modal loop,
 * using handlers installed on windows and on the application. Each test makes windows through
 * makeWindow and installs handlers whose user data is a Recorder or LoopRecord that appends to a
 * log. It then compares that log with the order the dispatch should produce. Loop tests script the
 * user through platform::events::setInputSource, whose callback runs each time the loop runs dry.
 * Under manual time, that callback also moves the clock. TearDown calls platform::resetForTests so
 * that nothing a test set up carries into the next one.
 */
#include "CarbonEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MacErrors.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/carbonevents/CarbonEventsTesting.h"
#include "platform/events/Input.h"

namespace {

namespace clock = platform::clock;

class CarbonEventsTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }

  // Each call makes a new visible window with top 100, left 100, bottom 200 and right 300, so it
  // is 200 wide and 100 high. ProcessHICommandGoesToTheFrontWindow depends on the window made here
  // being the front one.
  WindowRef makeWindow() {
    Rect bounds{100, 100, 200, 300};
    return NewCWindow(nullptr, &bounds, nullptr, true, movableDBoxProc, kFirstWindowOfClass, false, nullptr);
  }
};

// A handler that writes its name into the log and answers as told.
struct Recorder {
  // Written into the log on every call, so the log's order is the order the handlers ran in.
  std::string name;
  // The status the handler returns to the dispatcher, after any call to the next handler.
  OSStatus answer;
  // When set, the handler calls the next handler before returning, and logs "<name> after
  // <status>" with that handler's result.
  bool passOn = false;
  // Not owned: it points at a vector local to the test, which outlives every send.
  std::vector<std::string>* log;
};

// The log shows nesting. A passing-on handler's own entry comes first, then every handler below
// it, then its "after" entry. In NewestHandlerFirst, newer passes on and older answers
// eventNotHandledErr, so dispatch goes on to app. App returns noErr (0), so the log ends "newer
// after 0".
OSStatus recordingHandler(EventHandlerCallRef call, EventRef event, void* data) {
  auto* r = static_cast<Recorder*>(data);
  r->log->push_back(r->name);
  if (r->passOn) {
    OSStatus next = CallNextEventHandler(call, event);
    r->log->push_back(r->name + " after " + std::to_string(next));
  }
  return r->answer;
}

// One spec, command-process events only, shared by every handler that should see sendCommand's
// events.
constexpr EventTypeSpec kCommand[] = {{kEventClassCommand, kEventCommandProcess}};

// Returns whatever the dispatch returns: noErr when some handler took the event,
// eventNotHandledErr when none did. The event is released after the send, so handlers must not
// keep it.
OSStatus sendCommand(WindowRef window, UInt32 id) {
  EventRef event;
  CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, kEventAttributeNone, &event);
  // Attributes 0, the given command id, and no menu: a null menu reference with index 0.
  HICommand command{0, id, {nullptr, 0}};
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  OSStatus status = SendEventToEventTarget(event, GetWindowEventTarget(window));
  ReleaseEvent(event);
  return status;
}

TEST_F(CarbonEventsTest, NewestHandlerFirstThenOlderThenApplication) {
  WindowRef w = makeWindow();
  std::vector<std::string> log;
  Recorder app{"app", noErr, false, &log};
  Recorder older{"older", eventNotHandledErr, false, &log};
  Recorder newer{"newer", noErr, true, &log};
  // Installed first but on the application, so it is reached only after both window handlers
  // decline or pass on.
  InstallApplicationEventHandler(recordingHandler, 1, kCommand, &app, nullptr);
  InstallWindowEventHandler(w, recordingHandler, 1, kCommand, &older, nullptr);
  // Installed after older on the same window, so it runs before older.
  InstallWindowEventHandler(w, recordingHandler, 1, kCommand, &newer, nullptr);
  EXPECT_EQ(sendCommand(w, 'ok  '), noErr);
  EXPECT_EQ(log, (std::vector<std::string>{"newer", "older", "app", "newer after 0"}));
}

TEST_F(CarbonEventsTest, EventNobodyTakesIsNotHandled) {
  WindowRef w = makeWindow();
  std::vector<std::string> log;
  Recorder keys{"keys", noErr, false, &log};
  const EventTypeSpec keyDownOnly[] = {{kEventClassKeyboard, kEventRawKeyDown}};
  EventHandlerRef ref;
  InstallWindowEventHandler(w, recordingHandler, 1, keyDownOnly, &keys, &ref);
  // The only handler asked for raw key-downs, so the command reaches no handler and the send
  // reports eventNotHandledErr.
  EXPECT_EQ(sendCommand(w, 'ok  '), eventNotHandledErr);
  EXPECT_TRUE(log.empty()) << "a handler sees only the kinds it asked for";
  EXPECT_EQ(RemoveEventHandler(ref), noErr);
  // A second removal of the same reference is refused with paramErr rather than acting twice.
  EXPECT_EQ(RemoveEventHandler(ref), paramErr);
}

TEST_F(CarbonEventsTest, HandlersGoWithTheirWindow) {
  WindowRef w = makeWindow();
  std::vector<std::string> log;
  Recorder r{"r", noErr, false, &log};
  EventHandlerRef ref;
  InstallWindowEventHandler(w, recordingHandler, 1, kCommand, &r, &ref);
  // Disposing the window removes its handlers, so the reference is already invalid and the new
  // window's send reaches no handler.
  DisposeWindow(w);
  EXPECT_EQ(RemoveEventHandler(ref), paramErr);
  WindowRef other = makeWindow();
  EXPECT_EQ(sendCommand(other, 1), eventNotHandledErr);
  EXPECT_TRUE(log.empty());
}

TEST_F(CarbonEventsTest, ParametersAreCheckedByTypeAndSize) {
  EventRef event;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, 0, 0, &event), noErr);
  UInt32 code = 0x24;
  SetEventParameter(event, kEventParamKeyCode, typeUInt32, sizeof code, &code);
  UInt32 out = 7;
  UInt32 size = 0;
  EventParamType type = 0;
  // On success, size reports the parameter's real byte count (4) and type reports its stored type.
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeUInt32, &type, sizeof out, &size, &out), noErr);
  EXPECT_EQ(out, 0x24u);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, typeUInt32);
  char c = 'x';
  // A typeChar request for a UInt32 parameter is refused with errAEWrongDataType, not converted.
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeChar, nullptr, 1, nullptr, &c), errAEWrongDataType);
  UInt16 small = 9;
  // Buffer of 2 bytes for a 4-byte value: paramErr, and the buffer is left as it was.
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof small, nullptr, &small), paramErr);
  EXPECT_EQ(small, 9) << "nothing written into a buffer too small";
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, 4, nullptr, &out),
            eventParameterNotFoundErr);
  // typeWildCard with a zero size and no buffer asks only for the type and size, which is how a
  // caller learns how much to allocate.
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeWildCard, &type, 0, &size, nullptr), noErr);
  EXPECT_EQ(size, 4u);
  ReleaseEvent(event);
}

// Shared by the loop tests: the window whose modal loop the handler or timer ends, the log it
// writes, and the timer's count of fires.
struct LoopRecord {
  WindowRef window;
  std::vector<std::string> log;
  int ticks = 0;
};

// Logs the manual clock in whole milliseconds at each fire and quits the loop on the third fire.
void quitOnTimer(EventLoopTimerRef, void* data) {
  auto* r = static_cast<LoopRecord*>(data);
  r->log.push_back("timer at " + std::to_string(clock::now() / clock::kNanosecondsPerMillisecond));
  if (++r->ticks == 3) QuitAppModalLoopForWindow(r->window);
}

TEST_F(CarbonEventsTest, TimerUnderManualTimeEndsTheModalLoop) {
  clock::useManualTime();
  // Held in milliseconds despite its type, to match the values quitOnTimer logs.
  clock::Nanoseconds start = clock::now() / clock::kNanosecondsPerMillisecond;
  LoopRecord record{makeWindow(), {}};
  EventLoopTimerRef timer;
  // The first fire is due 0.25 s after install and then every 0.25 s. With the input source adding
  // 250 ms per idle pass, the fires land at start+250, +500 and +750.
  ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0.25, 0.25, quitOnTimer, &record, &timer), noErr);
  int idle = 0;
  // The user does nothing; each time the loop runs dry, a quarter second
  // passes, which is when the next timer is due.
  platform::events::setInputSource([&] {
    ++idle;
    clock::advanceMilliseconds(250);
  });
  EXPECT_EQ(RunAppModalLoopForWindow(record.window), noErr);
  EXPECT_EQ(record.log, (std::vector<std::string>{"timer at " + std::to_string(start + 250),
                                                   "timer at " + std::to_string(start + 500),
                                                   "timer at " + std::to_string(start + 750)}));
  // Three idle passes, one before each fire. A loop that spun without waiting on the clock would
  // call the source more often.
  EXPECT_EQ(idle, 3) << "the loop waited for the clock, once per timer";
  EXPECT_EQ(RemoveEventLoopTimer(timer), noErr);
  // Removing the timer after the loop ends must leave none installed.
  EXPECT_EQ(platform::carbonevents::installedTimerCount(), 0u);
}

// Reads the character and the modifiers and logs them, with " shifted" when the shift bit is set.
// Every key except return is declined with eventNotHandledErr. Return quits the loop and is taken.
OSStatus quitOnReturn(EventHandlerCallRef, EventRef event, void* data) {
  auto* r = static_cast<LoopRecord*>(data);
  char c = 0;
  UInt32 modifiers = 0;
  // Results are not checked: a missing parameter leaves c at 0 and modifiers at 0.
  GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &c);
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, 4, nullptr, &modifiers);
  r->log.push_back(std::string(1, c) + ((modifiers & shiftKey) ? " shifted" : ""));
  if (c != '\r') return eventNotHandledErr;
  QuitAppModalLoopForWindow(r->window);
  return noErr;
}

TEST_F(CarbonEventsTest, KeysReachTheModalWindowsHandlers) {
  LoopRecord record{makeWindow(), {}};
  const EventTypeSpec keyDown[] = {{kEventClassKeyboard, kEventRawKeyDown}};
  InstallWindowEventHandler(record.window, quitOnReturn, 1, keyDown, &record, nullptr);
  bool typed = false;
  // The flag makes the keystrokes arrive once. Later idle passes add nothing, so the loop can end
  // only through the return key's handler.
  platform::events::setInputSource([&] {
    if (typed) return;
    typed = true;
    platform::events::pressKey('a', 0, shiftKey);
    // The release reaches no log entry because the handler asked for key-downs only.
    platform::events::releaseKey('a', 0);
    platform::events::pressKey('\r', 0x24);
  });
  EXPECT_EQ(RunAppModalLoopForWindow(record.window), noErr);
  EXPECT_EQ(record.log, (std::vector<std::string>{"a shifted", "\r"}));
  // Once the loop has ended, no loop runs for the window and a further quit is refused with
  // paramErr.
  EXPECT_EQ(QuitAppModalLoopForWindow(record.window), paramErr) << "the loop is over";
}

TEST_F(CarbonEventsTest, ProcessHICommandGoesToTheFrontWindow) {
  WindowRef w = makeWindow();
  std::vector<std::string> log;
  Recorder r{"front", noErr, false, &log};
  InstallWindowEventHandler(w, recordingHandler, 1, kCommand, &r, nullptr);
  HICommand command{0, kHICommandOK, {nullptr, 0}};
  // ProcessHICommand takes no target, so the command goes to the front window, here the only
  // window, and reaches its handler.
  EXPECT_EQ(ProcessHICommand(&command), noErr);
  EXPECT_EQ(log, std::vector<std::string>{"front"});
}

}  // namespace
