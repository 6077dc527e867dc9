/*
 * Builds the byte images a camera sends back: a bulk reply as one or more transfers, and an
 * interrupt record. plainReply writes the frame header and reply message into one transfer.
 * dataInReply keeps its data apart from the header so the data can be queued as it is. answerReply
 * puts a header and a short payload into one transfer. interruptRecord always yields a full-size
 * record, or nothing at all.
 */
#include "Replies.h"

#include "FrameHeader.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {

BulkReply plainReply(std::uint16_t category, const CommandMessage& command, std::uint32_t status,
                     std::span<const std::uint8_t> results) {
  // The message size counts the reply head and the results but not the frame header. TotalLength
  // and messageSize both carry it.
  std::uint32_t messageSize = std::uint32_t(kReplyHeadBytes + results.size());
  std::vector<std::uint8_t> reply(kFrameHeaderBytes + messageSize);
  platform::LittleEndianWriter out(reply);
  writeFrameHeader(out, {messageSize, category, 0});
  out.u32(kMessageAddress);
  out.u32(command.messageId);
  out.u32(messageSize);
  out.u32(command.refConst);
  out.u32(status);
  out.bytes(results);
  return {BulkReply::Shape::plain, {std::move(reply)}, {}};
}

BulkReply dataInReply(platform::usb::InBytes data) {
  std::vector<std::uint8_t> header(kFrameHeaderBytes);
  platform::LittleEndianWriter out(header);
  // TotalLength is 0 and Parameter counts the data, which stays a separate member instead of being
  // copied into the transfers.
  writeFrameHeader(out, {0, kCategoryDataIn, std::uint32_t(data.size())});
  return {BulkReply::Shape::dataIn, {std::move(header)}, std::move(data)};
}

BulkReply answerReply(std::uint16_t category, std::uint32_t parameter, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> reply(kFrameHeaderBytes + payload.size());
  platform::LittleEndianWriter out(reply);
  writeFrameHeader(out, {std::uint32_t(payload.size()), category, parameter});
  out.bytes(payload);
  return {BulkReply::Shape::answer, {std::move(reply)}, {}};
}

std::optional<std::vector<std::uint8_t>> interruptRecord(std::uint32_t messageId, std::span<const std::uint8_t> data) {
  // Data larger than the room after the record's head yields nothing.
  if (data.size() > kInterruptRecordBytes - kInterruptRecordHeadBytes) return std::nullopt;
  // The record is always full size; the bytes after the data stay zero, and its length word counts
  // only head plus data.
  std::vector<std::uint8_t> record(kInterruptRecordBytes);
  platform::LittleEndianWriter out(record);
  out.u32(kMessageAddress);
  out.u32(messageId);
  out.u32(std::uint32_t(kInterruptRecordHeadBytes + data.size()));
  out.bytes(data);
  return record;
}

}  // namespace sim::compact
