// The remote-API operations that the PTP link completes answer alike on a
// compact camera and on a PTP camera: one table of cases, each run through
// the remote-API layer on the emulated compact camera and on the emulated
// PTP camera, both with card A holding DCIM\100QUILL\IMG_0001.JPG and an
// empty DCIM\101QUILL; the status the host sees (after ConvertAPIError) is
// the row's on both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../usb/CompactTransportFixture.h"
#include "QLErrors.h"
#include "ReleaseControlRecords.h"
#include "lib/ErrorConversion.h"
#include "ptp/PTPEntries.h"
#include "remote/APIRecords.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/MemoryCard.h"
#include "sim/ptp/VirtualPtpCamera.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "usb/USBRuntime.h"

namespace camlink::test {
namespace {

constexpr const char* kFolder = "A:\\DCIM\\100QUILL";
// This path has no drive prefix: it is the card-relative form that both fixtures' addFile calls
// take, unlike the drive-qualified kFolder.
constexpr const char* kPicturePath = "DCIM\\100QUILL\\IMG_0001.JPG";
constexpr size_t kPictureBytes = 12000;

// Selects which plug function SetUp calls for a test instance.
enum class Camera { kCompact, kPTP };

struct Row {
  const char* name;
  // Returns the raw status of the remote-API call. The test converts it with ConvertAPIError
  // before comparing it with host.
  std::function<SInt32()> call;
  qlError host;  // what the host sees on either camera
};

// Lets googletest print a parameter by its row name instead of dumping the bytes of the
// std::function.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Passes zero-filled parameter and return buffers of the given sizes. A size of 0 passes nullptr,
// so the too-small-buffer rows differ from valid calls only in the byte counts.
SInt32 Control(UInt32 code, UInt32 paramBytes = 0, UInt32 retBytes = 0) {
  std::vector<UInt8> param(paramBytes), ret(retBytes);
  return APIReleaseControlol(code, paramBytes ? param.data() : nullptr, paramBytes, retBytes ? ret.data() : nullptr,
                             retBytes);
}

// Where a call can return 0 without producing the expected result, its lambda replaces the 0 with
// -100. That converts to a nonzero host code, so such a row fails on the camera where it happens.
const Row kRows[] = {
    {"DriveNames",
     [] {
       char names[128];
       return APIGetLogicalDriveString(names, sizeof names);
     },
     0},
    {"FreeSpace",
     [] {
       UInt32 ttl = 0, free = 0;
       return APIGetDriveFreeSpace("A:\\", &ttl, &free);
     },
     0},
    {"Listing",
     [] {
       std::vector<UInt8> page(5120);
       SInt32 num = SInt32(page.size());
       UInt8 last = 0;
       SInt32 status = APICollectDirEntries(kFolder, 1, page.data(), &num, &last);
       // A page that succeeded must also report last == 1. Any other value becomes -100.
       return status == 0 && last != 1 ? -100 : status;
     },
     0},
    {"ListingWithoutAPage",
     [] {
       SInt32 num = 0;
       // A null page with a zero count must be refused as a bad argument on both cameras.
       return APICollectDirEntries(kFolder, 1, nullptr, &num, nullptr);
     },
     kQLBadArgument},
    {"Format", [] { return APIFormatDisk("CARD", "A:\\", nullptr, 0); }, 0},
    {"FormatUnknownDrive", [] { return APIFormatDisk("CARD", "Q:\\", nullptr, 0); }, kQLCardNotAvailable},
    {"KeepAlive", [] { return APIKeepDeviceOn(); }, 0},
    {"ReleaseStartAndEnd",
     [] {
       SInt32 start = Control(0);
       // Control code 1 runs only after code 0 returned 0. Otherwise code 0's status is the row's
       // result.
       return start != 0 ? start : Control(1);
     },
     0},
    {"ReadParamsIntoTooSmallABuffer", [] { return Control(10, 0, sizeof(REMOTE_RELEASE_PARAMS) - 1); }, kQLBadArgument},
    {"WriteParamsFromTooSmallABuffer", [] { return Control(7, sizeof(REMOTE_RELEASE_PARAMS) - 1, 0); }, kQLBadArgument},
    {"ReadExtParamsIntoTooSmallABuffer", [] { return Control(18, 4, sizeof(EXT_RELEASE_PARAM) - 1); }, kQLBadArgument},
    {"ValueListWithoutItsHead", [] { return Control(28, 0, 4); }, kQLBadArgument},
    {"ReleasedImageThatIsNotThere",
     [] {
       std::vector<UInt8> block(0x8000);
       SInt32 size = SInt32(block.size()), total = 0, offset = 0;
       // Asking for a released image when none was taken is still expected to return 0 on both
       // cameras.
       return APITransferReleasedData(1, 1, block.data(), &size, &total, &offset);
     },
     0},
    {"ViewFinderFrame",
     [] {
       // Control codes 0 and then 2 must succeed before the transfer. The first nonzero status is
       // returned as it is.
       if (SInt32 s = Control(0)) return s;
       if (SInt32 s = Control(2)) return s;
       std::vector<UInt8> block(0x8000);
       SInt32 size = SInt32(block.size()), total = 0, offset = 0;
       SInt32 status = APITransferViewFinderData(block.data(), &size, &total, &offset);
       // Both plug functions load one 3000-byte frame. A successful transfer that fills no bytes,
       // or whose total is smaller than the block it filled, becomes -100.
       return status == 0 && (size <= 0 || total < size) ? -100 : status;
     },
     0},
    {"ViewFinderWithoutABlock",
     [] {
       SInt32 total = 0, offset = 0;
       return APITransferViewFinderData(nullptr, nullptr, &total, &offset);
     },
     kQLBadArgument},
};

// The parameter pairs a row with a camera, so each row runs once per camera with its own SetUp and
// TearDown.
class ParityTest : public ::testing::TestWithParam<std::tuple<Row, Camera>> {
 protected:
  // The PTP product list is limited to ptpModel's product id before the PTP entries are installed.
  // Create_X and InitAPI must succeed before a camera is plugged. A failed ASSERT here skips the
  // test body.
  void SetUp() override {
    InstallCompactCommandHandlers();
    usePTPProducts({SInt16(ptpModel.productId)});
    InstallPTPEntries();
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitAPI(), 0);
    if (std::get<1>(GetParam()) == Camera::kCompact) {
      plugCompact();
    } else {
      plugPTP();
    }
  }

  void TearDown() override {
    // The remote API is closed only when its open flag is set, since a failed plug can leave it
    // unopened. Both layers' test state is then reset so the next instance starts fresh.
    if (GetOpenFalg()) CloseRemoteAPI_X();
    FreeAPI();
    camlink::resetForTests();
    platform::resetForTests();
  }

  void plugCompact() {
    auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(testModel());
    // The card is 64 MiB (64 << 20 bytes). It holds the picture folder and an empty second folder,
    // matching the PTP camera's contents.
    sim::compact::MemoryCard card("A:\\", 64ull << 20);
    card.addFolder("DCIM\\100QUILL");
    card.addFolder("DCIM\\101QUILL");
    card.addFile(kPicturePath, std::vector<UInt8>(kPictureBytes, 0x5A), 0x20, 1104537600);
    camera->camera().insertCard(card);
    camera->camera().setViewFinderFrames({std::vector<UInt8>(3000, 0x11)});
    // plug must return a nonzero result before OpenRemoteAPI_X is called.
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
    ASSERT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
    // The shared_ptr member keeps the emulated camera alive for the rest of the test.
    compact = camera;
  }

  void plugPTP() {
    auto camera = std::make_shared<sim::ptp::VirtualPtpCamera>(ptpModel);
    camera->camera().addStorage(sim::ptp::StorageSpec{});
    sim::ptp::FileSpec file;
    file.data.assign(kPictureBytes, 0x5A);
    camera->camera().addFile(0x00010001, kPicturePath, file);
    camera->camera().addFolder(0x00010001, "DCIM\\101QUILL");
    camera->camera().setViewFinderFrames({std::vector<UInt8>(3000, 0x11)});
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
    // Opens with the product id that SetUp passed to usePTPProducts.
    ASSERT_EQ(OpenRemoteAPI_X(ptpModel.productId), 0);
    ptp = camera;
  }

  sim::ptp::PtpCameraModel ptpModel;
  std::shared_ptr<sim::compact::VirtualCompactCamera> compact;
  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp;
};

TEST_P(ParityTest, HostSeesTheSameStatusOnEitherCamera) {
  const Row& row = std::get<0>(GetParam());
  EXPECT_EQ(ConvertAPIError(row.call()), row.host);
}

// Combine yields every row on both cameras. The name generator adds a _Compact or _PTP suffix, so
// each pair is reported under its own name.
INSTANTIATE_TEST_SUITE_P(Operations, ParityTest,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(Camera::kCompact, Camera::kPTP)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Camera::kCompact ? "_Compact" : "_PTP");
                         });

}  // namespace
}  // namespace camlink::test
