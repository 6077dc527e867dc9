#include "platform/files/KeptAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform::files {
namespace {

// The permission bits `mode` gives its group's members, and the others.
mode_t groupBits(mode_t mode) { return (mode >> 3) & 07; }
mode_t othersBits(mode_t mode) { return mode & 07; }

// The creation mask as the kernel states it ("Umask:\t0022" in
// /proc/self/status), read without changing it; none where it cannot be
// read (no /proc, a kernel before 4.7).
std::optional<mode_t> statedMask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The mask's line is the second, after the program's name (at most 64
  // bytes as shown, escaped): the first block holds it.
  char status[512] = {};
  ssize_t got = 0;
  do {
    got = ::read(fd, status, sizeof status - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  const char* line = std::strstr(status, "\nUmask:");
  if (line == nullptr) return std::nullopt;
  char* end = nullptr;
  const unsigned long mask = std::strtoul(line + std::strlen("\nUmask:"), &end, 8);
  if (end == line + std::strlen("\nUmask:") || mask > 0777) return std::nullopt;
  return mode_t(mask);
}

// Where the kernel does not state it, the mask is read the only other way,
// by setting it and setting it back, once, as the library is loaded: a
// file made by another thread between the two would get no mask, and
// before the program's main no other thread runs. A mask the program sets
// later is not seen there.
const mode_t gMaskAtLoad = [] {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}();

}  // namespace

LetIn whoIsLetIn(const struct stat& now, const struct stat& kept) {
  if ((now.st_mode & 0777 & ~(kept.st_mode & 0777)) != 0) return LetIn::kByTheBits;
  const mode_t newGroup = groupBits(now.st_mode);
  const mode_t newOthers = othersBits(now.st_mode);
  // An owner that could not be kept is no concern: it could give itself
  // any bits of its file. Where the group is another, the old group's
  // members are of the new file's others.
  if (now.st_gid != kept.st_gid) {
    if ((newOthers & ~groupBits(kept.st_mode)) != 0) return LetIn::kKeptGroup;
    // The new group's members were of the others.
    if ((newGroup & ~othersBits(kept.st_mode)) != 0) return LetIn::kNewGroup;
  }
  return LetIn::kNoOne;
}

int keepAccessOf(int fd, const struct stat& kept) {
  // The owner first: a change of owner may change the mode.
  if (::fchown(fd, kept.st_uid, kept.st_gid) != 0) (void)::fchown(fd, uid_t(-1), kept.st_gid);
  (void)::fchmod(fd, kept.st_mode & 0777);
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  return whoIsLetIn(now, kept) == LetIn::kNoOne ? 0 : EPERM;
}

mode_t newFileMode() { return 0666 & ~statedMask().value_or(gMaskAtLoad); }

}  // namespace platform::files
