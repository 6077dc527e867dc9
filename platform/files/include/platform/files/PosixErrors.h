// The File Manager status for a POSIX errno value.
#pragma once

#include "MacTypes.h"

namespace platform::files {

OSErr osErrFromErrno(int error);
// The status of a POSIX call that returns 0 or sets errno.
OSErr statusOfCall(int result);

}  // namespace platform::files
