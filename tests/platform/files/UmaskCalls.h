// Every umask call of the test program passes through here (the program's
// own definition comes before the C library's) and is counted, so that a
// test sees whether code that only reads the file-creation mask set it: a
// file another thread made while it was set would get the wrong mode.
#pragma once

namespace platform::files::testing {

// The umask calls made in this program so far.
int umaskCalls();

}  // namespace platform::files::testing
