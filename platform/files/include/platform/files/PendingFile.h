// A file being written that takes its name only once it is whole and on
// the disk: the host's downloads and the whole-file save (WholeFileSave.h)
// are written so. It is made unnamed in its folder (O_TMPFILE), private to
// this user: a process that ends before the file is named, however it ends
// (SIGKILL, a crash), leaves nothing; the system frees the file. (A
// replacement gives it a hidden temporary name an instant before renaming
// it over the name, as a link cannot replace; a signal that would end the
// process by its default action waits until the rename is done. Opened
// without O_EXCL, the file may take any number of names while it has one,
// but none again once its last name is gone.) Where the folder's file
// system makes no unnamed file, a hidden temporary ".NAME.part-XXXXXX",
// made exclusively and without following a link, stands in for the whole
// write, removed when the file is dropped. One a process killed meanwhile
// left (SIGKILL, a crash) is removed at the next write of that name by this
// user: a regular file of the user's at a name of that pattern whose lock,
// which its writer holds while it lives, can be taken.
//
// A new name never replaces anything: the temporary is renamed without
// replacing (RENAME_NOREPLACE), or linked and then removed where the file
// system lacks the flag. Where it takes neither (an SMB share without Unix
// extensions, some FUSE mounts), the name is reserved first: an empty file
// of this process's own made exclusively at the name, over which the
// temporary is renamed once the name is seen to hold that very file still.
// A process killed by SIGKILL in that instant (other signals wait, as
// above) leaves the empty file at the name beside the temporary.
//
// The folder is opened once, when the file is made, and every name is given
// relative to it: a folder renamed meanwhile still gets the file, and a
// process short of file descriptors later still flushes it.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

namespace platform::files {

// takeNewName's answer where the file system takes no link and the name
// it reserved was removed every time it looked (by another program, as in
// a folder others may write in): the name was free each time, not taken.
inline constexpr int kNameKeptRemoved = -1;

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();  // closes the file and removes a temporary name it still has
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Makes the file in the folder open as `folder` (O_PATH will do; the
  // descriptor stays the caller's), to be named `name` there (private to
  // this user until given a mode); 0 or the system's errno (ENAMETOOLONG
  // for a name the folder's file system does not take).
  int make(int folder, const std::string& name);
  int fd() const { return fd_; }

  // Every byte and the file's mode and owner on the disk (fsync): 0 or
  // errno. What changes the file (its data, fchmod, fchown) comes before.
  int flush();
  // What is at `name` in the file's folder now, not following a symbolic
  // link (lstat): 0 or errno.
  int look(const std::string& name, struct stat* info) const;
  // Gives the file the name `name` in its folder, never over another file:
  // 0, EEXIST when the name is taken, kNameKeptRemoved, or errno.
  int takeNewName(const std::string& name);
  // Gives the file the name `name` in its folder in place of what is there,
  // in one step (rename): 0 or errno, and then the file has not that name.
  int takeNameOver(const std::string& name);
  // Once named: the folder's new entry on the disk too, and the file closed;
  // 0 or errno (the file keeps its name). A folder that could not be opened
  // to be flushed (one this user may write in but not read) answers why.
  int finish();

 private:
  // The temporary renamed to `name` without replacing anything: 0, EEXIST
  // when the name is taken, or errno.
  int renameNew(const std::string& name);
  // The same where the file system takes neither a no-replace rename nor a
  // link: over the name reserved first.
  int renameOverReservation(const std::string& name);
  // Whether the temporary name still holds this file: 0, or ENOENT where
  // another program (in a folder others may write in) removed it or put
  // something else there, which is then neither renamed nor removed.
  int temporaryHoldsFile() const;
  // The test's look in the instant before the temporary is renamed over a
  // name.
  void lookBeforeRename() const;

  int fd_ = -1;
  int folder_ = -1;          // the folder, open to be flushed (or only to name in)
  int folderUnflushed_ = 0;  // why the folder could not be opened to be flushed
  std::string folderPath_;   // through the descriptor, for the tests' looks
  std::string temporary_;    // a temporary name in the folder, while the file has one
};

// Whether `a` and `b` describe one file (device and inode).
bool sameFile(const struct stat& a, const struct stat& b);

// Tests stand in for the system's open of an unnamed file in a folder
// (`folder`: a path to it through the file's own descriptor of it):
// `open` answers a descriptor, or -1 with errno set as open(2) sets it
// (EOPNOTSUPP: the file system makes none). Empty puts the system's back.
void openUnnamedFilesWithForTests(std::function<int(const std::string& folder)> open);

// The calls of a file's naming that a file system may refuse.
enum class NamingCall {
  renameNoReplace,  // renameat2 with RENAME_NOREPLACE
  link,             // a hard link (linkat)
  openFolder,       // the folder opened to be read, and so flushed
};
// Tests stand in for the file system's answer to those calls: `refusal`
// answers the errno the call fails with, or 0 to let the system make it.
// Empty lets the system make them all.
void refuseNamingCallsForTests(std::function<int(NamingCall call)> refusal);

// Tests stand in for the system's fsync of the file and of its folder:
// `flush` answers as fsync(2) does. Empty puts the system's back.
void flushFilesWithForTests(std::function<int(int fd)> flush);
// Tests look at a file in the instant before its temporary name
// (`temporary`) is renamed over its name: a replacement's, or the one a
// reserved name takes. Signals are held back then. Empty looks no more.
void lookWhileTemporarilyNamedForTests(std::function<void(const std::string& temporary)> look);

}  // namespace platform::files
