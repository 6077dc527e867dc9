#include "platform/files/WholeFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>

#include "platform/files/FileLocations.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/KeptAccess.h"
#include "platform/files/OpenFile.h"
#include "platform/files/PendingFile.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/ReachedName.h"

namespace platform::files {
namespace {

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

// Why the file's name could not be reached: another user's link on the way,
// in a sticky folder others may write in, is one the user may not use.
OSErr unreachedError(const ReachedName& reached, int error) {
  return error == ELOOP && !reached.refusedLink().empty() ? OSErr(permErr) : osErrFromErrno(error);
}

// Whether the save may replace what is under the file's name, asked before
// anything is made: nothing, or a file the rule lets the user replace (in a
// sticky folder others may write in, the user's or the folder owner's)
// whose own access lets the user write it. A symbolic link is no file of
// its own, and a folder, FIFO or device no data file (fnfErr); a file that
// may not be written (locked) is not replaced, though its folder would let
// a rename through. Asked of the file looked at, through its held entry.
OSErr requireReplaceable(const ReachedName& reached) {
  if (!reached.found()) return noErr;
  if (!S_ISREG(reached.info().st_mode)) return fnfErr;
  if (!reached.may(Use::kReplace)) return permErr;
  const int error = reached.accessToWrite();
  // Without /proc, something else at the name by then: no file to replace.
  return error == ESTALE ? OSErr(fnfErr) : osErrFromErrno(error);
}

// Whether the name still holds the file the save looked at, in the instant
// before the temporary takes its place: anything put there since is not
// replaced (a FIFO, a folder or a link is no data file: fnfErr; another
// file, permErr). A name emptied meanwhile is taken.
OSErr requireStillThere(const PendingFile& temporary, const ReachedName& reached) {
  struct stat now {};
  const int error = temporary.look(reached.name(), &now);
  if (error == ENOENT || (error == 0 && sameFile(now, reached.info()))) return noErr;
  if (error != 0) return osErrFromErrno(error);
  return S_ISREG(now.st_mode) ? OSErr(permErr) : OSErr(fnfErr);
}

// Writes every byte into the file open as `fd`, counted against the
// volume's free space as any write of the File Manager's is.
OSErr writeAll(int fd, std::span<const UInt8> bytes) {
  const int written = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (written < 0) return osErrFromErrno(errno);
  OpenFile file(written, false, true);
  SInt32 count = SInt32(bytes.size());
  return file.write(count, bytes.data());
}

// The temporary, written and flushed, takes the file's name with the type
// and creator `types` when `typed`, else with those the replaced file had:
// noErr, or the error with the name as it was. Where the file system keeps
// no extended attributes, the type is a record kept under the name: it is
// written for an existing file before the file is replaced (and put back
// should the replacement fail), and for a new one once the name is taken
// (the name given up again should the record fail).
OSErr takeTheName(PendingFile& temporary, const ReachedName& reached, FinderTypes types, bool typed) {
  const std::string name = reached.name();
  const int folder = reached.folder();
  const FinderTypes oldTypes = reached.found() ? readFinderTypesAt(folder, name, reached.entry()) : FinderTypes{};
  if (!typed) types = oldTypes;
  const bool anyType = types.type != 0 || types.creator != 0;
  const int attribute = anyType ? writeFinderTypesAttribute(temporary.fd(), types) : ENOTSUP;
  if (attribute != 0 && attribute != ENOTSUP) return osErrFromErrno(attribute);
  // Untyped, the name's own record stays with it.
  const bool inRecord = typed && attribute == ENOTSUP;
  if (!reached.found()) {
    if (int error = temporary.takeNewName(name)) return osErrFromErrno(error);
    const OSErr recorded = inRecord ? writeFinderTypesAt(folder, name, temporary.fd(), types) : OSErr(noErr);
    if (recorded != noErr) {
      struct stat mine {};
      struct stat now {};
      if (::fstat(temporary.fd(), &mine) == 0 && temporary.look(name, &now) == 0 && sameFile(mine, now)) {
        ::unlinkat(folder, name.c_str(), 0);
      }
    }
    return recorded;
  }
  if (OSErr err = requireStillThere(temporary, reached)) return err;
  if (inRecord) {
    if (OSErr err = writeFinderTypesAt(folder, name, temporary.fd(), types)) return err;
  }
  const int error = temporary.takeNameOver(name);
  if (error != 0 && inRecord) {
    if (oldTypes.type != 0 || oldTypes.creator != 0) {
      (void)writeFinderTypesAt(folder, name, reached.entry(), oldTypes);
    } else {
      removeFinderTypesAt(folder, name);
    }
  }
  return osErrFromErrno(error);
}

}  // namespace

OSErr saveWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator) {
  std::string path;
  if (OSErr err = pathOfSpec(file, path)) return err;
  ReachedName reached(PlaceRule::kNamed);
  if (int error = reached.reachLast(path, false)) return unreachedError(reached, error);
  if (OSErr err = requireReplaceable(reached)) return err;
  PendingFile temporary;
  if (int error = temporary.make(reached.folder(), reached.name())) return osErrFromErrno(error);
  reachedStep(SaveStep::kTemporaryMade);
  // Given the replaced file's access before any byte is written, so that
  // the new contents are never readable by more users than the old ones.
  if (reached.found()) {
    if (int error = keepAccessOf(temporary.fd(), reached.info())) return osErrFromErrno(error);
  }
  reachedStep(SaveStep::kAccessKept);
  if (OSErr err = writeAll(temporary.fd(), bytes)) return err;
  // A new file's mode, given last: the temporary is the user's alone until
  // it is whole. The mode then reaches the disk with the data.
  if (!reached.found() && ::fchmod(temporary.fd(), newFileMode()) != 0) return osErrFromErrno(errno);
  // On the disk before it takes the name: after a crash or a power loss the
  // name then holds the old contents or the whole new ones.
  if (int error = temporary.flush()) return osErrFromErrno(error);
  reachedStep(SaveStep::kTemporaryWritten);
  const bool typed = fileType != 0 || creator != 0;
  if (OSErr err = takeTheName(temporary, reached, {fileType, creator}, typed)) return err;
  reachedStep(SaveStep::kFileReplaced);
  // The folder's entries on the disk too. Not reported: the file has its new
  // contents by then, flushed before they took the name, so a crash leaves
  // the old file or the new one whole whatever this answers.
  (void)temporary.finish();
  return noErr;
}

void watchSaveStepsForTests(SaveStepWatch watch) {
  std::lock_guard guard(gStepWatchMutex);
  gStepWatch = std::move(watch);
}

}  // namespace platform::files
