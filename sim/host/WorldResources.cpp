/*
 * Opens the emulated world's resource file through the platform helper on construction and closes
 * it on destruction when it opened.
 */
#include "WorldResources.h"

#include "Resources.h"
#include "platform/resources/ResourceFiles.h"

namespace sim::host {

std::filesystem::path worldResourcesBeside(const std::filesystem::path& programFolder) {
  return programFolder / "sim" / "emulated-world.rsrc";
}

WorldResources::WorldResources(const std::filesystem::path& file)
    : refNum_(platform::resources::openResourceFile(file)) {}

WorldResources::~WorldResources() {
  // A file that never opened is not closed.
  if (isOpen()) CloseResFile(refNum_);
}

}  // namespace sim::host
