/*
 * Tests the platform's Apple Event layer. A quit event sent to the own process only queues a
 * high-level event; the handler installed for its class and ID runs when the loop passes that
 * event to AEProcessAppleEvent, and each event can be processed only once. Handlers are found by
 * class and ID, and they are removed only when the same procedure is named. Descriptors and
 * descriptor lists are checked for copying, disposal, indexing and coercion errors. The fixture
 * resets the platform after each test.
 */
#include "AppleEvents.h"

#include <gtest/gtest.h>

#include <thread>

#include "MacErrors.h"
#include "platform/PlatformTesting.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/Input.h"

namespace {

// Filled in by recordQuit through the refCon given at installation.
struct QuitLog {
  int handled = 0;
  AEEventClass eventClass = 0;
  AEEventID eventID = 0;
};

OSErr recordQuit(const AppleEvent* event, AppleEvent* reply, SRefCon refCon) {
  auto* log = static_cast<QuitLog*>(refCon);
  ++log->handled;
  EXPECT_EQ(event->descriptorType, typeAppleEvent);
  // With kAENoReply, the reply the handler gets is a null descriptor.
  EXPECT_EQ(reply->descriptorType, typeNull);
  return noErr;
}

// Its -1 comes back unchanged from AEProcessAppleEvent.
OSErr refuse(const AppleEvent*, AppleEvent*, SRefCon) { return -1; }

class AppleEventsTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }

  // A quit event addressed to this process, as an application sends it to itself.
  static OSErr sendQuitToSelf(UInt32 process = kCurrentProcess) {
    // The high word is 0, and the low word picks the process; only kCurrentProcess can be reached.
    ProcessSerialNumber self{0, process};
    AEAddressDesc target;
    EXPECT_EQ(AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &target), noErr);
    AppleEvent quit;
    EXPECT_EQ(AECreateAppleEvent(kCoreEventClass, kAEQuitApplication, &target, kAutoGenerateReturnID, kAnyTransactionID,
                                 &quit),
              noErr);
    AppleEvent reply;
    OSErr sent = AESend(&quit, &reply, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
    EXPECT_EQ(reply.descriptorType, typeNull);
    AEDisposeDesc(&quit);
    AEDisposeDesc(&target);
    return sent;
  }
};

TEST_F(AppleEventsTest, QuitSentToSelfIsHandledLaterByTheLoop) {
  QuitLog log;
  ASSERT_EQ(AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, NewAEEventHandlerUPP(recordQuit), &log, false),
            noErr);
  ASSERT_EQ(sendQuitToSelf(), noErr);
  // AESend only queues the event; handlers run solely through AEProcessAppleEvent.
  EXPECT_EQ(log.handled, 0) << "sending never runs the handler";

  // The loop: other events first, then the high-level event.
  platform::events::pressKey('x', 0);
  EventRecord e;
  // The key pressed after the send comes out first, showing that other events go ahead of the
  // queued high-level event.
  ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
  EXPECT_EQ(e.what, keyDown);
  ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
  ASSERT_EQ(e.what, kHighLevelEvent);
  // The message of a high-level event carries its event class.
  EXPECT_EQ(e.message, kCoreEventClass);
  EXPECT_EQ(log.handled, 0);
  EXPECT_EQ(AEProcessAppleEvent(&e), noErr);
  EXPECT_EQ(log.handled, 1);
  EXPECT_EQ(AEProcessAppleEvent(&e), errAENotAppleEvent) << "an event is processed once";
}

TEST_F(AppleEventsTest, EveryQuitSentIsQueued) {
  QuitLog log;
  // The plain procedure is passed without NewAEEventHandlerUPP, so the two are interchangeable
  // here.
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, recordQuit, &log, false);
  ASSERT_EQ(sendQuitToSelf(), noErr);
  ASSERT_EQ(sendQuitToSelf(), noErr);
  EventRecord e;
  while (GetNextEvent(highLevelEventMask, &e)) AEProcessAppleEvent(&e);
  EXPECT_EQ(log.handled, 2);
}

TEST_F(AppleEventsTest, HandlerResultComesBackAndMissingHandlerIsReported) {
  ASSERT_EQ(sendQuitToSelf(), noErr);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  // Without an installed handler, the event is still delivered but reported as not handled.
  EXPECT_EQ(AEProcessAppleEvent(&e), errAEEventNotHandled);

  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, refuse, nullptr, false);
  ASSERT_EQ(sendQuitToSelf(), noErr);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(AEProcessAppleEvent(&e), -1);
}

TEST_F(AppleEventsTest, RemovingAHandlerNeedsTheSameProcedure) {
  QuitLog log;
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, recordQuit, &log, false);
  // Naming a different procedure removes nothing.
  EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEQuitApplication, refuse, false), errAEEventNotHandled);
  EXPECT_EQ(AERemoveEventHandler(kCoreEventClass, kAEQuitApplication, recordQuit, false), noErr);
  ASSERT_EQ(sendQuitToSelf(), noErr);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(AEProcessAppleEvent(&e), errAEEventNotHandled);
  EXPECT_EQ(log.handled, 0);
}

TEST_F(AppleEventsTest, OnlyThisProcessCanBeAddressed) {
  // Addressing any process other than this one fails, and nothing is queued.
  EXPECT_EQ(sendQuitToSelf(kNoProcess), procNotFound);
  AEDesc notAnEvent;
  ASSERT_EQ(AECreateDesc(FOUR_CHAR_CODE("TEXT"), "hi", 2, &notAnEvent), noErr);
  EXPECT_EQ(AESend(&notAnEvent, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr),
            errAENotAppleEvent);
  AEDisposeDesc(&notAnEvent);
  // Neither refused send has left an event behind.
  EXPECT_EQ(platform::events::queuedEventCount(), 0u);
}

TEST_F(AppleEventsTest, ProcessingAnEventThatIsNotHighLevelIsRefused) {
  // The fields are what, message, when, where and modifiers; a keyDown is not a high-level event.
  EventRecord key{keyDown, 'a', 0, {0, 0}, 0};
  EXPECT_EQ(AEProcessAppleEvent(&key), errAENotAppleEvent);
}

TEST_F(AppleEventsTest, SentFromAnotherThreadItWakesTheWaitingLoop) {
  QuitLog log;
  AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, recordQuit, &log, false);
  std::thread sender([] { EXPECT_EQ(sendQuitToSelf(), noErr); });
  EventRecord e;
  // The wait allows 600 ticks, and it is meant to end early when the other thread's send wakes it.
  bool got = WaitNextEvent(highLevelEventMask, &e, 600, nullptr);
  sender.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(AEProcessAppleEvent(&e), noErr);
  EXPECT_EQ(log.handled, 1);
}

TEST_F(AppleEventsTest, DescriptorsCopyTheirDataAndDisposeToNull) {
  int value = 42;
  AEDesc desc;
  ASSERT_EQ(AECreateDesc(FOUR_CHAR_CODE("long"), &value, sizeof value, &desc), noErr);
  EXPECT_EQ(desc.descriptorType, FOUR_CHAR_CODE("long"));
  EXPECT_NE(desc.dataHandle, nullptr);
  EXPECT_EQ(AEDisposeDesc(&desc), noErr);
  EXPECT_EQ(desc.descriptorType, typeNull);
  EXPECT_EQ(desc.dataHandle, nullptr);
  // Disposing of an already-null descriptor is allowed.
  EXPECT_EQ(AEDisposeDesc(&desc), noErr) << "a null descriptor is fine";
  // A negative size is refused with paramErr.
  EXPECT_EQ(AECreateDesc(FOUR_CHAR_CODE("long"), &value, -1, &desc), paramErr);
}

}  // namespace

namespace {

TEST(DescriptorLists, ItemsArePutCountedAndReadBack) {
  AEDescList list;
  ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
  // The final argument asks for a record list, which is refused.
  EXPECT_EQ(AECreateList(nullptr, 0, true, &list), paramErr) << "no records";
  const char first[] = "first";
  const SInt32 second = 42;
  ASSERT_EQ(AEPutPtr(&list, 0, typeFSS, first, sizeof(first)), noErr);
  ASSERT_EQ(AEPutPtr(&list, 2, FOUR_CHAR_CODE("long"), &second, sizeof(second)), noErr);
  // Index 0 and an index one past the last item both add to the end; with two items, 4 is out of
  // range.
  EXPECT_EQ(AEPutPtr(&list, 4, typeFSS, first, 1), errAEIllegalIndex);
  long count = 0;
  ASSERT_EQ(AECountItems(&list, &count), noErr);
  EXPECT_EQ(count, 2);
  char text[3] = {};
  DescType type = 0;
  Size size = 0;
  ASSERT_EQ(AEGetNthPtr(&list, 1, typeWildCard, nullptr, &type, text, 2, &size), noErr);
  EXPECT_EQ(type, typeFSS);
  // Size reports the item's whole length, while only the given two bytes are copied.
  EXPECT_EQ(size, Size(sizeof(first))) << "the whole size, though only 2 bytes were copied";
  EXPECT_STREQ(text, "fi");
  // Item 2 is stored as 'long', and it cannot be read as typeFSS.
  EXPECT_EQ(AEGetNthPtr(&list, 2, typeFSS, nullptr, &type, text, 2, &size), errAECoercionFail);
  EXPECT_EQ(AEGetNthPtr(&list, 3, typeWildCard, nullptr, &type, text, 2, &size), errAEIllegalIndex);
  AEDesc plain;
  AECreateDesc(typeFSS, first, sizeof(first), &plain);
  // A plain descriptor is not a list, so counting its items fails, but its data size can still be
  // read.
  EXPECT_EQ(AECountItems(&plain, &count), errAEWrongDataType);
  EXPECT_EQ(AEGetDescDataSize(&plain), Size(sizeof(first)));
  AEDisposeDesc(&plain);
  AEDisposeDesc(&list);
}

}  // namespace
