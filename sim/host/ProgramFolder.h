// The folder camlink-host is in: camlink's bundle, the driver bundles' host
// folder and the emulated world's resources lie beside it.
#pragma once

#include <filesystem>

namespace sim::host {

// For tests of the program in a process of its own: the environment
// variable names a link the program reads in place of /proc/self/exe, so
// that one that cannot be read stands for a system without /proc.
inline constexpr const char* kProgramLinkVariable = "CAMLINK_SIM_PROGRAM_LINK";

// The program's folder, found with or without /proc; empty when it cannot
// be found.
std::filesystem::path programFolder();

}  // namespace sim::host
