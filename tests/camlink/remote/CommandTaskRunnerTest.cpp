// The command-task runner: refusals, the time-out that waits for the task,
// the camera leaving while a host procedure runs on the command task, and
// the probe that tells whether the camera is still there.
#include <atomic>

#include "../usb/RuntimeWaits.h"
#include "../usb/UsbRuntimeFixture.h"
#include "Threads.h"
#include "usb/CompactCommand.h"

namespace camlink::usbtest {
namespace {

// A camera opened by the device task and woken, ready for commands.
class CommandTaskRunnerTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    UsbRuntimeTest::SetUp();
    ASSERT_EQ(InitUSBCommunication(), 0);
    camera = plugCamera();
    camera->camera().insertCard(sim::compact::MemoryCard("A:\\", 8 << 20));
    ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    ASSERT_EQ(QLUSBWakeUpProcess(GetThisInterface(), deviceID), 0);
  }

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera;
};

// The format's progress procedure, run on the command task: tells the test it
// runs, then blocks in a Multiprocessing wait that only the end of its task
// ends.
struct BlockingProgress {
  static void* proc(void*) {
    instance->running.open();
    MPSemaphoreID never = nullptr;
    MPCreateSemaphore(1, 0, &never);
    MPWaitOnSemaphore(never, kDurationForever);
    MPDeleteSemaphore(never);
    instance->returned = true;
    return nullptr;
  }
  static inline BlockingProgress* instance = nullptr;
  testsupport::Latch running;
  std::atomic<bool> returned{false};
};

// A format posted from a thread of its own. Once started() holds, its
// progress procedure is running (and blocked) on the command task.
struct BlockedFormat {
  ::testing::AssertionResult started() { return progress.running.wait("the format's progress procedure to run"); }

  BlockingProgress progress;
  // Before the poster starts.
  bool published = (BlockingProgress::instance = &progress, true);
  std::atomic<bool> procReturnedFirst{false};
  std::atomic<SInt32> status{0};
  testsupport::TestThread poster{"the format's poster", [this] {
                                   status = QLUSBFormatDisk_Cmd("LABEL", "A:\\", BlockingProgress::proc, 0);
                                   procReturnedFirst = progress.returned.load();
                                 }};
};

TEST_F(CommandTaskRunnerTest, TimeOutEndsTheTaskAndWaitsForItsHostProcedure) {
  BlockedFormat format;
  ASSERT_TRUE(format.started());
  ASSERT_TRUE(waitForPosterToWait());
  platform::clock::advanceTicks(kFormatDiskTimeoutSeconds * platform::clock::kTicksPerSecond);
  format.poster.join();
  EXPECT_EQ(format.status, SInt32(kQLUSBCommandFailed));
  EXPECT_TRUE(format.procReturnedFirst);
  // The next command first drains what the aborted one left, with a short
  // time-out of its own.
  platform::clock::useRealTime();
  UInt32 buzzer = 0;
  EXPECT_EQ(QLUSBGetBuzzerSetting_Cmd(&buzzer), 0) << "the slot is free again";
}

TEST_F(CommandTaskRunnerTest, CameraLeavingDuringAHostProcedureFailsTheCommandAndFreesTheSlot) {
  BlockedFormat format;
  ASSERT_TRUE(format.started());
  platform::usb::VirtualBus::instance().unplug(*camera);
  format.poster.join();
  EXPECT_EQ(format.status, SInt32(kQLUSBCommandFailed));
  EXPECT_TRUE(format.procReturnedFirst);
  EXPECT_EQ(GetThisInterface(), nullptr);
  waitForDeviceTaskEnd();
  MPSemaphoreID slot = gCommandTaskRec.semaphoreID;
  EXPECT_EQ(WaitSemaphore(slot, 0), noErr) << "the slot is free again";
  SetSemaphore(slot);
  EXPECT_EQ(gCommandTaskRec.taskID.load(), nullptr);
  EXPECT_EQ(gCommandTaskRec.terminationQueueID.load(), nullptr);
}

TEST_F(CommandTaskRunnerTest, CameraLeavingDuringATransferFailsTheCommandWithNoConnection) {
  camera->camera().addReplyFault(sim::compact::ReplyFault::withheld());
  camera->camera().clearReceived();
  std::atomic<SInt32> status{0};
  testsupport::TestThread poster("the buzzer query's poster", [&] {
    UInt32 buzzer = 0;
    status = QLUSBGetBuzzerSetting_Cmd(&buzzer);
  });
  ASSERT_TRUE(waitForBulkInReads(camera->camera(), 1, "the buzzer query to read its reply"));
  platform::usb::VirtualBus::instance().unplug(*camera);
  poster.join();
  EXPECT_EQ(status, SInt32(kQLUSBCommandFailed));
  EXPECT_EQ(GetThisInterface(), nullptr);
}

TEST_F(CommandTaskRunnerTest, CommandsThatCannotStartAreRefusedWithoutATask) {
  IOUSBInterfaceInterface183** intf = GetThisInterface();
  MyCommand noInterface{kCmdExitPlayBackMode, nullptr, nullptr, 0};
  MyCommand staleInterface{kCmdExitPlayBackMode, reinterpret_cast<IOUSBInterfaceInterface183**>(&noInterface), nullptr,
                           0};
  EXPECT_EQ(CreateCommandTask(nullptr), -1);
  EXPECT_EQ(CreateCommandTask(&noInterface), -1);
  EXPECT_EQ(CreateCommandTask(&staleInterface), -1);
  EXPECT_EQ(gCommandTaskRec.taskID.load(), nullptr);

  MyCommand cmd{kCmdExitPlayBackMode, intf, nullptr, 0};
  EXPECT_EQ(WaitCommandTaskCompletion(1, &cmd), -1) << "no command runs";
  EXPECT_EQ(WaitCommandTaskCompletion(1, nullptr), -1);
  EXPECT_EQ(RemoveCommandTask(intf), -1) << "no command runs";
  EXPECT_EQ(CommandTaskEvent(&cmd, 1), noErr);
  EXPECT_EQ(cmd.errCode, 0u);

  TermitCommandTask();
  EXPECT_EQ(CreateCommandTask(&cmd), -1);
  EXPECT_EQ(WaitCommandTaskCompletion(1, &cmd), -1);
  EXPECT_EQ(RemoveCommandTask(intf), -1);
  RefreshCommandTask();
}

// An interface whose one working call, ControlRequestTO, ends every request
// with `answer` and keeps the request and its pipe.
struct ProbedInterface {
  explicit ProbedInterface(IOReturn status) : answer(status) { table.ControlRequestTO = controlRequestTO; }
  ProbedInterface(const ProbedInterface&) = delete;
  ProbedInterface& operator=(const ProbedInterface&) = delete;
  IOUSBInterfaceInterface183** handle() { return &vtable; }

  static IOReturn controlRequestTO(void* self, UInt8 pipeRef, IOUSBDevRequestTO* req) {
    // The handle is the address of vtable, the first member.
    auto* probed = reinterpret_cast<ProbedInterface*>(static_cast<IOUSBInterfaceInterface183**>(self));
    probed->pipe = pipeRef;
    probed->request = *req;
    return probed->answer;
  }

  IOUSBInterfaceInterface183* vtable = &table;
  IOUSBInterfaceInterface183 table{};
  IOReturn answer;
  UInt8 pipe = 0xFF;
  IOUSBDevRequestTO request{};
};

TEST(PresenceProbeTest, DeviceHasLeftWhenItIsGoneOrDoesNotRespond) {
  struct Row {
    IOReturn answer;
    bool left;
  };
  for (const Row& row : {Row{kIOReturnNoDevice, true}, Row{kIOReturnNotResponding, true}, Row{kIOReturnSuccess, false},
                         Row{kIOUSBTransactionTimeout, false}, Row{kIOUSBPipeStalled, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.answer);
    ProbedInterface probed(row.answer);
    EXPECT_EQ(deviceHasLeft(probed.handle()), row.left);
    // GET_STATUS of the device on the control pipe, two bytes, one second.
    EXPECT_EQ(probed.pipe, 0);
    EXPECT_EQ(probed.request.bmRequestType, 0x80);
    EXPECT_EQ(probed.request.bRequest, 0);
    EXPECT_EQ(probed.request.wValue, 0);
    EXPECT_EQ(probed.request.wIndex, 0);
    EXPECT_EQ(probed.request.wLength, 2);
    EXPECT_EQ(probed.request.noDataTimeout, 1000u);
  }
}

}  // namespace
}  // namespace camlink::usbtest
