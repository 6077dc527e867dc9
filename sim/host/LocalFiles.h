// The files on this computer that the host writes. A download lands in a
// temporary file beside its target and takes the target's name only once it
// is complete, so a failed or interrupted run leaves what was there before;
// the run removes no file it did not create. Only a regular file is ever
// replaced: a device or a FIFO at the name is written into, and a symbolic
// link is followed to the file it names. A replacement keeps the replaced
// file's permission bits and, where this user may give it, its owner. The
// pictures of a tour are written the same way, over the name itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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
  // The name itself takes the new file: a regular file or a symbolic link
  // there is replaced (the link, not what it names); a folder, FIFO, device
  // or socket is refused and left as it is.
  replaceName,
};

class LocalTarget {
 public:
  LocalTarget(std::string path, Taken taken);
  ~LocalTarget();  // removes the temporary file unless it was committed
  LocalTarget(const LocalTarget&) = delete;
  LocalTarget& operator=(const LocalTarget&) = delete;

  // Creates the temporary file in the target's folder, or opens the device
  // or FIFO at the name (which may wait for a FIFO's reader); false with the
  // reason (the target taken, its folder missing, ...).
  bool open(std::string* reason);
  // For a file named only once its data comes (a capture's image): the
  // target's path is a folder, and the temporary file is made in it at
  // once, so that a folder that cannot take the file is found before
  // anything happens on the camera. false with the reason.
  bool openInFolder(std::string* reason);
  // The name in that folder the file is to take.
  void name(const std::string& name);
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Closes the file and gives a temporary file its name; false with the
  // reason (the system's, such as "No space left on device").
  bool commit(std::string* reason);
  // The name the file has (or will have).
  const std::string& path() const { return path_; }

 private:
  // The temporary file of a new file at the path, beside it, with the mode
  // a new file takes.
  bool openBeside(std::string* reason);
  bool openTemporary(const std::string& folder, const std::string& name, std::string* reason);
  bool moveIntoPlace(std::string* reason);

  std::string path_;
  std::string folder_;  // of openInFolder
  Taken taken_;
  // The regular file a replacement takes the place of: the path, or the
  // file its symbolic link names.
  std::string replaced_;
  std::string temporary_;  // empty when written directly or committed
  int fd_ = -1;
};

// Writes `bytes` as the file `path`, whole, as a download is written: into a
// temporary file beside the name, renamed over it (Taken::replaceName) only
// once every byte is written and the file closed. False with the reason.
bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* reason);

// "<what>: <the system's reason for errno `error`>".
std::string failureText(const std::string& what, int error);

}  // namespace sim::host
