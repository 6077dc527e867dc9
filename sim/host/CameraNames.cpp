#include "CameraNames.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "MacMemory.h"
#include "Resources.h"
#include "ShownText.h"

namespace sim::host {
namespace {

// The host's list of the products it drives with PTP: a count word, then
// the product words (big-endian).
constexpr ResType kPtpProductListType = 'PID#';
constexpr SInt16 kPtpProductListId = 3001;
constexpr std::size_t kWordBytes = 2;
// What a PTP camera's object entries keep of a name: a 13-byte field, its
// last byte the terminating zero.
constexpr std::size_t kPtpNameBytes = 12;
constexpr std::string_view kThumbnailSuffix = ".THM";
// The extensions (as the library spells them, capitals or small letters)
// whose formats a PTP camera files where it chooses: pictures, movies and
// raw files into the newest folder of DCIM; firmware at the top of the
// card, as a print order unless it is sent to a folder named MISC.
constexpr std::string_view kNewestFolderSuffixes[] = {".JPG", ".jpg", ".AVI", ".avi", ".VXR", ".vxr"};
constexpr std::string_view kCardTopSuffixes[] = {".FIR", ".fir"};
constexpr std::string_view kPrintOrderSuffixes[] = {".MRK", ".mrk"};
constexpr std::string_view kPrintOrderFolder = "MISC";

UInt16 wordAt(const UInt8* bytes, std::size_t index) {
  return UInt16(bytes[kWordBytes * index] << 8 | bytes[kWordBytes * index + 1]);
}

bool onPtpList(UInt16 product) {
  Handle list = GetResource(kPtpProductListType, kPtpProductListId);
  if (list == nullptr) return false;
  const auto* bytes = reinterpret_cast<const UInt8*>(*list);
  std::size_t words = std::size_t(GetHandleSize(list)) / kWordBytes;
  std::size_t count = words == 0 ? 0 : std::min<std::size_t>(wordAt(bytes, 0), words - 1);
  bool found = false;
  for (std::size_t index = 1; index <= count && !found; ++index) found = wordAt(bytes, index) == product;
  ReleaseResource(list);
  return found;
}

// Whether the name of `path` ends in one of `suffixes` after its first
// character (the library reads a name's extension from its last dot after
// the first character).
template <std::size_t N>
bool endsInOneOf(const std::string& path, const std::string_view (&suffixes)[N]) {
  std::size_t nameStart = path.rfind('\\') + 1;
  return std::any_of(std::begin(suffixes), std::end(suffixes), [&](std::string_view suffix) {
    return path.size() > nameStart + suffix.size() && path.ends_with(suffix);
  });
}

char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool drivenWithPtp(const qlPortDescrip& port) {
  return port.type == camlink::kDsPortTypeCompactUSB && onPtpList(UInt16(port.u.usb.modelID & 0xFFFF));
}

NameRules nameRulesFor(const qlPortDescrip& port) {
  switch (port.type) {
    case camlink::kDsPortTypeFireWire:
    case camlink::kDsPortTypeReflexUSB:
    case camlink::kDsPortTypeFireWireR240:
      return {};
    case camlink::kDsPortTypeCompactUSB:
      if (drivenWithPtp(port)) {
        return {.mostNameBytes = kPtpNameBytes, .thumbnailSuffixReserved = true, .listsCardTop = false,
                .placesUploads = true};
      }
      break;
    default:
      break;
  }
  return {.ignoresCase = true};
}

bool sameName(const NameRules& rules, const std::string& a, const std::string& b) {
  if (!rules.ignoresCase) return a == b;
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerLetter(x) == lowerLetter(y); });
}

UploadPlace uploadPlace(const NameRules& rules, const std::string& path) {
  if (!rules.placesUploads) return UploadPlace::asSent;
  if (endsInOneOf(path, kNewestFolderSuffixes)) return UploadPlace::newestFolder;
  if (endsInOneOf(path, kCardTopSuffixes)) return UploadPlace::cardTop;
  std::size_t nameStart = path.rfind('\\');
  std::size_t folderStart = path.rfind('\\', nameStart == 0 ? 0 : nameStart - 1) + 1;
  bool inPrintOrderFolder = path.substr(folderStart, nameStart - folderStart) == kPrintOrderFolder;
  if (endsInOneOf(path, kPrintOrderSuffixes) && !inPrintOrderFolder) return UploadPlace::cardTop;
  return UploadPlace::asSent;
}

bool namesThumbnail(const NameRules& rules, const std::string& path) {
  return rules.thumbnailSuffixReserved && path.ends_with(kThumbnailSuffix);
}

std::string nameRefusal(const NameRules& rules, const std::string& path) {
  // Every name after the card's: a folder on the way that the camera could
  // not list is none the camera has.
  std::size_t cardEnd = path.find('\\');
  for (std::size_t start = cardEnd + 1; start < path.size();) {
    std::size_t end = std::min(path.find('\\', start), path.size());
    std::string name = path.substr(start, end - start);
    if (rules.mostNameBytes != 0 && name.size() > rules.mostNameBytes) {
      return shownPath(path) + ": this camera keeps " + std::to_string(rules.mostNameBytes) + " bytes of a name, and " +
             shownText(name) + " has " + std::to_string(name.size()) + "; give a name of at most " +
             std::to_string(rules.mostNameBytes) + " bytes";
    }
    start = end + 1;
  }
  if (!rules.listsCardTop && cardEnd == path.rfind('\\') && cardEnd + 1 < path.size()) {
    return shownPath(path) +
           ": this camera lists nothing at the top of its card, so no get or rm could reach it; put it "
           "in a folder (" +
           path.substr(0, cardEnd + 1) + "DCIM\\...)";
  }
  if (namesThumbnail(rules, path)) {
    return shownPath(path) + ": this camera takes a name ending in " + std::string(kThumbnailSuffix) +
           " for a movie's thumbnail; give another name";
  }
  return {};
}

}  // namespace sim::host
