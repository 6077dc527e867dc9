/*
 * Tests whether a file name already ends in the personal-function extension, and renames a file to
 * add that extension when it does not.
 */
#include "setui/older/PFnFileNames.h"

#include <cctype>
#include <string>

#include "platform/PascalString.h"

namespace setui {

// The name's characters are lower-cased before comparing, so a match needs kPFnExtension to be
// lower case. Only the text after the last period counts.
bool EndsInPfd(std::string_view name) {
  const std::size_t period = name.rfind('.');
  if (period == std::string_view::npos) return false;
  const std::string_view suffix = name.substr(period + 1);
  if (suffix.size() != kPFnExtension.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(suffix[i])) != kPFnExtension[i]) return false;
  }
  return true;
}

// Returns nothing when the name already ends in the extension or the rename fails. Otherwise
// returns the spec with the extended name.
std::optional<FSSpec> RenameToPfd(const FSSpec& file) {
  const std::string name = platform::pascalToString(file.name);
  if (EndsInPfd(name)) return std::nullopt;
  FSSpec renamed = file;
  platform::setPascal(renamed.name, name + "." + std::string(kPFnExtension));
  if (FSpRename(&file, renamed.name) != noErr) return std::nullopt;
  return renamed;
}

}  // namespace setui
