// The file commands answered by a data stream: downloads, drive names,
// folder listings and reads through a file handle (StreamHandler, see
// CommandTable.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "CommandTable.h"

namespace sim::compact {

// fileOrHeader u32, length u32, path. The whole file (0) or its header part
// (1) from its first byte, whatever `length` asks for: the host reads as much
// of the stream as it wants per call.
std::uint32_t getFile(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data);
// No arguments. Each card's drive name (without its trailing backslash),
// zero-terminated, in slot order.
std::uint32_t getDriveNames(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data);
// depth u8, path, two zero bytes. One entry per folder and file (attributes
// s16, size u32, time stamp u32, name zero-terminated), folders first; a
// depth above 1 lists that many levels, deeper entries named by their path
// from the listed folder. A missing folder lists nothing.
std::uint32_t listDirectory(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data);
// fileHandle u32, lengthAtOnce u32, length u32: up to `length` bytes from the
// handle's position, which moves past them (`lengthAtOnce` is advisory).
std::uint32_t readFile(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data);

// The header part of a file: a JPEG's bytes before its first start-of-scan
// segment; the whole file when it is no JPEG or has no scan.
std::span<const std::uint8_t> headerPart(std::span<const std::uint8_t> file);

// A size as a u32 of the protocol, at most 0xFFFFFFFF.
std::uint32_t saturated32(std::uint64_t value);

}  // namespace sim::compact
