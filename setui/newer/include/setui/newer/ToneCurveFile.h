// The newer plug-ins' tone-curve file (extension tcd, type '.TCD'), read
// only, big-endian: u32 version 2, then the red, green and blue point
// blocks, each a u16 count and twelve (u16 x, u16 y) slots; 154 bytes, what
// follows is ignored. The blocks are taken as they are: the dialog checks
// them before it draws.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace setui::newer {

inline constexpr UInt32 kToneCurveFileVersion = 2;
inline constexpr std::size_t kToneCurveFileSize = 154;

struct ToneCurveFileCurves {
  camlink::tagLUTPOINT red;
  camlink::tagLUTPOINT green;
  camlink::tagLUTPOINT blue;
};

// The file's three curves; none when it is shorter than 154 bytes or its
// version is not 2.
std::optional<ToneCurveFileCurves> ReadToneCurveFile(std::span<const UInt8> bytes);

}  // namespace setui::newer
