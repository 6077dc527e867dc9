/*
 * Runs one host connection of the camera. It handles vendor control requests for power, device ID,
 * negotiation, command frames and data-out announcements, and also the data-out frames that arrive
 * on bulk out. A command is looked up with findCommand, checked for size, category and interface
 * version, and run by its handler; its reply goes through send, which applies at most one fault
 * from the command, release or session queues. Several pieces of state carry from call to call:
 * the session state set by wakeUp and negotiate, an announced data-out length that the next
 * bulk-out transfer uses up, the command in progress with its count of bulk-in reads, and a
 * pending unplug after a number of read bytes. Shutting down drops all of this, along with
 * file-command and release state.
 */
#include "CameraSession.h"

#include <algorithm>
#include <array>
#include <utility>

#include "FrameHeader.h"
#include "ReplyShaping.h"

namespace sim::compact {
namespace {

using platform::usb::Reply;
using platform::usb::Response;

// TotalLength of the device-ID reply is six u32 words, 24 bytes, so the whole reply is 64 + 24 =
// 88 bytes, which is kDeviceIdReplyBytes.
constexpr std::uint32_t kDeviceIdWordsBytes = 24;

Reply accepted(std::vector<std::uint8_t> data = {}) { return {Response::ack, 0, std::move(data)}; }
// A refusal stalls the request and sends nothing on bulk in.
Reply refused() { return {Response::stall, 0, {}}; }

// A message size the host proposes fits when it holds a frame header and is
// no larger than what the camera handles.
bool sizeFits(std::uint32_t proposed, std::uint32_t cameraMaximum) {
  // With a camera maximum of 4096, the sizes 64 and 4096 fit, while 63 and 4097 do not.
  return kFrameHeaderBytes <= proposed && proposed <= cameraMaximum;
}

// The four largest message sizes, as the device ID and the negotiation data
// both end with them.
void writeMessageSizes(platform::LittleEndianWriter& out, const CameraModel& model) {
  out.u32(model.maxControlOutMessageBytes);
  out.u32(model.maxBulkOutMessageBytes);
  out.u32(model.maxControlInMessageBytes);
  out.u32(model.maxBulkInMessageBytes);
}

}  // namespace

Reply CameraSession::control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData,
                             LinkActions& actions) {
  // Every request is recorded first, even one that a fault then fails, so tests see everything the
  // host sent.
  record(0, setup, outData);
  // A queued control failure answers in place of the camera, before any session state changes.
  if (std::optional<Response> failure = faults_.takeControlFailure()) return {*failure, 0, {}};
  if (setup.bmRequestType == kRequestTypeVendorIn) {
    if (setup.bRequest == kRequestPower && setup.wValue == kValueWakeUp) return accepted({wakeUp()});
    if (setup.bRequest == kRequestPower && setup.wValue == kValueShutDown) {
      fallAsleep();
      actions.clearIn(kBulkInEndpoint);  // what it had still to send goes with it
      return accepted();
    }
    if (setup.bRequest == kRequestRemoteApi && setup.wValue == kValueDeviceId) return accepted(deviceId());
    if (setup.bRequest == kRequestRemoteApi && setup.wValue == kValueNegotiationData)
      return accepted(negotiationData());
  } else if (setup.bmRequestType == kRequestTypeVendorOut && setup.bRequest == kRequestRemoteApi) {
    switch (setup.wValue) {
      case kValueCommandFrame:
        return commandFrame(outData, actions);
      case kValueNegotiationFrame:
        return negotiate(outData, actions);
      case kValueResetBulkIn:
        actions.clearIn(kBulkInEndpoint);
        return accepted();
      default:
        break;
    }
  }
  // Any other vendor request, and any request of another type, is stalled.
  return refused();
}

Reply CameraSession::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data, LinkActions& actions) {
  record(endpoint, {}, data);
  // The announcement holds for exactly one transfer and is cleared whether or not this frame is
  // accepted, so a rejected frame needs a new announcement.
  std::optional<std::uint32_t> announced = std::exchange(announcedLength_, std::nullopt);
  if (endpoint != kBulkOutEndpoint || !announced) return refused();
  platform::LittleEndianReader in(data);
  FrameHeader header = readFrameHeader(in);
  // The frame must be exactly the header plus the announced length: an announcement of 100 needs
  // 164 bytes with TotalLength 100.
  if (!in.ok() || header.category != kCategoryDataOut || header.totalLength != *announced ||
      in.remaining() != *announced)
    return refused();
  // The command's reply goes to bulk in, while the bulk-out transfer itself is acknowledged.
  send(runCommand(kCategoryDataOut, data.subspan(kFrameHeaderBytes)), actions);
  return accepted();
}

// Drops everything of the connection: a pending announcement, a pending unplug, the command in
// progress, the file-command state and release control.
void CameraSession::fallAsleep() {
  state_ = SessionState::asleep;
  announcedLength_.reset();
  unplugAfterReadBytes_.reset();
  inProgress_ = {};
  camera_.files = FileCommandState();
  camera_.release.endSession();
}

std::uint8_t CameraSession::wakeUp() {
  // An overriding answer leaves the session state as it was.
  if (std::optional<std::uint8_t> answer = faults_.wakeUpOverride()) return *answer;
  std::uint8_t answer = camera_.model.wakeUpAnswer;
  state_ = answer == kWakeUpNegotiate ? SessionState::awaitingNegotiation : SessionState::awake;
  return answer;
}

// A header, then the interface version, the product ID and the four largest
// message sizes.
std::vector<std::uint8_t> CameraSession::deviceId() const {
  const CameraModel& model = camera_.model;
  // The vector is sized up front, and the header and six words fill its 88 bytes exactly.
  std::vector<std::uint8_t> reply(kDeviceIdReplyBytes);
  platform::LittleEndianWriter out(reply);
  writeFrameHeader(out, {kDeviceIdWordsBytes, kCategoryNegotiation, 0});
  out.u32(model.remoteApiVersion);
  out.u32(model.productId);
  writeMessageSizes(out, model);
  return reply;
}

std::vector<std::uint8_t> CameraSession::negotiationData() const {
  const CameraModel& model = camera_.model;
  std::vector<std::uint8_t> reply(kNegotiationFrameBytes);
  platform::LittleEndianWriter out(reply);
  // TotalLength 16 covers the four words, so the reply is 64 + 16 = 80 bytes.
  writeFrameHeader(out, {kNegotiationPayloadBytes, kCategoryNegotiation, 0});
  writeMessageSizes(out, model);
  return reply;
}

// The host proposes its four message sizes; the camera answers 0 on bulk in
// when each one fits its own, else a refusal.
Reply CameraSession::negotiate(std::span<const std::uint8_t> frame, LinkActions& actions) {
  platform::LittleEndianReader in(frame);
  FrameHeader header = readFrameHeader(in);
  std::uint32_t controlOut = in.u32();
  std::uint32_t bulkOut = in.u32();
  std::uint32_t controlIn = in.u32();
  std::uint32_t bulkIn = in.u32();
  // The frame must hold exactly four words after the header; a longer or shorter one is stalled
  // rather than answered with a status.
  if (!in.ok() || in.remaining() != 0 || header.totalLength != kNegotiationPayloadBytes ||
      header.category != kCategoryNegotiation)
    return refused();
  const CameraModel& model = camera_.model;
  bool fits = sizeFits(controlOut, model.maxControlOutMessageBytes) &&
              sizeFits(bulkOut, model.maxBulkOutMessageBytes) && sizeFits(controlIn, model.maxControlInMessageBytes) &&
              sizeFits(bulkIn, model.maxBulkInMessageBytes);
  // Only fitting sizes move a waiting session to awake. A refused negotiation leaves the session
  // waiting, and a negotiation on an awake session changes nothing but is still answered.
  if (fits && state_ == SessionState::awaitingNegotiation) state_ = SessionState::awake;
  std::array<std::uint8_t, 4> result{};
  platform::LittleEndianWriter(result).u32(fits ? kStatusOk : kStatusBadParameter);
  send(answerReply(kCategoryNegotiation, 0, result), actions);
  return accepted();
}

Reply CameraSession::commandFrame(std::span<const std::uint8_t> frame, LinkActions& actions) {
  // Frames larger than the camera's control-out maximum are stalled before they are parsed.
  if (frame.size() > camera_.model.maxControlOutMessageBytes) return refused();
  platform::LittleEndianReader in(frame);
  FrameHeader header = readFrameHeader(in);
  if (!in.ok()) return refused();
  if (header.category == kCategoryAnnouncement) {
    // An announcement is a bare header: TotalLength is the size of the data-out payload and
    // Parameter the size of the whole frame.
    if (in.remaining() != 0) return refused();
    return announce(header.totalLength, header.parameter, actions);
  }
  // A command frame's TotalLength must equal its bytes after the header, and those bytes must hold
  // at least the 16-byte message head.
  if ((header.category != kCategoryCommand && header.category != kCategoryDataIn) ||
      header.totalLength != in.remaining() || in.remaining() < kMessageHeadBytes)
    return refused();
  send(runCommand(header.category, frame.subspan(kFrameHeaderBytes)), actions);
  return accepted();
}

// A data-out frame of `totalLength` bytes after its header is announced; the
// camera answers 0 in the Parameter of a header when it will take it.
Reply CameraSession::announce(std::uint32_t totalLength, std::uint32_t parameter, LinkActions& actions) {
  std::uint64_t frameBytes = std::uint64_t(totalLength) + kFrameHeaderBytes;
  // Parameter must be TotalLength plus the header, so an announcement of 100 bytes needs Parameter
  // 164. The 64-bit sum keeps a TotalLength near 2^32 from wrapping.
  if (parameter != frameBytes) return refused();
  bool fits = totalLength >= kMessageHeadBytes && frameBytes <= camera_.model.maxBulkOutMessageBytes;
  // A refused announcement clears any earlier one, so the next bulk-out frame is stalled.
  announcedLength_ = fits ? std::optional(totalLength) : std::nullopt;
  send(answerReply(kCategoryAnnouncement, fits ? kStatusOk : kStatusBadParameter, {}), actions);
  return accepted();
}

BulkReply CameraSession::runCommand(std::uint16_t category, std::span<const std::uint8_t> payload) {
  platform::LittleEndianReader in(payload);
  // The 16-byte head is already assured by commandFrame's check or by the announced length dataOut
  // required.
  in.u32();  // address
  CommandMessage command;
  command.messageId = in.u32();
  std::uint32_t messageSize = in.u32();
  command.refConst = in.u32();
  command.arguments = payload.subspan(kMessageHeadBytes);
  // A new message ID restarts the read count, while repeats of the same command, such as an
  // upload's blocks, keep counting.
  if (command.messageId != inProgress_.messageId) inProgress_ = {command.messageId, 0};
  camera_.commandFaults.answering(command.messageId);

  const CommandEntry* entry = findCommand(command.messageId);
  // The results buffer is sized from the entry, and an unknown command gets none.
  std::vector<std::uint8_t> results(entry ? entry->resultBytes : 0);
  platform::usb::InBytes stream;
  std::uint32_t status = kStatusOk;
  // An upload goes on only while nothing else comes between its blocks.
  if (command.messageId != kMessagePutFile) camera_.files.upload.reset();
  // A messageSize that differs from the payload, or a command sent under the wrong category, is a
  // bad parameter. An unknown command, or one needing version bits the model lacks (for example
  // 0x00400000 against version 0x00080000), is not supported.
  if (messageSize != payload.size() || (entry && entry->category != category)) {
    status = kStatusBadParameter;
  } else if (!entry || (camera_.model.remoteApiVersion & entry->requiredVersionBits) != entry->requiredVersionBits) {
    status = kStatusNotSupported;
  } else if (entry->streamHandler) {
    status = entry->streamHandler(camera_, command, stream);
  } else {
    platform::LittleEndianWriter out(results);
    status = entry->handler(camera_, command, out);
  }
  // A data-in frame gets its stream; one that failed, or names no command of
  // its category, gets an empty stream.
  if (category == kCategoryDataIn)
    return dataInReply(status == kStatusOk ? std::move(stream) : platform::usb::InBytes());
  // A plain reply carries the stream's bytes when the command streams, and the fixed results
  // otherwise.
  return plainReply(category, command, status, entry && entry->streamHandler ? stream.span() : std::span(results));
}

void CameraSession::send(BulkReply reply, LinkActions& actions) {
  // A release-control call's own fault goes before one asked of every
  // release-control command.
  std::optional<ReplyFault> forCommand = camera_.commandFaults.takeDue();
  std::optional<ReplyFault> fault = camera_.releaseFaults.takeDue();
  if (!fault) fault = forCommand;
  if (!fault) fault = faults_.takeReplyFault();
  // The camera's reply delay applies only when no fault is queued, and this reply uses it up
  // either way.
  if (!fault && camera_.replyDelay > 0) fault = ReplyFault::delayedBy(camera_.replyDelay);
  camera_.replyDelay = 0;
  // unplugOnRead is armed here and carried out by readStarted; sendReply acts on the other kinds.
  if (fault && fault->kind == ReplyFault::Kind::unplugOnRead) unplugAfterReadBytes_ = fault->bytes;
  sendReply(std::move(reply), fault, actions);
  // Events a command raised follow its reply.
  for (std::vector<std::uint8_t>& record : camera_.release.raisedEvents)
    actions.queueIn(kInterruptInEndpoint, std::move(record));
  camera_.release.raisedEvents.clear();
}

void CameraSession::record(std::uint8_t endpoint, const platform::usb::SetupPacket& setup,
                           std::span<const std::uint8_t> data) {
  if (recording_) received_.push_back({endpoint, setup, {data.begin(), data.end()}});
}

void CameraSession::readStarted(std::uint8_t endpoint, std::size_t length, LinkActions& actions) {
  if (endpoint != kBulkInEndpoint) return;
  // Every bulk-in read is counted for the command in progress, whether or not recording is on.
  ++inProgress_.readsSince;
  if (recording_) bulkInReads_.push_back(length);
  if (!unplugAfterReadBytes_) return;
  // The unplug comes at the first read that starts once the count is used up. With 100 bytes and
  // reads of 64, the first read leaves 36, the second leaves 0 and the third unplugs; a count of 0
  // unplugs at the first read.
  if (*unplugAfterReadBytes_ == 0) {
    unplugAfterReadBytes_.reset();
    actions.unplugSelf();
    return;
  }
  *unplugAfterReadBytes_ -= std::min(*unplugAfterReadBytes_, length);
}

void CameraSession::transfersAborted(std::uint8_t endpoint) {
  // Aborted transfers are only recorded here and change no session state.
  if (recording_) abortedEndpoints_.push_back(endpoint);
}

}  // namespace sim::compact
