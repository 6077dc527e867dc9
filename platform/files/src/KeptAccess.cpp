#include "platform/files/KeptAccess.h"

#include <unistd.h>

#include <cerrno>

namespace platform::files {

int keepAccessOf(int fd, const struct stat& kept) {
  // The owner first: a change of owner may change the mode.
  if (::fchown(fd, kept.st_uid, kept.st_gid) != 0) (void)::fchown(fd, uid_t(-1), kept.st_gid);
  const mode_t bits = kept.st_mode & 0777;
  if (::fchmod(fd, bits) == 0) return 0;
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  return (now.st_mode & 0777 & ~bits) == 0 ? 0 : EPERM;
}

}  // namespace platform::files
