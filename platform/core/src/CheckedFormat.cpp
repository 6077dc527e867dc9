/*
 * Expands a small printf-like format with typed arguments, or returns the format unchanged when
 * anything fails to match, and substitutes ^0 to ^3 in text with four given strings. Both scan
 * left to right, copying plain characters and handling one escape at a time.
 */
#include "platform/CheckedFormat.h"

#include <optional>

namespace platform {
namespace {

// The formatted text, or nullopt on the first conversion that does not match.
std::optional<std::string> formatted(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    // A lone % at the end of the format counts as a mismatch.
    if (++i == format.size()) return std::nullopt;
    char conversion = format[i];
    if (conversion == '%') {
      out += '%';
      continue;
    }
    // More conversions than arguments fails; %% takes no argument.
    if (next == arguments.size()) return std::nullopt;
    const FormatArgument& argument = arguments[next++];
    // Only %d with an SInt64 and %s with a string_view match; %d given a string_view fails.
    if (conversion == 'd' && std::holds_alternative<SInt64>(argument)) {
      out += std::to_string(std::get<SInt64>(argument));
    } else if (conversion == 's' && std::holds_alternative<std::string_view>(argument)) {
      out += std::get<std::string_view>(argument);
    } else {
      return std::nullopt;
    }
  }
  // Leftover arguments also fail, so conversions and arguments must pair up exactly.
  if (next != arguments.size()) return std::nullopt;
  return out;
}

}  // namespace

std::string checkedFormat(std::string_view format, std::span<const FormatArgument> arguments) {
  // Any mismatch gives the raw format text, never a partly formatted one.
  return formatted(format, arguments).value_or(std::string(format));
}

std::string replaceCaretParameters(std::string_view text, const std::array<std::string, 4>& parameters) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '^') {
      out += text[i];
      continue;
    }
    // A caret not followed by 0 to 3, or one at the very end, abandons all substitution and
    // returns the text as given.
    if (i + 1 == text.size() || text[i + 1] < '0' || text[i + 1] > '3') return std::string(text);
    out += parameters[std::size_t(text[++i] - '0')];
  }
  return out;
}

}  // namespace platform
