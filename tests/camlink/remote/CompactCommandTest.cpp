// The command task's dispatch and the posting functions: commands that run,
// commands that cannot, time-outs, a second command while one
// runs, and the camera leaving during a command.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "CompactCommandFixture.h"
#include "remote/APIRecords.h"
#include "remote/ControlCommands.h"

namespace camlink::test {
namespace {

// Commands whose record may carry no argument.
bool runsWithoutParam(MyCommandType type) {
  // Raw type codes checked one by one. The loop below skips the null-argument probe for these.
  for (MyCommandType code : {107u, 109u, 110u, 122u, 123u, 133u, 142u, 144u, 145u}) {
    if (type == code) return true;
  }
  return false;
}

using CommandTaskTest = CompactCameraTest;

// Each type outside the dispatch, from 0 up to the largest UInt32, must end with -1 and errCode
// all ones without touching the bus.
TEST_F(CommandTaskTest, UnknownTypeEndsWithMinusOneAndSendsNothing) {
  wakeUp();
  UInt32 word = 0;
  for (MyCommandType type : {0u, 99u, 150u, 0xFFFFFFFFu}) {
    MyCommand cmd{type, intf, &word, 0};
    EXPECT_EQ(CommandTask(&cmd), -1) << type;
    EXPECT_EQ(cmd.errCode, 0xFFFFFFFFu) << type;
  }
  EXPECT_TRUE(camera().received().empty());
}

TEST_F(CommandTaskTest, MissingArgumentOrInterfaceEndsWithMinusOneAndSendsNothing) {
  wakeUp();
  // Covers every type in the dispatch's range. A null interface is refused for all of them, and a
  // null argument for all but the types runsWithoutParam lists.
  for (MyCommandType type = kFirstCommandType; type <= kLastCommandType; ++type) {
    UInt32 word = 0;
    MyCommand noInterface{type, nullptr, &word, 0};
    EXPECT_EQ(CommandTask(&noInterface), -1) << type;
    EXPECT_EQ(noInterface.errCode, 0xFFFFFFFFu) << type;
    if (runsWithoutParam(type)) continue;
    MyCommand noParam{type, intf, nullptr, 0};
    EXPECT_EQ(CommandTask(&noParam), -1) << type;
    EXPECT_EQ(noParam.errCode, 0xFFFFFFFFu) << type;
  }
  // Refusals come before any transfer, so the camera received nothing at all.
  EXPECT_TRUE(camera().received().empty());
}

TEST_F(CommandTaskTest, TransportFailureOfTheHandlerBecomesTheErrorCode) {
  wakeUp();
  // The next five control requests fail with a stall. The handler's transport error lands in
  // errCode, CommandTask answers -1, and the output word keeps its 7.
  camera().failNextControlRequests(5);
  UInt32 buzzer = 7;
  MyCommand cmd{kCmdGetBuzzerSetting, intf, &buzzer, 0};
  EXPECT_EQ(CommandTask(&cmd), -1);
  EXPECT_EQ(cmd.errCode, UInt32(kIOUSBPipeStalled));
  EXPECT_EQ(buzzer, 7u);
}

TEST_F(CommandTaskTest, CameraRefusalIsTheErrorCodeOfACommandThatRan) {
  wakeUp();
  UInt32 buzzer = 2;
  MyCommand cmd{kCmdSetBuzzerSetting, intf, &buzzer, 0};
  // The value 2 is out of range for the emulated camera. The command still ran, so CommandTask
  // answers 0 and the camera's refusal status appears only in errCode.
  EXPECT_EQ(CommandTask(&cmd), 0);
  EXPECT_EQ(cmd.errCode, 0x02000086u);
}

// Only Create_X runs, with no USB setup and no camera. This plain test resets by hand at its end
// because no fixture does it.
TEST(PostingWithoutCameraTest, EveryPostingFunctionAnswersNoConnectionWithoutATask) {
  ASSERT_EQ(Create_X(), noErr);
  UInt32 word = 0;
  QLTimeInfo time{};
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(&word), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(QLUSBSetCameraTime_Cmd(&time), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(QLUSBExitPlayBackMode_Cmd(), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(QLUSBNotificationCk_Cmd(), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(KeepDeviceOnCmd(), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(gCommandTaskRec.taskID.load(), nullptr);
  camlink::resetForTests();
  platform::resetForTests();
}

TEST_F(CompactCommandTest, PostedCommandRunsOnItsTaskAndAnswersTheCamerasStatus) {
  UInt32 buzzer = 7;
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(&buzzer), 0);
  EXPECT_EQ(buzzer, camera().settings().buzzer);
  EXPECT_EQ(QLUSBSetBuzzerSetting_Cmd(0), 0);
  EXPECT_EQ(camera().settings().buzzer, 0u);
  // Through the posting function, the camera's refusal status is the return value itself rather
  // than kQLUSBCommandFailed.
  EXPECT_EQ(QLUSBSetBuzzerSetting_Cmd(5), 0x02000086);
}

TEST_F(CompactCommandTest, PostedCommandWithoutItsArgumentAnswersMinusOne) {
  // A null argument is refused with -1, which is distinct from the no-connection answer.
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(nullptr), -1);
  EXPECT_EQ(QLUSBQuery_Cmd(nullptr, kQLQueryInfoBufferBytes), -1);
}

TEST_F(CompactCommandTest, KeepAliveIsABatteryRequestMarkedAsSuch) {
  unsigned before = camera().keepAliveCount();
  EXPECT_EQ(KeepDeviceOnCmd(), 0);
  // No interrupt record asks for it: the keep-alive stays home.
  EXPECT_EQ(QLUSBKeepDeviceOn_Cmd(), 0);
  EXPECT_EQ(camera().keepAliveCount(), before + 1);
  UInt32 status = 0;
  EXPECT_EQ(QLUSBGetCurrentBatteryStatus_Cmd(&status, 0), 0);
  EXPECT_EQ(status, camera().settings().batteryStatus);
  // Only KeepDeviceOnCmd sent a keep-alive. The battery query that follows uses the same message
  // but does not add to the count.
  EXPECT_EQ(camera().keepAliveCount(), before + 1);
}

TEST_F(CompactCommandTest, NotificationCheckThroughTheTaskAnswersItsResult) {
  EXPECT_EQ(QLUSBNotificationCk_Cmd(), 0) << "no record queued";
}

struct TimeoutCase {
  const char* name;
  UInt32 seconds;
  std::function<SInt32()> post;
};

class CommandTimeoutTest : public CompactCommandTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(CommandTimeoutTest, CommandThatHangsIsAbortedAtItsTimeoutAndTheNextOneWorks) {
  // The first control request gets no answer, so the command hangs until its time-out instead of
  // failing early.
  camera().failNextControlRequests(1, platform::usb::Response::noAnswer);
  camera().clearReceived();
  ASSERT_NO_FATAL_FAILURE(expectTimeoutAfter(GetParam().seconds, GetParam().post));
  // The blocked frame was ended by aborting the command's pipes: control, bulk
  // in (its reply may still come) and bulk out.
  EXPECT_EQ(camera().abortedEndpoints(), (std::vector<UInt8>{0x00, 0x81, 0x02}));
  UInt32 bodyID = 0;
  // A fresh command after the abort shows that the slot and the pipes work again.
  EXPECT_EQ(QLUSBGetCameraBodyID_Cmd(&bodyID), 0);
  EXPECT_EQ(bodyID, camera().model().bodyId);
}

// Static storage, since the case lambdas capture nothing and run long after the table is built.
UInt32 gWord = 0;

// The buzzer query waits 300 seconds; the develop-parameter set and the format wait 60.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandTimeoutTest,
    ::testing::Values(TimeoutCase{"GetBuzzer300", 300, [] { return QLUSBGetBuzzerSetting_Cmd(&gWord); }},
                      TimeoutCase{"SetDevelopParam60", 60,
                                  [] { return QLUSBSetDevelopParamSetting_Cmd(1, 1, 0, 0, 0, 0); }},
                      TimeoutCase{"FormatDisk60", 60, [] { return QLUSBFormatDisk_Cmd("", "A:\\", nullptr, 0); }}),
    [](const ::testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

TEST_F(CompactCommandTest, SecondCommandWhileOneRunsFailsAtOnce) {
  // The reply is withheld, so the first command stays inside its bulk-in read and holds the
  // command slot.
  camera().addReplyFault(sim::compact::ReplyFault::withheld());
  camera().clearReceived();
  std::atomic<SInt32> first{1};
  testsupport::TestThread poster("the buzzer query's poster", [&] {
    UInt32 buzzer = 0;
    first = QLUSBGetBuzzerSetting_Cmd(&buzzer);
  });
  ASSERT_TRUE(waitForBulkInReads(camera(), 1, "the buzzer query to read its reply"));
  UInt32 bodyID = 0;
  // The second command is refused at once, with no frame sent and no wait for the first.
  EXPECT_EQ(QLUSBGetCameraBodyID_Cmd(&bodyID), SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(requests(kCommandFrameValue).size(), 1u) << "only the buzzer query's frame";
  // Aborting the pending bulk-in read ends the first command, which the test expects to answer -3.
  AbortBulkIn(intf);
  poster.join();
  EXPECT_EQ(first, -3);
}

TEST_F(CompactCommandTest, CommandThatRunsFinishesUndisturbedWhenASecondIsRefused) {
  // Manual time holds the one-second reply delay until the test advances the clock, which happens
  // only after the second command has been refused.
  platform::clock::useManualTime();
  const platform::clock::Nanoseconds replyDelay = platform::clock::kNanosecondsPerSecond;
  camera().addReplyFault(sim::compact::ReplyFault::delayedBy(replyDelay));
  camera().clearReceived();
  std::atomic<SInt32> first{1};
  UInt32 buzzer = 7;
  testsupport::TestThread poster("the buzzer query's poster", [&] { first = QLUSBGetBuzzerSetting_Cmd(&buzzer); });
  // The first command holds the slot while it waits for its reply.
  ASSERT_TRUE(waitForBulkInReads(camera(), 1, "the buzzer query to read its reply"));
  UInt32 bodyID = 0;
  EXPECT_EQ(QLUSBGetCameraBodyID_Cmd(&bodyID), SInt32(kQLUSBCommandFailed));
  // The refused command left its output word alone.
  EXPECT_EQ(bodyID, 0u);
  platform::clock::advance(replyDelay);
  poster.join();
  platform::clock::useRealTime();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(buzzer, camera().settings().buzzer);
  // Nothing of the refused command reached the camera, nor was the first one's
  // transfer aborted or its reply dropped.
  EXPECT_EQ(requests(kCommandFrameValue).size(), 1u);
  EXPECT_TRUE(requests(kResetBulkInValue).empty());
  EXPECT_TRUE(camera().abortedEndpoints().empty());
  // A single bulk-in read of 128 bytes: the first command's read was neither repeated nor cut
  // short.
  EXPECT_EQ(camera().bulkInReads(), std::vector<size_t>{128});
  EXPECT_EQ(QLUSBGetCameraBodyID_Cmd(&bodyID), 0) << "the slot is free again";
  EXPECT_EQ(bodyID, camera().model().bodyId);
}

TEST_F(CompactCommandTest, CameraUnpluggedDuringACommandEndsIt) {
  camera().addReplyFault(sim::compact::ReplyFault::withheld());
  camera().clearReceived();
  std::atomic<SInt32> status{1};
  testsupport::TestThread poster("the buzzer query's poster", [&] {
    UInt32 buzzer = 0;
    status = QLUSBGetBuzzerSetting_Cmd(&buzzer);
  });
  ASSERT_TRUE(waitForBulkInReads(camera(), 1, "the buzzer query to read its reply"));
  // Unplugging while the reply is withheld ends the pending read, and the command fails.
  platform::usb::VirtualBus::instance().unplug(*device);
  poster.join();
  EXPECT_EQ(status, SInt32(kQLUSBCommandFailed));
  // The device task lets the interface go once it hears of the departure.
  ASSERT_TRUE(testsupport::waitUntil("the device task to let the interface go", [] { return !GetThisInterface(); }));
  UInt32 buzzer = 0;
  // Once the interface is gone, posting answers no connection.
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(&buzzer), SInt32(kQLUSBCommandFailed));
}

}  // namespace
}  // namespace camlink::test
