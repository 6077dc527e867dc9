// The device task end to end against the emulated compact camera: opening,
// the wait for the camera, failures reported by the watcher, cameras that
// cannot be set up, closing (also of a task that does not end), and the
// camera leaving.
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "CompactTransportFixture.h"
#include "InterruptTestDevice.h"
#include "OSUtils.h"
#include "UsbRuntimeFixture.h"
#include "Waits.h"
#include "platform/mp/MPTesting.h"

namespace camlink::usbtest {
namespace {

using DeviceTaskTest = UsbRuntimeTest;

// Each product ID here must be refused with -1 before any task exists: zero, -1, and
// SInt16(0x8000), which wraps to -32768, the most negative SInt16. Afterwards nothing is on the
// used list and the free pointer still points at gDeviceTaskRec.
TEST_F(DeviceTaskTest, ProductIDsOfZeroAndBelowAreRefusedWithoutATask) {
  for (SInt16 product : {SInt16(0), SInt16(-1), SInt16(0x8000)}) {
    SCOPED_TRACE(product);
    EXPECT_EQ(CreateDeviceTask(product), -1);
    EXPECT_EQ(ReadUsedDeviceTaskParam_Ptr(), nullptr);
    EXPECT_EQ(gUnusingDeviceTaskPtr.load(), &gDeviceTaskRec);
  }
}

TEST_F(DeviceTaskTest, CameraAlreadyPluggedIsOpenedWithItsInterruptReadPending) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_NE(GetThisInterface(), nullptr);
  EXPECT_NE(gDeviceTaskRec.dev.load(), nullptr);
  EXPECT_EQ(gCameraType.load(), kCameraTypeCompact);
  EXPECT_EQ(InterruptIsRunning.load(), 1);
  // The pending interrupt read holds one event buffer, so every other buffer is still on the free
  // queue.
  EXPECT_EQ(freeBufferCount(), int(kEventBufferCount) - 1);
}

TEST_F(DeviceTaskTest, CameraPluggedWhileTheCreatorWaitsIsOpened) {
  std::shared_ptr<sim::compact::VirtualCompactCamera> camera;
  std::thread plugger([&] {
    // The plugger waits until the creator is blocked on its one wait, so the camera arrives while
    // the creator waits and not before CreateDeviceTask looks.
    EXPECT_TRUE(platform::mp::waitForBlockedWaits(1)) << "the creator to wait for the camera";
    // The clock stands 60 ticks short of kDeviceOpenWaitTicks, so the camera is plugged late in
    // the wait but before its deadline.
    platform::clock::advanceTicks(kDeviceOpenWaitTicks - 60);
    camera = plugCamera();
  });
  OSStatus status = CreateDeviceTask(kProductIDQuill300);
  plugger.join();
  EXPECT_EQ(status, noErr);
  EXPECT_NE(GetThisInterface(), nullptr);
}

TEST_F(DeviceTaskTest, CreatorGivesUpAfterItsDeadlineWithoutCamera) {
  UInt32 start = TickCount();
  std::thread clock([] {
    EXPECT_TRUE(platform::mp::waitForBlockedWaits(1)) << "the creator to wait for the camera";
    // The clock is moved to one tick short and then by the last tick, so the deadline falls
    // exactly at kDeviceOpenWaitTicks, as the check on waited requires.
    platform::clock::advanceTicks(kDeviceOpenWaitTicks - 1);
    platform::clock::advanceTicks(1);
  });
  OSStatus status = CreateDeviceTask(kProductIDQuill300);
  UInt32 waited = TickCount() - start;
  clock.join();
  EXPECT_EQ(status, -1);
  EXPECT_EQ(waited, kDeviceOpenWaitTicks);
  // The task keeps watching until the caller's clean-up removes it.
  EXPECT_NE(ReadUsedDeviceTaskParam_Ptr(), nullptr);
  // Removing the task that never opened a camera still answers noErr and returns the record to the
  // free pointer.
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(gUnusingDeviceTaskPtr.load(), &gDeviceTaskRec);
}

TEST_F(DeviceTaskTest, SeizeFailureReachesTheCreatorAtOnce) {
  // Port 1's camera is held from the test, so the watcher's seize of it fails.
  IOUSBDeviceInterface** other = holdDeviceAt(plugCameraAt(1));
  UInt32 start = TickCount();
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), -1);
  // No tick passes, so the creator did not wait out kDeviceOpenWaitTicks after the failure.
  EXPECT_EQ(TickCount(), start);
  EXPECT_EQ(gDeviceTaskRec.connectErr.load(), -1);
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  (*other)->Release(other);
}

// The camera the host listed, pulled out before the device task looks for it,
// has left the bus: the creator hears so at once, and another camera of the
// same product is not opened in its place.
TEST_F(DeviceTaskTest, CameraAskedForWhereItIsNoLongerAttachedIsSaidGoneAtOnce) {
  std::shared_ptr<sim::compact::VirtualCompactCamera> leaving;
  // The address is taken while port 1's camera is still listed. The camera at port 2 is the same
  // product and must not stand in for it.
  SInt16 listedAt = locatAddrAt(plugCameraAt(1, &leaving));
  plugCameraAt(2);
  ASSERT_TRUE(platform::usb::VirtualBus::instance().unplug(*leaving));
  UInt32 start = TickCount();
  OSStatus status = noErr;
  testsupport::TestThread creator("the creator",
                                  [&] { status = CreateDeviceTask(kProductIDQuill300, UInt16(listedAt)); });
  creator.join();
  EXPECT_EQ(status, kIOReturnNoDevice);
  EXPECT_EQ(TickCount(), start);
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(RemoveDeviceTask(), noErr);
}

TEST_F(DeviceTaskTest, SecondDeviceTaskIsRefusedWhileOneExists) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  // The second create answers -1, and the first task's interface stays open.
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), -1);
  EXPECT_NE(GetThisInterface(), nullptr);
}

TEST_F(DeviceTaskTest, RemovingClosesTheCameraSoThatItOpensAgain) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
  EXPECT_EQ(gUnusingDeviceTaskPtr.load(), &gDeviceTaskRec);
  // With no task left, a second removal answers -1.
  EXPECT_EQ(RemoveDeviceTask(), -1);

  // Opening again succeeds only because the removal closed the camera.
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_NE(GetThisInterface(), nullptr);
}

TEST_F(DeviceTaskTest, UnplugWhileIdleEndsTheDeviceTask) {
  auto camera = plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  // Unplugging the open camera ends the task by itself; waitForDeviceTaskEnd blocks until it has
  // ended.
  platform::usb::VirtualBus::instance().unplug(*camera);
  waitForDeviceTaskEnd();
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(gDeviceTaskRec.dev.load(), nullptr);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
  EXPECT_EQ(InterruptIsRunning.load(), 0);
  // After the task ends, the free queue is empty, unlike the kEventBufferCount - 1 free buffers of
  // an open camera.
  EXPECT_EQ(freeBufferCount(), 0);
  // A task that ended on its own still needs one removal, which answers noErr; a second one
  // answers -1.
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(RemoveDeviceTask(), -1);
}

TEST_F(DeviceTaskTest, TaskThatDoesNotEndIsEndedAfterItsWaitAndTheRemovalStillAnswersZero) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  // A callback on the device task that blocks until its task is terminated.
  struct Blocking {
    testsupport::Latch running;
    std::atomic<bool> returned{false};
  };
  auto blocking = std::make_shared<Blocking>();
  // The block runs on the device task's run loop. It opens the latch, then waits forever on a
  // semaphore created with count 0, so only ending the task can stop it.
  ASSERT_TRUE(platform::cf::performOnRunLoop(gThisRunLoop.load(), [blocking] {
    MPSemaphoreID never = nullptr;
    MPCreateSemaphore(1, 0, &never);
    blocking->running.open();
    MPWaitOnSemaphore(never, kDurationForever);
    MPDeleteSemaphore(never);
    blocking->returned = true;
  }));
  ASSERT_TRUE(blocking->running.wait("the blocking callback to run on the device task"));

  const UInt32 start = TickCount();
  // The termination queue is read before removal starts, so the test can see the remover blocked
  // on it.
  const MPQueueID taskEnd = gDeviceTaskRec.terminationQueueID;
  std::atomic<OSStatus> status{1};
  testsupport::TestThread remover("the removal of the device task", [&] { status = RemoveDeviceTask(); });
  ASSERT_TRUE(testsupport::waitUntil("the removal to wait for the task's end",
                                     [taskEnd] { return platform::mp::waitersOn(taskEnd) > 0; }));
  // The clock stands one tick before kDeviceTaskEndWaitTicks, so the removal must still be
  // waiting.
  platform::clock::advanceTicks(kDeviceTaskEndWaitTicks - 1);
  // The interrupt read, the blocked callback and the removal's wait for the
  // task's end block again.
  EXPECT_TRUE(platform::mp::waitForBlockedWaits(3)) << "the removal to wait on a tick before its deadline";
  EXPECT_FALSE(remover.ended());
  // The last tick reaches the removal's deadline. It ends the task anyway and answers noErr,
  // exactly kDeviceTaskEndWaitTicks after start.
  platform::clock::advanceTicks(1);
  remover.join();
  EXPECT_EQ(status, noErr);
  EXPECT_EQ(TickCount() - start, kDeviceTaskEndWaitTicks);
  EXPECT_TRUE(blocking->returned) << "the task was ended before the removal returned";
  EXPECT_EQ(ReadUsedDeviceTaskParam_Ptr(), nullptr);
  EXPECT_EQ(gUnusingDeviceTaskPtr.load(), &gDeviceTaskRec);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
  // The task closed the camera on its way out.
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
}

TEST_F(DeviceTaskTest, TerminateClosesAnOpenCameraAndIsHarmlessTwice) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  // Terminate_X tears down the whole runtime: the task record, the run loop, the event buffers,
  // both queues and the command task's semaphore.
  Terminate_X();
  EXPECT_EQ(ReadUsedDeviceTaskParam_Ptr(), nullptr);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
  EXPECT_EQ(gEventBuffers.load(), nullptr);
  EXPECT_EQ(gUnusingQueueID.load(), nullptr);
  EXPECT_EQ(gUsedQueueID.load(), nullptr);
  EXPECT_EQ(gCommandTaskRec.semaphoreID.load(), nullptr);
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), -1) << "no device task without the runtime";
  // A second Terminate_X on a runtime already torn down must return quietly.
  Terminate_X();

  // After Create_X rebuilds the runtime, the camera opens again, so the first Terminate_X closed
  // it.
  ASSERT_EQ(Create_X(), noErr);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
}

TEST_F(DeviceTaskTest, TerminateOnAHalfBuiltRuntimeFreesWhatExists) {
  // The runtime starts empty and then gets only the buffers and the free queue, so the next
  // Terminate_X meets a partly built runtime.
  Terminate_X();
  ASSERT_EQ(CreateEventBuffers(), noErr);
  ASSERT_EQ(CreateUnusingQueue(), noErr);
  Terminate_X();
  EXPECT_EQ(gEventBuffers.load(), nullptr);
  EXPECT_EQ(gUnusingQueueID.load(), nullptr);
}

// --- Several cameras of one model ---------------------------------------------

TEST_F(DeviceTaskTest, CameraAtTheLocationAskedIsOpened) {
  plugCameraAt(1);
  UInt32 second = plugCameraAt(2);
  // The address locatAddrAt gives for port 2's camera asks for that camera, even though port 1's
  // was plugged first.
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300, UInt16(locatAddrAt(second))), noErr);
  EXPECT_EQ(openLocationID(), second);
}

TEST_F(DeviceTaskTest, LocationZeroOpensTheFirstCameraFound) {
  UInt32 first = plugCameraAt(1);
  plugCameraAt(2);
  // With no location given, the first camera found, the one at port 1, is opened.
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_EQ(openLocationID(), first);
}

TEST_F(DeviceTaskTest, ABusyCameraElsewhereDoesNotHinderTheOneAsked) {
  IOUSBDeviceInterface** busy = holdDeviceAt(plugCameraAt(1));
  UInt32 second = plugCameraAt(2);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300, UInt16(locatAddrAt(second))), noErr);
  EXPECT_EQ(openLocationID(), second);
  // The busy camera at port 1 is not tried, so no connect error is recorded.
  EXPECT_EQ(gDeviceTaskRec.connectErr.load(), 0);
  (*busy)->Release(busy);
}

// A camera of the maker that leaves the bus when the host selects its
// configuration, so that setting it up fails.
class LeavesWhenConfigured final : public platform::usb::VirtualDevice {
 public:
  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }
  // Control and data transfers answer with an empty reply; only configuration selection matters
  // here.
  platform::usb::Reply control(const platform::usb::SetupPacket&, std::span<const std::uint8_t>) override { return {}; }
  platform::usb::Reply dataOut(std::uint8_t, std::span<const std::uint8_t>) override { return {}; }
  // The device unplugs itself as soon as a configuration is chosen, so set-up fails partway.
  void configurationSelected(std::uint8_t) override { unplugSelf(); }

 private:
  // The descriptor is copied from InterruptTestDevice, so this device matches the vendor and
  // product the watcher looks for.
  const platform::usb::DeviceDescriptor descriptor_ = InterruptTestDevice().descriptor();
};

// A camera of the product, plugged at port 1, that the watcher cannot set up.
struct UnusableCamera {
  std::shared_ptr<platform::usb::VirtualDevice> device;
  // This is the bus location plug answered; the test asserts it is not 0.
  UInt32 location = 0;
  // It is true when the device leaves during set-up, so the test expects it unplugged afterwards.
  bool leavesWhenSetUp = false;
  // This undoes whatever kept the camera unusable; by default it does nothing.
  std::function<void()> endObstacle = [] {};
};

struct UnusableCameraCase {
  const char* name;
  // This plugs the obstacle at port 1 and describes it.
  std::function<UnusableCamera()> plug;
};

class UnusableCameraTest : public UsbRuntimeTest, public ::testing::WithParamInterface<UnusableCameraCase> {};

TEST_P(UnusableCameraTest, IsClosedAndReleasedAndTheNextCameraIsOpened) {
  // In real time, a watcher that gave up before the usable camera lets the
  // creator fail at its deadline instead of waiting for a manual clock.
  platform::clock::useRealTime();
  UnusableCamera unusable = GetParam().plug();
  ASSERT_NE(unusable.location, 0u);
  UInt32 usable = plugCameraAt(2);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_EQ(openLocationID(), usable);
  // A set-up that failed on another camera leaves connectErr at 0.
  EXPECT_EQ(gDeviceTaskRec.connectErr.load(), 0) << "a failed set-up is not reported";
  EXPECT_EQ(unusable.device->isPlugged(), !unusable.leavesWhenSetUp) << "the watcher tried to set it up first";
  // Once the obstacle is gone, a camera still plugged must be free to hold, which shows the
  // watcher released it. holdDeviceAt may answer null, hence the check.
  unusable.endObstacle();
  if (unusable.device->isPlugged()) {
    IOUSBDeviceInterface** held = holdDeviceAt(unusable.location);
    if (held) (*held)->Release(held);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnusableCameraTest,
    ::testing::Values(UnusableCameraCase{"ConfigurationFails",
                                         [] {
                                           UnusableCamera camera;
                                           camera.device = std::make_shared<LeavesWhenConfigured>();
                                           camera.location =
                                               platform::usb::VirtualBus::instance().plug(camera.device, 1);
                                           camera.leavesWhenSetUp = true;
                                           return camera;
                                         }},
                      UnusableCameraCase{"FirstInterfaceHeldElsewhere",
                                         [] {
                                           UnusableCamera camera;
                                           camera.device =
                                               std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel());
                                           camera.location =
                                               platform::usb::VirtualBus::instance().plug(camera.device, 1);
                                           // The test opens the first interface so the watcher
                                           // cannot claim it; held may be null, which endObstacle
                                           // checks.
                                           QLUSBInterfaceHandle held = test::openFirstInterface();
                                           camera.endObstacle = [held] {
                                             if (!held) return;
                                             (*held)->USBInterfaceClose(held);
                                             (*held)->Release(held);
                                           };
                                           return camera;
                                         }}),
    [](const ::testing::TestParamInfo<UnusableCameraCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceTaskTest, CamerasArrivingLaterAreLeftAloneOnceOneIsOpen) {
  UInt32 first = plugCameraAt(1);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  UInt32 later = plugCameraAt(2);
  // Running an empty block on the device task lets it handle the later camera's arrival before the
  // check.
  onDeviceTask([] {});
  EXPECT_EQ(openLocationID(), first);
  // Nobody holds the later camera.
  IOUSBDeviceInterface** held = holdDeviceAt(later);
  (*held)->Release(held);
}

TEST_F(DeviceTaskTest, OnlyTheOpenCameraLeavingEndsTheConnection) {
  std::shared_ptr<sim::compact::VirtualCompactCamera> other;
  std::shared_ptr<sim::compact::VirtualCompactCamera> opened;
  plugCameraAt(1, &other);
  UInt32 openedAt = plugCameraAt(2, &opened);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300, UInt16(locatAddrAt(openedAt))), noErr);
  // Unplugging the camera that is not open must leave the connection in place.
  platform::usb::VirtualBus::instance().unplug(*other);
  onDeviceTask([] {});
  EXPECT_EQ(openLocationID(), openedAt);

  // Unplugging the open camera is what ends the task.
  platform::usb::VirtualBus::instance().unplug(*opened);
  waitForDeviceTaskEnd();
  EXPECT_EQ(GetThisInterface(), nullptr);
}

}  // namespace
}  // namespace camlink::usbtest
