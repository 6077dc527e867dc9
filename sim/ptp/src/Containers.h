// Command parsing and container building.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim::ptp {

struct Command {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> params;

  std::uint32_t param(std::size_t index) const { return index < params.size() ? params[index] : 0; }
};

struct ContainerHeader {
  std::uint32_t length = 0;
  std::uint16_t type = 0;
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
};

// The header at the start of `bytes`; nullopt when fewer than 12 bytes.
std::optional<ContainerHeader> readHeader(std::span<const std::uint8_t> bytes);
// A command container exactly as long as it says, with 0 to 5 parameters.
std::optional<Command> parseCommand(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> buildContainer(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId,
                                         std::span<const std::uint8_t> payload);
std::vector<std::uint8_t> buildResponse(std::uint16_t code, std::uint32_t transactionId,
                                        const std::vector<std::uint32_t>& params);

}  // namespace sim::ptp
