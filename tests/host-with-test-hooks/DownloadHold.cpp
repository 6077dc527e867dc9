#include "DownloadHold.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "HostInterrupt.h"
#include "sim/compact/Protocol.h"
#include "sim/compact/ReleaseProtocol.h"

namespace testhooks {
namespace {

// Waits, connected to the test's socket at `path`, until the test lets go.
void waitForTheTest(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    // The test's closing ends the hold, as does a stopping signal: the
    // read is made on a thread of the library, which the signal does not
    // interrupt, so the run's flag is watched beside the socket.
    if (sim::host::waitUntilReadable(fd)) {
      char nothing = 0;
      (void)!::read(fd, &nothing, 1);
    }
  }
  ::close(fd);
}

}  // namespace

void holdDownloadAt(sim::compact::VirtualCompactCamera& camera, const std::string& socketPath) {
  // The host makes its local file before it asks for the data; with the
  // answer and a first block read, the data flows.
  camera.actAtRead({sim::compact::kMessageGetFile, sim::compact::kMessageTransferReleasedData}, 2,
                   [socketPath] { waitForTheTest(socketPath); });
}

}  // namespace testhooks
