#include "CameraListing.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "HostStreams.h"
#include "ShownText.h"
#include "sim/ReflexWorld.h"

namespace sim::host {
namespace {

// A compact (and PTP) camera's listing entry: attributes u16, size u32,
// time u32 (camera seconds since 1970), the zero-terminated name.
constexpr std::size_t kEntryHeadBytes = 10;
constexpr UInt16 kEntryIsFolder = 0x10;
constexpr UInt16 kPtpEntryIsFolder = 0x80;
// A reflex driver's listing entry: folder flag u8, size u32, the name.
constexpr std::size_t kReflexEntryHeadBytes = 5;
// A PTP camera's listing begins with the folder itself and wraps the
// entries of each folder it enters in ".\name" and "..".
constexpr const char* kEnterFolder = ".\\";
constexpr const char* kLeaveFolder = "..";
constexpr UInt8 kListingDepth = 1;
constexpr std::size_t kCardRootChars = 3;  // "A:\"
// A volume entry: hardware type u16, removable u16, total u32, free u32, name.
constexpr std::size_t kVolumeHeadBytes = 12;

template <class T>
T valueAt(const std::vector<UInt8>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// A folder list of one subtree: depth, path, then the empty entry.
std::vector<UInt8> subtreeList(const std::string& folder) {
  std::vector<UInt8> list{kListingDepth};
  list.insert(list.end(), folder.begin(), folder.end());
  list.insert(list.end(), {0, 0, 0});
  return list;
}

// A string of `bytes` ending within them, or "" when none ends there.
std::string stringAt(const std::vector<UInt8>& bytes, std::size_t offset) {
  if (offset >= bytes.size()) return {};
  const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
  std::size_t length = strnlen(text, bytes.size() - offset);
  return length < bytes.size() - offset ? std::string(text, length) : std::string();
}

// Whether a card of the camera's volume list, named "A:" or "A:\", is the
// card root `path` names.
bool sameCard(const std::string& volume, const std::string& path) {
  std::string name = cameraPath(volume);
  auto sameLetter = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  return name.size() == path.size() && std::equal(name.begin(), name.end(), path.begin(), sameLetter);
}

// The bytes of one unit of the card sizes the camera reports: a reflex
// camera's function information tells whether it counts kilobytes or bytes;
// the others count bytes.
camlink::qlError spaceUnitBytes(Session& session, UInt64* unit) {
  *unit = 1;
  if (session.portType == camlink::kDsPortTypeCompactUSB) return 0;
  UInt8 info[camlink::kDsFunctionInfoBytes] = {};
  if (camlink::qlError status =
          session.qll.qllReadSetting(session.connH, camlink::kSettingTagDriverFunctionInfo, info)) {
    return status;
  }
  if (reflex::reportsSpaceInKilobytes(info)) *unit = 1024;
  return 0;
}

}  // namespace

std::string cameraPath(const std::string& typed) {
  std::string path = typed;
  std::replace(path.begin(), path.end(), '/', '\\');
  // No camera holds a name that is empty: A:\DCIM\\X is A:\DCIM\X.
  path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '\\' && b == '\\'; }),
             path.end());
  if (path.size() >= 2 && path[1] == ':') path[0] = char(std::toupper(static_cast<unsigned char>(path[0])));
  if (path.size() == kCardRootChars - 1 && path[1] == ':') path += '\\';
  while (path.size() > kCardRootChars && path.back() == '\\') path.pop_back();
  return path;
}

bool endsInSeparator(const std::string& typed) {
  return !typed.empty() && (typed.back() == '\\' || typed.back() == '/') && !isCardRoot(cameraPath(typed));
}

std::string fileWhereFolderNamed(const std::string& path) {
  return shownPath(path + '\\') + ": a file, not a folder (a path ending in \\ names a folder)";
}

bool isCardRoot(const std::string& path) { return path.size() == kCardRootChars && path[1] == ':'; }

std::string lastComponent(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

std::string cameraFolderOf(const std::string& path) {
  std::string parent = path.substr(0, path.rfind('\\'));
  return parent.size() == kCardRootChars - 1 ? parent + "\\" : parent;
}

camlink::qlError listCards(Session& session, std::vector<CameraCard>* cards) {
  MemoryStream volumes;
  qllStream stream = volumes.record();
  cards->clear();
  if (camlink::qlError status = session.qll.qllGetVols(session.connH, &stream)) return status;
  const std::vector<UInt8>& bytes = volumes.data;
  if (bytes.size() < sizeof(UInt32)) return 0;
  UInt32 count = valueAt<UInt32>(bytes, 0);
  std::size_t at = sizeof count;
  UInt64 unit = 1;
  if (camlink::qlError status = spaceUnitBytes(session, &unit)) return status;
  for (UInt32 index = 0; index < count && at + kVolumeHeadBytes < bytes.size(); ++index) {
    CameraCard card{stringAt(bytes, at + kVolumeHeadBytes), valueAt<UInt32>(bytes, at + 4) * unit,
                    valueAt<UInt32>(bytes, at + 8) * unit, unit};
    at += kVolumeHeadBytes + card.name.size() + 1;
    cards->push_back(std::move(card));
  }
  return 0;
}

camlink::qlError cardOf(Session& session, const std::string& path, std::optional<CameraCard>* card) {
  std::vector<CameraCard> cards;
  card->reset();
  camlink::qlError status = listCards(session, &cards);
  std::string root = path.substr(0, path.find('\\') + 1);
  for (const CameraCard& listed : cards) {
    if (sameCard(listed.name, root)) *card = listed;
  }
  return status;
}

camlink::qlError listFolder(Session& session, const std::string& folder, std::vector<CameraEntry>* entries,
                            bool* listedItself) {
  MemoryStream listing;
  qllStream stream = listing.record();
  std::vector<UInt8> subtrees = subtreeList(folder);
  if (camlink::qlError status = session.qll.qllGetDirs(session.connH, subtrees.data(), &stream)) return status;
  const std::vector<UInt8>& bytes = listing.data;
  bool reflex = session.portType != camlink::kDsPortTypeCompactUSB;
  std::size_t head = reflex ? kReflexEntryHeadBytes : kEntryHeadBytes;
  int depth = 0;
  entries->clear();
  if (listedItself != nullptr) *listedItself = false;
  for (std::size_t at = 0; at + head < bytes.size();) {
    const char* text = reinterpret_cast<const char*>(bytes.data() + at + head);
    std::size_t length = strnlen(text, bytes.size() - at - head);
    if (length == 0 || at + head + length == bytes.size()) break;
    std::string name(text, length);
    CameraEntry entry;
    entry.name = name;
    entry.folder =
        reflex ? bytes[at] == 1 : (valueAt<UInt16>(bytes, at) & (kEntryIsFolder | kPtpEntryIsFolder)) != 0;
    entry.size = valueAt<UInt32>(bytes, at + (reflex ? 1 : 2));
    if (!reflex) entry.time = std::time_t(valueAt<UInt32>(bytes, at + 6));
    at += head + length + 1;
    if (name == folder) {
      if (listedItself != nullptr) *listedItself = true;
      continue;
    }
    if (name == kLeaveFolder) {
      depth = std::max(depth - 1, 0);
      continue;
    }
    bool entering = name.rfind(kEnterFolder, 0) == 0;
    if (entering) {
      entry.name = name.substr(2);
      entry.folder = true;
    }
    if (depth == 0) entries->push_back(entry);
    if (entering) ++depth;
  }
  return 0;
}

camlink::qlError deleteFile(Session& session, const std::string& path) {
  // One path per call: PTP and reflex cameras take no more.
  std::string list = path + '\0' + '\0';
  return session.qll.qllDeleteFiles(session.connH, list.c_str());
}

camlink::qlError kindOf(Session& session, const std::string& path, PathKind* kind, CameraEntry* found) {
  *kind = PathKind::nothing;
  if (isCardRoot(path)) {
    std::optional<CameraCard> card;
    camlink::qlError status = cardOf(session, path, &card);
    if (card) *kind = PathKind::card;
    return status;
  }
  if (path.find('\\') == std::string::npos) return 0;
  std::vector<CameraEntry> entries;
  camlink::qlError status = listFolder(session, cameraFolderOf(path), &entries);
  if (status == camlink::kQLFileNotFound || status == sim::reflex::kDrvNotFound) return 0;
  if (status != 0) return status;
  std::string name = lastComponent(path);
  for (const CameraEntry& entry : entries) {
    if (!sameName(session.names, entry.name, name)) continue;
    *kind = entry.folder ? PathKind::folder : PathKind::file;
    if (found != nullptr) *found = entry;
    return 0;
  }
  // A PTP camera lists no card's top entries, but a folder's listing begins
  // with the folder itself.
  bool listedItself = false;
  status = listFolder(session, path, &entries, &listedItself);
  if (status == 0 && listedItself) *kind = PathKind::folder;
  return status == camlink::kQLFileNotFound || status == sim::reflex::kDrvNotFound ? 0 : status;
}

int expectCard(Session& session, const std::string& path, const std::string& what) {
  std::optional<CameraCard> card;
  if (!session.check("listing the cards", cardOf(session, path, &card))) return kExitCameraFailed;
  if (card) return kExitOK;
  return session.fail(kExitCameraFailed,
                      what + " " + shownPath(path) + ": there is no card " + path.substr(0, kCardRootChars - 1));
}

}  // namespace sim::host
