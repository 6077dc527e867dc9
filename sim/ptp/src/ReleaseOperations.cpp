// Remote shooting: release control, the viewfinder, focus and metering,
// captures that put a thumbnail and a full view on the card and announce
// them with events, and viewfinder frames.
#include <cstdio>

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

// Stores a capture in the image folder of the first writable card:
// IMG_nnnn.JPG, or in raw mode (0xD007 = 2) IMG_nnnn.VXR and IMG_nnnn.JPG
// beside it. Nothing when there is no such card or it has no room.
std::optional<Captured> storeCapture(CameraState& s) {
  const StorageSpec* storage = firstWritableStorage(s.store);
  bool raw = s.number(kPropFullViewFileFormat) == 2;
  std::uint64_t bytes = (s.capture.fullViewBytes + s.capture.thumbnail->size()) * (raw ? 2 : 1);
  if (!storage || s.store.freeBytes(storage->id) < bytes) return std::nullopt;
  char stem[24];
  std::snprintf(stem, sizeof stem, "IMG_%04u.", s.capture.nextNumber % 10000);
  ++s.capture.nextNumber;
  std::uint32_t folder = imageFolder(s.store, storage->id);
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
  if (s.capture.refusal != 0) {
    s.capture.lastStatus = s.capture.refusal;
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
