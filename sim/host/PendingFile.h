// A file being written on this computer that takes its name only once it is
// whole and on the disk. It is made unnamed in its folder (O_TMPFILE): a run
// that ends before the file is named, however it ends (SIGKILL, a crash),
// leaves nothing; the system frees the file. (A replacement gives it a
// hidden temporary name an instant before renaming it over the name, as a
// link cannot replace; a signal that would end the run by its default
// action waits until the rename is done. Opened without O_EXCL, the file
// may take any number of names while it has one, but none again once its
// last name is gone.) Where the folder's file system makes no unnamed file,
// a hidden temporary ".NAME.part-XXXXXX" stands in for the whole write,
// removed when the file is dropped, but left by a run that is killed.
#pragma once

#include <functional>
#include <string>

namespace sim::host {

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();  // closes the file and removes a temporary name it still has
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Makes the file in `folder`, to be named `name` there (private to this
  // user until given a mode); 0 or the system's errno (ENAMETOOLONG for a
  // name the folder's file system does not take).
  int make(const std::string& folder, const std::string& name);
  int fd() const { return fd_; }

  // Every byte and the file's mode and owner on the disk (fsync): 0 or
  // errno. What changes the file (its data, fchmod, fchown) comes before.
  int flush();
  // Gives the file the name `path` in its folder, never over another file:
  // 0, EEXIST when the name is taken, or errno.
  int takeNewName(const std::string& path);
  // Gives the file the name `path` in its folder in place of what is there,
  // in one step (rename): 0 or errno, and then the file has not that name.
  int takeNameOver(const std::string& path);
  // Once named: the folder's new entry on the disk too, and the file closed;
  // 0 or errno (the file keeps its name).
  int finish();

 private:
  int fd_ = -1;
  std::string folder_;
  std::string temporary_;  // a temporary name, while the file has one
};

// Tests stand in for the system's open of an unnamed file in a folder:
// `open` answers a descriptor, or -1 with errno set as open(2) sets it
// (EOPNOTSUPP: the file system makes none). Empty puts the system's back.
void openUnnamedFilesWithForTests(std::function<int(const std::string& folder)> open);
// Tests stand in for the system's fsync of the file and of its folder:
// `flush` answers as fsync(2) does. Empty puts the system's back.
void flushFilesWithForTests(std::function<int(int fd)> flush);
// Tests look at an unnamed file's replacement in the instant the file has
// its temporary name (`temporary`), before it is renamed over the name.
// Empty looks no more.
void lookWhileTemporarilyNamedForTests(std::function<void(const std::string& temporary)> look);

}  // namespace sim::host
