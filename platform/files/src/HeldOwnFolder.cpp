/*
 * Holds a private folder open by descriptor for as long as the object lives, and gives it a
 * directory ID in the folder registry keyed by the descriptor's path. When the folder cannot be
 * found or opened, status_ keeps the reason and every later question returns it. fileToRead
 * answers whether a plain name in the folder is a regular file that can be read.
 */
#include "platform/files/HeldOwnFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "MacErrors.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/PrivateFolders.h"
#include "platform/files/ReachedName.h"

namespace platform::files {

HeldOwnFolder::HeldOwnFolder(SInt16 vRefNum, SInt32 dirID) {
  std::string path;
  // The folder's path must resolve first; its failure status is kept and no descriptor is opened.
  if ((status_ = pathOfFolder(vRefNum, dirID, path)) != noErr) return;
  if ((fd_ = openOwnFolder(path, false, status_)) < 0) return;
  dirID_ = FolderRegistry::instance().idForHeld(fd_);
}

HeldOwnFolder::~HeldOwnFolder() {
  if (fd_ < 0) return;
  // The registry entry is keyed by the path derived from fd_, so it is dropped while the
  // descriptor is still open.
  FolderRegistry::instance().forgetHeld(fd_);
  ::close(fd_);
}

OSErr HeldOwnFolder::fileToRead(std::string_view name) const {
  if (fd_ < 0) return status_;
  // A name with a slash would reach outside this folder, so it is treated as not found.
  if (name.find('/') != std::string_view::npos) return fnfErr;
  ReachedName reached(PlaceRule::kPrivate);
  const int error = reached.reachIn(fd_, std::string(name), true);
  // A link refused by the private rule gives permErr rather than not found.
  if (error == ELOOP && !reached.refusedLink().empty()) return permErr;
  return error == 0 && reached.found() && S_ISREG(reached.info().st_mode) ? OSErr(noErr) : OSErr(fnfErr);
}

}  // namespace platform::files
