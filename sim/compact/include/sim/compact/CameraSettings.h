// The settings a compact camera keeps and the host reads and changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/compact/CameraClock.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {

// One development-parameter set; `valid` 0 means the set is not registered.
struct DevelopParams {
  std::uint32_t valid = 0;
  std::int32_t enhance = 0;
  std::int32_t noiseLevel = 0;
  std::int32_t colorLevel = 0;
  std::int32_t contrast = 0;

  bool operator==(const DevelopParams&) const = default;
};

struct CameraSettings {
  CameraClock clock;
  std::int32_t timeZone = 0;
  std::int32_t timeZoneInfo = 0;
  // At most kOwnerNameMaxChars characters through the camera's own command;
  // set directly, up to kOwnerNameFieldBytes (a full field goes without a
  // terminator).
  std::string ownerName;
  // Three 4-byte file-name prefixes, kept as the bytes the host sent.
  std::array<std::uint8_t, kFileNamePrefixBytes> fileNamePrefix = {'P', 'I', 'C', '_', 'M', 'O',
                                                                   'V', '_', 'S', 'N', 'D', '_'};
  std::uint32_t buzzer = 1;  // 0 off, 1 on
  // Battery kind in the top four bits, level in the low bits.
  std::uint32_t batteryStatus = 0x20000006;
  std::array<DevelopParams, kDevelopParamSetCount> developParams{};  // sets 1 to 3
  std::optional<std::uint32_t> uiLock;                               // the lock type while the controls are locked
  bool inPlaybackMode = true;
};

}  // namespace sim::compact
