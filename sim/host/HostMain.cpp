// camlink-host: the host application of the README. It finds camlink's
// bundle in the folder `bundles` beside the program (or on PLATFORM_BUNDLE_PATH),
// plugs an emulated camera into the virtual bus and runs one command.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EmulatedWorld.h"
#include "HostRun.h"
#include "platform/BundlePaths.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help") {
      sim::host::printUsage(stdout);
      return sim::host::kExitOK;
    }
  }
  if (std::getenv("PLATFORM_BUNDLE_PATH") == nullptr) {
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    platform::cf::setBundleSearchPath({program.parent_path() / "bundles"});
  }
  sim::host::EmulatedWorld world(stdout);
  return sim::host::runHost(args, stdout, stderr);
}
