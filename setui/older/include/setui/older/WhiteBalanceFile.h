// The older plug-ins' white-balance file (extension wbd, type '.WBD'), read
// only, big-endian: u32 version 1, then 24 u32 values, 100 bytes; anything
// after them is ignored. Value k becomes value k of a register, its low 16
// bits.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "DriverRecords.h"
#include "Files.h"
#include "MacTypes.h"

namespace setui::older {

inline constexpr UInt32 kWhiteBalanceFileVersion = 1;
inline constexpr std::size_t kWhiteBalanceFileSize = 100;
inline constexpr std::size_t kWhiteBalanceValues = 24;
inline constexpr OSType kWhiteBalanceFileType = FOUR_CHAR_CODE(".WBD");

using WhiteBalanceFileValues = std::array<UInt32, kWhiteBalanceValues>;

// The file's values; none when it is shorter than 100 bytes or its version
// is not 1.
std::optional<WhiteBalanceFileValues> DecodeWhiteBalanceFile(std::span<const UInt8> bytes);

enum class WhiteBalanceFileRead {
  kLoaded,
  kCannotOpen,  // the data fork cannot be opened for reading
  kReadFailed,  // opened, but its bytes could not be read
  kNotAFile,    // too short, or another version
};

// Reads the file's first 100 bytes into *values (changed only when loaded).
WhiteBalanceFileRead ReadWhiteBalanceFile(const FSSpec& file, WhiteBalanceFileValues* values);

// The values into a register record, each cut to its low 16 bits.
void CopyWhiteBalanceValues(const WhiteBalanceFileValues& values, camlink::dsWHITE_BALANCE_PARAMS& record);

}  // namespace setui::older
