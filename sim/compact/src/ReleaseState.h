// What a camera holds for remote shooting: the release-control state, the
// parameters the host sets and reads, the captures and their images, the
// viewfinder frames, the customize items, and the interrupt records the last
// command raised. Part of CameraState, guarded by the camera's state mutex.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "sim/compact/ReleaseProtocol.h"

namespace sim::compact {

// Bytes that look like a JPEG file (start-of-image marker, then a pattern
// that depends on `seed`), `bytes` long.
std::vector<std::uint8_t> sampleImage(std::size_t bytes, std::uint8_t seed);

// Sizes of the images a camera produces until a test gives it others.
constexpr std::size_t kSampleThumbnailBytes = 5000;
constexpr std::size_t kSampleFullViewBytes = 12000;
constexpr std::size_t kSampleViewFinderFrameBytes = 9000;

struct ReleaseState {
  bool releaseControl = false;
  bool viewFinder = false;
  std::array<std::uint8_t, kReleaseParamsBytes> params{};
  std::array<std::uint8_t, kExtReleaseParamsBytes> extParams{};
  std::map<std::uint32_t, std::array<std::uint8_t, kFiveValuesBytes>> fiveValues;  // by code
  std::uint16_t transferMode = kTransferThumbnail | kTransferFullView;
  std::uint16_t zoom = 0;
  std::uint32_t valueListParameter = 0;  // the parameter code 27 asked about last

  // The next captures' images, made by makeNextImages when first needed (a
  // capture, or the host asking their size) and shared by those captures.
  std::function<CaptureImages()> makeNextImages = [] {
    return CaptureImages{sampleImage(kSampleThumbnailBytes, 1), sampleImage(kSampleFullViewBytes, 2)};
  };
  std::shared_ptr<const CaptureImages> nextImages;
  std::map<std::uint32_t, std::shared_ptr<const CaptureImages>> captures;  // by sequence ID
  std::uint32_t lastSequenceId = 0;
  std::vector<std::vector<std::uint8_t>> viewFinderFrames{sampleImage(kSampleViewFinderFrameBytes, 3)};  // in turn
  std::size_t nextFrame = 0;
  std::map<std::uint32_t, std::vector<std::uint8_t>> customizeItems;  // by ID
  CustomizeSpec customizeSpec;
  std::size_t nextItemInfo = 0;  // the item the next item-info command answers

  // Interrupt records raised by the command being handled, sent after its reply.
  std::vector<std::vector<std::uint8_t>> raisedEvents;

  // A shut-down or unplugging ends remote shooting; captures stay.
  void endSession() {
    releaseControl = false;
    viewFinder = false;
  }
};

// The images the next captures produce, made now if they were not yet.
const std::shared_ptr<const CaptureImages>& nextCaptureImages(ReleaseState& release);

}  // namespace sim::compact
