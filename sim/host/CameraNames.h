// How the open camera holds the names on its card: how it compares two names
// (the host looks a name up as the camera would find it), and how much of a
// name and which places its listings give back (the host makes no file or
// folder that get, rm and ls could not reach afterwards).
#pragma once

#include <cstddef>
#include <string>

#include "QllInterface.h"

namespace sim::host {

struct NameRules {
  // A compact camera's card matches names without regard to the case of the
  // letters A to Z; the others compare names byte by byte.
  bool ignoresCase = false;
  // The bytes of a name the camera's listings give back (0: no limit of the
  // name's own; the card's path limit still holds). A PTP camera lists each
  // object under the first 12 bytes of its name.
  std::size_t mostNameBytes = 0;
  // A PTP camera takes a name ending in ".THM" for the thumbnail of the
  // movie or raw file of that name: it can neither fetch nor delete a file
  // of its own under it.
  bool thumbnailSuffixReserved = false;
  // A PTP camera lists nothing at the top of its card, and a file sent to
  // a folder it does not have lands there (or where it chooses): only a
  // file put into a folder it has can be named again.
  bool listsCardTop = true;
  // A PTP camera chooses where an upload of some kinds goes, by the format
  // the library announces for the name's extension (see uploadPlace).
  bool placesUploads = false;
};

// Where the camera files an upload, whatever folder it was sent to.
enum class UploadPlace {
  asSent,        // the folder it was sent to
  newestFolder,  // the newest folder of DCIM: a picture, a movie, a raw file
  cardTop,       // the top of the card: firmware, and a print order outside a folder named MISC
};

// Where the camera files an upload to `path` (spelled as cameraPath spells it).
UploadPlace uploadPlace(const NameRules& rules, const std::string& path);

// Whether the camera on `port` is driven with PTP: a compact camera whose
// product is on the host's list of cameras driven with PTP (the 'PID#' 3001
// resource that the library reads from the host's resources).
bool drivenWithPtp(const qlPortDescrip& port);

// The rules of the camera on `port`: a reflex camera's, a PTP camera's, or
// a compact camera's.
NameRules nameRulesFor(const qlPortDescrip& port);

// Whether the camera takes the names `a` and `b` for the same one.
bool sameName(const NameRules& rules, const std::string& a, const std::string& b);

// Whether the camera takes `path` for a movie's or raw file's thumbnail
// (see NameRules::thumbnailSuffixReserved).
bool namesThumbnail(const NameRules& rules, const std::string& path);

// Why a file or folder cannot be made at `path` (spelled as cameraPath
// spells it) so that the camera gives it back under that path, in words a
// person reads after "camlink-host: "; empty when it can.
std::string nameRefusal(const NameRules& rules, const std::string& path);

}  // namespace sim::host
