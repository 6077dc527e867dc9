// The compact camera's remote shooting as the camera sees it: release
// control and its codes, the transfers of captured images, viewfinder frames
// and customize items, and the interrupt events the camera raises. Every
// multi-byte field on this wire is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim::compact {

// Message IDs. Release control has a plain reply whose length depends on the
// control code; captured images, viewfinder frames and customize reads answer
// with a data stream (category 0x0202); the customize write comes as a
// data-out frame (0x0403) after its announcement.
constexpr std::uint32_t kMessageReleaseControl = 0x12000013;
constexpr std::uint32_t kMessageTransferReleasedData = 0x12000017;
constexpr std::uint32_t kMessageTransferViewFinderData = 0x12000018;
constexpr std::uint32_t kMessageGetCustomizeSpec = 0x12000021;
constexpr std::uint32_t kMessageGetCustomizeItemInfo = 0x12000022;
constexpr std::uint32_t kMessageGetCustomizeData = 0x12000023;
constexpr std::uint32_t kMessageSetCustomizeData = 0x12000024;

// Release-control codes the camera knows.
enum ReleaseCode : std::uint32_t {
  kReleaseStart = 0,
  kReleaseEnd = 1,
  kReleaseViewFinderStart = 2,
  kReleaseViewFinderEnd = 3,
  kReleaseCapture = 4,
  kReleaseSetParams = 7,
  kReleaseSetTransferMode = 9,
  kReleaseGetParams = 10,
  kReleaseGetZoom = 11,
  kReleaseSetZoom = 12,
  kReleaseShotsAvailable = 13,
  kReleaseFiveValuesA = 14,
  kReleaseFiveValuesB = 15,
  kReleaseExtParamsSize = 16,
  kReleaseExtParamsVersion = 17,
  kReleaseGetExtParams = 18,
  kReleaseSetExtParams = 19,
  kReleaseSelectOutput = 20,
  kReleaseAutoAdjust = 21,
  kReleaseFocusLock = 22,
  kReleaseFocusUnlock = 23,
  kReleaseAskViewFinder = 26,
  kReleaseValueListSize = 27,
  kReleaseValueList = 28,
  kReleaseImageDataSize = 29,
};

// The customize spec: its header (versionID, maxAreaSize, itemNum,
// customNum, startNum), then item after item through the item-info command,
// each kindID, maxSize, maxMSpec, formatID.
struct CustomizeItemSpec {
  std::uint32_t kindId = 0;
  std::uint32_t maxSize = 0;
  std::uint32_t maxMSpec = 0;
  std::uint32_t formatId = 0;
};
struct CustomizeSpec {
  std::uint32_t versionId = 0x00010000;
  std::uint32_t maxAreaSize = 0x10000;
  std::uint32_t customNum = 1;
  std::uint32_t startNum = 0;
  std::vector<CustomizeItemSpec> items;  // the item-info command answers them in turn, then fails
  // The item count the header claims, when not the number of items (a camera
  // that promises more than it gives).
  std::optional<std::uint32_t> claimedItems;
};

constexpr std::size_t kReleaseParamsBytes = 48;     // codes 7 and 10
constexpr std::size_t kExtReleaseParamsBytes = 44;  // codes 18 and 19
constexpr std::size_t kFiveValuesBytes = 10;        // codes 14 and 15
constexpr std::uint32_t kExtReleaseParamsVersion = 0x00010000;

// Bits of the transfer mode (code 9): which images of a capture the camera
// announces to the host. Both until the host sets another mode.
constexpr std::uint16_t kTransferThumbnail = 0x0001;
constexpr std::uint16_t kTransferFullView = 0x0002;

// Kinds of a captured image (the transfer's kindOfImage).
constexpr std::uint32_t kImageThumbnail = 1;
constexpr std::uint32_t kImageFullView = 2;
// The format byte of the image events: JPEG.
constexpr std::uint8_t kImageFormatJpeg = 1;

// Interrupt events. Status events carry one word: class 2 in bits 16 to 19.
constexpr std::uint32_t kEventBatteryChanged = 0x00020001;
constexpr std::uint32_t kEventPowerOffWarning = 0x00020005;
// Events after a capture: image ready (data: sequenceID u32, format u8, a
// reserved byte, sizeOfData u32, the file name zero-terminated), then the
// remote-capture event with sub-code kReleaseEventCaptureDone and the
// sequence ID.
constexpr std::uint32_t kEventThumbnailReady = 8;
constexpr std::uint32_t kEventFullViewReady = 12;
constexpr std::uint32_t kEventReleaseEvent = 10;
constexpr std::uint32_t kReleaseEventCaptureDone = 29;
constexpr std::uint32_t kEventCardRemoved = 14;

// A customize item the host writes is at most this large.
constexpr std::size_t kCustomizeItemMaxBytes = 1 << 20;

// The images a capture produces.
struct CaptureImages {
  std::vector<std::uint8_t> thumbnail;
  std::vector<std::uint8_t> fullView;
};

// What the camera's remote shooting is doing, for tests.
struct ReleaseStatus {
  bool releaseControl = false;  // between codes 0 and 1
  bool viewFinder = false;      // between codes 2 and 3
  std::uint32_t lastSequenceId = 0;
  std::uint16_t transferMode = kTransferThumbnail | kTransferFullView;
  std::vector<std::uint8_t> releaseParams;  // the 48 bytes of code 7, as sent
};

}  // namespace sim::compact
