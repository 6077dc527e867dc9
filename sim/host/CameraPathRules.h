// What makes a camera path one the host hands on, checked before anything
// reaches the camera: it names its card first ("A:\"), holds no "." or ".."
// (a camera would take such a name as it stands, and no listing, get or rm
// could reach what it made), and fits the library's path buffer in every
// command that may name it later.
#pragma once

#include <cstddef>
#include <string>

#include "QllInterface.h"

namespace sim::host {

// The longest camera path: a deletion hands the library the path followed
// by the two zero bytes that end its list, and the library's path buffer
// holds 1024 bytes. What put and mkdir accept, rm and get can name later.
constexpr std::size_t kMostCameraPathChars = camlink::kQllReturnedPathBytes - 2;

// Why the camera path typed as `typed` cannot be used, in words a person
// reads after "camlink-host: "; empty when it can.
std::string cameraPathRefusal(const std::string& typed);
// The same for a path that must name a card alone ("A:\"), as what format
// erases: a folder or a file would not limit the format to itself.
std::string cardPathRefusal(const std::string& typed);
// The same for the name of a file to make (put's FILE): a path ending in a
// separator names a folder.
std::string newFilePathRefusal(const std::string& typed);

}  // namespace sim::host
