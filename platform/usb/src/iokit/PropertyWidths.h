// Widths of the registry's number properties: the sizes of the USB fields.
#pragma once

namespace platform::usb {

constexpr unsigned kByteBits = 8;
constexpr unsigned kWordBits = 16;
constexpr unsigned kLongBits = 32;

}  // namespace platform::usb
