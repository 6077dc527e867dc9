// The three PC white-balance entries of an emulated reflex camera: the
// white-balance records of registers 1 to 3, which the settings plug-ins
// read and write with getWhiteBalanceParameters and
// setWhiteBalanceParameters (48-byte records in the newer plug-ins, 88 in
// the older). A register outside 1...3 is refused with kDrvBadArgument; a
// register never written reads as free, with an empty caption and zero
// data. Tests register entries here and read them back.
#pragma once

#include <array>
#include <string_view>

#include "DriverRecords.h"
#include "sim/ReflexWorld.h"

namespace sim::reflex {

inline constexpr UInt32 kWhiteBalanceRegisters = 3;

// Whether a white-balance record's register number names one of the three.
bool isWhiteBalanceRegister(UInt32 registerNumber);

// Register `number` (1...3) registered with `caption` (cut to 32 bytes) and
// its eight data bytes, as a newer plug-in's 48-byte record.
void registerWhiteBalance(Camera& camera, UInt32 number, std::string_view caption, const std::array<UInt8, 8>& data);
// The 48-byte record of register `number` as the camera holds it.
camlink::dsWHITE_BALANCE_PARAMS2 whiteBalanceEntry(const Camera& camera, UInt32 number);

}  // namespace sim::reflex
