/*
 * Parses the key = value Info text of a bundle and reads it from a held folder. readBundleInfo
 * opens the file through the folder, reads at most one byte past the size limit, and hands the
 * text to parseBundleInfo, which walks it line by line and rejects the whole file at the first bad
 * line.
 */
#include "BundleInfo.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "MacErrors.h"

#include "TextEncoding.h"

namespace platform::cf {

namespace {

constexpr std::string_view kWhitespace = " \t\r";
constexpr char kCommentMark = '#';

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  // Example: "  a b \r" keeps "a b"; text of only whitespace becomes empty.
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool isAcceptableValue(std::string_view value) {
  const bool hasControl = std::any_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and DEL count as control; bytes of 0x80 and above are left to the UTF-8
    // check.
    return byte < 0x20 || byte == 0x7F;
  });
  return !value.empty() && !hasControl && decodeText(value, kCFStringEncodingUTF8).has_value();
}

bool isPlainFileName(std::string_view name) {
  return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Stores `value` into `field` unless the key was given before.
bool assignOnce(std::string& field, std::string_view value) {
  // Values are never empty here, so a non-empty field means the key repeats.
  if (!field.empty()) return false;
  field = value;
  return true;
}

}  // namespace

std::optional<BundleInfo> parseBundleInfo(std::string_view text) {
  if (text.size() > kMaxInfoFileBytes) return std::nullopt;
  BundleInfo info;
  while (!text.empty()) {
    // A last line without a newline ends at the text's size, and remove_prefix takes only what
    // remains.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == kCommentMark) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    // Checked before the key, so even an unknown key with a bad value makes the file malformed.
    if (!isAcceptableValue(value)) return std::nullopt;
    if (key == "identifier" && !assignOnce(info.identifier, value)) return std::nullopt;
    if (key == "executable" && (!isPlainFileName(value) || !assignOnce(info.executable, value))) {
      return std::nullopt;
    }
  }
  return info;
}

std::optional<BundleInfo> readBundleInfo(const platform::files::HeldLoadFolder& directory, std::string* failure) {
  OSErr err = noErr;
  std::string reason;
  const int fd = directory.openFile(kInfoFileName, err, reason);
  // Only a missing file in a held folder counts as an Info with empty fields; other open failures
  // give nullopt with the reason.
  if (fd < 0 && err == fnfErr && directory.held()) return BundleInfo{};
  auto unread = [failure](std::string why) {
    if (failure) *failure = std::move(why);
    return std::nullopt;
  };
  if (fd < 0) return unread(reason);
  // One byte more than allowed is enough to tell that the file is too large.
  std::string text(kMaxInfoFileBytes + 1, '\0');
  std::size_t done = 0;
  ssize_t n = 0;
  while (done < text.size()) {
    n = ::read(fd, text.data() + done, text.size() - done);
    // Interrupted reads are retried; a read of 0 ends the loop as end of file.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  // Saved before close can change errno.
  const int error = errno;
  ::close(fd);
  if (n < 0) return unread("cannot read " + directory.path() + "/" + kInfoFileName + ": " + std::strerror(error));
  text.resize(done);
  // An oversized file fills all kMaxInfoFileBytes + 1 bytes, which the parser rejects, leaving
  // failure untouched.
  return parseBundleInfo(text);
}

}  // namespace platform::cf
