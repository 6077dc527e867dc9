#include "platform/files/NamedPlaces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>


namespace platform::files {
namespace {

// The folder `path` names, made when missing in the folder reached before
// it; 0 or errno. A link whose folder is missing makes nothing where it leads.
int makeOneFolder(const std::string& path, ReachedName& reached) {
  int error = reached.reachFolder(path);
  if (error != ENOENT) return error;
  error = reached.reachLast(path, true);
  if (error == 0 && reached.lastFollowed() && !reached.found()) error = ENOENT;
  if (error == 0 && !reached.found() && ::mkdirat(reached.folder(), reached.name().c_str(), 0777) != 0 &&
      errno != EEXIST) {
    error = errno;
  }
  return error;
}

}  // namespace

std::string inSharedStickyFolder(const char* kind, const char* used) {
  return std::string(" in a sticky folder others may write in (as /tmp), where only this user's ") + kind +
         " and the folder owner's are " + used;
}

std::string unreachedReason(const ReachedName& reached, int error) {
  if (error == ELOOP && !reached.refusedLink().empty()) {
    return "the symbolic link " + reached.refusedLink() + " is another user's" + inSharedStickyFolder("links", "followed");
  }
  return std::strerror(error);
}

std::string refusalReason(Refusal refusal, const char* used) {
  if (refusal == Refusal::kLinkedFile) {
    return std::string("it is a file with more than one name (a hard link)") +
           " in a sticky folder others may write in (as /tmp), where such a file is never " + used +
           ": it may be another user's file linked there";
  }
  return "it is a file of another user" + inSharedStickyFolder("files", used);
}

int openNamedFileToWrite(const std::string& path, std::string* reason) {
  ReachedName reached(PlaceRule::kNamed);
  int error = reached.reachLast(path, true);
  // A link whose file is missing makes nothing where it leads.
  if (error == 0 && reached.lastFollowed() && !reached.found()) error = ENOENT;
  if (error != 0) {
    *reason = unreachedReason(reached, error);
    return -1;
  }
  const int made = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  if (!reached.found()) {
    const int fd = ::openat(reached.folder(), reached.name().c_str(), made, 0666);
    if (fd < 0) *reason = std::strerror(errno);
    return fd;
  }
  if (!S_ISREG(reached.info().st_mode)) {
    *reason = "not a regular file";
    return -1;
  }
  if (const Refusal refusal = reached.refusalOf(Use::kWrite); refusal != Refusal::kNone) {
    *reason = refusalReason(refusal, "written into");
    return -1;
  }
  const int fd = reached.open(O_WRONLY | O_NONBLOCK);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) {
    *reason = errno == ESTALE ? "it was removed or replaced as it was opened" : std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

int makeNamedFolder(const std::string& path, ReachedName& reached) {
  int error = reached.reachFolder(path);
  if (error != ENOENT) return error;
  // Something on the way is missing: each folder the path names, from the
  // first, is made where missing, as mkdir -p makes them ("." and ".." name
  // folders there already: "a/../b" makes a, then b beside it).
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    const std::string last = prefix.substr(prefix.rfind('/') + 1);
    if (!last.empty() && last != "." && last != "..") {
      if (int madeError = makeOneFolder(prefix, reached)) return madeError;
    }
    if (end == std::string::npos) break;
  }
  return reached.reachFolder(path);
}

}  // namespace platform::files
