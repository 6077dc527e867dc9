#include "platform/files/HeldOwnFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "MacErrors.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/PrivateFolders.h"
#include "platform/files/ReachedName.h"

namespace platform::files {

HeldOwnFolder::HeldOwnFolder(SInt16 vRefNum, SInt32 dirID) {
  std::string path;
  if ((status_ = pathOfFolder(vRefNum, dirID, path)) != noErr) return;
  if ((fd_ = openOwnFolder(path, false, status_)) < 0) return;
  dirID_ = FolderRegistry::instance().idForHeld(fd_);
}

HeldOwnFolder::~HeldOwnFolder() {
  if (fd_ < 0) return;
  FolderRegistry::instance().forgetHeld(fd_);
  ::close(fd_);
}

OSErr HeldOwnFolder::fileToRead(std::string_view name) const {
  if (fd_ < 0) return status_;
  const std::string item(name);
  struct stat folder {};
  struct stat entry {};
  struct stat file {};
  if (::fstat(fd_, &folder) != 0 || ::fstatat(fd_, item.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return fnfErr;
  if (S_ISLNK(entry.st_mode) && !mayUseIn(PlaceRule::kPrivate, folder, entry)) return permErr;
  return ::fstatat(fd_, item.c_str(), &file, 0) == 0 && S_ISREG(file.st_mode) ? OSErr(noErr) : OSErr(fnfErr);
}

}  // namespace platform::files
