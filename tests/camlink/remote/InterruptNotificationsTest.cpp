// Interrupt records delivered to the host's notification procedure: each
// event's data in host order, the power-off warning and the keep-alive it
// leads to, records queued by the tests and records the emulated camera
// raises on its interrupt pipe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "CompactCommandFixture.h"
#include "remote/InterruptNotifications.h"

namespace camlink::test {
namespace {

struct Delivered {
  UInt32 event;
  bool dataIsNull;
  Bytes data;
};

// The host's procedure: records what it is handed, answers gAnswer (the
// check runs on the test's thread).
std::vector<Delivered> gDelivered;
SInt32 gAnswer = 0;

void* recordNotification(void* param) {
  auto* record = static_cast<NotificationParam_X*>(param);
  auto* bytes = static_cast<const UInt8*>(record->eventData);
  gDelivered.push_back(
      {record->theEvent, bytes == nullptr, bytes ? Bytes(bytes, bytes + record->eventDataSize) : Bytes()});
  return reinterpret_cast<void*>(std::intptr_t(gAnswer));
}

// Answers 5 ("keep on") to the power-off warning, 0 to everything else.
void* keepOnlyThroughWarnings(void* param) {
  recordNotification(param);
  bool warning = static_cast<NotificationParam_X*>(param)->theEvent == 0x00020005;
  return reinterpret_cast<void*>(std::intptr_t(warning ? 5 : 0));
}

class InterruptNotificationsTest : public CompactCommandTest {
 protected:
  void SetUp() override {
    CompactCommandTest::SetUp();
    gDelivered.clear();
    gAnswer = 0;
    QLUSBSetNotifyCB(recordNotification, 0x1234);
  }
  void TearDown() override {
    QLUSBSetNotifyCB(nullptr, 0);
    CompactCommandTest::TearDown();
  }
  // Puts a record in the queue of filled event buffers, as the device task
  // does: address 2, the event, messageSize, then `words` from offset 12.
  static void queueRecord(UInt32 event, UInt32 messageSize, const Bytes& data = {}) {
    UInt8* buffer = nullptr;
    ASSERT_EQ(GetUnusingQueue(&buffer), noErr);
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, 0, kInterruptRecordBytes);
    platform::LittleEndianWriter out(buffer, kInterruptRecordBytes);
    out.u32(2);
    out.u32(event);
    out.u32(messageSize);
    out.bytes(data);
    ASSERT_EQ(AddUsedQueue(buffer), noErr);
  }
  static Bytes words(std::initializer_list<UInt32> values) {
    Bytes out;
    for (UInt32 value : values) put32(out, value);
    return out;
  }
};

struct EventCase {
  const char* name;
  UInt32 event;
  UInt32 messageSize;
  Bytes payload;
  bool delivered;
  bool dataIsNull;
  Bytes data;
};

class EventDataTest : public InterruptNotificationsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventDataTest, ReachesTheHostAsTheEventSays) {
  const EventCase& c = GetParam();
  queueRecord(c.event, c.messageSize, c.payload);
  gAnswer = 9;
  EXPECT_EQ(QLUSBNotificationCk(), c.delivered ? 9 : 0);
  if (!c.delivered) {
    EXPECT_TRUE(gDelivered.empty());
    return;
  }
  ASSERT_EQ(gDelivered.size(), 1u);
  EXPECT_EQ(gDelivered[0].event, c.event);
  EXPECT_EQ(gDelivered[0].dataIsNull, c.dataIsNull);
  EXPECT_EQ(gDelivered[0].data, c.data);
}

Bytes imageData() {
  Bytes data;
  put32(data, 7);       // sequenceID
  data.push_back(1);    // format
  data.push_back(0);    // reserved
  put32(data, 0x1234);  // sizeOfData
  for (char c : std::string("IMG_0007.JPG")) data.push_back(UInt8(c));
  data.resize(52, 0);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventDataTest,
    ::testing::Values(EventCase{"Battery", 0x00020001, 16, Bytes{5, 0, 0, 0x20}, true, false, Bytes{5, 0, 0, 0x20}},
                      EventCase{"ClassFourWord", 0x00040004, 16, Bytes{77, 0, 0, 0}, true, false, Bytes{77, 0, 0, 0}},
                      EventCase{"NoData", 0x00020002, 16, Bytes{77, 0, 0, 0}, true, false, {}},
                      EventCase{"NamesNothing", 0x00020006, 16, Bytes{77, 0, 0, 0}, false, false, {}},
                      EventCase{"NumberZero", 0x00040000, 16, Bytes{77, 0, 0, 0}, false, false, {}},
                      EventCase{"ImageWithoutData", 8, 12, imageData(), true, true, {}},
                      EventCase{"ReleaseEvent", 10, 20, Bytes{29, 0, 0, 0, 7, 0, 0, 0}, true, false,
                                Bytes{29, 0, 0, 0, 7, 0, 0, 0}},
                      EventCase{"SizeBelowTheHead", 14, 4, Bytes{1, 0, 0, 0}, true, false, {}},
                      EventCase{"CardRemoved", 14, 12, {}, true, false, {}},
                      // A messageSize past the record gives what the record holds.
                      EventCase{"ImageSizeBeyondTheRecord", 12, 500, imageData(), true, false, imageData()}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(InterruptNotificationsTest, RecordsAreDeliveredInQueueOrderAndTheLastAnswerCounts) {
  queueRecord(0x00020001, 16, words({1}));
  queueRecord(14, 12);
  queueRecord(0x00020003, 16, words({3}));
  gAnswer = 4;
  EXPECT_EQ(QLUSBNotificationCk(), 4);
  ASSERT_EQ(gDelivered.size(), 3u);
  EXPECT_EQ(gDelivered[0].event, 0x00020001u);
  EXPECT_EQ(gDelivered[1].event, 14u);
  EXPECT_EQ(gDelivered[2].event, 0x00020003u);
  EXPECT_EQ(QLUSBNotificationCk(), 0) << "an empty queue";
}

struct PowerOffCase {
  const char* name;
  UInt32 event;
  bool allwaysConnect;
  SInt32 answer;
  bool hostAsked;
  unsigned keepAlives;  // sent by the check and the keep-alive together
};

class PowerOffWarningTest : public InterruptNotificationsTest, public ::testing::WithParamInterface<PowerOffCase> {};

TEST_P(PowerOffWarningTest, KeepsTheCameraOnAsTheHostOrTheFlagSays) {
  const PowerOffCase& c = GetParam();
  SetAllwaysConnect(c.allwaysConnect);
  gAnswer = c.answer;
  unsigned before = camera().keepAliveCount();
  queueRecord(c.event, 16, words({0}));
  QLUSBKeepDeviceOn_Cmd();
  EXPECT_EQ(gDelivered.size(), c.hostAsked ? 1u : 0u);
  EXPECT_EQ(camera().keepAliveCount() - before, c.keepAlives);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerOffWarningTest,
                         ::testing::Values(PowerOffCase{"HostSaysKeepOn", 0x00020005, false, 5, true, 1},
                                           PowerOffCase{"HostLetsItGo", 0x00020005, false, 0, true, 0},
                                           PowerOffCase{"StaysConnectedByItself", 0x00020005, true, 0, false, 1},
                                           // Class 4: the answer is passed on as it is (5 still above 0).
                                           PowerOffCase{"ClassFourAnswerPassedOn", 0x00040005, true, 5, true, 1}),
                         [](const ::testing::TestParamInfo<PowerOffCase>& info) { return info.param.name; });

TEST_F(InterruptNotificationsTest, AKeepOnAnswerIsNotLostToALaterRecord) {
  queueRecord(0x00020005, 16, words({0}));
  queueRecord(0x00020001, 16, words({0x20000005}));
  // The battery record answered 0 comes last; the warning's answer still counts.
  QLUSBSetNotifyCB(keepOnlyThroughWarnings, 0);
  EXPECT_EQ(QLUSBNotificationCk(), 1);
  EXPECT_EQ(gDelivered.size(), 2u);
}

TEST_F(InterruptNotificationsTest, WithoutAProcedureAWarningDoesNotKeepTheCameraOn) {
  QLUSBSetNotifyCB(nullptr, 0);
  unsigned before = camera().keepAliveCount();
  queueRecord(0x00020005, 16, words({0}));
  EXPECT_EQ(QLUSBKeepDeviceOn_Cmd(), 0);
  EXPECT_EQ(camera().keepAliveCount(), before);
}

TEST_F(InterruptNotificationsTest, TheCamerasOwnEventsReachTheHostThroughTheKeepAlive) {
  camera().insertCard(sim::compact::MemoryCard("A:\\", 1 << 20));
  QLUSBSetNotifyCB(keepOnlyThroughWarnings, 0);
  unsigned before = camera().keepAliveCount();
  camera().reportBattery(0x10000004);
  ASSERT_TRUE(camera().ejectCard("A:\\"));
  camera().warnPowerOff();
  // The device task reads the records as they come; the keep-alive takes
  // what has arrived, until all three have.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (gDelivered.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
    QLUSBKeepDeviceOn_Cmd();
    if (gDelivered.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(gDelivered.size(), 3u) << "the camera's three records within 10 s";
  EXPECT_EQ(gDelivered[0].event, 0x00020001u);
  EXPECT_EQ(gDelivered[0].data, (Bytes{4, 0, 0, 0x10}));
  EXPECT_EQ(gDelivered[1].event, 14u);
  EXPECT_EQ(gDelivered[2].event, 0x00020005u);
  // However the records fell into the checks, the warning led to one keep-alive.
  EXPECT_EQ(camera().keepAliveCount() - before, 1u);
}

TEST_F(InterruptNotificationsTest, ACaptureAnnouncesItsImagesAndItsEnd) {
  // Release control straight through the posting function.
  ASSERT_EQ(QLUSBReleaseControl_Cmd(0, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(QLUSBReleaseControl_Cmd(4, nullptr, 0, nullptr, 0), 0);
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (gDelivered.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
    QLUSBNotificationCk();
    if (gDelivered.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(gDelivered.size(), 3u) << "thumbnail, full view and capture-done within 10 s";
  EXPECT_EQ(gDelivered[0].event, 8u);
  EXPECT_EQ(gDelivered[1].event, 12u);
  EXPECT_EQ(gDelivered[2].event, 10u);
  EXPECT_EQ(get32(gDelivered[1].data, 0), 1u) << "sequence ID";
  EXPECT_EQ(get32(gDelivered[1].data, 6), 12000u) << "sizeOfData";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gDelivered[1].data.data()) + 10), "IMG_0001.JPG");
  EXPECT_EQ(gDelivered[2].data, words({29, 1}));

  // The full view then comes whole.
  Bytes image(12000);
  SInt32 size = 12000;
  SInt32 outFile = 0;
  SInt32 offset = 0;
  ASSERT_EQ(QLUSBTransferReleasedData_Cmd(2, 1, image.data(), &size, &outFile, &offset), 0);
  EXPECT_EQ(size, 12000);
  EXPECT_EQ(outFile, 12000);
  EXPECT_EQ(image[0], 0xFF);
  EXPECT_EQ(image[1], 0xD8);
}

}  // namespace
}  // namespace camlink::test
