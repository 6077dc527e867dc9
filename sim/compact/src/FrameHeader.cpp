/*
 * Reads and writes the fixed frame header field by field in little-endian order: total length,
 * category, parameter, then reserved padding.
 */
#include "FrameHeader.h"

#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

// The three fields take 4 + 2 + 4 = 10 bytes, and the rest of the header is padding.
constexpr std::size_t kHeaderReservedBytes = kFrameHeaderBytes - 10;

}  // namespace

FrameHeader readFrameHeader(platform::LittleEndianReader& in) {
  FrameHeader header;
  header.totalLength = in.u32();
  header.category = in.u16();
  header.parameter = in.u32();
  in.skip(kHeaderReservedBytes);
  return header;
}

void writeFrameHeader(platform::LittleEndianWriter& out, const FrameHeader& header) {
  out.u32(header.totalLength);
  out.u16(header.category);
  out.u32(header.parameter);
  for (std::size_t i = 0; i < kHeaderReservedBytes; ++i) out.u8(0);
}

}  // namespace sim::compact
