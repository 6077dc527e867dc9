/*
 * Checks a typed camera path, as cameraPath spells it, before it reaches the camera, and returns a
 * refusal in words or an empty string. cameraPathRefusal tests emptiness, length, the card prefix
 * and each name in turn. cardPathRefusal and newFilePathRefusal pass its refusal on first, then
 * add one test of their own.
 */
#include "CameraPathRules.h"

#include <cctype>

#include "CameraListing.h"
#include "ShownText.h"

namespace sim::host {
namespace {

constexpr std::size_t kCardChars = 2;  // "A:"

}  // namespace

std::string cameraPathRefusal(const std::string& typed) {
  const std::string path = cameraPath(typed);
  if (path.empty()) return "the camera path is empty";
  if (path.size() > kMostCameraPathChars) {
    return "the camera path has " + std::to_string(path.size()) + " characters; a camera path has at most " +
           std::to_string(kMostCameraPathChars);
  }
  // A card is one letter and a colon: a camera would take "AB:" for its
  // card A and keep the file where no path names it.
  std::size_t cardEnd = path.find('\\');
  // The first separator must sit at index 2: "A:\\DCIM" passes, while "AB:\\DCIM" puts it at 3 and
  // is refused.
  if (cardEnd != kCardChars || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':') {
    return shownPath(path) + ": a camera path begins with its card, a letter and a colon (A:\\DCIM\\...)";
  }
  // Running until start equals the size also visits the empty name after a trailing separator; for
  // "A:\\DCIM\\.." the names are "DCIM" and then "..".
  for (std::size_t start = cardEnd + 1; start <= path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    std::string name = path.substr(start, end - start);
    if (name == "." || name == "..") return shownPath(path) + ": a camera path names each folder; it holds no . or ..";
    start = end + 1;
  }
  return {};
}

std::string cardPathRefusal(const std::string& typed) {
  std::string refusal = cameraPathRefusal(typed);
  const std::string path = cameraPath(typed);
  if (!refusal.empty() || isCardRoot(path)) return refusal;
  return shownPath(path) + ": format erases a whole card; name the card alone (A: or A:\\)";
}

std::string newFilePathRefusal(const std::string& typed) {
  std::string refusal = cameraPathRefusal(typed);
  if (!refusal.empty() || !endsInSeparator(typed)) return refusal;
  return shownPath(cameraPath(typed) + '\\') +
         ": a path ending in \\ names a folder; name the file to make without it";
}

}  // namespace sim::host
