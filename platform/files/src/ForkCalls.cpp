// Data forks: opening, reading, writing, positioning and closing by file
// reference number.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "Files.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FileStepHook.h"
#include "platform/files/OpenFileTable.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/ReachedName.h"

using namespace platform::files;

namespace {

// How an open asks the system for access, and what the open file allows afterwards.
struct Access {
  int flags;
  bool canRead;
  bool canWrite;
};

constexpr Access kReadOnly{O_RDONLY, true, false};
constexpr Access kWriteOnly{O_WRONLY, false, true};
constexpr Access kReadWrite{O_RDWR, true, true};

// Opens the regular file `reached` found, the very file looked at, through
// the entry it holds (one removed since gives fnfErr): to write only where
// the rule lets this user write into it (permErr). Items of other kinds
// have no data fork and are never opened.
OSErr openDataFork(const ReachedName& reached, const Access& access, int& fd) {
  // Only an item that exists and is a regular file has a data fork; anything else reads as not
  // found.
  if (!reached.found()) return fnfErr;
  if (!S_ISREG(reached.info().st_mode)) return fnfErr;
  fd = reached.open(access.flags);
  // ESTALE means the entry held went away before the open, and is reported as not found.
  if (fd < 0) return errno == ESTALE ? OSErr(fnfErr) : osErrFromErrno(errno);
  return noErr;
}

// Runs `call` on the open file with this reference number, or returns rfNumErr when none is open.
// The shared_ptr keeps the file alive for the call even if another thread closes it meanwhile.
template <class Call>
OSErr withOpenFile(SInt16 refNum, Call call) {
  std::shared_ptr<OpenFile> file = OpenFileTable::instance().find(refNum);
  return file ? call(*file) : OSErr(rfNumErr);
}

}  // namespace

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum) {
  if (spec == nullptr || refNum == nullptr) return paramErr;
  ReachedName reached;
  std::string path;
  // Any failure to reach the spec is returned as is, before the permission is looked at.
  if (OSErr err = reachSpec(*spec, true, reached, path)) return err;
  Access access = kReadOnly;
  // Any permission other than these five is a parameter error; fsCurPerm and both shared and
  // unshared read-write ask for read and write.
  switch (permission) {
    case fsRdPerm:
      break;
    case fsWrPerm:
      access = kWriteOnly;
      break;
    case fsCurPerm:
    case fsRdWrPerm:
    case fsRdWrShPerm:
      access = kReadWrite;
      break;
    default:
      return paramErr;
  }
  // The hook runs once, with the step named by the access first asked for, even when the open
  // below falls back to read-only.
  beforeFileStep(access.canWrite ? FileStep::openForWriting : FileStep::openForReading, path);
  int fd = -1;
  OSErr err = openDataFork(reached, access, fd);
  // Only fsCurPerm falls back: when writing is refused (permErr or wPrErr), the file is opened
  // again read-only and the entry records read only.
  if (permission == fsCurPerm && (err == permErr || err == wPrErr)) {
    access = kReadOnly;
    err = openDataFork(reached, access, fd);
  }
  if (err) return err;
  // The table issues the reference number; its status is the call's result.
  return OpenFileTable::instance().add(std::make_shared<OpenFile>(fd, access.canRead, access.canWrite), *refNum);
}

OSErr FSRead(SInt16 refNum, SInt32* count, void* buffPtr) {
  if (count == nullptr) return paramErr;
  // The count is passed by reference, so the file's read decides what is written back to the
  // caller's count.
  return withOpenFile(refNum, [&](OpenFile& file) { return file.read(*count, buffPtr); });
}

OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffPtr) {
  if (count == nullptr) return paramErr;
  return withOpenFile(refNum, [&](OpenFile& file) { return file.write(*count, buffPtr); });
}

OSErr SetFPos(SInt16 refNum, SInt16 posMode, SInt32 posOff) {
  return withOpenFile(refNum, [&](OpenFile& file) { return file.setPosition(posMode, posOff); });
}

OSErr GetFPos(SInt16 refNum, SInt32* filePos) {
  if (filePos == nullptr) return paramErr;
  return withOpenFile(refNum, [&](OpenFile& file) { return file.position(*filePos); });
}

OSErr GetEOF(SInt16 refNum, SInt32* logEOF) {
  if (logEOF == nullptr) return paramErr;
  return withOpenFile(refNum, [&](OpenFile& file) { return file.endOfFile(*logEOF); });
}

OSErr SetEOF(SInt16 refNum, SInt32 logEOF) {
  return withOpenFile(refNum, [&](OpenFile& file) { return file.setEndOfFile(logEOF); });
}

// Closing a number not in the table gives rfNumErr.
OSErr FSClose(SInt16 refNum) { return OpenFileTable::instance().remove(refNum) ? noErr : OSErr(rfNumErr); }
