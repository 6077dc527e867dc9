#include "platform/files/OpenFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "Files.h"
#include "platform/files/DiskSpace.h"
#include "platform/files/PosixErrors.h"

namespace platform::files {
namespace {

// posMode's low bits choose the base; higher bits are cache hints.
constexpr SInt16 kPositionModeMask = 0x0003;

// Moves up to count bytes at mark with transfer(done, size, offset) (a pread
// or pwrite), retrying short transfers; count and mark advance by the bytes
// moved. endErr reports a transfer that moved nothing (end of file, disk full)
// or a mark that would leave 32-bit positions.
template <class Transfer>
OSErr transferAtMark(off_t& mark, SInt32& count, OSErr endErr, Transfer transfer) {
  const auto wanted = SInt32(std::min<off_t>(count, kMaxFilePosition - mark));
  SInt32 done = 0;
  OSErr err = wanted < count ? endErr : OSErr(noErr);
  while (done < wanted) {
    ssize_t moved = transfer(done, std::size_t(wanted - done), mark + done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) {
      err = moved == 0 ? endErr : osErrFromErrno(errno);
      break;
    }
    done += SInt32(moved);
  }
  mark += done;
  count = done;
  return err;
}

}  // namespace

OpenFile::OpenFile(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}

OpenFile::~OpenFile() { ::close(fd_); }

OSErr OpenFile::read(SInt32& count, void* buffer) {
  if (count < 0 || (count > 0 && buffer == nullptr)) return paramErr;
  if (!canRead_) return permErr;
  std::lock_guard guard(mutex_);
  auto* bytes = static_cast<char*>(buffer);
  return transferAtMark(mark_, count, eofErr,
                        [&](SInt32 done, std::size_t size, off_t at) { return ::pread(fd_, bytes + done, size, at); });
}

OSErr OpenFile::write(SInt32& count, const void* buffer) {
  if (count < 0 || (count > 0 && buffer == nullptr)) return paramErr;
  if (!canWrite_) return wrPermErr;
  std::lock_guard guard(mutex_);
  const auto* bytes = static_cast<const char*>(buffer);
  const SInt32 wanted = count;
  const SInt32 granted = claimFreeSpace(wanted);
  count = granted;
  OSErr err = transferAtMark(mark_, count, dskFulErr, [&](SInt32 done, std::size_t size, off_t at) {
    return ::pwrite(fd_, bytes + done, size, at);
  });
  returnFreeSpace(granted - count);
  return err == noErr && granted < wanted ? OSErr(dskFulErr) : err;
}

OSErr OpenFile::setPosition(SInt16 posMode, SInt32 offset) {
  std::lock_guard guard(mutex_);
  off_t base = 0;
  switch (posMode & kPositionModeMask) {
    case fsAtMark:
      return noErr;
    case fsFromStart:
      break;
    case fsFromLEOF:
      if (OSErr err = currentLength(base)) return err;
      break;
    case fsFromMark:
      base = mark_;
      break;
  }
  off_t target = base + offset;
  if (target < 0) return posErr;
  off_t length = 0;
  if (OSErr err = currentLength(length)) return err;
  if (target > length) {
    mark_ = length;
    return eofErr;
  }
  mark_ = target;
  return noErr;
}

OSErr OpenFile::position(SInt32& mark) {
  std::lock_guard guard(mutex_);
  mark = SInt32(mark_);
  return noErr;
}

OSErr OpenFile::endOfFile(SInt32& length) {
  std::lock_guard guard(mutex_);
  off_t size = 0;
  if (OSErr err = currentLength(size)) return err;
  length = SInt32(size);
  return noErr;
}

OSErr OpenFile::setEndOfFile(SInt32 length) {
  if (length < 0) return paramErr;
  if (!canWrite_) return wrPermErr;
  std::lock_guard guard(mutex_);
  if (::ftruncate(fd_, length) != 0) return osErrFromErrno(errno);
  if (mark_ > length) mark_ = length;
  return noErr;
}

OSErr OpenFile::flushToDisk() {
  std::lock_guard guard(mutex_);
  return statusOfCall(::fsync(fd_));
}

OSErr OpenFile::currentLength(off_t& length) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return osErrFromErrno(errno);
  // A file grown past 32-bit positions by someone else cannot be addressed here.
  if (info.st_size > kMaxFilePosition) return ioErr;
  length = info.st_size;
  return noErr;
}

}  // namespace platform::files
