/*
 * Tests of the event queue's order, masks and limits. Each test posts input through the events
 * testing calls, then takes it with GetNextEvent, EventAvail or FlushEvents and checks the kinds,
 * fields and count left. drain takes what a mask allows until the queue answers nothing, so
 * skipped events stay for queuedEventCount to count. The fake window source shows where activate
 * and update events fall among input and high-level events.
 */
#include <vector>

#include "EventsFixture.h"
#include "platform/events/HighLevelEvents.h"
#include "platform/events/WindowEvents.h"

namespace {

using namespace platform;
using eventstest::at;
using eventstest::EventsTest;

// Takes events matching `mask` until GetNextEvent returns false, in queue order. Events outside
// the mask are left queued, not dropped.
std::vector<EventKind> drain(EventMask mask) {
  std::vector<EventKind> kinds;
  EventRecord e;
  while (GetNextEvent(mask, &e)) kinds.push_back(e.what);
  return kinds;
}

TEST_F(EventsTest, MouseAndKeyEventsComeInTheOrderTheyHappened) {
  events::pressButton(at(10, 20));
  events::pressKey('a', 0);
  events::releaseButton(at(11, 21));
  events::releaseKey('a', 0);
  events::pressKey('b', 0, 0, true);
  // Passing true as pressKey's fourth argument posts the key as autoKey rather than keyDown.
  EXPECT_EQ(drain(everyEvent), (std::vector<EventKind>{mouseDown, keyDown, mouseUp, keyUp, autoKey}));
}

TEST_F(EventsTest, MaskSkipsOtherEventsAndLeavesThemQueued) {
  struct Row {
    const char* what;
    EventMask mask;
    std::vector<EventKind> taken;
    std::size_t left;
  };
  // Each row posts the same three events: down, key, up. So `left` is three minus the number
  // taken; for example "keys only" takes keyDown and leaves 2.
  const Row rows[] = {
      {"keys only", keyDownMask, {keyDown}, 2},
      {"mouse only", mDownMask | mUpMask, {mouseDown, mouseUp}, 1},
      {"nothing of that kind", updateMask, {}, 3},
      {"every event", everyEvent, {mouseDown, keyDown, mouseUp}, 0},
  };
  for (const Row& row : rows) {
    // Clears what the previous row's mask left queued, so every row starts from the same three
    // events.
    events::resetForTests();
    events::pressButton(at(1, 1));
    events::pressKey('x', 7);
    events::releaseButton(at(1, 1));
    EXPECT_EQ(drain(row.mask), row.taken) << row.what;
    EXPECT_EQ(events::queuedEventCount(), row.left) << row.what;
  }
}

TEST_F(EventsTest, EventAvailLooksWithoutTaking) {
  events::pressKey('q', 12);
  EventRecord e;
  ASSERT_TRUE(EventAvail(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(events::queuedEventCount(), 1u);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(events::queuedEventCount(), 0u);
}

TEST_F(EventsTest, FlushEventsStopsAtTheFirstEventOfTheStopMask) {
  events::pressButton(at(1, 1));
  events::releaseButton(at(1, 1));
  events::pressKey('k', 0);
  events::pressButton(at(2, 2));
  // Mouse events are removed from the front until the first keyDown stops the flush. The mouseDown
  // after the key survives along with the key.
  FlushEvents(mDownMask | mUpMask, keyDownMask);
  EXPECT_EQ(drain(everyEvent), (std::vector<EventKind>{keyDown, mouseDown}));
}

TEST_F(EventsTest, KeyEventsCarryCharacterKeyCodeAndModifiers) {
  events::moveMouse(at(300, 200));
  events::pressKey('Z', 0x06, shiftKey | cmdKey);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message & charCodeMask, UInt32('Z'));
  EXPECT_EQ((e.message & keyCodeMask) >> 8, 0x06u);
  EXPECT_EQ(e.modifiers, shiftKey | cmdKey | btnState) << "btnState: the button is up";
  EXPECT_EQ(e.where.h, 300);
  EXPECT_EQ(e.where.v, 200);
  // The held modifiers stay shift and cmd after the key event is taken.
  EXPECT_EQ(events::heldModifiers(), shiftKey | cmdKey);
}

TEST_F(EventsTest, MouseEventsMoveTheMouseAndTellTheButtonState) {
  clock::useManualTime();
  events::pressButton(at(40, 50));
  EXPECT_TRUE(Button());
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  // btnState is clear because the button was down when the press was queued.
  EXPECT_EQ(e.modifiers & btnState, 0);
  // In manual time no ticks pass between posting and taking, so `when` equals TickCount.
  EXPECT_EQ(e.when, TickCount());
  events::releaseButton(at(45, 55));
  EXPECT_FALSE(Button());
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.modifiers & btnState, btnState);
  EXPECT_EQ(events::mouseLocation().h, 45);
}

TEST_F(EventsTest, NullEventWhenNothingWaits) {
  events::moveMouse(at(7, 9));
  EventRecord e;
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, nullEvent);
  EXPECT_EQ(e.where.h, 7);
  EXPECT_EQ(e.where.v, 9);
  // Even a null event carries the mouse location and modifiers; the button was never pressed, so
  // btnState is set.
  EXPECT_EQ(e.modifiers, btnState);
}

TEST_F(EventsTest, FullQueueDropsTheOldestEvent) {
  for (int i = 0; i < 300; ++i) events::pressKey(static_cast<unsigned char>(i), 0);
  EXPECT_EQ(events::queuedEventCount(), 256u);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  // The queue keeps 256 events. Of 300 keys, the 44 oldest (chars 0 to 43) are dropped, so the
  // first one left has char 300 - 256 = 44.
  EXPECT_EQ(e.message & charCodeMask, UInt32(300 - 256));
}

// A stand-in Window Manager with one pending activate and one update event.
struct FakeWindows {
  static inline bool activatePending = false;
  // Gives its activate event only while one is pending; with `take` false it answers without
  // clearing it.
  static bool activate(EventRecord* e, bool take) {
    if (!activatePending) return false;
    *e = {activateEvt, 1, 0, {0, 0}, activeFlag};
    if (take) activatePending = false;
    return true;
  }
  // Always answers with an update, so update events never run out.
  static bool update(EventRecord* e) {
    *e = {updateEvt, 2, 0, {0, 0}, 0};
    return true;
  }
  static constexpr events::WindowEventSource source{.activate = &activate, .update = &update};
};

TEST_F(EventsTest, KindsComeActivateInputUpdateThenHighLevel) {
  FakeWindows::activatePending = true;
  events::setWindowEventSource(&FakeWindows::source);
  events::postHighLevelEvent(FOUR_CHAR_CODE("aevt"), FOUR_CHAR_CODE("quit"), nullptr);
  events::pressKey('a', 0);
  EventRecord e;
  std::vector<EventKind> kinds;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    kinds.push_back(e.what);
  }
  // The update comes before the high-level event. Since updates never run out, everyEvent cannot
  // reach the high-level event.
  EXPECT_EQ(kinds, (std::vector<EventKind>{activateEvt, keyDown, updateEvt}));
  EXPECT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, updateEvt) << "updates stay until the window is redrawn";
  ASSERT_TRUE(GetNextEvent(highLevelEventMask, &e));
  EXPECT_EQ(e.what, kHighLevelEvent);
  EXPECT_EQ(e.message, FOUR_CHAR_CODE("aevt"));
  // The high-level event's class is in `message` and its ID is split across `where`: v holds the
  // high 16 bits and h the low 16.
  EXPECT_EQ(UInt32(UInt16(e.where.v)) << 16 | UInt16(e.where.h), FOUR_CHAR_CODE("quit"));
  // Unsets the static source so it does not stay installed after this test.
  events::setWindowEventSource(nullptr);
}

}  // namespace
