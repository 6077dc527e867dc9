#include "BundleInfo.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "TextEncoding.h"

namespace platform::cf {

namespace {

constexpr std::string_view kWhitespace = " \t\r";
constexpr char kCommentMark = '#';

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool isAcceptableValue(std::string_view value) {
  const bool hasControl = std::any_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  return !value.empty() && !hasControl && decodeText(value, kCFStringEncodingUTF8).has_value();
}

bool isPlainFileName(std::string_view name) {
  return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Stores `value` into `field` unless the key was given before.
bool assignOnce(std::string& field, std::string_view value) {
  if (!field.empty()) return false;
  field = value;
  return true;
}

}  // namespace

std::optional<BundleInfo> parseBundleInfo(std::string_view text) {
  if (text.size() > kMaxInfoFileBytes) return std::nullopt;
  BundleInfo info;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == kCommentMark) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    if (!isAcceptableValue(value)) return std::nullopt;
    if (key == "identifier" && !assignOnce(info.identifier, value)) return std::nullopt;
    if (key == "executable" && (!isPlainFileName(value) || !assignOnce(info.executable, value))) {
      return std::nullopt;
    }
  }
  return info;
}

std::optional<BundleInfo> readBundleInfo(const std::filesystem::path& directory, std::error_code* readError) {
  const std::filesystem::path file = directory / kInfoFileName;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return BundleInfo{};
  auto unread = [readError](int reason) {
    if (readError) *readError = std::error_code(reason, std::generic_category());
    return std::nullopt;
  };
  if (error) return unread(error.value());
  if (status.type() != std::filesystem::file_type::regular) return std::nullopt;
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return unread(errno != 0 ? errno : EIO);
  // One byte more than allowed is enough to tell that the file is too large.
  std::string text(kMaxInfoFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return unread(errno != 0 ? errno : EIO);
  text.resize(static_cast<std::size_t>(in.gcount()));
  return parseBundleInfo(text);
}

}  // namespace platform::cf
