#include "platform/files/WholeFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/PascalString.h"
#include "platform/files/FileLocations.h"
#include "platform/files/KeptAccess.h"
#include "platform/files/OpenFileTable.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

constexpr std::size_t kTemporaryStemBytes = 24;
constexpr int kTemporaryNumbers = 999;

std::mutex gStepWatchMutex;
SaveStepWatch gStepWatch;

void reachedStep(SaveStep step) {
  SaveStepWatch watch;
  {
    std::lock_guard guard(gStepWatchMutex);
    watch = gStepWatch;
  }
  if (watch) watch(step);
}

char foldedLetter(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether a file system that folds letter case takes the two for one name.
bool sameNameButForCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return foldedLetter(x) == foldedLetter(y); });
}

// The name of temporary `number` beside `file`, or nothing when it would be
// the file's own name: a new file named "~", 24 "~" and ".1" is its own
// first temporary, which the save would delete.
std::optional<FSSpec> temporaryNamed(const FSSpec& file, int number) {
  const std::string_view fileName = pascalView(file.name);
  std::string name = "~";
  name += fileName.substr(0, kTemporaryStemBytes);
  name += "." + std::to_string(number);
  if (sameNameButForCase(name, fileName)) return std::nullopt;
  FSSpec temporary = file;
  setPascal(temporary.name, name);
  return temporary;
}

// Makes a new, empty temporary of no type or creator beside `file`: noErr
// with *temporary naming it. A name already taken (a person's file, or a
// temporary a save that never ended left) is passed over, never opened.
OSErr createTemporaryBeside(const FSSpec& file, FSSpec* temporary) {
  for (int number = 1; number <= kTemporaryNumbers; ++number) {
    const std::optional<FSSpec> candidate = temporaryNamed(file, number);
    if (!candidate) continue;
    *temporary = *candidate;
    const OSErr created = FSpCreate(temporary, 0, 0, 0);
    if (created != dupFNErr) return created;
  }
  return dupFNErr;
}

// The temporary, still empty, is given the permission bits and the owner
// (where this user may give it) of the file it is to replace, so that the
// new contents are never readable by more users than the old ones were. A
// new file keeps the mode a new file takes.
OSErr keepAccessOfFile(const FSSpec& file, const FSSpec& temporary) {
  std::string filePath;
  std::string temporaryPath;
  struct stat kept {};
  if (pathOfSpec(file, filePath) != noErr || ::lstat(filePath.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode)) {
    return noErr;
  }
  if (OSErr err = pathOfSpec(temporary, temporaryPath)) return err;
  const int fd = ::open(temporaryPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return osErrFromErrno(errno);
  const int error = keepAccessOf(fd, kept);
  ::close(fd);
  return error == 0 ? OSErr(noErr) : osErrFromErrno(error);
}

// Writes the temporary and waits until its bytes are on the disk, before it
// takes the file's name: after a crash or a power loss the name then holds
// the old contents or the whole new ones, never a file whose data was lost.
OSErr writeTemporary(const FSSpec& temporary, std::span<const UInt8> bytes) {
  SInt16 refNum = 0;
  if (OSErr err = FSpOpenDF(&temporary, fsWrPerm, &refNum)) return err;
  SInt32 count = SInt32(bytes.size());
  OSErr err = FSWrite(refNum, &count, bytes.data());
  if (err == noErr && count != SInt32(bytes.size())) err = ioErr;
  if (err == noErr) err = OpenFileTable::instance().find(refNum)->flushToDisk();
  const OSErr closed = FSClose(refNum);
  return err != noErr ? err : closed;
}

// Waits until the folder's entries are on the disk, so that the name the
// file took survives a crash. Not reported: the file has its new contents
// by then, flushed before they took the name, so a crash leaves the old
// file or the new one whole whatever this answers.
void flushFolderOf(const FSSpec& file) {
  std::string path;
  if (pathOfSpec(file, path) != noErr) return;
  const int folder = ::open(parentPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

// A file that may not be written (locked) is not replaced, though its
// folder would let a swap through. A folder, FIFO or device is no data
// file (fnfErr).
OSErr requireWritableFile(const FSSpec& file) {
  SInt16 refNum = 0;
  if (OSErr err = FSpOpenDF(&file, fsWrPerm, &refNum)) return err;
  return FSClose(refNum);
}

// Whether the save may replace what is under the file's name, asked before
// anything is written: nothing, or a file it may write. A symbolic link is
// no file of its own: the save never writes through it, nor makes a
// temporary to take its place.
OSErr requireReplaceable(const FSSpec& file) {
  std::string path;
  struct stat there {};
  if (OSErr err = pathOfSpec(file, path)) return err;
  if (::lstat(path.c_str(), &there) != 0) return errno == ENOENT ? OSErr(noErr) : osErrFromErrno(errno);
  if (S_ISLNK(there.st_mode)) return fnfErr;
  return requireWritableFile(file);
}

// How the temporary took the place of the file.
enum class Replacement { kNone, kRenamed, kExchanged, kOldContentsInTemporary };

struct ReplaceResult {
  Replacement how;
  OSErr err;
};

// The written temporary takes the place of `file`, typed as `info` when
// `typed`. kNone leaves `file` as it was; kOldContentsInTemporary is a
// failure whose undo failed too: the file's old contents are left in the
// temporary, which must then stay.
ReplaceResult replaceWithTemporary(const FSSpec& temporary, const FSSpec& file, const FInfo& info, bool typed) {
  if (typed) {
    if (OSErr err = FSpSetFInfo(&temporary, &info)) return {Replacement::kNone, err};
  }
  const OSErr renamed = FSpRename(&temporary, file.name);
  if (renamed == noErr) return {Replacement::kRenamed, noErr};
  if (renamed != dupFNErr) return {Replacement::kNone, renamed};
  if (OSErr err = FSpExchangeFiles(&temporary, &file)) return {Replacement::kNone, err};
  // Swapped files keep their names' types: the file is given its type after.
  if (!typed) return {Replacement::kExchanged, noErr};
  const OSErr retyped = FSpSetFInfo(&file, &info);
  if (retyped == noErr) return {Replacement::kExchanged, noErr};
  const OSErr undone = FSpExchangeFiles(&temporary, &file);
  return {undone == noErr ? Replacement::kNone : Replacement::kOldContentsInTemporary, retyped};
}

}  // namespace

OSErr saveWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator) {
  if (OSErr err = requireReplaceable(file)) return err;
  FSSpec temporary{};
  if (OSErr err = createTemporaryBeside(file, &temporary)) return err;
  reachedStep(SaveStep::kTemporaryMade);
  FInfo info{};
  info.fdType = fileType;
  info.fdCreator = creator;
  const bool typed = fileType != 0 || creator != 0;
  OSErr err = keepAccessOfFile(file, temporary);
  if (err == noErr) {
    reachedStep(SaveStep::kAccessKept);
    err = writeTemporary(temporary, bytes);
  }
  ReplaceResult result{Replacement::kNone, err};
  if (err == noErr) {
    reachedStep(SaveStep::kTemporaryWritten);
    result = replaceWithTemporary(temporary, file, info, typed);
  }
  if (result.how != Replacement::kNone) reachedStep(SaveStep::kFileReplaced);
  // The temporary is this save's own to remove when it holds nothing of use
  // or the file's old contents after a swap. A renamed one is the file now,
  // and one still holding the old contents after a failed undo must stay.
  if (result.how == Replacement::kNone || result.how == Replacement::kExchanged) FSpDelete(&temporary);
  // The names as they now stand reach the disk too.
  if (result.how != Replacement::kNone) flushFolderOf(file);
  return result.err;
}

void watchSaveStepsForTests(SaveStepWatch watch) {
  std::lock_guard guard(gStepWatchMutex);
  gStepWatch = std::move(watch);
}

}  // namespace platform::files
