#include "platform/files/HeldOwnFolder.h"

#include <unistd.h>

#include <string>

#include "MacErrors.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"

namespace platform::files {

HeldOwnFolder::HeldOwnFolder(SInt16 vRefNum, SInt32 dirID) {
  std::string path;
  if ((status_ = pathOfFolder(vRefNum, dirID, path)) != noErr) return;
  if ((fd_ = openOwnFolder(path, status_)) < 0) return;
  dirID_ = FolderRegistry::instance().idFor(descriptorPath(fd_));
}

HeldOwnFolder::~HeldOwnFolder() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::files
