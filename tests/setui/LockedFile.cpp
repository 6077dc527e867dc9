#include "LockedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace setuitest {
namespace {

bool OpensForWriting(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Sets or clears the immutable attribute: whether the file system took it.
bool SetImmutable(const std::filesystem::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

LockedFile::LockedFile(std::filesystem::path path)
    : path_(std::move(path)), saved_(std::filesystem::status(path_).permissions()) {
  using std::filesystem::perms;
  std::filesystem::permissions(path_, perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);
  if (OpensForWriting(path_)) immutable_ = SetImmutable(path_, true);
  EXPECT_FALSE(OpensForWriting(path_)) << path_ << " stays writable: neither its mode nor the immutable "
                                       << "attribute stops this process writing it";
}

LockedFile::~LockedFile() {
  if (immutable_) SetImmutable(path_, false);
  std::filesystem::permissions(path_, saved_);
}

}  // namespace setuitest
