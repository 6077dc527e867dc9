/*
 * Reads white-balance files, which hold a big-endian version word followed by a fixed run of
 * 32-bit values, decoding only the file's first kWhiteBalanceFileSize bytes. It also copies those
 * values into a camera register.
 */
#include "setui/older/WhiteBalanceFile.h"

#include <vector>

#include "platform/ByteOrder.h"
#include "setui/common/PersonalFunctionFile.h"

namespace setui::older {

std::optional<WhiteBalanceFileValues> DecodeWhiteBalanceFile(std::span<const UInt8> bytes) {
  if (bytes.size() < kWhiteBalanceFileSize) return std::nullopt;
  platform::BigEndianReader in(bytes.first(kWhiteBalanceFileSize));
  if (in.u32() != kWhiteBalanceFileVersion) return std::nullopt;
  WhiteBalanceFileValues values{};
  for (UInt32& value : values) value = in.u32();
  if (!in.ok()) return std::nullopt;
  return values;
}

WhiteBalanceFileRead ReadWhiteBalanceFile(const FSSpec& file, WhiteBalanceFileValues* values) {
  SInt16 refNum = 0;
  // Opening the data fork only tests that the file can be opened; the content is read afterwards,
  // and values are written only after every check passes.
  if (FSpOpenDF(&file, fsRdPerm, &refNum) != noErr) return WhiteBalanceFileRead::kCannotOpen;
  FSClose(refNum);
  std::vector<UInt8> bytes;
  if (ReadFileHead(file, kWhiteBalanceFileSize, &bytes) != kPFnFileOK) return WhiteBalanceFileRead::kReadFailed;
  std::optional<WhiteBalanceFileValues> decoded = DecodeWhiteBalanceFile(bytes);
  if (!decoded) return WhiteBalanceFileRead::kNotAFile;
  *values = *decoded;
  return WhiteBalanceFileRead::kLoaded;
}

void CopyWhiteBalanceValues(const WhiteBalanceFileValues& values, camlink::dsWHITE_BALANCE_PARAMS& record) {
  // Each value is cut to 16 bits, so 0x12345 becomes 0x2345.
  for (std::size_t k = 0; k < kWhiteBalanceValues; ++k) record.values[k] = UInt16(values[k]);
}

}  // namespace setui::older
