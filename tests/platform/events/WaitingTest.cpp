/*
 * Tests of how WaitNextEvent, StillDown and WaitMouseUp block and what wakes them. Blocking calls
 * run on another thread through std::async. The test records blockedWaiters first, then waits for
 * one more, so it knows the call is asleep before it acts. Most tests use manual time and end
 * sleeps with advanceTicks. Others check the input source and presenter hooks, GetMouse's
 * port-local coordinates, and an MP task ended while it waits.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "EventsFixture.h"
#include "Multiprocessing.h"
#include "QuickDraw.h"
#include "platform/mp/MPTesting.h"
#include "platform/quickdraw/Ports.h"

namespace {

using namespace platform;
using eventstest::at;
using eventstest::EventsTest;
using eventstest::resultOf;
using eventstest::stillBlocked;

// Runs WaitNextEvent with `sleep` ticks on another thread and returns the record it filled.
std::future<EventRecord> waitInBackground(UInt32 sleep, EventMask mask = everyEvent) {
  return std::async(std::launch::async, [=] {
    EventRecord e{};
    WaitNextEvent(mask, &e, sleep, nullptr);
    return e;
  });
}

TEST_F(EventsTest, WaitNextEventBlocksForTheSleepTimeInManualTime) {
  clock::useManualTime();
  // The count before the call lets waitForBlockedWaiters(before + 1) see this call blocking, not
  // an earlier one.
  std::size_t before = clock::blockedWaiters();
  auto result = waitInBackground(30);
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  // After 29 of the 30 ticks the wait still holds; the 30th tick ends it with a null event.
  clock::advanceTicks(29);
  EXPECT_TRUE(stillBlocked(result));
  clock::advanceTicks(1);
  EXPECT_EQ(resultOf(result, "WaitNextEvent to return").what, nullEvent);
}

TEST_F(EventsTest, WaitNextEventReturnsAtOnceWhenInputArrivesFromAnotherThread) {
  clock::useManualTime();
  std::size_t before = clock::blockedWaiters();
  // With this longest sleep, only input can end the wait during the test.
  auto result = waitInBackground(0xFFFFFFFF);
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  std::thread([] { events::pressKey('r', 15); }).join();
  EventRecord e = resultOf(result, "WaitNextEvent to return");
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message & charCodeMask, UInt32('r'));
}

TEST_F(EventsTest, InputOutsideTheMaskDoesNotEndTheWait) {
  clock::useManualTime();
  std::size_t before = clock::blockedWaiters();
  auto result = waitInBackground(10, keyDownMask);
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  events::pressButton(at(1, 1));
  // Waits for the caller to be blocked again after the press, so stillBlocked tests a settled
  // wait.
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  EXPECT_TRUE(stillBlocked(result));
  clock::advanceTicks(10);
  EXPECT_EQ(resultOf(result, "WaitNextEvent to return").what, nullEvent);
  // The mouseDown that the key mask skipped is still queued.
  EXPECT_EQ(events::queuedEventCount(), 1u);
}

TEST_F(EventsTest, SleepZeroNeverBlocks) {
  clock::useManualTime();
  EventRecord e;
  EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 0, nullptr));
  EXPECT_EQ(e.what, nullEvent);
}

TEST_F(EventsTest, InputSourceRunsOnceWhenTheQueueRunsDryAndItsEventsComeAtOnce) {
  clock::useManualTime();
  int calls = 0;
  events::setInputSource([&] {
    ++calls;
    if (calls == 1) events::pressKey('s', 1);
  });
  EventRecord e;
  // The queue is dry, so the source is asked first; its key ends the call before any sleep.
  ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0xFFFFFFFF, nullptr)) << "no blocking: the source posted";
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(calls, 1);
  // A dry queue calls the source again, and this time it posts nothing.
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(calls, 2) << "asked again when dry again, and only once";
}

TEST_F(EventsTest, InputSourceMayPassTimeInsteadOfInput) {
  clock::useManualTime();
  events::setInputSource([] { clock::advanceTicks(5); });
  UInt32 start = TickCount();
  EventRecord e;
  EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 5, nullptr));
  // The source's five ticks use up the whole sleep, so no further time passes.
  EXPECT_EQ(TickCount(), start + 5);
}

TEST_F(EventsTest, AnInputSourceThatAsksAgainIsAskedAgainWhileTheWaitGoesOn) {
  int calls = 0;
  events::setInputSource([&] {
    // Real time here, so the 6-tick wait spans the next tick and the source is called again once
    // it starts.
    if (++calls == 1) events::askAgainBy(clock::startOfTick(clock::nowTicks() + 1));
  });
  EventRecord e;
  EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 6, nullptr));
  EXPECT_EQ(calls, 2) << "at the start, then once more a tick later: the second call did not ask again";
}

TEST_F(EventsTest, PresenterRunsBeforeTheInputSource) {
  std::vector<const char*> order;
  events::setPresenter([&] { order.push_back("present"); });
  events::setInputSource([&] { order.push_back("input"); });
  EventRecord e;
  GetNextEvent(everyEvent, &e);
  // Cleared so later tests do not record into the destroyed vector.
  events::setPresenter(nullptr);
  EXPECT_EQ(order, (std::vector<const char*>{"present", "input"}));
}

TEST_F(EventsTest, StillDownAnswersAtOnceAfterNewsAndWaitsATickWithout) {
  clock::useManualTime();
  events::pressButton(at(5, 5));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  // Once the taken press is news, StillDown answers true at once.
  EXPECT_TRUE(StillDown()) << "the press is news";
  std::size_t before = clock::blockedWaiters();
  auto held = std::async(std::launch::async, [] { return bool(StillDown()); });
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  EXPECT_TRUE(stillBlocked(held));
  clock::advanceTicks(1);
  EXPECT_TRUE(resultOf(held, "StillDown to return")) << "a tick passed with the button held";

  auto moved = std::async(std::launch::async, [] { return bool(StillDown()); });
  // `before` still holds because the first StillDown call has returned.
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  // A mouse move counts as news and ends StillDown's one-tick wait.
  events::moveMouse(at(8, 8));
  EXPECT_TRUE(resultOf(moved, "StillDown to return"));
}

TEST_F(EventsTest, StillDownIsFalseWhileAMouseEventWaitsAndWaitMouseUpTakesTheRelease) {
  events::pressButton(at(5, 5));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  events::releaseButton(at(6, 6));
  EXPECT_FALSE(StillDown());
  EXPECT_EQ(events::queuedEventCount(), 1u) << "StillDown leaves the release";
  // WaitMouseUp returns false, taking the queued release.
  EXPECT_FALSE(WaitMouseUp());
  EXPECT_EQ(events::queuedEventCount(), 0u) << "WaitMouseUp takes it";
  EXPECT_FALSE(StillDown()) << "the button is up";
}

TEST_F(EventsTest, TrackingLoopFollowsAScriptedDrag) {
  clock::useManualTime();
  events::pressButton(at(0, 0));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  int step = 0;
  // Called whenever the tracking loop finds nothing. Steps 1 to 3 move the mouse to 10, 20 and 30,
  // and step 4 releases at 40, which ends the loop.
  events::setInputSource([&] {
    ++step;
    if (step <= 3)
      events::moveMouse(at(short(step * 10), 0));
    else
      events::releaseButton(at(40, 0));
  });
  std::vector<short> seen;
  while (WaitMouseUp()) seen.push_back(events::mouseLocation().h);
  EXPECT_EQ(seen, (std::vector<short>{0, 10, 20, 30}));
  EXPECT_EQ(events::mouseLocation().h, 40);
}

TEST_F(EventsTest, GetMouseGivesLocalCoordinatesOfTheCurrentPort) {
  quickdraw::PixelBuffer pixels(10, 10);
  GrafPtr port = quickdraw::newPort(&pixels, nullptr);
  // The port's screen origin is v 100, h 200. The mouse at h 205, v 103 is therefore local (5, 3).
  quickdraw::setPortScreenPosition(port, {100, 200});
  SetPort(port);
  events::moveMouse(at(205, 103));
  Point p;
  GetMouse(&p);
  EXPECT_EQ(p.h, 5);
  EXPECT_EQ(p.v, 3);
  quickdraw::disposePort(port);
}

// Stores 1 if WaitNextEvent returned an event, otherwise 0; with the longest sleep, only
// termination can end it here.
OSStatus waitForeverTask(void* result) {
  EventRecord e;
  static_cast<std::atomic<int>*>(result)->store(WaitNextEvent(everyEvent, &e, 0xFFFFFFFF, nullptr) ? 1 : 0);
  return noErr;
}

TEST_F(EventsTest, WaitNextEventOfATaskAskedToTerminateReturns) {
  std::atomic<int> result{-1};
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(waitForeverTask, &result, 0, nullptr, nullptr, nullptr, 0, &task), noErr);
  // The task must be waiting before it is terminated, or the test would not cover ending a blocked
  // wait.
  ASSERT_TRUE(mp::waitForBlockedWaits(1)) << "the task to wait for an event";
  EXPECT_EQ(MPTerminateTask(task, 0), noErr);
  EXPECT_EQ(result.load(), 0) << "a null event";
}

}  // namespace
