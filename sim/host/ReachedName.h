// A local path reached name by name through descriptors: each name is
// looked up in the folder reached before it (openat), never through the
// path again, so what is looked at is what is then used, and a folder on
// the way renamed or swapped afterwards changes nothing. A symbolic link on
// the way is followed as the kernel follows one where fs.protected_symlinks
// is on, whatever the system's own setting: not where it stands in a
// sticky folder that others may write in (its group or everyone, as /tmp),
// unless it is this user's or the folder owner's. The host writes into, or
// replaces, what such a folder holds on the same terms (as
// fs.protected_regular and fs.protected_fifos refuse a creating open), so
// that no one else's name planted there hands them a download.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

namespace sim::host {

// Whether this user may follow, write into or replace the file `entry`
// describes, which stands in the folder `folder` describes.
bool mayUseIn(const struct stat& folder, const struct stat& entry);

class ReachedName {
 public:
  ReachedName() = default;
  ~ReachedName();
  ReachedName(const ReachedName&) = delete;
  ReachedName& operator=(const ReachedName&) = delete;

  // Reaches the folder that holds `path`'s last name, and what is there:
  // a symbolic link there too is followed when `followLast` is set (the
  // file it names is then what is reached). 0 (found() false when nothing
  // is there), or errno: EISDIR where the path is spelled as a folder's
  // ("x/", "."), ELOOP for a link not followed (refusedLink() names it) or
  // for too many links.
  int reachLast(const std::string& path, bool followLast);
  // Reaches the folder `path` names, links followed the same way: folder()
  // is that folder. 0 or errno (ENOTDIR, with found() set, where the path
  // names a file that is not a folder).
  int reachFolder(const std::string& path);

  // The folder reached (open with O_PATH), valid after either reach.
  int folder() const { return folder_; }
  // The last name in it, and whether something is there and what (never a
  // symbolic link that was to be followed). What is there is held (O_PATH)
  // while this lives, so that no file put in its place can be given its
  // inode and look like it.
  const std::string& name() const { return name_; }
  bool found() const { return found_; }
  const struct stat& info() const { return info_; }
  // Whether the path's last name was a link, followed: a failure after
  // that is the failure to reach the file it names.
  bool lastFollowed() const { return lastFollowed_; }
  // The link not followed (its own name), for ELOOP.
  const std::string& refusedLink() const { return refusedLink_; }

 private:
  int reach(const std::string& path, bool followLast, bool wantFolder);
  // Moves on to the folder open as `fd`, taking it over.
  void enter(int fd);

  int folder_ = -1;
  int entry_ = -1;
  std::string name_;
  bool found_ = false;
  struct stat info_ {};
  bool lastFollowed_ = false;
  std::string refusedLink_;
};

// Tests act in the instant after a path was reached, before what was
// reached is used (a folder on the way swapped, a file put in place of
// what was looked at). Empty acts no more.
void actOnceReachedForTests(std::function<void()> act);

}  // namespace sim::host
