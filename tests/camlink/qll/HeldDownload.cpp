/*
 * Builds the hold on a Unix stream socket the test listens on. setup() hands its path to the
 * program through an environment variable, with test hooks on. reached() waits a bounded time for
 * the program to connect and keeps that connection, and release() closes it. The destructor
 * releases, then closes the listener and removes the path.
 */
#include "HeldDownload.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "TestHooks.h"
#include "Waits.h"

namespace qlltest {

HeldDownload::HeldDownload() {
  static int holds = 0;
  // The process id keeps concurrent test processes apart, and the static count keeps each hold
  // within one process on its own path.
  path_ = ::testing::TempDir() + "held-download-" + std::to_string(::getpid()) + "-" + std::to_string(++holds);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit in sun_path with its terminating null, so a path exactly as long as sun_path
  // is refused too.
  if (path_.size() >= sizeof address.sun_path) {
    ADD_FAILURE() << "the socket's path is too long: " << path_;
    return;
  }
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  ::unlink(path_.c_str());
  listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening_ < 0 || ::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listening_, 1) != 0) {
    ADD_FAILURE() << "cannot listen on " << path_ << ": " << std::strerror(errno);
  }
}

HeldDownload::~HeldDownload() {
  release();
  if (listening_ >= 0) ::close(listening_);
  ::unlink(path_.c_str());
}

HostProcessSetup HeldDownload::setup() const {
  HostProcessSetup setup;
  setup.environment = {std::string(testhooks::kDownloadHoldVariable) + "=" + path_};
  setup.testHooks = true;
  return setup;
}

::testing::AssertionResult HeldDownload::reached() {
  pollfd coming{listening_, POLLIN, 0};
  const int bound = int(std::chrono::milliseconds(testsupport::kWaitBound).count());
  if (listening_ >= 0 && ::poll(&coming, 1, bound) > 0) held_ = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
  return testsupport::waitResult(held_ >= 0, "the download held");
}

void HeldDownload::release() {
  if (held_ >= 0) ::close(held_);
  held_ = -1;
}

}  // namespace qlltest
