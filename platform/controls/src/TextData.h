// Text kept by controls as MacRoman bytes, read and set through the 'cfst'
// (CFString) and 'text' (bytes) tags.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ControlDefinitions.h"

namespace platform::controls {

// nullopt when the string has characters MacRoman lacks.
std::optional<std::string> macRomanOf(CFStringRef text);
// A new string the caller releases (nullptr when memory runs out).
CFStringRef newCFString(std::string_view macRoman);

bool isTextTag(ResType tag);
// The text a 'cfst' (a CFStringRef) or 'text' (bytes) setting carries.
OSErr textFromData(ResType tag, Size size, const void* data, std::string& text);
// Hands out `text` for a 'cfst' or 'text' request.
OSErr textToData(ResType tag, std::string_view text, Size room, void* buffer, Size* size);

}  // namespace platform::controls
