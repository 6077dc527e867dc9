// The emulated camera's remote shooting as tests set it up and watch it, and
// the interrupt events it raises of its own doing.
#include <stdexcept>

#include "CameraSession.h"
#include "platform/ByteOrder.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

// Captures already made keep their own shared pointers, so only the following captures get these
// images.
void CompactCamera::setCaptureImages(CaptureImages images) {
  std::lock_guard guard(stateMutex_);
  session_->camera().release.nextImages = std::make_shared<const CaptureImages>(std::move(images));
}

void CompactCamera::setCaptureImageMaker(std::function<CaptureImages()> make) {
  std::lock_guard guard(stateMutex_);
  ReleaseState& release = session_->camera().release;
  release.makeNextImages = std::move(make);
  // Dropping the made images lets the next capture or size request call the new maker.
  release.nextImages = nullptr;
}

void CompactCamera::setViewFinderFrames(std::vector<std::vector<std::uint8_t>> frames) {
  // An empty list is rejected before the state is touched.
  if (frames.empty()) throw std::invalid_argument("a viewfinder needs a frame");
  std::lock_guard guard(stateMutex_);
  ReleaseState& release = session_->camera().release;
  release.viewFinderFrames = std::move(frames);
  // The next viewfinder request gets the first of the new frames.
  release.nextFrame = 0;
}

void CompactCamera::setCustomizeItem(std::uint32_t id, std::vector<std::uint8_t> item) {
  std::lock_guard guard(stateMutex_);
  // Replaces any item already stored under `id`.
  session_->camera().release.customizeItems[id] = std::move(item);
}

void CompactCamera::setCustomizeSpec(CustomizeSpec spec) {
  std::lock_guard guard(stateMutex_);
  session_->camera().release.customizeSpec = std::move(spec);
}

std::optional<std::vector<std::uint8_t>> CompactCamera::customizeItem(std::uint32_t id) const {
  std::lock_guard guard(stateMutex_);
  const auto& items = session_->camera().release.customizeItems;
  auto found = items.find(id);
  // Returns a copy of the bytes, or nothing for an unknown ID.
  return found == items.end() ? std::nullopt : std::optional(found->second);
}

ReleaseStatus CompactCamera::releaseStatus() const {
  std::lock_guard guard(stateMutex_);
  const ReleaseState& release = session_->camera().release;
  return {release.releaseControl, release.viewFinder, release.lastSequenceId, release.transferMode,
          std::vector<std::uint8_t>(release.params.begin(), release.params.end())};
}

void CompactCamera::faultReleaseReply(std::uint32_t code, const ReplyFault& fault) {
  std::lock_guard guard(stateMutex_);
  session_->camera().releaseFaults.add(code, fault);
}

bool CompactCamera::ejectCard(std::string_view driveName) {
  // The event is raised only when a card was removed.
  if (!removeCard(driveName)) return false;
  raiseEvent(kEventCardRemoved);
  return true;
}

void CompactCamera::reportBattery(std::uint32_t status) {
  {
    std::lock_guard guard(stateMutex_);
    session_->camera().settings.batteryStatus = status;
  }
  std::uint8_t word[4];
  // The event carries the status as one little-endian word.
  platform::LittleEndianWriter(word).u32(status);
  raiseEvent(kEventBatteryChanged, word);
}

void CompactCamera::warnPowerOff() {
  // The warning carries a zeroed word.
  std::uint8_t word[4] = {};
  raiseEvent(kEventPowerOffWarning, word);
}

}  // namespace sim::compact
