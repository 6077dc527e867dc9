// Special folders under the platform's home root.
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "Folders.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/Volume.h"

using namespace platform::files;

namespace {

const char* folderName(OSType folderType) {
  switch (folderType) {
    case kPreferencesFolderType:
      return kPreferencesFolderName;
    case kTemporaryFolderType:
      return kTemporaryFolderName;
    default:
      return nullptr;
  }
}

}  // namespace

OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID) {
  if (foundVRefNum == nullptr || foundDirID == nullptr) return paramErr;
  if (vRefNum != kOnSystemDisk && vRefNum != kVolumeRefNum) return nsvErr;
  const char* name = folderName(folderType);
  std::string root = folderRoot();
  if (name == nullptr || root.empty()) return fnfErr;
  std::string path = joinPath(root, name);
  if (createFolder) {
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
