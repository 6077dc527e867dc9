// The function information record a camera hands the host: 832 bytes with its
// model, image sizes, thumbnail frame, event map and function map.
#pragma once

#include <cstddef>

#include "platform/ByteOrder.h"
#include "sim/compact/CameraModel.h"

namespace sim::compact {

constexpr std::size_t kFunctionInfoBytes = 832;

// Writes the record of `model` (valid by validateModel), little-endian.
void writeFunctionInfo(const CameraModel& model, platform::LittleEndianWriter& out);

}  // namespace sim::compact
