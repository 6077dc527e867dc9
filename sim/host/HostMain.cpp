// camlink-host: the host application of the README. It finds camlink's
// bundle in the folder `bundles` beside the program (or on
// PLATFORM_BUNDLE_PATH), the driver bundles in the Resources folder of the
// emulated drivers' host folder (or of PLATFORM_MAIN_BUNDLE) and the
// settings plug-ins beside camlink, opens the emulated world's resource file
// (in `sim` beside the program), plugs the emulated cameras in (the PTP and
// reflex ones on request) and runs one command.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DownloadHold.h"
#include "EmulatedWorld.h"
#include "HostInterrupt.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "ProgramFolder.h"
#include "platform/BundlePaths.h"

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

int main(int argc, char** argv) {
  holdClosedStandardStreams();
  // From the first moment to the exit: a signal that comes once the work is
  // done (while the world is taken down, standard output closed or the USB
  // recording written) leaves the run's answer as it is.
  sim::host::handleSignalsUntilExit();
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::host::Options options;
  // Help, version and mistakes end the run before any camera is plugged in.
  if (std::optional<int> early = sim::host::parseOptions(args, &options, stdout, stderr)) {
    return sim::host::finishOutput(stdout, stderr, *early, true);
  }
  std::filesystem::path folder = sim::host::programFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "camlink-host: cannot find the folder this program is in, where camlink lies\n");
    return sim::host::finishOutput(stdout, stderr, sim::host::kExitNoLibrary, true);
  }
  if (std::getenv("PLATFORM_BUNDLE_PATH") == nullptr) platform::cf::setBundleSearchPath({folder / "bundles"});
  if (std::getenv("PLATFORM_MAIN_BUNDLE") == nullptr) {
    platform::cf::setMainBundleDirectory(folder / "sim" / "reflex" / "hosts" / "standard");
  }
  const char* downloadHold = std::getenv(sim::host::kDownloadHoldVariable);
  sim::host::EmulatedWorld world(
      stderr, {.ptp = options.ptp, .reflex = options.reflex, .downloadHold = downloadHold ? downloadHold : ""},
      sim::host::worldResourcesBeside(folder));
  int exitCode = sim::host::runHost(args, stdout, stderr);
  return sim::host::finishOutput(stdout, stderr, exitCode, true);
}
