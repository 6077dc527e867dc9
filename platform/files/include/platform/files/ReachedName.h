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
//
// What was reached is judged here, once, for what is to be done with it
// (may, refusalOf), and opened here through the entry held when it was
// looked at (open), never by its name again: no caller checks it anew.
// Beyond who owns the entry, a regular file with more than one name in a
// sticky folder that others may write in is never written into or emptied,
// whatever fs.protected_hardlinks says: where the kernel lets anyone link
// a file they do not own, another user may have linked this user's own
// file there. Replacing it (a new file takes the name) stays allowed.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

namespace platform::files {

enum class PlaceRule { kNamed, kPrivate };

// What is to be done with what a reach found.
enum class Use {
  kRead,     // read (what the rule lets a walk reach may be read)
  kWrite,    // written into or emptied, in place (its type given too)
  kReplace,  // replaced by a new file at its name, renamed, swapped or deleted
};

// Why the rule keeps this user from a use, if it does.
enum class Refusal {
  kNone,
  // Another user's entry, not the folder owner's, in a sticky folder others
  // may write in (the named rule); under the private rule, an entry neither
  // the user's nor root's.
  kOthersEntry,
  // A regular file with more than one name in a sticky folder others may
  // write in: written into or emptied, it could be another's file linked
  // there.
  kLinkedFile,
};

// Whether what is reached is then used (opened, made, changed, listed to
// be shown) or only looked at (is a folder there, what is an item): the
// catalogue's looks and the File Manager's check of a folder on a spec's
// way. A test acts after a reach to use only, so that what it puts there
// comes between the look a call acts on and the call's act.
enum class ReachFor { kUse, kLook };

class ReachedName {
 public:
  explicit ReachedName(PlaceRule rule = PlaceRule::kNamed, ReachFor purpose = ReachFor::kUse)
      : rule_(rule), purpose_(purpose) {}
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
  // Reaches `name` (a path relative to it; EINVAL for an absolute or
  // empty one) in the folder open as `folder` (O_PATH will do; the
  // descriptor stays the caller's) as reachLast does, the folder itself
  // judged by the rule as a folder on the way is.
  int reachIn(int folder, const std::string& name, bool followLast);

  // Whether the rule lets this user use what was found so, and why not:
  // Refusal::kNone when nothing was found (a new file made there is of
  // nobody else's) and for Use::kRead.
  Refusal refusalOf(Use use) const;
  bool may(Use use) const { return refusalOf(use) == Refusal::kNone; }
  // Opens what was found, the very file looked at, through the entry held
  // since (/proc/self/fd/<entry>), never through its name: `flags` as
  // open(2)'s (O_CLOEXEC and O_NOCTTY added). Opening to write asks
  // may(Use::kWrite) first. The descriptor, or -1 with errno: ENOENT when
  // nothing was found, EPERM where the rule refuses, ESTALE where what was
  // looked at has no name any more (removed since: a FIFO no one could
  // find to read). An O_PATH entry can be opened anew only through its
  // link of /proc: where /proc is not mounted (a container, a chroot) the
  // name is opened in the folder held instead (never through a link, never
  // waiting for a FIFO or device that was not what was looked at) and used
  // only when it is the very file looked at, device and inode (ESTALE
  // otherwise).
  int open(int flags) const;
  // Whether the regular file found may be opened to write by its own
  // access (its mode, its being immutable, a read-only file system),
  // whatever the rule says of writing into it: 0 or errno (ENOENT for
  // anything else). Asked by opening it through the held entry, as open
  // does, and closing it unwritten.
  int accessToWrite() const;

  // The folder reached (open with O_PATH), valid after any reach.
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
  // From the folder open as `start` (taken over), or from `path`'s own
  // start (/ or the working folder) when `start` is -1.
  int reach(int start, const std::string& path, bool followLast, bool wantFolder);
  // open, neither the rule asked nor whether it still has a name.
  int openHeld(int flags) const;
  // The name in the folder held opened with `flags`, used only when it is
  // the file looked at: the open without /proc.
  int openByNameHeld(int flags) const;
  // Moves on to the folder open as `fd`, taking it over: 0, or EACCES
  // (the folder closed) where the rule does not let the walk pass it.
  int enter(int fd);
  void close();
  // Runs what a test set with actOnceReachedForTests, for a named place
  // reached to use.
  void actIfNamed() const;

  PlaceRule rule_;
  ReachFor purpose_;
  int folder_ = -1;
  int entry_ = -1;
  std::string name_;
  bool found_ = false;
  struct stat info_ {};
  struct stat folderInfo_ {};  // of the folder reached, once something is found there
  bool lastFollowed_ = false;
  std::string refusedLink_;
};

// Tests act in the instant after a place the person names was reached to
// use (ReachFor::kUse), before what was reached is used (a folder on the
// way swapped, a file put in place of what was looked at); the private
// places a run reaches on the way (its preferences, its temporary items)
// do not act. Empty acts no more.
void actOnceReachedForTests(std::function<void()> act);

}  // namespace platform::files
