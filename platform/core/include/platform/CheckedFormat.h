// Text from resources used as a format. A resource is outside input: its
// conversions are checked against what the caller hands over, and a text
// that asks for anything else is shown as it stands instead of reading an
// argument it was not given.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "MacTypes.h"

namespace platform {

// An argument of a checked format: a number for %d, a text for %s.
using FormatArgument = std::variant<SInt64, std::string_view>;

// `format` with %d and %s replaced by the arguments in order and %% by '%',
// when its conversions are exactly those the arguments call for, in number,
// order and kind. Otherwise (another conversion, a flag or width, a '%' at
// the end, too many or too few conversions) the format text itself.
std::string checkedFormat(std::string_view format, std::span<const FormatArgument> arguments);

// The Dialog Manager's parameter texts: ^0 to ^3 replaced by parameters 0 to
// 3, once (a parameter's own carets stay). Text with a caret not followed by
// 0-3 is left as it stands.
std::string replaceCaretParameters(std::string_view text, const std::array<std::string, 4>& parameters);

}  // namespace platform
