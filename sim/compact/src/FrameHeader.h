// The 64-byte header at the start of every frame and reply.
#pragma once

#include <cstdint>

#include "platform/ByteOrder.h"

namespace sim::compact {

struct FrameHeader {
  std::uint32_t totalLength = 0;  // bytes after the header
  std::uint16_t category = 0;
  std::uint32_t parameter = 0;
};

// Reads a whole header; the reader fails when fewer than 64 bytes are left.
// The reserved bytes are not checked.
FrameHeader readFrameHeader(platform::LittleEndianReader& in);
// Writes a whole header, reserved bytes zero.
void writeFrameHeader(platform::LittleEndianWriter& out, const FrameHeader& header);

}  // namespace sim::compact
