// Special folders: under a home root set for tests, else the desktop's own.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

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
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return osErrFromErrno(error.value());
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return fnfErr;
  *foundVRefNum = kVolumeRefNum;
  *foundDirID = FolderRegistry::instance().idFor(path);
  return noErr;
}
