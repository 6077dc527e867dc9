#include "platform/files/KeptAccess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::files {
namespace {

// Whether a file of status `now` lets no one in whom `kept` kept out, as far
// as its bits and group tell: no permission bit `kept` lacks, and, where its
// group is not `kept`'s, nothing for that group that `kept` gave only to its
// own group (to the others too is no more than before).
bool grantsNoMoreThan(const struct stat& now, const struct stat& kept) {
  const mode_t bits = now.st_mode & 0777;
  if ((bits & ~(kept.st_mode & 0777)) != 0) return false;
  if (now.st_gid == kept.st_gid) return true;
  const mode_t groupBits = (bits >> 3) & 07;
  const mode_t othersBits = kept.st_mode & 07;
  return (groupBits & ~othersBits) == 0;
}

}  // namespace

int keepAccessOf(int fd, const struct stat& kept) {
  // The owner first: a change of owner may change the mode.
  if (::fchown(fd, kept.st_uid, kept.st_gid) != 0) (void)::fchown(fd, uid_t(-1), kept.st_gid);
  (void)::fchmod(fd, kept.st_mode & 0777);
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  return grantsNoMoreThan(now, kept) ? 0 : EPERM;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace platform::files
