#include "SampleCamera.h"

#include <algorithm>
#include <string>

#include "sim/compact/CatalogueModel.h"
#include "tools/CameraCatalogueData.h"

namespace sim::host {
namespace {

constexpr std::uint64_t kCardBytes = 64ull << 20;
// Camera seconds since 1970 of the card's pictures: a morning walk, a minute apart.
constexpr std::uint32_t kFirstPictureTime = 1751354400;
constexpr std::uint32_t kSecondsBetweenPictures = 60;

struct Picture {
  const char* name;
  std::size_t bytes;
};
constexpr Picture kPictures[] = {
    {"IMG_0001.JPG", 348 * 1024 + 311},
    {"IMG_0002.JPG", 291 * 1024 + 77},
    {"IMG_0003.JPG", 412 * 1024 + 190},
};
constexpr std::size_t kCapturedBytes = 305 * 1024 + 42;
constexpr std::size_t kThumbnailBytes = 9 * 1024 + 5;

constexpr std::uint8_t kStartOfImage[] = {0xFF, 0xD8};
constexpr std::uint8_t kJfifSegment[] = {0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                                         0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
constexpr std::uint8_t kScanHead[] = {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00,
                                      0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00};
constexpr std::uint8_t kEndOfImage[] = {0xFF, 0xD9};
constexpr std::size_t kJpegFrameBytes =
    sizeof kStartOfImage + sizeof kJfifSegment + sizeof kScanHead + sizeof kEndOfImage;

// A folder of the card as the camera names it below its drive.
std::string onCard(const char* folder) { return std::string(folder).substr(std::string(kSampleDrive).size()); }

compact::MemoryCard sampleCard() {
  compact::MemoryCard card(kSampleDrive, kCardBytes);
  std::string folder = onCard(kSampleFolder);
  card.addFolder(folder);
  std::uint32_t time = kFirstPictureTime;
  std::uint32_t seed = 1;
  // Each picture is made when the host first reads it: a run that reads one
  // holds no other.
  for (const Picture& picture : kPictures) {
    card.addFileMadeOnDemand(folder + "\\" + picture.name, picture.bytes,
                             [bytes = picture.bytes, seed = seed++] { return jpegLikeImage(bytes, seed); }, 0, time);
    time += kSecondsBetweenPictures;
  }
  return card;
}

}  // namespace

std::vector<std::uint8_t> jpegLikeImage(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> out;
  out.reserve(std::max(size, kJpegFrameBytes));
  out.insert(out.end(), std::begin(kStartOfImage), std::end(kStartOfImage));
  out.insert(out.end(), std::begin(kJfifSegment), std::end(kJfifSegment));
  out.insert(out.end(), std::begin(kScanHead), std::end(kScanHead));
  std::size_t scanEnd = std::max(size, kJpegFrameBytes) - sizeof kEndOfImage;
  std::uint32_t state = seed * 2654435761u + 1;
  while (out.size() < scanEnd) {
    state = state * 1664525u + 1013904223u;
    auto byte = std::uint8_t(state >> 24);
    out.push_back(byte == 0xFF ? 0x00 : byte);  // no marker inside the scan
  }
  out.insert(out.end(), std::begin(kEndOfImage), std::end(kEndOfImage));
  return out;
}

std::shared_ptr<compact::VirtualCompactCamera> makeSampleCamera() {
  auto device = std::make_shared<compact::VirtualCompactCamera>(
      compact::catalogueModel(camlink::kMakerVendorID, std::uint16_t(camlink::kProductIDQuill300), "Quill 300"));
  compact::CompactCamera& camera = device->camera();
  camera.setRecording(false);
  camera.insertCard(sampleCard());
  // Made when the first picture is taken, as the card's pictures are.
  camera.setCaptureImageMaker(
      [] { return compact::CaptureImages{jpegLikeImage(kThumbnailBytes, 100), jpegLikeImage(kCapturedBytes, 101)}; });
  // Two development-parameter sets registered, so that the parameter
  // dialog shows its tabs and its set buttons.
  compact::CameraSettings settings = camera.settings();
  settings.developParams[0] = {1, 1, 0, 2, 3};
  settings.developParams[2] = {1, 3, 0, 1, 2};
  camera.setSettings(settings);
  return device;
}

std::shared_ptr<ptp::VirtualPtpCamera> makeSamplePtpCamera() {
  auto device = std::make_shared<ptp::VirtualPtpCamera>();
  ptp::PtpCamera& camera = device->camera();
  ptp::StorageSpec card;
  camera.addStorage(card);
  std::string folder = onCard(kSamplePtpFolder);
  std::uint32_t seed = 1;
  for (const Picture& picture : kPictures) {
    ptp::FileSpec file;
    // Made when the host first reads it, as on the compact camera's card.
    file.make = [bytes = picture.bytes, seed] { return jpegLikeImage(bytes, seed); };
    file.madeSize = picture.bytes;
    ++seed;
    file.thumbnail = jpegLikeImage(kThumbnailBytes, seed);
    camera.addFile(card.id, folder + "\\" + picture.name, std::move(file));
  }
  camera.setCaptureImages(jpegLikeImage(kThumbnailBytes, 100), kCapturedBytes,
                          [] { return jpegLikeImage(kCapturedBytes, 101); });
  return device;
}

}  // namespace sim::host
