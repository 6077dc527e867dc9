// The demo's session recorded with the platform's USB recording: on the wire,
// the wake-up and then one command frame per operation, in the order the
// demo runs them, with the effects each one has on the camera.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DemoCamera.h"
#include "DemoRun.h"
#include "UsbmonCapture.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/Recording.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"
#include "remote/ReleaseControl.h"
#include "sim/compact/ReleaseProtocol.h"
#include "testing/CamlinkTesting.h"
#include "usb/USBRuntime.h"

namespace sim::demo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace camlink;

// What the recording shows of the host's side: usbmon's transfer types,
// the requests, and where a frame keeps its category, message ID and
// arguments.
constexpr std::uint8_t kUsbmonControl = 2;
constexpr std::uint8_t kUsbmonBulk = 3;
constexpr std::uint8_t kBulkOutEndpoint = 0x02;
constexpr std::size_t kCategoryOffset = 4;
constexpr std::size_t kMessageIDOffset = 64 + 4;
constexpr std::size_t kArgumentsOffset = 64 + 16;
constexpr std::uint16_t kCategoryCommand = 0x0201;
constexpr std::uint16_t kCategoryDataIn = 0x0202;
constexpr std::uint16_t kCategoryDataOut = 0x0403;

struct Request {
  std::uint8_t type, request;
  std::uint16_t value;
  bool operator==(const Request&) const = default;
};
constexpr Request kWakeUpRequest{0xC0, 0x0C, 0x55};
constexpr Request kShutDownRequest{0xC0, 0x0C, 0x66};
constexpr Request kCommandFrameRequest{0x40, 0x04, 0x10};

const std::map<UInt32, std::string> kCommandNames = {
    {kMsgQuery, "query"},
    {kMsgGetCameraFunctionInfo, "function information"},
    {kMsgGetCameraTime, "get clock"},
    {kMsgSetCameraTime, "set clock"},
    {kMsgSetOwnerName, "set owner"},
    {kMsgGetLogicalDriveString, "drive names"},
    {kMsgGetDriveFreeSpace, "drive space"},
    {kMsgCollectDirEntries, "listing"},
    {kMsgGetFile, "download"},
    {kMsgPutFile, "upload"},
    {kMsgDeleteFiles, "delete"},
    {kMsgReleaseControl, "release control"},
    {kMsgTransferReleasedData, "image transfer"},
};

UInt32 wordAt(const Bytes& data, std::size_t at) {
  return at + 4 > data.size() ? 0
                              : UInt32(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | UInt32(data[at + 3]) << 24);
}

std::string commandName(UInt32 code) {
  auto found = kCommandNames.find(code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", unsigned(code));
  return found != kCommandNames.end() ? found->second : hex;
}

// The upload blocks seen so far: where each starts and how long it is.
struct UploadBlock {
  UInt32 offset, length;
};

// The exchanges of a recording as names, in order: "wake-up", "shut-down",
// and one per command frame (release control with its code); a run of wake-up
// answers counts as one, and so does a run of upload blocks, which go into
// `uploads`.
std::vector<std::string> exchanges(const std::vector<testsupport::UsbmonRecord>& records,
                                   std::vector<UploadBlock>& uploads) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& name) {
    if (out.empty() || out.back() != name || (name != "wake-up" && name != "upload")) out.push_back(name);
  };
  for (const auto& record : records) {
    if (record.kind() != 'S') continue;
    Bytes data = record.data();
    std::uint16_t category =
        data.size() > kCategoryOffset + 1 ? data[kCategoryOffset] | data[kCategoryOffset + 1] << 8 : 0;
    bool frame = false;
    if (record.transferType() == kUsbmonControl) {
      Bytes setup = record.setup();
      Request request{setup[0], setup[1], std::uint16_t(setup[2] | setup[3] << 8)};
      if (request == kWakeUpRequest) add("wake-up");
      if (request == kShutDownRequest) add("shut-down");
      frame = request == kCommandFrameRequest && (category == kCategoryCommand || category == kCategoryDataIn);
    } else if (record.transferType() == kUsbmonBulk && record.endpoint() == kBulkOutEndpoint) {
      frame = category == kCategoryDataOut;
    }
    if (!frame) continue;
    UInt32 code = wordAt(data, kMessageIDOffset);
    std::string name = commandName(code);
    if (code == kMsgReleaseControl) name.append(" ").append(std::to_string(wordAt(data, kArgumentsOffset)));
    if (code == kMsgPutFile)
      uploads.push_back({wordAt(data, kArgumentsOffset + 4), wordAt(data, kArgumentsOffset + 8)});
    add(name);
  }
  return out;
}

std::string readText(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(char(c));
  return text;
}

class DemoRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallCompactCommandHandlers();
    ASSERT_EQ(Create_X(), noErr);
    camera->camera().setCaptureImages({jpegLikeImage(2048, 7), captured});
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
    std::string pattern = ::testing::TempDir() + "demo-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    imageFolder = pattern;
  }
  void TearDown() override {
    platform::usb::stopRecording();
    std::remove(pcapPath.c_str());
    std::remove(savedPath.c_str());
    if (!imageFolder.empty()) rmdir(imageFolder.c_str());
    camlink::resetForTests();
    platform::resetForTests();
  }

  std::shared_ptr<compact::VirtualCompactCamera> camera = makeDemoCamera();
  const Bytes captured = jpegLikeImage(200 * 1024 + 3, 8);
  // One file per process: tests may run in parallel processes.
  const std::string pcapPath = ::testing::TempDir() + "demo-" + std::to_string(getpid()) + ".pcap";
  std::string imageFolder;
  std::string savedPath;
};

TEST_F(DemoRecordingTest, RunShowsTheWakeUpThenEachOperationsFrameInOrder) {
  Bytes picture = *camera->camera().card(kDemoDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->data;

  ASSERT_TRUE(platform::usb::startRecording(pcapPath));
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  DemoOutcome outcome = runDemoSession(out, imageFolder);
  platform::usb::stopRecording();
  std::string told = readText(out);
  std::fclose(out);
  savedPath = outcome.savedImage;
  ASSERT_TRUE(outcome.ok) << told;

  Bytes file = testsupport::readWholeFile(pcapPath);
  std::vector<UploadBlock> uploads;
  std::vector<std::string> expected = {
      "wake-up",
      "query",
      "function information",
      "query",
      "get clock",
      "set clock",
      "set owner",
      "query",
      "get clock",
      "drive names",
      "drive space",
      "listing",
      "download",
      "upload",
      "delete",
      "release control 0",
      "release control 4",
      "image transfer",
      "release control 1",
      "shut-down",
  };
  EXPECT_EQ(exchanges(testsupport::usbmonRecords(file), uploads), expected) << told;

  // The upload's blocks follow each other and carry the whole picture.
  UInt32 next = 0;
  for (const UploadBlock& block : uploads) {
    EXPECT_EQ(block.offset, next);
    next += block.length;
  }
  EXPECT_GT(uploads.size(), 1u) << "a picture of several blocks";
  EXPECT_EQ(next, picture.size());

  // What the operations did, on the camera and on this computer.
  std::optional<compact::MemoryCard> card = camera->camera().card(kDemoDrive);
  ASSERT_TRUE(card);
  const compact::CardFile* uploaded = card->findFile(std::string(kUploadedPicture).substr(3));
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(*uploaded->data, picture);
  EXPECT_EQ(card->findFile(std::string(kDeletedPicture).substr(3)), nullptr);
  EXPECT_EQ(camera->camera().settings().ownerName, kNewOwnerName);
  EXPECT_FALSE(camera->camera().releaseStatus().releaseControl);
  EXPECT_EQ(testsupport::readWholeFile(outcome.savedImage), captured);
  EXPECT_NE(told.find(outcome.savedImage), std::string::npos) << told;
}

}  // namespace
}  // namespace sim::demo
