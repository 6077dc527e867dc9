// The suite's host of camlink: the qll functions bound by name from the
// bundle (sim/host's QllLibrary), the emulated cameras plugged in, the
// library started; notifications recorded; streams that record what the
// library does with them and fail or cancel on request.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HostStreams.h"
#include "QllLibrary.h"
#include "SampleCamera.h"
#include "Waits.h"
#include "WorldResources.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/VirtualCompactCamera.h"

namespace qlltest {

using camlink::qlError;
using sim::host::QllLibrary;

// The little-endian u32 at byte `at` of `bytes`; 0 past their end.
inline std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return at + 4 > bytes.size() ? 0
                               : std::uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                               std::uint32_t(bytes[at + 3]) << 24);
}

// A memory stream that records the library's calls and can be told to fail.
class RecordingStream : public sim::host::MemoryStream {
 public:
  std::vector<UInt16> percents;  // every percent reported, in order
  std::vector<UInt16> opens;     // the mode of every open
  int closes = 0;
  std::optional<UInt16> cancelAt;             // answer 1 to the first progress at or past this percent
  std::optional<std::size_t> failWriteAfter;  // fail the write that would pass this many bytes
  int failFirstWrites = 0;                    // fail this many writes, then take them
  qlError openAnswer = 0;
  qlError tellAnswer = 0;
  std::vector<UInt32> readSizes;  // the bytes each read was asked for
  // Reads end the data here with -39 (end of file), though its size says more.
  std::optional<std::size_t> endOfFileAt;

  qlError open(UInt16 mode) override;
  qlError close() override;
  qlError read(void* buffer, UInt32* size) override;
  qlError write(const void* buffer, UInt32* size) override;
  UInt32 tell(qlError* error) override;
  qlError progress(UInt16 percent) override;
};
constexpr qlError kStreamFault = qlError(-36);

// The notifications the host's procedure received, from any thread.
struct Notifications {
  std::mutex lock;
  std::vector<std::pair<UInt32, UInt32>> events;  // id, context
  static void* procedure(void* param);
  std::vector<std::pair<UInt32, UInt32>> taken();
};
extern Notifications gNotifications;

class QllTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One reflex camera behind each driver (see kReflex*).
  void plugReflexCameras();
  // The descriptors of the device list.
  std::vector<qlPortDescrip> devices();
  // Opens the first listed camera of the descriptor type; the handle.
  UInt32 open(UInt16 type, UInt32 context = 7);
  // Plugs `ptp` in (a camera of the sample PTP product) and opens it; the handle.
  UInt32 openPtp(const std::shared_ptr<sim::ptp::VirtualPtpCamera>& ptp);
  // qllGetFile into the stream.
  qlError download(UInt32 connH, const std::string& path, RecordingStream& stream);

  // The emulated world's resource file, open as the host's resources before
  // the library starts (it names the PTP camera's product); a fixture may
  // clear withWorldResources to start the library without it.
  bool withWorldResources = true;
  std::optional<sim::host::WorldResources> world;
  QllLibrary qll;
  std::shared_ptr<sim::compact::VirtualCompactCamera> compact = sim::host::makeSampleCamera();
  std::string folderRoot;
};

constexpr const char* kSamplePicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr const char* kReflexPicture = "A:\\DCIM\\100REFLX\\IMG_0001.JPG";
constexpr sim::reflex::Driver kDriverOfType(UInt16 type) {
  return type == camlink::kDsPortTypeFireWire    ? sim::reflex::Driver::kFireWire
         : type == camlink::kDsPortTypeReflexUSB ? sim::reflex::Driver::kUSB
                                                 : sim::reflex::Driver::kFireWireR240;
}
constexpr UInt16 kReflexTypes[] = {camlink::kDsPortTypeFireWire, camlink::kDsPortTypeReflexUSB,
                                   camlink::kDsPortTypeFireWireR240};

std::vector<UInt8> cardFile(sim::compact::VirtualCompactCamera& camera, const std::string& path);

// The camera records what the host sends from now on (the sample camera
// does not record).
void recordFromNow(sim::compact::VirtualCompactCamera& camera);
// The commands of `messageId` the camera received since recordFromNow, in
// control requests or bulk-out frames (a download is one command, its data
// then read in blocks; an upload sends a command with each block).
std::size_t commandsReceived(sim::compact::VirtualCompactCamera& camera, std::uint32_t messageId);
// The bulk-in resets (the stop of a transfer in progress) the camera received
// since recordFromNow.
std::size_t bulkInResets(sim::compact::VirtualCompactCamera& camera);

}  // namespace qlltest
