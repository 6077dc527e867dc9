// The file of the running program, as the platform finds what lies beside
// it (the main bundle, the drawing module) and programs find their own
// folder. The kernel names it at /proc/self/exe; where /proc is not mounted
// (a bare container, a chroot) it is the path the program was executed by,
// which the kernel was handed and opened (AT_EXECFN: never a name looked up
// on PATH afterwards), resolved against the working folder when relative
// and with its symbolic links followed, as /proc names it.
#pragma once

#include <filesystem>

namespace platform {

// The program's file, absolute; empty when neither way finds it. Never throws.
std::filesystem::path programFile();

// Tests: the link read in place of /proc/self/exe (one that cannot be read
// stands for a system without /proc); an empty path puts /proc/self/exe back.
void readProgramLinkForTests(std::filesystem::path link);

}  // namespace platform
