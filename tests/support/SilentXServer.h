// For tests: an X server that accepts connections and never answers (a
// frozen server, a stalled forwarding): a TCP listener on 127.0.0.1 at the
// port of a display number nothing else uses.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Waits.h"

namespace testsupport {

class SilentXServer {
 public:
  SilentXServer() {
    constexpr int kFirstTcpPort = 6000;
    for (int number = 90; number < 190 && listener_ < 0; ++number) {
      int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(std::uint16_t(kFirstTcpPort + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 4) == 0) {
        listener_ = fd;
        display_ = "127.0.0.1:" + std::to_string(number);
      } else {
        ::close(fd);
      }
    }
  }
  ~SilentXServer() {
    if (client_ >= 0) ::close(client_);
    if (listener_ >= 0) ::close(listener_);
  }
  SilentXServer(const SilentXServer&) = delete;
  SilentXServer& operator=(const SilentXServer&) = delete;

  const std::string& display() const { return display_; }

  // Waits (within a bound) until a client has connected and sent the
  // connection's opening, 12 bytes at least: from then on it waits for
  // the answer.
  bool openedByClient() {
    const int bound = int(std::chrono::milliseconds(kWaitBound).count());
    pollfd connecting{listener_, POLLIN, 0};
    if (::poll(&connecting, 1, bound) <= 0) return false;
    client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    std::size_t got = 0;
    char opening[12];
    while (client_ >= 0 && got < sizeof opening) {
      pollfd sent{client_, POLLIN, 0};
      if (::poll(&sent, 1, bound) <= 0) return false;
      ssize_t n = ::read(client_, opening + got, sizeof opening - got);
      if (n <= 0) return false;
      got += std::size_t(n);
    }
    return got == sizeof opening;
  }
  // The server goes away without having answered.
  void goAway() {
    ::close(client_);
    client_ = -1;
    ::close(listener_);
    listener_ = -1;
  }

 private:
  int listener_ = -1;
  int client_ = -1;
  std::string display_;
};

}  // namespace testsupport
