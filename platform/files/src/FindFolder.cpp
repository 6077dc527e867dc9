// Special folders: under a home root set for tests, else the desktop's own.
#include <unistd.h>

#include <optional>

#include "Folders.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"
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

// The preferences are read and written only in a folder of the user's own,
// reached by the private rule: one the platform makes is such a folder.
OSErr findPreferencesFolder(const std::string& path, bool make) {
  OSErr err = noErr;
  const int fd = openOwnFolder(path, make, err);
  if (fd >= 0) ::close(fd);
  return err;
}

}  // namespace

OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID) {
  if (foundVRefNum == nullptr || foundDirID == nullptr) return paramErr;
  if (vRefNum != kOnSystemDisk && vRefNum != kVolumeRefNum) return nsvErr;
  std::optional<SpecialFolder> folder = specialFolder(folderType);
  if (!folder) return fnfErr;
  SpecialFolderPlace place = specialFolderPlace(*folder);
  if (place.path.empty()) return fnfErr;
  const bool make = createFolder || place.alwaysThere;
  // A home root asked for is made itself when missing, never a folder above
  // it; what fails to be made shows as a missing folder below.
  if (createFolder && !place.alwaysThere) makeFolderByPrivateRule(parentPath(place.path));
  std::string path = place.path;
  const OSErr err = *folder == SpecialFolder::temporary ? temporaryRunFolder(place.path, make, path)
                                                         : findPreferencesFolder(path, make);
  if (err != noErr) return err;
  *foundVRefNum = kVolumeRefNum;
  *foundDirID = FolderRegistry::instance().idFor(path);
  return noErr;
}
