// Special folders: under a home root set for tests, else the desktop's own.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "Folders.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/TemporaryRunFolder.h"
#include "platform/files/Volume.h"

using namespace platform::files;

namespace {

std::optional<SpecialFolder> specialFolder(OSType folderType) {
  switch (folderType) {
    case kPreferencesFolderType:
      return SpecialFolder::preferences;
    case kTemporaryFolderType:
      return SpecialFolder::temporary;
    default:
      return std::nullopt;
  }
}

// Makes the folder at `path` and every missing one above it private to the
// user (0700), as the desktop's folder rules ask, whatever the creation
// mask: the preferences are written only into a folder no one else may
// write, so one the platform makes must be such a folder.
int makePrivateFolders(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return 0;
  if (path.has_relative_path() && path.parent_path() != path) {
    if (const int error = makePrivateFolders(path.parent_path())) return error;
  }
  return ::mkdir(path.c_str(), S_IRWXU) == 0 || errno == EEXIST ? 0 : errno;
}

}  // namespace

OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID) {
  if (foundVRefNum == nullptr || foundDirID == nullptr) return paramErr;
  if (vRefNum != kOnSystemDisk && vRefNum != kVolumeRefNum) return nsvErr;
  std::optional<SpecialFolder> folder = specialFolder(folderType);
  if (!folder) return fnfErr;
  SpecialFolderPlace place = specialFolderPlace(*folder);
  if (place.path.empty()) return fnfErr;
  std::string path = place.path;
  if (*folder == SpecialFolder::temporary) {
    // Only a home root for tests is made here; a temporary folder of the
    // system (TMPDIR, the runtime folder) must be there already.
    std::error_code ignored;
    if (createFolder && !place.alwaysThere) std::filesystem::create_directories(parentPath(place.path), ignored);
    if (OSErr err = temporaryRunFolder(place.path, createFolder || place.alwaysThere, path)) return err;
  } else if (createFolder || place.alwaysThere) {
    if (const int error = makePrivateFolders(path)) return osErrFromErrno(error);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return fnfErr;
  *foundVRefNum = kVolumeRefNum;
  *foundDirID = FolderRegistry::instance().idFor(path);
  return noErr;
}
