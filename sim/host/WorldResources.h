// The emulated world's own resource file, open on the resource chain for as
// long as the host runs, as a host application's resources are: the library's
// start-up reads the products of the cameras it drives with PTP from it
// (sim/resources/emulated-world.r).
#pragma once

#include <filesystem>

#include "MacTypes.h"

namespace sim::host {

// Where the host program in `programFolder` finds the file.
std::filesystem::path worldResourcesBeside(const std::filesystem::path& programFolder);

class WorldResources {
 public:
  // Opens `file` on top of the chain (it becomes the current file). A file
  // that does not open leaves the chain as it was: the library then drives
  // every camera with the compact protocol.
  explicit WorldResources(const std::filesystem::path& file);
  // Closes the file.
  ~WorldResources();
  WorldResources(const WorldResources&) = delete;
  WorldResources& operator=(const WorldResources&) = delete;

  bool isOpen() const { return refNum_ > 0; }

 private:
  SInt16 refNum_;
};

}  // namespace sim::host
