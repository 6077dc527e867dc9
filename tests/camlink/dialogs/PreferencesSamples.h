// What the preferences tests write and look at: records, their bytes, and
// the items below a folder.
#pragma once

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "FileStatus.h"
#include "dialogs/Preferences.h"
#include "platform/PascalString.h"

namespace camlink::testing {

inline constexpr char kPrefFileName[] = "camlink Preferences";

inline std::string encoded(const PrefRecord& record) {
  std::array<UInt8, kPrefRecordBytes> bytes{};
  EncodePrefRecord(record, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// The record of the defaults, as stored.
inline std::string defaultsBytes() {
  PrefRecord defaults;
  InitPrefVal(&defaults);
  return encoded(defaults);
}

// A record with a value in every kind of field and both ends of `reserve`.
inline PrefRecord sampleRecord() {
  PrefRecord record{};
  record.prefVer = 0x0102;
  record.port = 4;
  record.bps = 0x3113;
  record.reserve2 = -3;
  platform::setPascal(record.cameraModelName, kCameraModelNameMaxChars, "Quill X");
  record.reserve[0] = 0x01020304;
  record.reserve[24] = -2;
  return record;
}

// Another user, who owns what the tests plant.
inline constexpr uid_t kOtherOwner = 4334;

// Every item below `folder` (links not followed) with what it holds: a
// link's target, a folder's mark, a file's owner, mode and bytes.
inline std::map<std::string, std::string> itemsBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> items;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    const struct stat info = testsupport::lstatOf(entry.path());
    std::string what = "owner " + std::to_string(info.st_uid) + ", mode " + std::to_string(info.st_mode & 07777);
    if (entry.is_symlink()) {
      what += ", link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      what += ": " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    items[name] = what;
  }
  return items;
}

}  // namespace camlink::testing
