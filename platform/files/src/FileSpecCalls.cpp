// File specs and the items they name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Files.h"
#include "platform/PascalString.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FileStepHook.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/ItemLook.h"
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ReachedName.h"
#include "platform/files/TemporaryRunFolder.h"
#include "platform/files/Volume.h"

using namespace platform::files;

namespace {

// Finder information belongs to files: a folder answers fnfErr, as a missing
// file does. Only regular files have contents to exchange: with
// `withContents` a FIFO, device, socket or symbolic link answers fnfErr too
// (swapping a link would move the link, not the contents of its file).
OSErr requireFile(const ReachedName& reached, bool withContents) {
  if (!reached.found()) return fnfErr;
  const mode_t mode = reached.info().st_mode;
  return (withContents ? S_ISREG(mode) : !S_ISDIR(mode)) ? OSErr(noErr) : OSErr(fnfErr);
}

// The item a spec names, reached to be changed (`use`: typed, renamed or
// deleted): a link there followed when `followLast`; permErr where the named
// rule keeps this user from changing what is there so.
OSErr reachToChange(const FSSpec& spec, bool followLast, Use use, ReachedName& reached, std::string& path) {
  if (OSErr err = reachSpec(spec, followLast, reached, path)) return err;
  return requireMayChange(reached, use);
}

int exchangeItems(const ReachedName& from, const ReachedName& to) {
  return ::renameat2(from.folder(), from.name().c_str(), to.folder(), to.name().c_str(), RENAME_EXCHANGE);
}

FinderTypes typesOf(const ReachedName& reached) {
  return readFinderTypesAt(reached.folder(), reached.name(), reached.entry());
}

OSErr giveTypes(const ReachedName& reached, const FinderTypes& types) {
  return writeFinderTypesAt(reached.folder(), reached.name(), reached.entry(), types);
}

}  // namespace

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec) {
  if (spec == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfItem(vRefNum, dirID, platform::pascalView(fileName), path)) return err;
  // The pseudo-folder above the root is no item.
  if (path.empty()) return fnfErr;
  if (OSErr err = specForPath(path, *spec)) return err;
  // Whether something is at the name, as FSpCreate would find it: a link
  // there is an item whether or not it leads anywhere.
  ItemLook look;
  return lookAtItem(path, false, false, look);
}

OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode) {
  if (spec == nullptr) return paramErr;
  ReachedName reached;
  std::string path;
  if (OSErr err = reachSpec(*spec, false, reached, path)) return err;
  if (reached.found()) return dupFNErr;
  // A temporary item is the user's alone.
  mode_t mode = isTemporaryRunFolder(parentPath(path)) ? S_IRUSR | S_IWUSR : 0666;
  beforeFileStep(FileStep::create, path);
  const char* name = reached.name().c_str();
  const int fd = ::openat(reached.folder(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return osErrFromErrno(errno);
  // No record at all reads as type and creator 0.
  OSErr err = noErr;
  if (creator != 0 || fileType != 0) {
    beforeFileStep(FileStep::type, path);
    err = writeFinderTypesAt(reached.folder(), reached.name(), fd, {fileType, creator});
  }
  ::close(fd);
  if (err != noErr) ::unlinkat(reached.folder(), name, 0);
  return err;
}

OSErr FSpDelete(const FSSpec* spec) {
  if (spec == nullptr) return paramErr;
  ReachedName reached;
  std::string path;
  if (OSErr err = reachToChange(*spec, false, Use::kReplace, reached, path)) return err;
  beforeFileStep(FileStep::remove, path);
  if (!reached.found()) return fnfErr;
  const char* name = reached.name().c_str();
  if (S_ISDIR(reached.info().st_mode)) return statusOfCall(::unlinkat(reached.folder(), name, AT_REMOVEDIR));
  if (OSErr err = statusOfCall(::unlinkat(reached.folder(), name, 0))) return err;
  removeFinderTypesAt(reached.folder(), reached.name());
  return noErr;
}

OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName) {
  if (spec == nullptr) return paramErr;
  const std::string leaf(platform::pascalView(newName));
  if (!isValidItemName(leaf)) return bdNamErr;
  ReachedName reached;
  std::string path;
  if (OSErr err = reachToChange(*spec, false, Use::kReplace, reached, path)) return err;
  if (!reached.found()) return fnfErr;
  const int folder = reached.folder();
  const char* name = reached.name().c_str();
  if (::renameat2(folder, name, folder, leaf.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without the no-replace flag: look first, then rename.
    if (errno != EINVAL) return osErrFromErrno(errno);
    struct stat info {};
    if (::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return dupFNErr;
    if (OSErr err = statusOfCall(::renameat(folder, name, folder, leaf.c_str()))) return err;
  }
  FolderRegistry::instance().moveFolder(path, joinPath(parentPath(path), leaf));
  moveFinderTypesAt(folder, reached.name(), leaf);
  return noErr;
}

OSErr FSpExchangeFiles(const FSSpec* source, const FSSpec* dest) {
  if (source == nullptr || dest == nullptr) return paramErr;
  ReachedName from;
  ReachedName to;
  std::string fromPath;
  std::string toPath;
  if (OSErr err = reachSpec(*source, false, from, fromPath)) return err;
  if (OSErr err = reachSpec(*dest, false, to, toPath)) return err;
  if (OSErr err = requireFile(from, true)) return err;
  if (OSErr err = requireFile(to, true)) return err;
  if (OSErr err = requireMayChange(from, Use::kReplace)) return err;
  if (OSErr err = requireMayChange(to, Use::kReplace)) return err;
  // An extended attribute travels with the file's data; each name keeps
  // its own type and creator, so they are written back after the swap.
  const FinderTypes fromTypes = typesOf(from);
  const FinderTypes toTypes = typesOf(to);
  if (exchangeItems(from, to) != 0) {
    if (errno == EINVAL) return wrPermErr;
    return osErrFromErrno(errno);
  }
  if (fromTypes.type == toTypes.type && fromTypes.creator == toTypes.creator) return noErr;
  // Each held file now stands at the other's name.
  const auto giveNameItsTypes = [&](const ReachedName& at, const ReachedName& fileNowThere, const FinderTypes& types) {
    return writeFinderTypesAt(at.folder(), at.name(), fileNowThere.entry(), types);
  };
  OSErr err = giveNameItsTypes(from, to, fromTypes);
  if (err == noErr) err = giveNameItsTypes(to, from, toTypes);
  // A swap whose names cannot get their types back is undone, so that a
  // failure leaves each name with its own contents. One that cannot be
  // undone either stands: its contents are where the caller asked.
  if (err == noErr || exchangeItems(from, to) != 0) return noErr;
  giveTypes(from, fromTypes);
  giveTypes(to, toTypes);
  return err;
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo) {
  if (spec == nullptr || fndrInfo == nullptr) return paramErr;
  ReachedName reached;
  std::string path;
  if (OSErr err = reachSpec(*spec, true, reached, path)) return err;
  if (OSErr err = requireFile(reached, false)) return err;
  const FinderTypes types = typesOf(reached);
  *fndrInfo = FInfo{};
  fndrInfo->fdType = types.type;
  fndrInfo->fdCreator = types.creator;
  return noErr;
}

OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo) {
  if (spec == nullptr || fndrInfo == nullptr) return paramErr;
  ReachedName reached;
  std::string path;
  if (OSErr err = reachToChange(*spec, true, Use::kWrite, reached, path)) return err;
  if (OSErr err = requireFile(reached, false)) return err;
  return giveTypes(reached, {fndrInfo->fdType, fndrInfo->fdCreator});
}

OSErr HGetVol(StringPtr volName, SInt16* vRefNum, SInt32* dirID) {
  std::string path;
  if (OSErr err = pathOfFolder(0, 0, path)) return err;
  // Callers give room for at least a Str27.
  if (volName != nullptr) platform::setPascal(volName, sizeof(Str27) - 1, kVolumeName);
  if (vRefNum != nullptr) *vRefNum = kVolumeRefNum;
  if (dirID != nullptr) *dirID = FolderRegistry::instance().idFor(path);
  return noErr;
}
