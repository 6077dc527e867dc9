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
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/TemporaryRunFolder.h"
#include "platform/files/Volume.h"

using namespace platform::files;

namespace {

// Finder information belongs to files: a folder answers fnfErr, as a missing
// file does. Only regular files have contents to exchange: with
// `withContents` a FIFO, device, socket or symbolic link answers fnfErr too
// (swapping a link would move the link, not the contents of its file).
OSErr requireFile(const std::string& path, bool withContents) {
  struct stat info {};
  const int status = withContents ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
  if (OSErr err = statusOfCall(status)) return err;
  const bool file = withContents ? S_ISREG(info.st_mode) : !S_ISDIR(info.st_mode);
  return file ? noErr : OSErr(fnfErr);
}

int exchangePaths(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE);
}

}  // namespace

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec) {
  if (spec == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfItem(vRefNum, dirID, platform::pascalView(fileName), path)) return err;
  // The pseudo-folder above the root is no item.
  if (path.empty()) return fnfErr;
  if (OSErr err = specForPath(path, *spec)) return err;
  struct stat info {};
  return statusOfCall(::stat(path.c_str(), &info));
}

OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode) {
  if (spec == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfSpec(*spec, path)) return err;
  // A temporary item is the user's alone.
  mode_t mode = isTemporaryRunFolder(parentPath(path)) ? S_IRUSR | S_IWUSR : 0666;
  beforeFileStep(FileStep::create, path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return osErrFromErrno(errno);
  ::close(fd);
  // No record at all reads as type and creator 0.
  if (creator == 0 && fileType == 0) return noErr;
  beforeFileStep(FileStep::type, path);
  if (OSErr err = writeFinderTypes(path, {fileType, creator})) {
    ::unlink(path.c_str());
    return err;
  }
  return noErr;
}

OSErr FSpDelete(const FSSpec* spec) {
  if (spec == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfSpec(*spec, path)) return err;
  beforeFileStep(FileStep::remove, path);
  struct stat info {};
  if (OSErr err = statusOfCall(::lstat(path.c_str(), &info))) return err;
  if (S_ISDIR(info.st_mode)) return statusOfCall(::rmdir(path.c_str()));
  if (OSErr err = statusOfCall(::unlink(path.c_str()))) return err;
  removeFinderTypes(path);
  return noErr;
}

OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName) {
  if (spec == nullptr) return paramErr;
  std::string_view leaf = platform::pascalView(newName);
  if (!isValidItemName(leaf)) return bdNamErr;
  std::string path;
  if (OSErr err = pathOfSpec(*spec, path)) return err;
  std::string target = joinPath(parentPath(path), leaf);
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without the no-replace flag: look first, then rename.
    if (errno != EINVAL) return osErrFromErrno(errno);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) return dupFNErr;
    if (OSErr err = statusOfCall(::rename(path.c_str(), target.c_str()))) return err;
  }
  FolderRegistry::instance().moveFolder(path, target);
  moveFinderTypes(path, target);
  return noErr;
}

OSErr FSpExchangeFiles(const FSSpec* source, const FSSpec* dest) {
  if (source == nullptr || dest == nullptr) return paramErr;
  std::string from;
  std::string to;
  if (OSErr err = pathOfSpec(*source, from)) return err;
  if (OSErr err = pathOfSpec(*dest, to)) return err;
  if (OSErr err = requireFile(from, true)) return err;
  if (OSErr err = requireFile(to, true)) return err;
  // An extended attribute travels with the file's data; each name keeps
  // its own type and creator, so they are written back after the swap.
  const FinderTypes fromTypes = readFinderTypes(from);
  const FinderTypes toTypes = readFinderTypes(to);
  if (exchangePaths(from, to) != 0) {
    if (errno == EINVAL) return wrPermErr;
    return osErrFromErrno(errno);
  }
  if (fromTypes.type == toTypes.type && fromTypes.creator == toTypes.creator) return noErr;
  OSErr err = writeFinderTypes(from, fromTypes);
  if (err == noErr) err = writeFinderTypes(to, toTypes);
  // A swap whose names cannot get their types back is undone, so that a
  // failure leaves each name with its own contents. One that cannot be
  // undone either stands: its contents are where the caller asked.
  if (err == noErr || exchangePaths(from, to) != 0) return noErr;
  writeFinderTypes(from, fromTypes);
  writeFinderTypes(to, toTypes);
  return err;
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo) {
  if (spec == nullptr || fndrInfo == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfSpec(*spec, path)) return err;
  if (OSErr err = requireFile(path, false)) return err;
  FinderTypes types = readFinderTypes(path);
  *fndrInfo = FInfo{};
  fndrInfo->fdType = types.type;
  fndrInfo->fdCreator = types.creator;
  return noErr;
}

OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo) {
  if (spec == nullptr || fndrInfo == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfSpec(*spec, path)) return err;
  if (OSErr err = requireFile(path, false)) return err;
  return writeFinderTypes(path, {fndrInfo->fdType, fndrInfo->fdCreator});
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
