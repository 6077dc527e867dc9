/*
 * Maps POSIX errno values to classic Mac OSErr codes, and any unlisted error becomes ioErr.
 */
#include "platform/files/PosixErrors.h"

#include <cerrno>

#include "MacErrors.h"

namespace platform::files {

OSErr osErrFromErrno(int error) {
  switch (error) {
    case 0:
      return noErr;
    case ENOENT:
      return fnfErr;
    case ENOTDIR:
      return dirNFErr;
    case EEXIST:
      return dupFNErr;
    case EACCES:
    case EPERM:
      return permErr;
    case EROFS:
      return wPrErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dskFulErr;
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
      return fBsyErr;
    case EMFILE:
    case ENFILE:
      return tmfoErr;
    case ENAMETOOLONG:
      return bdNamErr;
    case ENOMEM:
      return memFullErr;
    default:
      return ioErr;
  }
}

// Reads errno only when result is nonzero, so it must run right after the call, before anything
// else can change errno.
OSErr statusOfCall(int result) { return result == 0 ? noErr : osErrFromErrno(errno); }

}  // namespace platform::files
