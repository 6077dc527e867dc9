// Formatting a memory card: the frame, the progress procedure, the camera's
// refusals, the bulk time-out around the reply, and a format that overruns
// its command time-out.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "../usb/CompactTransportFixture.h"
#include "../usb/CompactTransportScriptedCamera.h"
#include "../usb/RuntimeWaits.h"
#include "CompactCommandFixture.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "remote/APIRecords.h"
#include "remote/ControlCommands.h"

namespace camlink::test {
namespace {

constexpr const char* kDrive = "A:\\";

// calls counts the procedure's calls, last copies the record of the latest call, and answer is
// what the procedure returns.
struct Progress {
  int calls = 0;
  FormatProgParam_X last{};
  std::intptr_t answer = 0;
};
// The global is needed because the procedure is a plain function pointer. SetUp resets it for each
// test.
Progress gProgress;

void* recordProgress(void* param) {
  ++gProgress.calls;
  gProgress.last = *static_cast<FormatProgParam_X*>(param);
  return reinterpret_cast<void*>(gProgress.answer);
}

class FormatDiskTest : public CompactCameraTest {
 protected:
  void SetUp() override {
    CompactCameraTest::SetUp();
    gProgress = {};
    // The 64 MiB card holds one file, so that erasing it can be seen.
    sim::compact::MemoryCard card(kDrive, 64 << 20);
    card.addFolder("DCIM\\100QUILL");
    card.addFile("DCIM\\100QUILL\\PIC_0001.JPG", Bytes(1000, 1));
    camera().insertCard(card);
    wakeUp();
  }

  MyCommand format(const char* label, ThreadEntryUPP progress, UInt32 contH = 0x55AA) {
    // block is a member, so the parameters it points to stay alive for the whole CommandTask call.
    block = {label, kDrive, progress, contH};
    MyCommand cmd{kCmdFormatDisk, intf, &block, 0};
    lastStatus = CommandTask(&cmd);
    return cmd;
  }

  MyFormatDiskParam block{};
  // Starts at 1, which no format returns in these tests, so a status that was never written shows
  // up.
  OSStatus lastStatus = 1;
};

TEST_F(FormatDiskTest, FormatErasesTheCardAndReportsProgressOnceAfterwards) {
  MyCommand cmd = format("HOLIDAY", recordProgress, 0x1234);
  EXPECT_EQ(lastStatus, 0);
  EXPECT_EQ(cmd.errCode, 0u);
  EXPECT_EQ(camera().card(kDrive)->label(), "HOLIDAY");
  EXPECT_EQ(camera().card(kDrive)->findFile("DCIM\\100QUILL\\PIC_0001.JPG"), nullptr);
  EXPECT_EQ(gProgress.calls, 1);
  // The procedure is called once, after the reply, with prog 100.
  EXPECT_EQ(gProgress.last.prog, 100u);
  EXPECT_EQ(gProgress.last.contextH, 0x1234u);
  EXPECT_EQ(gBlukTimout.load(), kAfterFormatBlukTimoutTicks);
}

TEST_F(FormatDiskTest, FrameCarriesSelectorLabelFieldReservedAreaAndDriveName) {
  format("HOLIDAY", nullptr);
  std::vector<Bytes> frames = commandFrames();
  ASSERT_EQ(frames.size(), 1u);
  // 188 = six 4-byte words (24) + a 32-byte label field + 128 reserved bytes + the 4 bytes of
  // "A:\\" and its terminator.
  Bytes expected = header(184 + 4, 0x0201, 0);
  for (UInt32 word : {2u, 0x12000011u, 188u, 0u, 1u, 0u}) put32(expected, word);
  std::string label = "HOLIDAY";
  expected.insert(expected.end(), label.begin(), label.end());
  // The label is zero-padded to its 32-byte field, and then the 128 reserved zero bytes follow.
  expected.resize(expected.size() + 32 - label.size() + 128, 0);
  expected.insert(expected.end(), {'A', ':', '\\', 0});
  EXPECT_EQ(frames[0], expected);
}

TEST_F(FormatDiskTest, LabelIsCutToThirtyOneCharacters) {
  std::string label(40, 'L');
  format(label.c_str(), nullptr);
  Bytes frame = commandFrames().at(0);
  // The label field starts after the header's 64 bytes and the six words' 24 bytes.
  Bytes field(frame.begin() + 64 + 24, frame.begin() + 64 + 24 + 32);
  Bytes expected(31, 'L');
  expected.push_back(0);
  EXPECT_EQ(field, expected);
  EXPECT_EQ(camera().card(kDrive)->label(), std::string(31, 'L'));
}

TEST_F(FormatDiskTest, ProgressProcedureAnswerBecomesTheResult) {
  // A nonzero answer from the procedure makes the status −1 and lands in errCode.
  gProgress.answer = 0x7001;
  MyCommand cmd = format("X", recordProgress);
  EXPECT_EQ(lastStatus, -1);
  EXPECT_EQ(cmd.errCode, 0x7001u);
  EXPECT_EQ(gProgress.calls, 1);
}

TEST_F(FormatDiskTest, RefusedFormatNeverCallsTheProgressProcedure) {
  sim::compact::MemoryCard card = *camera().card(kDrive);
  card.setWriteProtected(true);
  camera().insertCard(card);
  MyCommand cmd = format("X", recordProgress);
  // The camera's refusal arrives as errCode, with a status of 0.
  EXPECT_EQ(lastStatus, 0);
  EXPECT_EQ(cmd.errCode, 0x02000044u);
  EXPECT_EQ(gProgress.calls, 0);
  EXPECT_EQ(gBlukTimout.load(), kAfterFormatBlukTimoutTicks);
}

TEST_F(FormatDiskTest, FrameThatCannotBeSentLeavesTheBulkTimeoutAlone) {
  // The failed control requests keep the frame from being sent, so the bulk time-out is never
  // raised and stays at its starting value.
  camera().failNextControlRequests(5);
  MyCommand cmd = format("X", recordProgress);
  EXPECT_EQ(cmd.errCode, UInt32(kIOUSBPipeStalled));
  EXPECT_EQ(gBlukTimout.load(), kStartBlukTimoutTicks);
}

TEST_F(FormatDiskTest, ReplyIsAwaitedSixtySecondsThenTheBulkTimeoutIsTwelveHundredTicks) {
  platform::clock::useManualTime();
  camera().addReplyFault(sim::compact::ReplyFault::withheld());
  MyCommand cmd{};
  testsupport::TestThread command("the format", [&] { cmd = format("X", recordProgress); });
  ASSERT_TRUE(waitForBulkInReads(camera(), 1, "the format to read its reply"));
  // This is the number of waiters blocked before the advance. The read should block again and
  // bring the count back to it.
  const std::size_t blocked = platform::clock::blockedWaiters();
  platform::clock::advance(platform::clock::ticksToNanoseconds(kFormatBlukTimoutTicks) - 1);
  // The read, woken by the advance, waits again.
  EXPECT_TRUE(platform::clock::waitForBlockedWaiters(blocked, testsupport::kWaitBound))
      << "the read stopped waiting before its time-out";
  EXPECT_FALSE(command.ended());
  // One more tick reaches the 60-second bulk time-out, and the command ends with −3.
  platform::clock::advance(1);
  command.join();
  EXPECT_EQ(cmd.errCode, UInt32(-3));
  EXPECT_EQ(gBlukTimout.load(), kAfterFormatBlukTimoutTicks);
  EXPECT_EQ(gProgress.calls, 0);
}

// The whole path: posted to a command task of the device task's camera.
using FormatThroughTaskTest = DeviceTaskTest<ScriptedCamera>;

TEST_F(FormatThroughTaskTest, FormatAnsweredAfterSixtyOneSecondsFailsAtItsTimeoutAndTheNextCommandWorks) {
  constexpr UInt32 kBuzzerOn = 1;
  // The camera takes a tick to accept the frame, so that the reply's own
  // 60-second time-out ends after the command's; it answers after 61 seconds.
  device->frameAcceptDelay = platform::clock::ticksToNanoseconds(1);
  device->scriptReply({ScriptedCamera::reply(0x12000011, 0, {100, 0, 0, 0})},
                      61 * platform::clock::kNanosecondsPerSecond);
  ASSERT_NO_FATAL_FAILURE(expectTimeoutAfter(
      kFormatDiskTimeoutSeconds, [] { return QLUSBFormatDisk_Cmd("X", "A:\\", nullptr, 0); },
      [] { return gBlukTimout.load() == kFormatBlukTimoutTicks; }));
  EXPECT_EQ(gBlukTimout.load(), kAfterFormatBlukTimoutTicks);

  device->frameAcceptDelay = 0;
  device->scriptReply({ScriptedCamera::reply(0x12000008, 0, {kBuzzerOn, 0, 0, 0})});
  // Starts at 7, so a value that was never written can be seen.
  UInt32 buzzer = 7;
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(&buzzer), 0);
  EXPECT_EQ(buzzer, kBuzzerOn);
}

}  // namespace
}  // namespace camlink::test
