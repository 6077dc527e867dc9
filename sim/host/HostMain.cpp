// camlink-host: the host application of the README. It finds camlink's
// bundle in the folder `bundles` beside the program (or on
// PLATFORM_BUNDLE_PATH) and the driver bundles in the Resources folder of
// the emulated drivers' host folder (or of PLATFORM_MAIN_BUNDLE), plugs the
// emulated cameras in (the PTP and reflex ones on request) and runs one
// command.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EmulatedWorld.h"
#include "HostRun.h"
#include "platform/BundlePaths.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  sim::host::WorldCameras cameras;
  for (int at = 1; at < argc; ++at) {
    std::string arg = argv[at];
    if (arg == "--help") {
      sim::host::printUsage(stdout);
      return sim::host::kExitOK;
    }
    if (arg == "--reflex") {
      cameras.reflex = true;
      continue;
    }
    // The host's run also needs --ptp: it puts the camera's product on the PTP list.
    if (arg == "--ptp") cameras.ptp = true;
    args.push_back(arg);
  }
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  if (std::getenv("PLATFORM_BUNDLE_PATH") == nullptr) platform::cf::setBundleSearchPath({folder / "bundles"});
  if (std::getenv("PLATFORM_MAIN_BUNDLE") == nullptr) {
    platform::cf::setMainBundleDirectory(folder / "sim" / "reflex" / "hosts" / "standard");
  }
  sim::host::EmulatedWorld world(stdout, cameras);
  return sim::host::runHost(args, stdout, stderr);
}
