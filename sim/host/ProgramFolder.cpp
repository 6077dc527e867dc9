#include "ProgramFolder.h"

#include <cstdlib>

#include "platform/ProgramFile.h"

namespace sim::host {

std::filesystem::path programFolder() {
  if (const char* link = std::getenv(kProgramLinkVariable); link != nullptr && *link != '\0') {
    platform::readProgramLinkForTests(link);
  }
  return platform::programFile().parent_path();
}

}  // namespace sim::host
