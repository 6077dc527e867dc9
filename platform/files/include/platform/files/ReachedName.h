// A path reached name by name through descriptors: each name is looked up in
// the folder reached before it (openat), never through the path again, so
// what is looked at is what is then used, and a folder on the way renamed or
// swapped afterwards changes nothing. Every file the system reads as
// settings, makes, replaces or deletes is reached so, by one of two rules:
//
// - A place the person names (a download's target, a recording, a file
//   dialog's choice): a symbolic link is followed, and an entry written into
//   or replaced, as the kernel allows where fs.protected_symlinks,
//   fs.protected_regular and fs.protected_fifos are on, whatever the
//   system's own settings: in a sticky folder that others may write in (its
//   group or everyone, as /tmp), only an entry of this user's or the folder
//   owner's, so that no one else's name planted there hands them a file.
// - A private place (the preferences, the temporary items, what the
//   desktop's folder variables name): every folder on the way, the last
//   included, lets no one but the user and the system rename what it holds
//   (owned by the user or root, and writable by group or others only when
//   sticky), and a link on the way is followed only when it is the user's
//   or root's: in such a folder no one else could have put it there.
//
// Under either rule, a link of /proc (an open descriptor's, as a folder
// held by descriptor is named) is followed as the kernel follows it, to the
// very file held open, whatever its text says.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

namespace platform::files {

enum class PlaceRule { kNamed, kPrivate };

// Whether this user may follow, write into or replace the entry `entry`
// describes, which stands in the folder `folder` describes, by `rule`.
bool mayUseIn(PlaceRule rule, const struct stat& folder, const struct stat& entry);

class ReachedName {
 public:
  explicit ReachedName(PlaceRule rule = PlaceRule::kNamed) : rule_(rule) {}
  ~ReachedName();
  ReachedName(const ReachedName&) = delete;
  ReachedName& operator=(const ReachedName&) = delete;

  // Reaches the folder that holds `path`'s last name, and what is there:
  // a symbolic link there too is followed when `followLast` is set (the
  // file it names is then what is reached). 0 (found() false when nothing
  // is there), or errno: EISDIR where the path is spelled as a folder's
  // ("x/", "."), ELOOP for a link not followed (refusedLink() names it) or
  // for too many links, EACCES for a folder on the way that a private
  // place may not pass through. A private place is an absolute path only
  // (EACCES otherwise).
  int reachLast(const std::string& path, bool followLast);
  // Reaches the folder `path` names, links followed the same way: folder()
  // is that folder. 0 or errno (ENOTDIR, with found() set, where the path
  // names a file that is not a folder).
  int reachFolder(const std::string& path);

  // The folder reached (open with O_PATH), valid after either reach.
  int folder() const { return folder_; }
  // Hands the folder reached over to the caller, who closes it.
  int takeFolder();
  // The last name in it, and whether something is there and what (never a
  // symbolic link that was to be followed). What is there is held (O_PATH)
  // while this lives, so that no file put in its place can be given its
  // inode and look like it.
  const std::string& name() const { return name_; }
  bool found() const { return found_; }
  const struct stat& info() const { return info_; }
  // What is there, held with O_PATH (-1 when nothing is): valid while this
  // lives.
  int entry() const { return entry_; }
  // Whether the path's last name was a link, followed: a failure after
  // that is the failure to reach the file it names.
  bool lastFollowed() const { return lastFollowed_; }
  // The link not followed (its own name), for ELOOP.
  const std::string& refusedLink() const { return refusedLink_; }

 private:
  int reach(const std::string& path, bool followLast, bool wantFolder);
  // Moves on to the folder open as `fd`, taking it over: 0, or EACCES
  // (the folder closed) where the rule does not let the walk pass it.
  int enter(int fd);
  void close();
  // Runs what a test set with actOnceReachedForTests, for a named place.
  void actIfNamed() const;

  PlaceRule rule_;
  int folder_ = -1;
  int entry_ = -1;
  std::string name_;
  bool found_ = false;
  struct stat info_ {};
  bool lastFollowed_ = false;
  std::string refusedLink_;
};

// Tests act in the instant after a place the person names was reached,
// before what was reached is used (a folder on the way swapped, a file put
// in place of what was looked at); the private places a run reaches on the
// way (its preferences, its temporary items) do not act. Empty acts no
// more.
void actOnceReachedForTests(std::function<void()> act);

}  // namespace platform::files
