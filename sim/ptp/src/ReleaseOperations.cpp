// Remote shooting: release control, the viewfinder, focus and metering,
// captures that put a thumbnail and a full view on the card and announce
// them with events, and viewfinder frames.
#include <algorithm>
#include <cstdio>
#include <string>

#include "DataSets.h"
#include "Operations.h"

namespace sim::ptp {
namespace {

// An operation of remote shooting outside release control fails as a
// capture the camera cannot take.
std::optional<Answer> outsideReleaseControl(CameraState& s) {
  if (s.releaseControl) return std::nullopt;
  s.capture.lastStatus = kRspNoRelease;
  return Answer::failed(kRspGeneralError);
}

// The release parameters' descriptors appear for the host once release
// control starts: all of them are reported changed.
Answer initiateReleaseControl(OperationContext& c) {
  c.state.releaseControl = true;
  for (const auto& [code, desc] : c.state.properties) {
    if (isReleaseControlProperty(code)) c.state.markChanged(code);
  }
  raiseEvent(c.state, kEventReleaseParamsChanged, {});
  return {};
}

Answer terminateReleaseControl(OperationContext& c) {
  c.state.releaseControl = false;
  c.state.viewFinder = false;
  return {};
}

Answer initiateViewFinder(OperationContext& c) {
  if (auto refused = outsideReleaseControl(c.state)) return *refused;
  c.state.viewFinder = true;
  return {};
}

Answer terminateViewFinder(OperationContext& c) {
  if (auto refused = outsideReleaseControl(c.state)) return *refused;
  c.state.viewFinder = false;
  return {};
}

Answer duringReleaseControl(OperationContext& c) {
  if (auto refused = outsideReleaseControl(c.state)) return *refused;
  return {};
}

// Focusing moves the lens: its focal data changes.
Answer focus(OperationContext& c) {
  if (auto refused = outsideReleaseControl(c.state)) return *refused;
  for (std::uint16_t code = 0xD023; code <= 0xD028; ++code) {
    if (c.state.property(code)) c.state.markChanged(code);
  }
  return {};
}

Answer getCaptureStatus(OperationContext& c) { return Answer{kRspOk, {c.state.capture.lastStatus}, std::nullopt}; }

// The objects one capture made.
struct Captured {
  std::uint32_t image = 0;
  std::uint32_t plusJpeg = 0;  // raw captures: the JPEG recorded beside the raw image
};

ObjectRecord capturedObject(const CameraState& s, std::uint32_t storageId, std::uint32_t folder,
                            const std::string& name, std::uint16_t format) {
  ObjectRecord record;
  record.storageId = storageId;
  record.parent = folder;
  record.name = name;
  record.format = format;
  record.archive = true;
  record.make = s.capture.makeFullView;
  record.madeSize = s.capture.fullViewBytes;
  record.thumbnail = s.capture.thumbnail;
  record.captureDate = dateOfSeconds(s.currentClock());
  return record;
}

constexpr unsigned kLastImageNumber = 9999;

// The file number of a name of the card's picture form, four characters and
// four digits before the extension ("IMG_0012.JPG", "MVI_0013.AVI" -> 12,
// 13); 0 for any other name.
unsigned imageNumber(const std::string& name) {
  constexpr std::size_t kPrefix = 4, kDigits = 4;
  if (name.size() <= kPrefix + kDigits || name[kPrefix + kDigits] != '.') return 0;
  unsigned number = 0;
  for (std::size_t i = kPrefix; i < kPrefix + kDigits; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    number = number * 10 + unsigned(name[i] - '0');
  }
  return number;
}

// The number after the highest that `folder` holds, as a camera numbers its
// shots: no new name can equal one the folder holds.
unsigned nextImageNumber(const ObjectStore& store, std::uint32_t storageId, std::uint32_t folder) {
  unsigned highest = 0;
  for (std::uint32_t child : store.childrenOf(storageId, folder)) {
    if (const ObjectRecord* object = store.find(child)) highest = std::max(highest, imageNumber(object->name));
  }
  return highest + 1;
}

// Stores a capture in the image folder of the first writable card:
// IMG_nnnn.JPG, or in raw mode (0xD007 = 2) IMG_nnnn.VXR and IMG_nnnn.JPG
// beside it, numbered after the highest number in the folder. Nothing when
// there is no such card, it has no room, or the folder holds number 9999.
std::optional<Captured> storeCapture(CameraState& s) {
  const StorageSpec* storage = firstWritableStorage(s.store);
  bool raw = s.number(kPropFullViewFileFormat) == 2;
  std::uint64_t bytes = (s.capture.fullViewBytes + s.capture.thumbnail->size()) * (raw ? 2 : 1);
  if (!storage || s.store.freeBytes(storage->id) < bytes) return std::nullopt;
  std::uint32_t folder = imageFolder(s.store, storage->id);
  unsigned number = nextImageNumber(s.store, storage->id, folder);
  if (number > kLastImageNumber) return std::nullopt;
  char stem[24];
  std::snprintf(stem, sizeof stem, "IMG_%04u.", number);
  Captured captured;
  captured.image = s.store.addObject(capturedObject(s, storage->id, folder, std::string(stem) + (raw ? "VXR" : "JPG"),
                                                    raw ? kFormatRaw : kFormatExifJpeg));
  if (raw) {
    captured.plusJpeg =
        s.store.addObject(capturedObject(s, storage->id, folder, std::string(stem) + "JPG", kFormatExifJpeg));
  }
  return captured;
}

// The vendor capture: the image's thumbnail and full view are announced
// (0xC009, 0xC008), a JPEG beside a raw image as a new object (0x4002),
// then the capture is complete (0x400D).
Answer capture(OperationContext& c) {
  CameraState& s = c.state;
  if (auto refused = outsideReleaseControl(s)) return *refused;
  if (s.capture.refusal) {
    s.capture.lastStatus = *s.capture.refusal;
    return Answer::failed(kRspGeneralError);
  }
  std::optional<Captured> captured = storeCapture(s);
  if (!captured) {
    s.capture.lastStatus = kRspStoreFull;
    return Answer::failed(kRspGeneralError);
  }
  s.capture.lastStatus = kRspOk;
  raiseEvent(s, kEventThumbnailObject, {captured->image});
  raiseEvent(s, kEventFullViewObject, {captured->image});
  if (captured->plusJpeg != 0) raiseEvent(s, kEventObjectAdded, {captured->plusJpeg});
  raiseEvent(s, kEventCaptureComplete, {});
  return {};
}

// The standard capture: each new object (0x4002), then 0x400D.
Answer initiateCapture(OperationContext& c) {
  std::optional<Captured> captured = storeCapture(c.state);
  if (!captured) return Answer::failed(kRspStoreFull);
  for (std::uint32_t handle : {captured->image, captured->plusJpeg}) {
    if (handle != 0) raiseEvent(c.state, kEventObjectAdded, {handle});
  }
  raiseEvent(c.state, kEventCaptureComplete, {});
  return {};
}

// One whole frame per call, in turn; the first response parameter is its size.
Answer getViewFinderData(OperationContext& c) {
  CaptureState& capture = c.state.capture;
  if (!c.state.viewFinder || capture.viewFinderFrames.empty()) return Answer::failed(kRspGeneralError);
  Bytes frame = capture.viewFinderFrames[capture.nextFrame];
  capture.nextFrame = (capture.nextFrame + 1) % capture.viewFinderFrames.size();
  std::uint32_t size = std::uint32_t(frame.size());
  return Answer::withData(std::move(frame), {size});
}

constexpr OperationEntry kReleaseOperations[] = {
    {kOpInitiateReleaseControl, DataPhase::none, true, initiateReleaseControl},
    {kOpTerminateReleaseControl, DataPhase::none, true, terminateReleaseControl},
    {kOpInitiateViewFinder, DataPhase::none, true, initiateViewFinder},
    {kOpTerminateViewFinder, DataPhase::none, true, terminateViewFinder},
    {kOpDoAeAfAwb, DataPhase::none, true, duringReleaseControl},
    {kOpAskAboutPcEvf, DataPhase::none, true, duringReleaseControl},
    {kOpFocusLock, DataPhase::none, true, focus},
    {kOpFocusUnlock, DataPhase::none, true, focus},
    {kOpGetCaptureStatus, DataPhase::none, true, getCaptureStatus},
    {kOpCapture, DataPhase::none, true, capture},
    {kOpInitiateCapture, DataPhase::none, true, initiateCapture},
    {kOpGetViewFinderData, DataPhase::in, true, getViewFinderData},
};

}  // namespace

std::span<const OperationEntry> releaseOperations() { return kReleaseOperations; }

}  // namespace sim::ptp
