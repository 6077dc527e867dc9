// The Info file of a bundle directory: text lines "key = value".
//
// Blank lines and lines starting with '#' are skipped; spaces around keys and
// values are trimmed; unknown keys are ignored. Known keys:
//   identifier  the bundle identifier (reverse-DNS style, UTF-8)
//   executable  file name of the bundle's shared library, inside the bundle
// The file comes from outside the process: it is malformed when it is larger
// than kMaxInfoFileBytes, a line has no '=', a value is empty or holds control
// characters or invalid UTF-8, a known key repeats, or the executable is not a
// plain file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/LoadFolder.h"

namespace platform::cf {

constexpr std::size_t kMaxInfoFileBytes = 64 * 1024;
// The name of the Info file inside a bundle directory.
constexpr const char* kInfoFileName = "Info";

struct BundleInfo {
  std::string identifier;  // empty when not given
  std::string executable;  // empty when not given
};

// nullopt when malformed.
std::optional<BundleInfo> parseBundleInfo(std::string_view text);
// The Info of the bundle in the held `directory`, read through it: empty
// fields when the file is absent, nullopt when it is malformed or cannot be
// read or loaded from (then *failure, when given, receives why, naming the
// place; it is left empty for a malformed one).
std::optional<BundleInfo> readBundleInfo(const platform::files::HeldLoadFolder& directory,
                                         std::string* failure = nullptr);

}  // namespace platform::cf
