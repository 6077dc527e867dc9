// Folders that code, fonts and resources are loaded from, held through a
// descriptor to a rule stricter than a holding folder's: only the user and
// the system can have put there, or changed, what is loaded.
#pragma once

#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::files {

// Opens (O_PATH) the folder at the absolute `path` to load from. It is walked
// as openHoldingFolder walks it; then every folder its path names (the last
// included), and every folder above each of them, must be owned by the user
// or root and writable by no one else; only a folder above the one loaded
// from may be writable by others when sticky (as /tmp), where no one else
// may rename or replace what the user or root put there. The folder loaded
// from is refused even when sticky. -1 otherwise, with `err` (fnfErr when something
// on the way is missing, permErr when refused, the system's error else) and
// `reason`, a sentence that names the place at fault and why.
int openLoadFolder(const std::string& path, OSErr& err, std::string& reason);

// A folder held by openLoadFolder while this lives, and the files read or
// loaded from it, reached through its descriptor.
class HeldLoadFolder {
 public:
  explicit HeldLoadFolder(const std::string& path);
  ~HeldLoadFolder();
  HeldLoadFolder(const HeldLoadFolder&) = delete;
  HeldLoadFolder& operator=(const HeldLoadFolder&) = delete;

  bool held() const { return fd_ >= 0; }
  // noErr when held; else as openLoadFolder's `err`.
  OSErr status() const { return status_; }
  // Why it is not held, as openLoadFolder's `reason`.
  const std::string& refusal() const { return refusal_; }
  const std::string& path() const { return path_; }

  // Opens the file `name` in it to read: a plain file owned by the user or
  // root and writable by no one else. `name` may be a link of the user's or
  // the system's to such a file in a folder held to the same rule (at most
  // 40 links); another user's link is refused. -1 otherwise, with `err`
  // (fnfErr when missing or a folder, permErr when refused) and `reason`, a
  // sentence naming the file.
  int openFile(const std::string& name, OSErr& err, std::string& reason) const;
  // The path to give a loader (dlopen, the font library) for the file `name`,
  // checked as openFile checks it: "/proc/self/fd/<n>/<name>", which the
  // kernel resolves through the held folder while this lives; where /proc
  // is not mounted, the folder's own path when it leads to the file checked
  // (no one but the user and the system may change the folders on it).
  // Empty, with `reason`, when the file is refused or its path leads
  // elsewhere.
  std::string pathThrough(const std::string& name, std::string& reason) const;
  // The shared library `name` in it, opened through pathThrough with every
  // symbol bound at once and its names kept out of the process's global
  // scope (dlopen RTLD_NOW | RTLD_LOCAL). nullptr, with why in `error` (the
  // refusal, or the loader's message naming the file by this folder's path),
  // when it cannot be. The loader keeps the path it was given as the
  // library's name: keep this folder held while the library is loaded.
  void* openLibrary(const std::string& name, std::string& error) const;
  // The names in it, without "." and ".."; false with `reason` when it
  // cannot be listed.
  bool names(std::vector<std::string>& names, std::string& reason) const;
  // Whether `name` in it is a folder (a link followed).
  bool holdsFolder(const std::string& name) const;

 private:
  // openFile, `links` links followed so far.
  int openFollowing(const std::string& name, int links, OSErr& err, std::string& reason) const;

  std::string path_;
  int fd_ = -1;
  OSErr status_ = noErr;
  std::string refusal_;
};

}  // namespace platform::files
