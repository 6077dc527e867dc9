/*
 * Reads and writes the 12-byte container framing: a little-endian length, type, code and
 * transaction ID, then the payload. readHeader decodes only that header, and parseCommand builds
 * on it to accept a command container and take out its 32-bit parameters. buildContainer frames
 * any payload, and buildResponse packs response parameters into one.
 */
#include "Containers.h"

#include "Wire.h"
#include "platform/ByteOrder.h"
#include "sim/ptp/PtpCodes.h"

namespace sim::ptp {

std::optional<ContainerHeader> readHeader(std::span<const std::uint8_t> bytes) {
  platform::LittleEndianReader reader(bytes);
  ContainerHeader header;
  header.length = reader.u32();
  header.type = reader.u16();
  header.code = reader.u16();
  header.transactionId = reader.u32();
  // The reader flags any read past the end, so one check after all four fields also covers input
  // shorter than the header.
  if (!reader.ok()) return std::nullopt;
  return header;
}

std::optional<Command> parseCommand(std::span<const std::uint8_t> bytes) {
  std::optional<ContainerHeader> header = readHeader(bytes);
  // The stated length must match the bytes received exactly, so a 24-byte buffer whose header says
  // 20 is refused and not trimmed.
  if (!header || header->type != kCommandContainer || header->length != bytes.size()) return std::nullopt;
  std::size_t payload = bytes.size() - kContainerHeaderBytes;
  // Parameters are whole 32-bit words: a 20-byte command leaves 8 payload bytes, which makes two
  // parameters.
  if (payload % 4 != 0 || payload / 4 > kMaxCommandParams) return std::nullopt;
  Command command;
  command.code = header->code;
  command.transactionId = header->transactionId;
  platform::LittleEndianReader reader(bytes.subspan(kContainerHeaderBytes));
  for (std::size_t i = 0; i < payload / 4; ++i) command.params.push_back(reader.u32());
  return command;
}

std::vector<std::uint8_t> buildContainer(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId,
                                         std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> out;
  out.reserve(kContainerHeaderBytes + payload.size());
  WireWriter writer(out);
  // The length field counts the header too, so an empty payload gives 12.
  writer.u32(std::uint32_t(kContainerHeaderBytes + payload.size()));
  writer.u16(type);
  writer.u16(code);
  writer.u32(transactionId);
  writer.bytes(payload);
  return out;
}

std::vector<std::uint8_t> buildResponse(std::uint16_t code, std::uint32_t transactionId,
                                        const std::vector<std::uint32_t>& params) {
  std::vector<std::uint8_t> payload;
  WireWriter writer(payload);
  for (std::uint32_t param : params) writer.u32(param);
  return buildContainer(kResponseContainer, code, transactionId, payload);
}

}  // namespace sim::ptp
