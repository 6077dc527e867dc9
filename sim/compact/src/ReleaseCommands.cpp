// Remote shooting: release control and its codes, captures with their
// interrupt events, captured-image and viewfinder streams, customize items;
// and the table of these commands.
#include <algorithm>
#include <cstdio>
#include <string>

#include "CommandTable.h"
#include "Replies.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

using platform::LittleEndianReader;
using platform::LittleEndianWriter;

// The highest position set-zoom accepts; get-zoom also reports it as its third byte.
constexpr std::uint16_t kZoomMaxPosition = 8;
// Shots available start here and fall by one per stored capture.
constexpr std::uint32_t kMaxShots = 999;
// Type word of a value list: every value that follows is two bytes.
constexpr std::uint32_t kValueTypeUInt16 = 4;
// The parameter whose allowed values codes 27 and 28 describe, and its values.
constexpr std::uint32_t kValueListIsoParameter = 1;
constexpr std::uint16_t kIsoValues[] = {0x0048, 0x0050, 0x0058, 0x0060};
constexpr std::size_t kValueListHeadBytes = 8;
// Bytes before the file name: sequenceID 4, format 1, reserved 1, sizeOfData 4.
constexpr std::size_t kImageEventNameOffset = 10;

// A control code's parameters in, its returned block out.
struct ReleaseCall {
  std::span<const std::uint8_t> params;
  // Cleared by releaseControl whenever the status is not OK, so a failing code returns no block.
  std::vector<std::uint8_t> returned;
};

// Least significant byte first: 0x01020304 is appended as 04 03 02 01.
void appendWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

// The allowed values of a parameter: count, type, then the values.
std::vector<std::uint8_t> valueList(std::uint32_t parameter) {
  // Stays empty for any other parameter, so that list is only the count 0 and the type, 8 bytes.
  std::span<const std::uint16_t> values;
  if (parameter == kValueListIsoParameter) values = kIsoValues;
  // Two head words plus two bytes per value: for the ISO parameter, 8 + 4 * 2 = 16 bytes.
  std::vector<std::uint8_t> list(2 * sizeof(std::uint32_t) + values.size() * sizeof(std::uint16_t));
  LittleEndianWriter out(list);
  out.u32(std::uint32_t(values.size()));
  out.u32(kValueTypeUInt16);
  for (std::uint16_t value : values) out.u16(value);
  return list;
}

// An image-ready event of a capture: sequenceID, format, a reserved byte,
// sizeOfData, the file name.
std::vector<std::uint8_t> imageEvent(std::uint32_t sequenceId, std::size_t size) {
  char name[16];
  // The ID is taken modulo 10000, so the number always has four digits and the name is 12
  // characters: ID 12345 gives IMG_2345.JPG, and the event is 10 + 12 + 1 = 23 bytes.
  int nameChars = std::snprintf(name, sizeof name, "IMG_%04u.JPG", unsigned(sequenceId % 10000));
  // The whole event at once, the name with its terminating zero.
  std::vector<std::uint8_t> data(kImageEventNameOffset + std::size_t(nameChars) + 1);
  LittleEndianWriter out(data);
  out.u32(sequenceId);
  out.u8(kImageFormatJpeg);
  out.u8(0);
  out.u32(std::uint32_t(size));
  // The span runs one byte past nameChars, so the zero that snprintf wrote is sent too.
  out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(name), std::size_t(nameChars) + 1));
  return data;
}

// When the data does not fit a record, interruptRecord yields nothing and no event is raised.
// Raised records wait in raisedEvents until the reply has been sent.
void raise(ReleaseState& release, std::uint32_t event, std::span<const std::uint8_t> data) {
  if (std::optional<std::vector<std::uint8_t>> record = interruptRecord(event, data))
    release.raisedEvents.push_back(std::move(*record));
}

// Code 4: the next images become a capture, announced as the transfer mode
// says, then the capture-done event.
void capture(ReleaseState& release) {
  // Pre-increment, so the first capture gets ID 1.
  std::uint32_t sequenceId = ++release.lastSequenceId;
  // The capture keeps the shared nextImages pointer, and nextImages is not reset here. Later
  // captures share these same images until a test supplies others.
  const CaptureImages& images = *(release.captures[sequenceId] = nextCaptureImages(release));
  // With both transfer bits set, as by default, a capture raises thumbnail-ready, full-view-ready
  // and capture-done, in that order.
  if (release.transferMode & kTransferThumbnail)
    raise(release, kEventThumbnailReady, imageEvent(sequenceId, images.thumbnail.size()));
  if (release.transferMode & kTransferFullView)
    raise(release, kEventFullViewReady, imageEvent(sequenceId, images.fullView.size()));
  // The capture-done data is two words: the release event code, then the sequence ID.
  std::vector<std::uint8_t> done;
  appendWord(done, kReleaseEventCaptureDone);
  appendWord(done, sequenceId);
  raise(release, kEventReleaseEvent, done);
}

// Stores `params` in `field` when they hold it whole.
template <std::size_t N>
bool store(std::array<std::uint8_t, N>& field, std::span<const std::uint8_t> params) {
  // A short block is rejected and leaves the field as it was. Bytes beyond N are ignored.
  if (params.size() < N) return false;
  std::copy_n(params.begin(), N, field.begin());
  return true;
}

// Reads the first four bytes; callers check that params holds four bytes before calling it.
std::uint32_t firstWord(std::span<const std::uint8_t> params) { return LittleEndianReader(params).u32(); }

// Runs one control code; the camera's status.
std::uint32_t runReleaseCode(ReleaseState& release, std::uint32_t code, ReleaseCall& call) {
  // Start is accepted at any time, even when control is already on. Every other code fails with
  // bad parameter until it has been sent.
  if (code == kReleaseStart) {
    release.releaseControl = true;
    return kStatusOk;
  }
  if (!release.releaseControl) return kStatusBadParameter;
  std::span<const std::uint8_t> params = call.params;
  std::vector<std::uint8_t>& out = call.returned;
  switch (code) {
    case kReleaseEnd:
      // Control and viewfinder go off; captures and parameters stay.
      release.endSession();
      return kStatusOk;
    case kReleaseViewFinderStart:
    case kReleaseViewFinderEnd:
      release.viewFinder = code == kReleaseViewFinderStart;
      return kStatusOk;
    case kReleaseCapture:
      capture(release);
      return kStatusOk;
    case kReleaseSetParams:
      return store(release.params, params) ? kStatusOk : kStatusBadParameter;
    case kReleaseGetParams:
      out.assign(release.params.begin(), release.params.end());
      return kStatusOk;
    case kReleaseSetTransferMode:
      // Only the first two bytes are read, as the 16-bit mode bits that capture tests.
      if (params.size() < 2) return kStatusBadParameter;
      release.transferMode = LittleEndianReader(params).u16();
      return kStatusOk;
    case kReleaseGetZoom:
      // Four bytes: the zoom position low byte, then its high byte, then the maximum position,
      // then zero.
      out = {std::uint8_t(release.zoom), std::uint8_t(release.zoom >> 8), kZoomMaxPosition, 0};
      return kStatusOk;
    case kReleaseSetZoom:
      // The word is checked before it is narrowed to 16 bits: 9 is rejected, 8 is stored.
      if (params.size() < 4 || firstWord(params) > kZoomMaxPosition) return kStatusBadParameter;
      release.zoom = std::uint16_t(firstWord(params));
      return kStatusOk;
    case kReleaseShotsAvailable:
      // min keeps the count from wrapping below zero: 1000 captures report 0.
      appendWord(out, kMaxShots - std::min(kMaxShots, std::uint32_t(release.captures.size())));
      return kStatusOk;
    case kReleaseFiveValuesA:
    case kReleaseFiveValuesB: {
      // operator[] makes a zeroed block the first time a code is used, so each of the two codes
      // keeps its own block.
      std::array<std::uint8_t, kFiveValuesBytes>& values = release.fiveValues[code];
      // Empty params only read the block. Otherwise params must hold the whole block, and the new
      // values are returned.
      if (!params.empty() && !store(values, params)) return kStatusBadParameter;
      out.assign(values.begin(), values.end());
      return kStatusOk;
    }
    case kReleaseExtParamsSize:
      appendWord(out, kExtReleaseParamsBytes);
      return kStatusOk;
    case kReleaseExtParamsVersion:
      appendWord(out, kExtReleaseParamsVersion);
      return kStatusOk;
    case kReleaseGetExtParams:
      out.assign(release.extParams.begin(), release.extParams.end());
      return kStatusOk;
    case kReleaseSetExtParams:
      return store(release.extParams, params) ? kStatusOk : kStatusBadParameter;
    case kReleaseSelectOutput:
      // The parameters are returned unchanged as the block.
      out.assign(params.begin(), params.end());
      return kStatusOk;
    case kReleaseAutoAdjust:
    case kReleaseAskViewFinder:
      return kStatusOk;
    case kReleaseFocusLock:
    case kReleaseFocusUnlock:
      // Lock answers 1, unlock answers 0.
      appendWord(out, code == kReleaseFocusLock ? 1 : 0);
      return kStatusOk;
    case kReleaseValueListSize: {
      if (params.size() < 4) return kStatusBadParameter;
      // Remembered for the value-list code, which answers for the parameter asked about here.
      release.valueListParameter = firstWord(params);
      std::size_t bytes = valueList(release.valueListParameter).size();
      // The list's size as two bytes, low byte first: the ISO list's 16 bytes give 10 00.
      out = {std::uint8_t(bytes), std::uint8_t(bytes >> 8)};
      return kStatusOk;
    }
    case kReleaseValueList:
      // Before any size request, the parameter is 0 and the list is empty.
      out = valueList(release.valueListParameter);
      return kStatusOk;
    case kReleaseImageDataSize:
      // Makes the next images if they do not exist yet, so the size matches what the next capture
      // will produce.
      appendWord(out, std::uint32_t(nextCaptureImages(release)->fullView.size()));
      return kStatusOk;
    default:
      return kStatusNotSupported;
  }
}

// controlCode u32, sizeOfParams u32, the parameters. Results:
// echoedBackControlCode, sizeOfParam, the returned block.
std::uint32_t releaseControl(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data) {
  LittleEndianReader args(command.arguments);
  std::uint32_t code = args.u32();
  std::uint32_t size = args.u32();
  // The block is taken as sizeOfParams bytes from the arguments.
  ReleaseCall call{args.view(size), {}};
  std::uint32_t status = kStatusBadParameter;
  // Told the code on every call, even when the arguments are malformed and the code does not run.
  camera.releaseFaults.answering(code);
  // The code runs only when the reader did not run short and the block ends the arguments exactly;
  // otherwise the status stays bad parameter.
  if (args.ok() && args.remaining() == 0) status = runReleaseCode(camera.release, code, call);
  if (status != kStatusOk) call.returned.clear();
  std::vector<std::uint8_t> results;
  // Results are the echoed code, the block's size, then the block. Get-zoom, for example, gives 4
  // + 4 + 4 = 12 bytes.
  appendWord(results, code);
  appendWord(results, std::uint32_t(call.returned.size()));
  results.insert(results.end(), call.returned.begin(), call.returned.end());
  data = std::move(results);
  return status;
}

// reserved, length (advisory), kindOfImage, sequenceID: the image whole.
std::uint32_t transferReleasedData(CameraState& camera, const CommandMessage& command,
                                   platform::usb::InBytes& data) {
  LittleEndianReader args(command.arguments);
  // The reserved word and the advisory length are not read; the whole image is always sent.
  args.skip(8);
  std::uint32_t kind = args.u32();
  std::uint32_t sequenceId = args.u32();
  auto found = camera.release.captures.find(sequenceId);
  // Checked after all reads, so short arguments fail here too.
  if (!args.ok() || found == camera.release.captures.end()) return kStatusBadParameter;
  // Both images exist for every capture, even when the transfer mode raised no ready event for one
  // of them.
  if (kind == kImageThumbnail) {
    data = found->second->thumbnail;
  } else if (kind == kImageFullView) {
    data = found->second->fullView;
  } else {
    return kStatusBadParameter;
  }
  return kStatusOk;
}

// reserved, length (advisory): the next viewfinder frame while the viewfinder runs.
std::uint32_t transferViewFinderData(CameraState& camera, const CommandMessage&, platform::usb::InBytes& data) {
  ReleaseState& release = camera.release;
  // Needs release control, a running viewfinder and at least one frame.
  if (!release.releaseControl || !release.viewFinder || release.viewFinderFrames.empty()) return kStatusBadParameter;
  // Frames come in turn and wrap: with three frames, calls get 0, 1, 2, 0, and so on.
  data = release.viewFinderFrames[release.nextFrame++ % release.viewFinderFrames.size()];
  return kStatusOk;
}

// reserved: the spec's header; the item-info command starts again at the
// first item.
std::uint32_t getCustomizeSpec(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  if (!hasFunction(camera.model, kFunctionCustomizeSpec)) return kStatusNotSupported;
  const CustomizeSpec& spec = camera.release.customizeSpec;
  results.u32(spec.versionId);
  results.u32(spec.maxAreaSize);
  // A set claimedItems overrides the real item count in the header; it does not change how many
  // items item-info answers.
  results.u32(spec.claimedItems.value_or(std::uint32_t(spec.items.size())));
  results.u32(spec.customNum);
  results.u32(spec.startNum);
  // Resets the item cursor, so the item-info command starts again at the first item.
  camera.release.nextItemInfo = 0;
  return kStatusOk;
}

// reserved: the next item of the spec; past the last one, a failure.
std::uint32_t getCustomizeItemInfo(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  if (!hasFunction(camera.model, kFunctionCustomizeItemInfo)) return kStatusNotSupported;
  const std::vector<CustomizeItemSpec>& items = camera.release.customizeSpec.items;
  // Past the last item the cursor stays put, and every call fails until the spec is read again.
  if (camera.release.nextItemInfo >= items.size()) return kStatusBadParameter;
  const CustomizeItemSpec& item = items[camera.release.nextItemInfo++];
  results.u32(item.kindId);
  results.u32(item.maxSize);
  results.u32(item.maxMSpec);
  results.u32(item.formatId);
  return kStatusOk;
}

// reserved, customizeID, lengthAtOnce (advisory), length: the item whole.
std::uint32_t getCustomizeData(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data) {
  if (!hasFunction(camera.model, kFunctionReadCustomizeData)) return kStatusNotSupported;
  LittleEndianReader args(command.arguments);
  // Skips the reserved word. The two lengths after the ID are not read.
  args.skip(4);
  auto found = camera.release.customizeItems.find(args.u32());
  if (!args.ok() || found == camera.release.customizeItems.end()) return kStatusBadParameter;
  data = found->second;
  return kStatusOk;
}

// customizeID, totalSize, offset, length, the block. A block at offset 0
// starts the item anew at its total size; later blocks go into it. Results:
// nextPoint, bytesWritten.
std::uint32_t setCustomizeData(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  if (!hasFunction(camera.model, kFunctionWriteCustomizeData)) return kStatusNotSupported;
  LittleEndianReader args(command.arguments);
  std::uint32_t id = args.u32();
  std::uint32_t total = args.u32();
  std::uint32_t offset = args.u32();
  std::uint32_t length = args.u32();
  std::span<const std::uint8_t> block = args.view(length);
  // The sum is taken in 64 bits so it cannot wrap: offset 0xFFFFFFF0 with length 0x20 would give
  // 0x10 in 32 bits and pass the check.
  if (!args.ok() || args.remaining() != 0 || total > kCustomizeItemMaxBytes || std::uint64_t(offset) + length > total)
    return kStatusBadParameter;
  std::map<std::uint32_t, std::vector<std::uint8_t>>& items = camera.release.customizeItems;
  // A block at offset 0 replaces any stored item with `total` zero bytes before it is written.
  if (offset == 0) items[id].assign(total, 0);
  auto item = items.find(id);
  // A later block needs an item already started with the same total: an item begun at 100 bytes
  // rejects a block stating 200.
  if (item == items.end() || item->second.size() != total) return kStatusBadParameter;
  // offset + length is at most total, which equals the item's size, so the block lies within the
  // item.
  std::copy(block.begin(), block.end(), item->second.begin() + offset);
  // nextPoint is the end of this block: offset 40 with length 20 gives 60.
  results.u32(offset + length);
  results.u32(length);
  return kStatusOk;
}

// Five words in the spec header and four per item, matching what the two handlers write.
constexpr std::size_t kCustomizeSpecBytes = 5 * 4;
constexpr std::size_t kCustomizeItemSpecBytes = 4 * 4;

// The release-control reply is as long as the code's block: its results are
// built like a stream's data (see CommandEntry).
constexpr CommandEntry kReleaseCommands[] = {
    {kMessageReleaseControl, kCategoryCommand, 0, 0, nullptr, releaseControl},
    {kMessageTransferReleasedData, kCategoryDataIn, 0, 0, nullptr, transferReleasedData},
    {kMessageTransferViewFinderData, kCategoryDataIn, 0, 0, nullptr, transferViewFinderData},
    {kMessageGetCustomizeSpec, kCategoryCommand, 0, kCustomizeSpecBytes, getCustomizeSpec},
    {kMessageGetCustomizeItemInfo, kCategoryCommand, 0, kCustomizeItemSpecBytes, getCustomizeItemInfo},
    {kMessageGetCustomizeData, kCategoryDataIn, 0, 0, nullptr, getCustomizeData},
    {kMessageSetCustomizeData, kCategoryDataOut, 0, 8, setCustomizeData},
};

}  // namespace

std::vector<std::uint8_t> sampleImage(std::size_t bytes, std::uint8_t seed) {
  std::vector<std::uint8_t> image(bytes);
  // The byte pattern wraps modulo 256. The first two bytes are then overwritten with the JPEG
  // start-of-image marker when the image has room for them.
  for (std::size_t i = 0; i < bytes; ++i) image[i] = std::uint8_t(i * 7 + seed);
  if (bytes >= 2) {
    image[0] = 0xFF;
    image[1] = 0xD8;
  }
  return image;
}

const std::shared_ptr<const CaptureImages>& nextCaptureImages(ReleaseState& release) {
  // Made once from makeNextImages and kept until a test sets images or a maker; every later call
  // returns the same pointer.
  if (!release.nextImages) release.nextImages = std::make_shared<const CaptureImages>(release.makeNextImages());
  return release.nextImages;
}

std::span<const CommandEntry> releaseCommands() { return kReleaseCommands; }

}  // namespace sim::compact
