/*
 * Answers the folder holding the path that platform::programFile() gives.
 */
#include "ProgramFolder.h"

#include "platform/ProgramFile.h"

namespace sim::host {

// An empty path, or one with no folder part, gives an empty folder.
std::filesystem::path programFolder() { return platform::programFile().parent_path(); }

}  // namespace sim::host
