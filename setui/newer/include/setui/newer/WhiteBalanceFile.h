// The newer plug-ins' white-balance file (extension wbd, type '.WBD'), read
// only, big-endian: a u32 version (3 for setui_w12, 2 for setui_r230), then
// eight bytes of white-balance data that go to the camera as they are; 12
// bytes, what follows is ignored.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "MacTypes.h"
#include "Navigation.h"

namespace setui::newer {

inline constexpr std::size_t kWhiteBalanceFileSize = 12;
using WhiteBalanceData = std::array<UInt8, 8>;

// The file's data; none when it is shorter than 12 bytes or carries
// another version than `version`.
std::optional<WhiteBalanceData> ReadWhiteBalanceFile(std::span<const UInt8> bytes, UInt32 version);

// The open dialog's filter: folders, files of type '.WBD' and names ending
// in ".wbd" in any case.
Boolean WBdFileFilter(AEDesc* item, void* info, void* callBackUD, NavFilterModes filterMode);

}  // namespace setui::newer
