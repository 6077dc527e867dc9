// The PTP seam: the device watcher opens, reads and closes a PTP camera only
// through the link installed in it, and through a stand-in that opens nothing
// while none is.
#include <atomic>

#include "CompactTransportFixture.h"
#include "UsbRuntimeFixture.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "usb/PTPLink.h"

namespace camlink::usbtest {
namespace {

// A PTP link standing in for the real one: it opens the camera's first
// interface as the PTP transport would, keeps its interrupt read pending
// forever, and counts what the watcher asks of it.
struct RecordingPTPLink {
  static SInt32 open(PTPInfo* info) {
    ++opens;
    openedModel = info->modelID;
    opened = test::openFirstInterface();
    info->intf = opened;
    return opened ? 0 : -2;
  }
  static void close() {
    ++closes;
    if (opened) (*opened)->Release(opened);
    opened = nullptr;
  }
  static IOReturn readInterrupt(void*, UInt32 size, IOAsyncCallback1) {
    ++reads;
    readSize = size;
    return kIOReturnSuccess;
  }

  static void reset() {
    opens = closes = reads = 0;
    openedModel = readSize = 0;
    opened = nullptr;
  }

  static constexpr PTPLinkEntries kEntries = {
      .PTP_OpenCamera = &open,
      .PTP_CloseCamera = &close,
      .ReadInterruptPTP_X = &readInterrupt,
  };
  static inline std::atomic<int> opens{0};
  static inline std::atomic<int> closes{0};
  static inline std::atomic<int> reads{0};
  static inline std::atomic<UInt32> openedModel{0};
  static inline std::atomic<UInt32> readSize{0};
  static inline std::atomic<IOUSBInterfaceInterface183**> opened{nullptr};
};

class PTPLinkTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    UsbRuntimeTest::SetUp();
    RecordingPTPLink::reset();
    usePTPProducts({kProductIDQuill300});
    InstallPTPLink(&RecordingPTPLink::kEntries);
  }
};

TEST_F(PTPLinkTest, WatcherOpensReadsAndClosesThePTPCameraThroughTheInstalledLink) {
  plugCamera();
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  EXPECT_EQ(RecordingPTPLink::opens, 1);
  EXPECT_EQ(RecordingPTPLink::openedModel, UInt32(kProductIDQuill300));
  EXPECT_EQ(gCameraType.load(), kCameraTypePTP);
  EXPECT_NE(GetThisInterface(), nullptr);
  EXPECT_EQ(GetThisInterface(), RecordingPTPLink::opened.load()) << "the link's interface is the open camera's";
  EXPECT_EQ(gDeviceTaskRec.dev.load(), nullptr) << "the link holds the device";
  EXPECT_EQ(RecordingPTPLink::reads, 1) << "one interrupt read pending";
  EXPECT_EQ(RecordingPTPLink::readSize, kInterruptReadBytes);

  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(RecordingPTPLink::closes, 1);
  EXPECT_EQ(RecordingPTPLink::opened.load(), nullptr);
  EXPECT_EQ(GetThisInterface(), nullptr);
}

TEST(PTPLinkStandInTest, WithoutALinkNoPTPCameraOpens) {
  RecordingPTPLink::reset();
  InstallPTPLink(&RecordingPTPLink::kEntries);
  InstallPTPLink(nullptr);
  PTPInfo info{};
  EXPECT_EQ(PTPLink().PTP_OpenCamera(&info), -2) << "no usable interface";
  EXPECT_EQ(PTPLink().PTP_OpenCamera(nullptr), -1);
  EXPECT_EQ(info.intf, nullptr);
  EXPECT_EQ(PTPLink().ReadInterruptPTP_X(nullptr, 0, nullptr), -1) << "no open camera";
  PTPLink().PTP_CloseCamera();
  EXPECT_EQ(RecordingPTPLink::closes, 0);
}

}  // namespace
}  // namespace camlink::usbtest
