#include "XServerAnswer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace platform::display {
namespace {

// The display number n is served at the TCP port 6000 + n, or at the
// socket kUnixSocketFolder + "X<n>" (also in the abstract namespace).
constexpr int kFirstTcpPort = 6000;
constexpr const char* kUnixSocketFolder = "/tmp/.X11-unix/X";

// The connection's opening, as the client sends it: byte order 'l' (least
// significant byte first), protocol 11.0, no authorization. Any server
// answers it (Success, Failed or Authenticate).
constexpr std::uint8_t kConnectionOpening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// What a display name says of where its server is.
struct ServerPlace {
  bool local = false;  // a socket of this computer's
  std::string host;  // for TCP
  int number = 0;
};

// `[protocol/][host]:number[.screen]`; nullopt for what we do not read (a
// path, DECnet's "::", IPv6 hosts).
std::optional<ServerPlace> placeOf(const std::string& display) {
  std::size_t colon = display.rfind(':');
  if (colon == std::string::npos || colon + 1 >= display.size()) return std::nullopt;
  std::string host = display.substr(0, colon);
  if (!host.empty() && (host.back() == ':' || host.front() == '/' || host.find(':') != std::string::npos))
    return std::nullopt;
  std::string protocol;
  if (std::size_t slash = host.find('/'); slash != std::string::npos) {
    protocol = host.substr(0, slash);
    host = host.substr(slash + 1);
  }
  ServerPlace place;
  const char* digits = display.c_str() + colon + 1;
  char* end = nullptr;
  long number = std::strtol(digits, &end, 10);
  if (end == digits || (*end != '\0' && *end != '.') || number < 0 || number > 65535 - kFirstTcpPort)
    return std::nullopt;
  place.number = int(number);
  place.local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
  if (!place.local && !protocol.empty() && protocol != "tcp" && protocol != "inet") return std::nullopt;
  place.host = host;
  return place;
}

// Waits for `events` on `fd` or for `stopFd`; false when stopped.
bool waitFor(int fd, short events, int stopFd) {
  while (true) {
    pollfd waits[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    int ready = ::poll(waits, stopFd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;
    if (stopFd >= 0 && waits[1].revents != 0) return false;
    if (waits[0].revents != 0) return true;
  }
}

// A connected socket (made non-blocking), or -1; *stopped when the
// connection was still being made as `stopFd` became readable.
int connectTo(const sockaddr* address, socklen_t length, int family, int stopFd, bool* stopped) {
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, address, length) == 0) return fd;
  if (errno == EINPROGRESS) {
    if (!waitFor(fd, POLLOUT, stopFd)) {
      *stopped = true;
    } else {
      int error = 0;
      socklen_t size = sizeof error;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
    }
  }
  ::close(fd);
  return -1;
}

int connectUnix(int number, int stopFd, bool* stopped) {
  const std::string path = kUnixSocketFolder + std::to_string(number);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The abstract name first (a leading NUL), as the X library tries it.
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  socklen_t abstractLength = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  int fd = connectTo(reinterpret_cast<sockaddr*>(&address), abstractLength, AF_UNIX, stopFd, stopped);
  if (fd >= 0 || *stopped) return fd;
  std::memset(address.sun_path, 0, sizeof address.sun_path);
  std::memcpy(address.sun_path, path.data(), path.size());
  return connectTo(reinterpret_cast<sockaddr*>(&address), sizeof address, AF_UNIX, stopFd, stopped);
}

int connectTcp(const std::string& host, int number, int stopFd, bool* stopped) {
  addrinfo wanted{};
  wanted.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(kFirstTcpPort + number);
  if (::getaddrinfo(host.c_str(), port.c_str(), &wanted, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* at = found; at != nullptr && fd < 0 && !*stopped; at = at->ai_next) {
    fd = connectTo(at->ai_addr, at->ai_addrlen, at->ai_family, stopFd, stopped);
  }
  ::freeaddrinfo(found);
  return fd;
}

}  // namespace

bool serverAnswersUnlessStopped(const char* display, int stopFd) {
  if (display == nullptr) return true;
  std::optional<ServerPlace> place = placeOf(display);
  if (!place) return true;
  bool stopped = false;
  int fd = place->local ? connectUnix(place->number, stopFd, &stopped)
                       : connectTcp(place->host, place->number, stopFd, &stopped);
  if (fd < 0) return !stopped;
  bool answered = true;
  if (::send(fd, kConnectionOpening, sizeof kConnectionOpening, MSG_NOSIGNAL) == ssize_t(sizeof kConnectionOpening)) {
    answered = waitFor(fd, POLLIN, stopFd);
  }
  ::close(fd);
  return answered;
}

}  // namespace platform::display
