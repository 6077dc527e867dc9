#include "ReplyShaping.h"

#include <algorithm>
#include <limits>

#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

// What a padded reply carries after its last byte.
constexpr std::uint8_t kPaddingByte = 0xEE;

void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  platform::LittleEndianWriter(std::span(bytes).subspan(offset)).u32(value);
}

// Writes `length` into the length fields the host reads of this shape.
void misstateLength(BulkReply& reply, std::uint32_t length) {
  std::vector<std::uint8_t>& header = reply.transfers.front();
  if (reply.shape == BulkReply::Shape::dataIn) {
    putU32(header, kHeaderParameterOffset, length);
    return;
  }
  putU32(header, kHeaderTotalLengthOffset, length);
  if (reply.shape == BulkReply::Shape::plain) putU32(header, kFrameHeaderBytes + kReplyMessageSizeOffset, length);
}

// Pads the reply's last transfer with filler until the reply is `length`
// bytes long, states the length the filler gives it, and puts `next` behind
// it in that same transfer.
void padAndFollow(BulkReply& reply, std::uint32_t length, const std::vector<std::uint8_t>& next) {
  std::size_t size = 0;
  for (const std::vector<std::uint8_t>& transfer : reply.transfers) size += transfer.size();
  std::vector<std::uint8_t>& last = reply.transfers.back();
  if (length > size) last.insert(last.end(), length - size, kPaddingByte);
  misstateLength(reply, std::uint32_t(std::max<std::size_t>(size, length) - kFrameHeaderBytes));
  last.insert(last.end(), next.begin(), next.end());
}

// Splits the reply's transfers after its first `bytes` bytes (or at its
// end) and puts a zero-length transfer there.
void insertZeroLength(BulkReply& reply, std::size_t bytes) {
  auto transfer = reply.transfers.begin();
  while (transfer != reply.transfers.end() && bytes > transfer->size()) {
    bytes -= transfer->size();
    ++transfer;
  }
  if (transfer == reply.transfers.end() || bytes == 0) {
    reply.transfers.emplace(transfer);
    return;
  }
  std::vector<std::uint8_t> rest(transfer->begin() + std::ptrdiff_t(bytes), transfer->end());
  transfer->resize(bytes);
  auto zeroLength = reply.transfers.emplace(transfer + 1);
  if (!rest.empty()) reply.transfers.insert(zeroLength + 1, std::move(rest));
}

// Writes `value` over the word at `offset` of a plain reply, when it has one.
void misstateWord(BulkReply& reply, std::size_t offset, std::uint32_t value) {
  std::vector<std::uint8_t>& message = reply.transfers.front();
  if (reply.shape == BulkReply::Shape::plain && offset + sizeof(std::uint32_t) <= message.size())
    putU32(message, offset, value);
}

}  // namespace

void sendReply(BulkReply reply, const std::optional<ReplyFault>& fault, LinkActions& actions) {
  std::size_t budget = std::numeric_limits<std::size_t>::max();  // bytes still to send
  platform::clock::Nanoseconds delay = 0;
  bool unplug = false;
  if (!fault) {
    for (std::vector<std::uint8_t>& transfer : reply.transfers) actions.queueIn(kBulkInEndpoint, std::move(transfer));
    if (!reply.data.empty()) actions.queueIn(kBulkInEndpoint, std::move(reply.data));
    return;
  }
  // A fault reshapes the reply's bytes: the data becomes a transfer of its own.
  if (!reply.data.empty()) reply.transfers.push_back(reply.data.copy());
  switch (fault->kind) {
    case ReplyFault::Kind::withhold:
      return;
    case ReplyFault::Kind::truncate:
      budget = fault->bytes;
      break;
    case ReplyFault::Kind::pad:
      reply.transfers.back().insert(reply.transfers.back().end(), fault->bytes, kPaddingByte);
      break;
    case ReplyFault::Kind::misstateLength:
      misstateLength(reply, fault->bytes);
      break;
    case ReplyFault::Kind::padAndFollow:
      padAndFollow(reply, fault->bytes, fault->next);
      break;
    case ReplyFault::Kind::delay:
      delay = fault->delay;
      break;
    case ReplyFault::Kind::unplug:
      budget = fault->bytes;
      unplug = true;
      break;
    case ReplyFault::Kind::zeroLength:
      insertZeroLength(reply, fault->bytes);
      break;
    case ReplyFault::Kind::misstateResult:
      misstateWord(reply, kFrameHeaderBytes + kReplyHeadBytes + std::size_t(fault->bytes) * sizeof(std::uint32_t),
                   fault->value);
      break;
    case ReplyFault::Kind::misstateStatus:
      misstateWord(reply, kFrameHeaderBytes + kReplyHeadBytes - sizeof(std::uint32_t), fault->value);
      break;
    case ReplyFault::Kind::unplugOnRead:  // the session leaves when the host reads
      break;
  }
  for (std::vector<std::uint8_t>& transfer : reply.transfers) {
    if (transfer.size() > budget) transfer.resize(budget);
    budget -= transfer.size();
    // A truncated reply may end in a zero-length transfer, which ends the
    // host's read at once; a camera leaving the bus sends nothing more.
    if (!(unplug && transfer.empty())) actions.queueIn(kBulkInEndpoint, std::move(transfer), delay);
    if (budget == 0) break;
  }
  if (unplug) actions.unplugSelf();
}

}  // namespace sim::compact
