#include "platform/files/FileLocations.h"
#include "platform/PascalString.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/FolderRegistry.h"
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ReachedName.h"
#include "platform/files/Volume.h"

namespace platform::files {
namespace {

bool isOurVolume(SInt16 vRefNum) { return vRefNum == 0 || vRefNum == kVolumeRefNum; }

// A folder reached by the named rule: permErr for a link on the way that
// the rule does not follow, dirNFErr where no folder is there.
OSErr requireFolder(const std::string& path) {
  ReachedName reached(PlaceRule::kNamed, ReachFor::kLook);
  const int error = reached.reachFolder(path);
  if (error == 0) return noErr;
  return error == ELOOP && !reached.refusedLink().empty() ? OSErr(permErr) : OSErr(dirNFErr);
}

// The folder a volume and folder ID name, the pseudo-folder above the root ("")
// included.
OSErr folderBase(SInt16 vRefNum, SInt32 dirID, std::string& path) {
  if (!isOurVolume(vRefNum)) return nsvErr;
  if (dirID == 0) {
    if (vRefNum != 0) {
      path = "/";
      return noErr;
    }
    std::error_code error;
    auto current = normalAbsolutePath(std::filesystem::current_path(error).string());
    if (error || !current) return ioErr;
    path = std::move(*current);
  } else if (!FolderRegistry::instance().pathFor(dirID, path)) {
    return dirNFErr;
  }
  return path.empty() ? noErr : requireFolder(path);
}

// Follows the steps of a partial path from base. Every folder passed through
// on the way must exist; the last step need not.
OSErr walk(std::string base, const std::vector<std::string>& steps, std::string& path) {
  path = std::move(base);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    if (steps[i].empty()) {
      path = parentPath(path);
    } else if (path.empty()) {
      // The pseudo-folder above the root holds only the root.
      if (steps[i] != kVolumeName) return last ? OSErr(fnfErr) : OSErr(dirNFErr);
      path = "/";
    } else {
      path = joinPath(path, steps[i]);
      if (!last) {
        if (OSErr err = requireFolder(path)) return err;
      }
    }
  }
  return noErr;
}

}  // namespace

OSErr pathOfFolder(SInt16 vRefNum, SInt32 dirID, std::string& path) {
  if (OSErr err = folderBase(vRefNum, dirID, path)) return err;
  return path.empty() ? OSErr(dirNFErr) : noErr;
}

OSErr pathOfItem(SInt16 vRefNum, SInt32 dirID, std::string_view name, std::string& path) {
  std::vector<std::string> steps;
  if (OSErr err = parsePartialPath(name, steps)) return err;
  std::string base;
  if (OSErr err = folderBase(vRefNum, dirID, base)) return err;
  return walk(std::move(base), steps, path);
}

OSErr pathOfSpec(const FSSpec& spec, std::string& path) {
  if (spec.name[0] > kMaxNameLength) return bdNamErr;
  std::string_view name = platform::pascalView(spec.name);
  if (!isValidItemName(name)) return bdNamErr;
  std::string base;
  if (OSErr err = folderBase(spec.vRefNum, spec.parID, base)) return err;
  return walk(std::move(base), {std::string(name)}, path);
}

OSErr reachItem(const std::string& path, bool followLast, ReachedName& reached) {
  const int error = reached.reachLast(path, followLast);
  if (error == ELOOP && !reached.refusedLink().empty()) return permErr;
  // The root, the one path that ends in a folder: no file.
  if (error == EISDIR) return fnfErr;
  return osErrFromErrno(error);
}

OSErr reachSpec(const FSSpec& spec, bool followLast, ReachedName& reached, std::string& path) {
  if (OSErr err = pathOfSpec(spec, path)) return err;
  return reachItem(path, followLast, reached);
}

OSErr requireMayChange(const ReachedName& reached, Use use) { return reached.may(use) ? noErr : OSErr(permErr); }

OSErr specForPath(const std::string& path, FSSpec& spec) {
  auto normal = normalAbsolutePath(path);
  if (!normal) return bdNamErr;
  std::string_view leaf = *normal == "/" ? std::string_view(kVolumeName) : leafOf(*normal);
  if (!isValidItemName(leaf)) return bdNamErr;
  spec.vRefNum = kVolumeRefNum;
  spec.parID = FolderRegistry::instance().idFor(parentPath(*normal));
  platform::setPascal(spec.name, leaf);
  return noErr;
}

}  // namespace platform::files
