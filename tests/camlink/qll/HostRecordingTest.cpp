// The host's runs recorded with the platform's USB recording: on the wire, the
// wake-up, then one command frame per operation in the order the qll calls
// send them, then the shut-down at the close.
#include <unistd.h>

#include <map>

#include "HostFixture.h"
#include "QllFixture.h"
#include "UsbmonCapture.h"
#include "platform/usb/Recording.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

namespace compact = sim::compact;

using Bytes = std::vector<std::uint8_t>;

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

const std::map<std::uint32_t, std::string> kCommandNames = {
    {compact::kMessageQuery, "query"},
    {compact::kMessageGetFunctionInfo, "function information"},
    {compact::kMessageExitPlayback, "exit playback"},
    {compact::kMessageGetBatteryStatus, "battery"},
    {compact::kMessageGetFileSize, "file size"},
    {compact::kMessageGetFile, "download"},
    {compact::kMessagePutFile, "upload"},
    {compact::kMessageGetDriveNames, "drive names"},
    {compact::kMessageGetDriveFreeSpace, "drive space"},
    {compact::kMessageListDirectory, "folder listing"},
};

std::string commandName(std::uint32_t code) {
  auto found = kCommandNames.find(code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", unsigned(code));
  return found != kCommandNames.end() ? found->second : hex;
}

// The upload blocks seen so far: where each starts and how long it is.
struct UploadBlock {
  std::uint32_t offset, length;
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
    std::uint32_t code = wordAt(data, kMessageIDOffset);
    std::string name = commandName(code);
    if (code == compact::kMessagePutFile)
      uploads.push_back({wordAt(data, kArgumentsOffset + 4), wordAt(data, kArgumentsOffset + 8)});
    add(name);
  }
  return out;
}

class HostRecordingTest : public HostTest {
 protected:
  void TearDown() override {
    platform::usb::stopRecording();
    std::remove(pcapPath.c_str());
    HostTest::TearDown();
  }
  // One file per process: tests may run in parallel processes.
  const std::string pcapPath = ::testing::TempDir() + "host-" + std::to_string(getpid()) + ".pcap";
};

// What every run's open sends: the remote-API layer's wake-up, query and
// function information, then the qll open's version query, function
// information, leaving playback, model query (the camera can cancel),
// battery, and the model query of the always-connect rule.
const std::vector<std::string> kOpen = {
    "wake-up", "query", "function information", "query", "function information", "exit playback", "query",
    "battery", "query"};

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(HostRecordingTest, DownloadAndUploadRunsShowEachOperationsFrameInOrder) {
  const std::string local = folder + "/picture.jpg";
  ASSERT_TRUE(platform::usb::startRecording(pcapPath));
  ASSERT_EQ(run({"get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", local}), sim::host::kExitOK) << err;
  ASSERT_EQ(run({"put", local, "A:\\DCIM\\100QUILL\\IMG_0007.JPG"}), sim::host::kExitOK) << err;
  platform::usb::stopRecording();

  std::vector<UploadBlock> uploads;
  // The host looks at the path before it downloads: a folder is no file.
  std::vector<std::string> expected = joined(kOpen, {"folder listing", "file size", "download", "shut-down"});
  expected = joined(expected, kOpen);
  // And before it uploads: the camera has the path's card (its cards), and
  // a file of that name is replaced only when asked (its parent's listing,
  // then its own: a PTP camera's way to name a folder).
  expected = joined(expected, {"drive names", "drive space", "folder listing", "folder listing", "drive space",
                               "upload", "shut-down"});
  EXPECT_EQ(exchanges(testsupport::usbmonRecords(testsupport::readWholeFile(pcapPath)), uploads), expected);

  // The upload's blocks (each sent with the caller's offset, 0) carry the
  // whole picture.
  std::uint32_t next = 0;
  for (const UploadBlock& block : uploads) next += block.length;
  const auto& picture = *camera->camera().card(sim::host::kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->bytes();
  EXPECT_GT(uploads.size(), 1u);
  EXPECT_EQ(next, picture.size());
  EXPECT_EQ(*camera->camera().card(sim::host::kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0007.JPG")->bytes(), picture);
}

}  // namespace
}  // namespace qlltest
