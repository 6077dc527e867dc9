// The folder camlink-host is in: camlink's bundle, the driver bundles' host
// folder and the emulated world's resources lie beside it.
#pragma once

#include <filesystem>

namespace sim::host {

// The program's folder, found with or without /proc; empty when it cannot
// be found.
std::filesystem::path programFolder();

}  // namespace sim::host
