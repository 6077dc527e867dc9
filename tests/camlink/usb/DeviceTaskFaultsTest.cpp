// The device task when the platform refuses what it asks for: failed
// creations leave nothing behind, and a watcher that cannot arm its
// notifications ends without leaving its run loop behind.
#include <thread>

#include "PlatformFaults.h"
#include "UsbRuntimeFixture.h"
#include "platform/mp/MPTesting.h"
#include "usb/CompactCommand.h"

namespace camlink::usbtest {
namespace {

class DeviceTaskFaultsTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    // Faults are reset before and after each test, so one that was armed but not used cannot fire
    // in the next test.
    resetPlatformFaults();
    UsbRuntimeTest::SetUp();
  }
  void TearDown() override {
    resetPlatformFaults();
    UsbRuntimeTest::TearDown();
  }
};

TEST_F(DeviceTaskFaultsTest, FailedCreationDeletesWhatWasMadeAndFreesTheRecord) {
  plugCamera();
  struct Row {
    const char* what;
    FaultyCall call;
    bool queueMade;
    bool semaphoreMade;
  };
  // Creation order is queue, then semaphore, then task. Each row fails one step, and the flags say
  // which objects existed before that step failed.
  for (const Row& row :
       {Row{"queue", FaultyCall::createQueue, false, false}, Row{"semaphore", FaultyCall::createSemaphore, true, false},
        Row{"task", FaultyCall::createTask, true, true}}) {
    SCOPED_TRACE(row.what);
    resetPlatformFaults();
    // The injected error must come back unchanged as the result of CreateDeviceTask.
    failNextCall(row.call, kMPInsufficientResourcesErr);
    EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), kMPInsufficientResourcesErr);
    EXPECT_EQ(ReadUsedDeviceTaskParam_Ptr(), nullptr);
    // The record must be back in the unused slot, with its queue and semaphore fields cleared.
    EXPECT_EQ(gUnusingDeviceTaskPtr.load(), &gDeviceTaskRec);
    EXPECT_EQ(gDeviceTaskRec.terminationQueueID, nullptr);
    EXPECT_EQ(gDeviceTaskRec.semaphoreID, nullptr);
    MadeObjects made = madeObjects();
    EXPECT_EQ(made.lastQueue != nullptr, row.queueMade);
    EXPECT_EQ(made.lastSemaphore != nullptr, row.semaphoreMade);
    if (made.lastQueue) {
      // kMPInvalidIDErr shows the failed creation already deleted the queue it had made.
      EXPECT_EQ(MPDeleteQueue(made.lastQueue), kMPInvalidIDErr) << "deleted already";
    }
    if (made.lastSemaphore) {
      EXPECT_EQ(MPDeleteSemaphore(made.lastSemaphore), kMPInvalidIDErr) << "deleted already";
    }
    // The caller's clean-up finds nothing to wait for.
    EXPECT_EQ(RemoveDeviceTask(), -1);
  }
  // With the faults used up, a creation succeeds, so the failed ones left nothing holding the
  // camera.
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
}

TEST_F(DeviceTaskFaultsTest, WatcherThatCannotArmItsNotificationsEndsAndClearsItsRunLoop) {
  plugCamera();
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip == 0 ? "first-match request fails" : "termination request fails");
    // skip picks which notification request fails: the first-match request (skip 0) or the
    // termination request (skip 1).
    failNextCall(FaultyCall::addMatchingNotification, kIOReturnError, skip);
    OSStatus status = noErr;
    testsupport::TestThread creator("the device task's creator",
                                    [&] { status = CreateDeviceTask(kProductIDQuill300); });
    // The creator waits; the task is in the used slot by then.
    ASSERT_TRUE(platform::mp::waitForBlockedWaits(1)) << "the creator to wait for the camera";
    waitForDeviceTaskEnd();
    EXPECT_EQ(gThisRunLoop.load(), nullptr);
    EXPECT_EQ(GetThisInterface(), nullptr) << "no camera was opened";
    // The creator still waits out its deadline.
    platform::clock::advanceTicks(kDeviceOpenWaitTicks);
    creator.join();
    EXPECT_EQ(status, -1);
    // The record stays in the used slot until this call removes it.
    EXPECT_EQ(RemoveDeviceTask(), noErr);
  }
  // Nothing was left holding the camera.
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
}

TEST_F(DeviceTaskFaultsTest, RuntimeThatCannotBeBuiltReportsItsFirstFailure) {
  // Tears down the fixture's runtime, so Create_X below builds from nothing.
  Terminate_X();
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip == 0 ? "free queue" : "filled queue");
    // skip 0 fails the first queue creation, skip 1 the second.
    failNextCall(FaultyCall::createQueue, kMPInsufficientResourcesErr, skip);
    EXPECT_EQ(Create_X(), kMPInsufficientResourcesErr);
    EXPECT_EQ(gUnusingDeviceTaskPtr.load(), nullptr) << "no device task can be made";
    // Terminate_X must clear every global, even after a partial build.
    Terminate_X();
    EXPECT_EQ(gEventBuffers.load(), nullptr);
    EXPECT_EQ(gUnusingQueueID.load(), nullptr);
    EXPECT_EQ(gUsedQueueID.load(), nullptr);
  }
}

TEST_F(DeviceTaskFaultsTest, WithoutItsCommandSemaphoreTheRuntimeRunsAndEveryCommandFails) {
  Terminate_X();
  // Only the command semaphore fails; the device task below is still created without it.
  failNextCall(FaultyCall::createSemaphore, kMPInsufficientResourcesErr);
  ASSERT_EQ(Create_X(), noErr);
  EXPECT_EQ(gCommandTaskRec.semaphoreID.load(), nullptr);
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  MyCommand cmd{kCmdExitPlayBackMode, GetThisInterface(), nullptr, 0};
  // With no command semaphore, the command is refused with -1 rather than sent.
  EXPECT_EQ(CommandTaskEvent(&cmd, 1), -1);
}

TEST_F(DeviceTaskFaultsTest, DeviceWhosePlugInCannotBeMadeEndsTheSearchButNotTheList) {
  plugCameraAt(1);
  UInt32 second = plug(std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel(kProductIDQuill500)), 2);
  failNextCall(FaultyCall::createDevicePlugIn, kIOReturnError);
  SInt16 locatAddr = 0;
  // The plug-in failure ends the search, so the call fails even though a Quill500 is plugged.
  EXPECT_FALSE(JudgeConnectDevice(kProductIDQuill500, nullptr, &locatAddr));
  // The fault is used up, so the same search now succeeds.
  EXPECT_TRUE(JudgeConnectDevice(kProductIDQuill500, nullptr, &locatAddr));

  CreateDeviceArray(kCFAllocatorMalloc);
  failNextCall(FaultyCall::createDevicePlugIn, kIOReturnError);
  SetDeviceArrayDeviceInfo();
  // The device whose plug-in failed is left out, but the fill goes on and still lists the other
  // camera.
  ASSERT_EQ(GetDeviceArrayCount(), 1);
  SInt16 product = 0;
  GetDeviceArrayID(&product, &locatAddr, 0);
  EXPECT_EQ(product, kProductIDQuill500);
  EXPECT_EQ(locatAddr, locatAddrAt(second));
}

TEST(LibraryLoadCheckTest, FollowsMultiprocessingServices) {
  EXPECT_TRUE(LibraryLoadCheck());
  platform::mp::setAvailableForTests(false);
  // LibraryLoadCheck reports false once the platform says multiprocessing services are
  // unavailable.
  EXPECT_FALSE(LibraryLoadCheck());
  // Availability is restored so that later tests see it on again.
  platform::mp::setAvailableForTests(true);
}

TEST(MainInterfaceProcTest, WithoutRecordAnswersMinusTwo) {
  // A null record is answered with -2, and gThisRunLoop is never set.
  EXPECT_EQ(MainInterfaceProc(nullptr), -2);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
}

}  // namespace
}  // namespace camlink::usbtest
