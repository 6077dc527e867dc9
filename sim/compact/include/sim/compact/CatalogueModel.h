// A camera of the maker's catalogue as the emulated camera sees it: the
// catalogue's vendor and product IDs, and one name for the USB product string
// and the model name the camera reports. Everything else keeps the typical
// model's defaults.
#pragma once

#include <cstdint>
#include <string>

#include "sim/compact/CameraModel.h"

namespace sim::compact {

constexpr const char kMakerName[] = "Vorel";

CameraModel catalogueModel(std::uint16_t vendorId, std::uint16_t productId, const std::string& name);

}  // namespace sim::compact
