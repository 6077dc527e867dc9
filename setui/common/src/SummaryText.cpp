/*
 * Formats a summary line from a format taking %d (SInt32), %s (string_view) and %%, each argument
 * used once in order, the result cut at kSummaryLineBytes.
 */
#include "setui/common/SummaryText.h"

namespace setui {

std::string FormatSummary(std::string_view format, std::initializer_list<SummaryArgument> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    const char conversion = at + 1 < format.size() ? format[at + 1] : '\0';
    // A '%' before any other character, or at the end of the format, is copied as it stands.
    if (c != '%' || (conversion != 'd' && conversion != 's' && conversion != '%')) {
      AppendToLine(out, std::string_view(&c, 1));
      continue;
    }
    ++at;
    if (conversion == '%') {
      AppendToLine(out, "%");
      continue;
    }
    if (next == arguments.end()) continue;
    const SummaryArgument& argument = *next++;
    // An argument of the wrong kind is consumed and prints nothing; a conversion with no arguments
    // left also prints nothing.
    if (conversion == 'd' && std::holds_alternative<SInt32>(argument)) {
      AppendToLine(out, std::to_string(std::get<SInt32>(argument)));
    } else if (conversion == 's' && std::holds_alternative<std::string_view>(argument)) {
      AppendToLine(out, std::get<std::string_view>(argument));
    }
  }
  return out;
}

void AppendToLine(std::string& line, std::string_view text) {
  if (line.size() >= kSummaryLineBytes) return;
  line.append(text.substr(0, kSummaryLineBytes - line.size()));
}

}  // namespace setui
