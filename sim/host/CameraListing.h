// What is at a path on the camera's card, the same on every kind of camera:
// a folder's entries one level deep (a compact camera, a reflex driver and a
// PTP camera each list in a layout of their own), and whether a path names a
// card, a folder, a file or nothing.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "HostSession.h"

namespace sim::host {

struct CameraEntry {
  std::string name;
  bool folder = false;
  UInt32 size = 0;
  std::optional<std::time_t> time;  // compact cameras only
};

// A card and its space.
struct CameraCard {
  std::string name;  // "A:"
  UInt64 totalBytes = 0;
  UInt64 freeBytes = 0;
  UInt64 unitBytes = 1;  // the camera counts its space in units of this
};

// A camera path as the library takes it: '/' read as '\', a run of
// separators as one, a card named "A:" (or "a:\") as "A:\", no separator
// at the end but the card's.
std::string cameraPath(const std::string& typed);
// Whether a camera path as typed ends in a separator after a name
// ("A:\DCIM\", "A:/DCIM/"): it then names a folder, and a file of that name
// is not what it names. A card's own separator ("A:\") names the card.
bool endsInSeparator(const std::string& typed);
// The words for a file met at a path typed with a separator at its end, as
// "<path>\: ..." (`path` as cameraPath spells it).
std::string fileWhereFolderNamed(const std::string& path);
// Whether a camera path (as cameraPath spells it) names a card: "A:\".
bool isCardRoot(const std::string& path);
// The part of a camera path after its last '\'.
std::string lastComponent(const std::string& path);
// The folder a camera path's last component is in ("A:\" for one on the card).
std::string cameraFolderOf(const std::string& path);

// The camera's cards; the library's status.
camlink::qlError listCards(Session& session, std::vector<CameraCard>* cards);
// The card that the camera path `path` is on, when the camera has it; the
// library's status.
camlink::qlError cardOf(Session& session, const std::string& path, std::optional<CameraCard>* card);

// The entries directly in `folder`; the library's status. *listedItself
// tells whether the listing named the folder itself (a PTP camera's does).
camlink::qlError listFolder(Session& session, const std::string& folder, std::vector<CameraEntry>* entries,
                            bool* listedItself = nullptr);

// Deletes the one file at `path`; the library's status.
camlink::qlError deleteFile(Session& session, const std::string& path);

enum class PathKind { nothing, card, folder, file };
// What `path` names (a card only when the camera has it), its name compared
// as the camera compares names; the library's status when the camera could
// not tell. *found, when given, receives the parent's entry of a file or
// folder found.
camlink::qlError kindOf(Session& session, const std::string& path, PathKind* kind, CameraEntry* found = nullptr);

// kExitOK when the camera has the card `path` is on; else the exit code,
// with "<what> <path>: there is no card B:" on err (a camera may take a
// path on a card it lacks for another card, or call its card full).
int expectCard(Session& session, const std::string& path, const std::string& what);

}  // namespace sim::host
