// The older plug-ins' tone-curve file (extension tcd, type '.TCD'), read
// only, big-endian, 100 bytes: u32 format word 1, then the red, green and
// blue channels, each four control points of s32 x and s32 y on the 16-bit
// scale. The graph shows a value shifted right by 4 with its sign, the
// camera is given its low 16 bits; neither is checked against 0...65535.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace setui::older {

inline constexpr UInt32 kToneCurveFileFormat = 1;
inline constexpr std::size_t kToneCurveFileSize = 100;

// One channel's four points, point[i][kPointX] and [kPointY], as the file
// holds them.
using FileChannel = std::array<std::array<SInt32, 2>, 4>;

struct ToneCurveFile {
  FileChannel red;
  FileChannel green;
  FileChannel blue;
};

// The file's curves; none when it is shorter than 100 bytes or its format
// word is not 1.
std::optional<ToneCurveFile> ReadToneCurveFile(std::span<const UInt8> bytes);

// A file value on the graph's scale (0...4095 for 0...65535), and as the
// camera takes it.
constexpr UInt16 GraphValue(SInt32 v) { return UInt16(v >> 4); }
constexpr UInt16 CameraValue(SInt32 v) { return UInt16(v); }

// A channel's points converted by `convert`.
camlink::tagDS_DEV_LUTPOINT ChannelPoints(const FileChannel& channel, UInt16 (*convert)(SInt32));

}  // namespace setui::older
