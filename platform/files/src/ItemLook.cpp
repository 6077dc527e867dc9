#include "platform/files/ItemLook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ReachedName.h"

namespace platform::files {
namespace {

// The status of a reach that failed with `error`.
OSErr reachStatus(const ReachedName& reached, int error) {
  if (error == ELOOP && !reached.refusedLink().empty()) return permErr;
  return osErrFromErrno(error);
}

}  // namespace

OSErr lookAtItem(const std::string& path, bool followLast, bool withTypes, ItemLook& look) {
  ReachedName reached(PlaceRule::kNamed, ReachFor::kLook);
  int error = reached.reachLast(path, followLast);
  // The root, or a link whose text names a folder ("dir/"): a folder.
  if (error == EISDIR) {
    if ((error = reached.reachFolder(path)) != 0) return reachStatus(reached, error);
    return statusOfCall(::fstat(reached.folder(), &look.info));
  }
  if (error != 0) return reachStatus(reached, error);
  if (!reached.found()) return fnfErr;
  look.info = reached.info();
  look.types = {};
  if (withTypes && !S_ISDIR(look.info.st_mode)) {
    look.types = readFinderTypesAt(reached.folder(), reached.name(), reached.entry());
  }
  return noErr;
}

OSErr lookAtItemIn(int folder, const std::string& folderPath, const std::string& name, ItemLook& look) {
  const int entry = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (entry < 0) return osErrFromErrno(errno);
  OSErr err = statusOfCall(::fstat(entry, &look.info));
  if (err == noErr && S_ISLNK(look.info.st_mode)) {
    ::close(entry);
    look.types = {};
    // A link that leads nowhere is an item of its own: shown as a file.
    err = lookAtItem(joinPath(folderPath, name), true, true, look);
    return err == fnfErr ? OSErr(noErr) : err;
  }
  look.types = {};
  if (err == noErr && !S_ISDIR(look.info.st_mode)) look.types = readFinderTypesAt(folder, name, entry);
  ::close(entry);
  return err;
}

OSErr reachFolderToLook(const std::string& path, ReachedName& reached) {
  const int error = reached.reachFolder(path);
  if (error == ENOENT || error == ENOTDIR) return dirNFErr;
  return reachStatus(reached, error);
}

}  // namespace platform::files
