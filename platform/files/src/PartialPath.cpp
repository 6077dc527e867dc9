/*
 * Checks single item names and splits a colon-separated partial path into steps, where an empty
 * step means one folder up.
 */
#include "platform/files/PartialPath.h"

#include "MacErrors.h"
#include "platform/files/Volume.h"

namespace platform::files {

bool isValidItemName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name == "." || name == "..") return false;
  // The three-character view keeps the NUL byte, which a plain string literal would cut off.
  return name.find_first_of(std::string_view(":/\0", 3)) == std::string_view::npos;
}

OSErr parsePartialPath(std::string_view name, std::vector<std::string>& steps) {
  steps.clear();
  if (name.empty()) return noErr;
  if (name.front() != ':') {
    if (!isValidItemName(name)) return bdNamErr;
    steps.emplace_back(name);
    return noErr;
  }
  // Levels below the given folder; a climb from level 0 would leave it.
  int depth = 0;
  bool afterSeparator = true;
  std::size_t componentStart = 1;
  auto endComponent = [&](std::size_t end) {
    std::string_view component = name.substr(componentStart, end - componentStart);
    if (!isValidItemName(component)) return false;
    steps.emplace_back(component);
    ++depth;
    return true;
  };
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] != ':') {
      afterSeparator = false;
      continue;
    }
    // A colon right after another colon, or after the leading one, climbs a level: ":a::" gives
    // steps "a" and empty, while "::" is refused because it starts at level 0.
    if (afterSeparator) {
      if (depth == 0) return bdNamErr;
      steps.emplace_back();
      --depth;
    } else if (!endComponent(i)) {
      return bdNamErr;
    }
    afterSeparator = true;
    componentStart = i + 1;
  }
  // A final name with no closing colon is added here, but ":a:" has already added its last step at
  // the separator.
  if (!afterSeparator && !endComponent(name.size())) return bdNamErr;
  return noErr;
}

}  // namespace platform::files
