/*
 * Maps file names to object formats by their extension, and builds an object's bytes on first use.
 * ObjectRecord::bytes runs the record's make function once and stores the result. After that it
 * hands out the same shared buffer every time.
 */
#include "sim/ptp/PtpObjects.h"

#include <array>
#include <cctype>
#include <utility>

namespace sim::ptp {

std::uint16_t formatForName(const std::string& name) {
  std::size_t dot = name.find_last_of('.');
  // A name with no dot, or only a leading one such as ".JPG", has no extension.
  if (dot == std::string::npos || dot == 0) return kFormatUndefined;
  std::string extension;
  for (char c : name.substr(dot + 1)) extension.push_back(char(std::toupper(static_cast<unsigned char>(c))));
  static const std::array<std::pair<const char*, std::uint16_t>, 6> kFormats = {{
      {"JPG", kFormatExifJpeg},
      {"VXR", kFormatRaw},
      {"AVI", kFormatAvi},
      {"WAV", kFormatWav},
      {"MRK", kFormatDpof},
      {"FIR", kFormatFirmware},
  }};
  for (const auto& [text, format] : kFormats) {
    if (extension == text) return format;
  }
  // Any extension missing from the table, including an empty one as in "a.", counts as text. So
  // "notes.txt" gives text, and "img.jpg" is upper-cased to "JPG" and gives ExifJpeg.
  return kFormatText;
}

const std::shared_ptr<const Bytes>& ObjectRecord::bytes() const {
  if (!data && make) {
    Bytes made = make();
    // Forces the made bytes to madeSize: shorter output is padded with zero bytes, and longer
    // output is cut.
    made.resize(std::size_t(madeSize));
    data = std::make_shared<const Bytes>(std::move(made));
    // Clearing make means the generator runs at most once, even if data is later dropped.
    make = nullptr;
  }
  return data;
}

}  // namespace sim::ptp
