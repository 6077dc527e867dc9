// The text of a memory card's size: a format from a string list applied to
// the size in KB, MB or GB.
#pragma once

#include <string_view>

#include "PowerPlantTypes.h"

namespace setui {

// `bytes` below 1 MiB in KB with item 1 of the list `formats`; below 1 GiB,
// or always when `withGigabytes` is false, in MB with item 2; else in GB
// with item 3. Each item is a C format of one floating-point conversion.
void MakeCardSizeText(Str255 text, UInt64 bytes, ResIDT formats, bool withGigabytes);

// `value` shown with `format`, or with "%.1f" when `format` is not one
// floating-point conversion.
void FormatCardSize(Str255 text, std::string_view format, double value);

// True when `format` holds exactly one conversion and it takes a double
// (flags allowed, and a width and a precision of at most 32 each; "%%" is
// no conversion). Formats come from resources, so any other is replaced
// before it reaches snprintf.
bool IsOneDoubleFormat(std::string_view format);

}  // namespace setui
