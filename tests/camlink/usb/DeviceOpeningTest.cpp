// Opening pieces of the device watcher used on their own, the camera type,
// and a camera that the library drives with PTP.
#include "InterruptTestDevice.h"
#include "OSUtils.h"
#include "UsbRuntimeFixture.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "usb/PTPLink.h"

namespace camlink::usbtest {
namespace {

// Each test starts with one InterruptTestDevice plugged and its device interface already open in
// dev. This is the state the opening steps expect.
class DeviceOpeningTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    UsbRuntimeTest::SetUp();
    plug(device);
    io_iterator_t iterator = 0;
    IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBDeviceClassName), &iterator);
    io_service_t service = IOIteratorNext(iterator);
    IOObjectRelease(iterator);
    IOCFPlugInInterface** plugIn = nullptr;
    // The plug-in is made from the service, so the service is released only after this call.
    ASSERT_EQ(createDevicePlugIn(service, &plugIn), kIOReturnSuccess);
    IOObjectRelease(service);
    dev = queryDeviceInterface(plugIn);
    ASSERT_NE(dev, nullptr);
    ASSERT_EQ((*dev)->USBDeviceOpen(dev), kIOReturnSuccess);
  }
  void TearDown() override {
    // exchange(nullptr) takes the stored interface out of gDeviceTaskRec, so it is closed here
    // once and nothing else can close it again.
    TerminateThisInterface(gDeviceTaskRec.intf.exchange(nullptr));
    // Moves the record a test took back from the used slot to the unused one, so the next test can
    // take it again.
    AddUnusingDeviceTaskParam_Ptr(GetUsedDeviceTaskParam_Ptr(true));
    // The device is closed after its interface.
    TerminateThisDevice(dev);
    UsbRuntimeTest::TearDown();
  }

  // Its descriptors give the three endpoints that CheckPipeOfInterfaceDescribesEachPipe expects.
  std::shared_ptr<InterruptTestDevice> device = std::make_shared<InterruptTestDevice>();
  IOUSBDeviceInterface** dev = nullptr;
};

TEST_F(DeviceOpeningTest, AnchorWriteSendsTheVendorLoadRequest) {
  UInt8 data[3] = {0xAA, 0xBB, 0xCC};
  EXPECT_EQ(AnchorWrite(dev, 0x7F92, 3, data), kIOReturnSuccess);
  std::vector<InterruptTestDevice::Request> requests = device->requests();
  ASSERT_EQ(requests.size(), 1u);
  // 0x40 is the standard USB request type for host-to-device, vendor class, device recipient. The
  // target address goes in wValue, and the bytes go out as the data stage.
  EXPECT_EQ(requests[0].setup.bmRequestType, 0x40);
  EXPECT_EQ(requests[0].setup.bRequest, 0xA0);
  EXPECT_EQ(requests[0].setup.wValue, 0x7F92);
  EXPECT_EQ(requests[0].setup.wIndex, 0);
  EXPECT_EQ(requests[0].data, (std::vector<UInt8>{0xAA, 0xBB, 0xCC}));
}

TEST_F(DeviceOpeningTest, FirstInterfaceIsOpenedAndStoredWithoutTellingTheCreator) {
  ASSERT_EQ(ConfigureAnchorDevice(dev), kIOReturnSuccess);
  MyDeviceTaskParam_Ptr record = GetUnusingDeviceTaskParam_Ptr();
  // Maximum 1, initial 0: a creator waiting on it is released only if something signals it.
  ASSERT_EQ(MPCreateSemaphore(1, 0, &record->semaphoreID), noErr);
  AddUsedDeviceTaskParam_Ptr(record);
  // FindInterfaces needs the run loop set first; StopThisRunLoop clears it at the end.
  SetThisRunLoop();
  // A null record is refused before anything is opened.
  EXPECT_EQ(FindInterfaces(dev, nullptr), kIOReturnBadArgument);
  EXPECT_EQ(FindInterfaces(dev, record), kIOReturnSuccess);
  EXPECT_NE(GetThisInterface(), nullptr);
  // A zero-timeout wait times out, so the semaphore was never signalled: the creator was not told.
  EXPECT_EQ(WaitSemaphore(record->semaphoreID, 0), kMPTimeoutErr);
  // Opened: nobody else can open it now.
  io_iterator_t iterator = 0;
  IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBInterfaceClassName), &iterator);
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  ASSERT_EQ(IOCreatePlugInInterfaceForService(service, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                              &score),
            kIOReturnSuccess);
  IOObjectRelease(service);
  IOUSBInterfaceInterface183** other = nullptr;
  (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID183),
                            reinterpret_cast<LPVOID*>(&other));
  (*plugIn)->Release(plugIn);
  ASSERT_NE(other, nullptr);
  // A second client cannot open the interface, which shows FindInterfaces opened it and kept it
  // open.
  EXPECT_EQ((*other)->USBInterfaceOpen(other), kIOReturnExclusiveAccess);
  (*other)->Release(other);
  StopThisRunLoop(nullptr);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
  // Calling it again after gThisRunLoop has been cleared must be allowed.
  StopThisRunLoop(nullptr);
  // The test made this semaphore, so the test deletes it; TearDown only hands the record back.
  DeleteSemaphore(record->semaphoreID);
}

TEST_F(DeviceOpeningTest, CheckPipeOfInterfaceDescribesEachPipe) {
  MyDeviceTaskParam_Ptr record = GetUnusingDeviceTaskParam_Ptr();
  AddUsedDeviceTaskParam_Ptr(record);
  SetThisRunLoop();
  ASSERT_EQ(FindInterfaces(dev, record), kIOReturnSuccess);
  StopThisRunLoop(nullptr);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(CheckPipeOfInterface(GetThisInterface()), kIOReturnSuccess);
  // pipeRefs count from 1 in endpoint order. Only the interrupt pipe has a nonzero interval.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Interface has 3 endpoints.\n"
            "pipeRef 1: direction in, transfer type bulk, maxPacketSize 64, interval 0 ms\n"
            "pipeRef 2: direction out, transfer type bulk, maxPacketSize 64, interval 0 ms\n"
            "pipeRef 3: direction in, transfer type interrupt, maxPacketSize 64, interval 10 ms\n");
  // A null interface is refused, not dereferenced.
  EXPECT_EQ(CheckPipeOfInterface(nullptr), kIOReturnBadArgument);
}

TEST_F(DeviceOpeningTest, ClosingNothingDoesNothing) {
  // Every close, stop and remove call must accept null, and none of them may set a run loop.
  TerminateThisInterface(nullptr);
  TerminateThisDevice(nullptr);
  AbortInterruptIn(nullptr);
  AddRunLoopSourceToThisRunLoop(nullptr);
  EndInterfaceProc(nullptr);
  RemoveDevice(nullptr);
  EXPECT_EQ(gThisRunLoop.load(), nullptr);
}

// --- The camera type and the PTP seam ------------------------------------------

TEST(CameraTypeTest, PTPOnlyForProductsOnThePTPList) {
  // A product missing from the PTP list, including 0, is driven as a compact camera.
  EXPECT_EQ(GetCameraType_X(kProductIDQuill300), kCameraTypeCompact);
  EXPECT_EQ(GetCameraType_X(0), kCameraTypeCompact);
  usePTPProducts({kProductIDQuill300});
  EXPECT_EQ(GetCameraType_X(kProductIDQuill300), kCameraTypePTP);
  // An empty PTP list takes the product back to compact.
  usePTPProducts({});
  EXPECT_EQ(GetCameraType_X(kProductIDQuill300), kCameraTypeCompact);
}

using PTPCameraTest = UsbRuntimeTest;

TEST_F(PTPCameraTest, PTPCameraIsHandedToThePTPLinkWhichCannotOpenItYet) {
  usePTPProducts({kProductIDQuill300});
  plugCamera();
  UInt32 start = TickCount();
  // A PTP camera does not go down the compact path: the call returns -1.
  EXPECT_EQ(CreateDeviceTask(kProductIDQuill300), -1);
  // No tick may pass, so the call must not wait out the open deadline.
  EXPECT_EQ(TickCount(), start) << "the failure is reported at once";
  EXPECT_EQ(gCameraType.load(), kCameraTypePTP);
  EXPECT_EQ(gPTPInfo.modelID, UInt32(kProductIDQuill300));
  // The PTP link's own failure code is kept in connectErr, separate from the -1 returned.
  EXPECT_EQ(gDeviceTaskRec.connectErr.load(), -2);
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(gDeviceTaskRec.dev.load(), nullptr);
  // Removal still succeeds, so the failed attempt left a record that can be removed.
  EXPECT_EQ(RemoveDeviceTask(), noErr);
}

}  // namespace
}  // namespace camlink::usbtest
