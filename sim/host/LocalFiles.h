// The files on this computer that the host writes. A download (a capture's
// image, a tour's picture) is written into a file of its own in the
// target's folder, unnamed where the file system allows (PendingFile), and
// takes the target's name only once it is complete and on the disk (the
// folder's new entry flushed after): a failed or interrupted run leaves what
// was there before, and a run killed before the name is taken leaves
// nothing; the run removes no file it did not create. Only a regular file
// is ever replaced: a device or a FIFO at the name is written into, and a
// symbolic link is followed to the file it names. The name is reached
// through descriptors, and in a sticky folder others may write in no link,
// file, device or FIFO of another user but the folder's owner is followed,
// replaced or written into (ReachedName). A replacement keeps the replaced
// file's permission bits and, where this user may give it, its owner; a
// file whose access the new one cannot be given so that it lets no one in
// whom the file kept out (keepAccessOf) is not replaced. The pictures of a tour are written the same way, over the name
// itself.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/PendingFile.h"
#include "platform/files/ReachedName.h"

namespace sim::host {

// The last component of a camera path ("A:\DCIM\100QUILL\IMG_0001.JPG" ->
// "IMG_0001.JPG") made safe as a local file name: letters, digits, '_', '-'
// and '.' kept, any other character '_', no leading dot. Empty when nothing
// usable is left ("..", "A:\").
std::string safeLocalName(const std::string& cameraPath);

// What a download does when its target name is taken.
enum class Taken {
  refuse,             // the run fails (a file is replaced only when asked)
  replace,            // get --force
  numbered,           // the first free name of NAME-1.EXT, NAME-2.EXT, ...
  replaceOrNumbered,  // capture --force: a regular file is replaced; anything
                      // else at the name stays and a numbered name is taken
  // The name itself takes the new file: a regular file (whose mode and
  // owner the new file keeps) or a symbolic link there is replaced (the
  // link, not what it names); a folder, FIFO, device or socket is refused
  // and left as it is.
  replaceName,
};

class LocalTarget {
 public:
  LocalTarget(std::string path, Taken taken);
  ~LocalTarget();  // drops the file unless it was named
  LocalTarget(const LocalTarget&) = delete;
  LocalTarget& operator=(const LocalTarget&) = delete;

  // Makes the file in the target's folder, or opens the device or FIFO at
  // the name (which may wait for a FIFO's reader); false with the reason
  // (the target taken, its folder missing, ...).
  bool open(std::string* reason);
  // For a file named only once its data comes (a capture's image): the
  // target's path is a folder, and the file is made in it at once, so that
  // a folder that cannot take the file is found before anything happens on
  // the camera. false with the reason.
  bool openInFolder(std::string* reason);
  // The name in that folder the file is to take.
  void name(const std::string& name);
  int fd() const { return direct_ >= 0 ? direct_ : file_.fd(); }
  // Flushes the file and gives it its name (a device or a FIFO is only
  // closed); false with the reason (the system's, such as "No space left on
  // device").
  bool commit(std::string* reason);
  // Whether the file has its name: commit succeeded, or failed only to
  // flush the folder after.
  bool named() const { return named_; }
  // The name the file has (or will have).
  const std::string& path() const { return path_; }
  // Why a regular file at the wanted name was not replaced (Taken::
  // replaceOrNumbered: the file then took a numbered name); empty when it
  // was, or there was none.
  const std::string& notReplaced() const { return notReplaced_; }

 private:
  // The file of a new file at name_ in `folder`, with the mode a new file
  // takes.
  bool openBeside(int folder, std::string* reason);
  bool makeFile(int folder, std::string* reason);
  // The device or FIFO `reached` found, opened to be written into.
  bool openDirect(const platform::files::ReachedName& reached, std::string* reason);
  // Reaches what is at name_ now in the target's folder (a link not
  // followed) into `now`: whether something is there.
  bool lookAtName(platform::files::ReachedName& now) const;
  // Why the file `info` describes, at the path, is left alone: another
  // user's where the rule keeps this user from using it (ReachedName::may).
  std::string othersFileText(const struct stat& info) const;
  // Why the file could not take the path's name, its rename over the
  // entry `entry` describes (none: nothing was there) having failed with
  // `error`: the sticky folder's rule where that is why (only the entry's
  // owner and the folder's may replace it), else the system's reason after
  // `what` ("cannot write ").
  std::string notReplacedText(const struct stat* entry, int error, const char* what) const;
  // Why the file `kept` describes, at the path, is left alone: the new file
  // could not be given its access (keepAccessOf) and would let in users it
  // keeps out.
  std::string accessNotKeptText(const struct stat& kept) const;
  // The owner and mode a new file takes, in place of a replaced file's.
  void giveOwnAccess();
  // Those, flushed as the file's data was; false with the reason.
  bool takeOwnAccess(std::string* reason);
  // The file's data, mode and owner on the disk; false with the reason.
  bool flush(std::string* reason);
  bool moveIntoPlace(std::string* reason);
  bool takeFreeName(std::string* reason);

  std::string path_;
  std::string folder_;  // of openInFolder
  Taken taken_;
  // The name the file takes in its folder: the path's last, or that of the
  // file its symbolic link names.
  std::string name_;
  platform::files::PendingFile file_;
  int heldFolder_ = -1;  // the folder file_ is made in, where its name is looked at
  int direct_ = -1;    // a device or a FIFO written into
  uid_t ownUser_ = 0;  // the new file's own owner, before a replaced file's was given
  gid_t ownGroup_ = 0;
  bool named_ = false;
  std::string notReplaced_;
};

// Why `path` could not be reached (`error`, from a reach of `reached`),
// after `what` ("cannot write "): a link not followed is named.
std::string unreachedText(const std::string& path, const platform::files::ReachedName& reached, int error,
                          const char* what);

// Writes `bytes` as the file `path`, whole, as a download is written: into a
// file of its own beside the name, which takes the name (Taken::replaceName)
// only once every byte is written and on the disk. False with the reason.
bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* reason);

// "<what>: <the system's reason for errno `error`>".
std::string failureText(const std::string& what, int error);

}  // namespace sim::host
