/*
 * Keeps a file unwritable while the object lives: the constructor clears its write bits, adds the
 * immutable attribute only if the file still opens for writing, and fails the test if it stays
 * writable; the destructor undoes both.
 */
#include "LockedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

#include "ImmutableFile.h"

namespace setuitest {
namespace {

// Opening the file shows what this process may actually do, which the mode bits alone do not.
bool OpensForWriting(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

LockedFile::LockedFile(std::filesystem::path path)
    : path_(std::move(path)), saved_(std::filesystem::status(path_).permissions()) {
  using std::filesystem::perms;
  std::filesystem::permissions(path_, perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);
  if (OpensForWriting(path_)) immutable_ = testsupport::setImmutable(path_, true);
  EXPECT_FALSE(OpensForWriting(path_)) << path_ << " stays writable: neither its mode nor the immutable "
                                       << "attribute stops this process writing it";
}

LockedFile::~LockedFile() {
  // The attribute goes first, since an immutable file also refuses permission changes.
  if (immutable_) testsupport::setImmutable(path_, false);
  std::filesystem::permissions(path_, saved_);
}

}  // namespace setuitest
