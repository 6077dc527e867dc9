#include "ProgramMain.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EmulatedWorld.h"
#include "HostInterrupt.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "ProgramFolder.h"
#include "platform/BundlePaths.h"

namespace sim::host {
namespace {

// A standard stream the program was started without (`>&-`) keeps its
// number taken by a descriptor that reads and writes nothing, so that no
// file the run opens takes it: the results are never written into a
// download, a recording or the signals' descriptor, and writing them fails
// as it would on the closed stream.
void holdClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    int held = ::open("/dev/null", O_PATH);
    if (held >= 0 && held != fd) ::close(held);
  }
}

}  // namespace

int programMain(int argc, char** argv, const ProgramHooks& hooks) {
  holdClosedStandardStreams();
  // From the first moment to the exit: a signal that comes once the work is
  // done (while the world is taken down, standard output closed or the USB
  // recording written) leaves the run's answer as it is.
  handleSignalsUntilExit();
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  // Help, version and mistakes end the run before any camera is plugged in.
  if (std::optional<int> early = parseOptions(args, &options, stdout, stderr)) {
    return finishOutput(stdout, stderr, *early, true);
  }
  std::filesystem::path folder = programFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "camlink-host: cannot find the folder this program is in, where camlink lies\n");
    return finishOutput(stdout, stderr, kExitNoLibrary, true);
  }
  if (std::getenv("PLATFORM_BUNDLE_PATH") == nullptr) platform::cf::setBundleSearchPath({folder / "bundles"});
  if (std::getenv("PLATFORM_MAIN_BUNDLE") == nullptr) {
    platform::cf::setMainBundleDirectory(folder / "sim" / "reflex" / "hosts" / "standard");
  }
  EmulatedWorld world(
      stderr, {.ptp = options.ptp, .reflex = options.reflex, .prepareCompactCamera = hooks.prepareCompactCamera},
      worldResourcesBeside(folder));
  int exitCode = runHost(args, stdout, stderr);
  return finishOutput(stdout, stderr, exitCode, true);
}

}  // namespace sim::host
