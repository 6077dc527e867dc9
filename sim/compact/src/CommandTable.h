// The commands a camera understands, by message ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "CameraState.h"
#include "platform/ByteOrder.h"
#include "platform/usb/InBytes.h"

namespace sim::compact {

// A command message after its frame header.
struct CommandMessage {
  std::uint32_t messageId = 0;
  std::uint32_t refConst = 0;
  std::span<const std::uint8_t> arguments;  // what follows the 16-byte head
};

// Runs a command: reads its arguments, changes the camera, writes its results
// (the writer spans exactly the command's result bytes, zero-filled) and
// returns the camera's status. On a failure the results may stay zero.
using CommandHandler = std::uint32_t (*)(CameraState& camera, const CommandMessage& command,
                                         platform::LittleEndianWriter& results);

// Runs a command answered by a data stream (category 0x0202): reads its
// arguments, sets `data` to the stream (a view of bytes the camera keeps,
// such as a card file's, or bytes of its own) and returns the camera's status.
// The stream of a command that failed is sent empty. A plain command whose
// results vary in length has such a handler too: `data` is its results.
using StreamHandler = std::uint32_t (*)(CameraState& camera, const CommandMessage& command,
                                        platform::usb::InBytes& data);

struct CommandEntry {
  std::uint32_t messageId;
  std::uint16_t category;                 // the frame category the command arrives in
  std::uint32_t requiredVersionBits;      // capabilities the model must announce
  std::size_t resultBytes;                // results after errCode in the reply
  CommandHandler handler;                 // a command with a plain reply
  StreamHandler streamHandler = nullptr;  // instead, a data stream, or results of varying length
};

// The command of `messageId`, or null when the camera has none.
const CommandEntry* findCommand(std::uint32_t messageId);

// The control commands (settings, clock, formatting, function information).
std::span<const CommandEntry> controlCommands();
// The file commands: folders, files, drives and file handles.
std::span<const CommandEntry> fileCommands();
// Remote shooting: release control, captured images, viewfinder frames and
// customize items.
std::span<const CommandEntry> releaseCommands();

// Whether the model lists function `index` with every bit of `flags`.
bool hasFunction(const CameraModel& model, std::uint16_t index, std::uint32_t flags = 0);

}  // namespace sim::compact
