// The chain of open resource files and the current file: the state behind the
// Resource Manager's calls. files_[0] is the system file; newer files follow,
// so searching "down the chain" runs towards index 0.
// Not thread-safe: the Resource Manager's lock guards it.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "OpenResourceFile.h"

namespace platform::resources {

class ResourceChain {
 public:
  explicit ResourceChain(std::vector<Resource> systemResources);

  SInt16 current() const { return current_; }
  // Files open above the system file.
  std::size_t openFiles() const { return files_.size() - 1; }
  OSErr use(SInt16 refNum);
  // Puts the resources on top of the chain as a new current file; returns its
  // reference number, or 0 when every number is in use.
  SInt16 open(OpenResourceFile::SortedResources resources);
  OSErr close(SInt16 refNum);
  void replaceSystemResources(std::vector<Resource> resources);

  struct Location {
    OpenResourceFile* file;
    std::size_t index;
  };
  // From the current file down to the system file, or in the current file alone.
  std::optional<Location> find(ResType type, SInt16 id, bool currentFileOnly) const;
  OpenResourceFile& currentFile() const { return *files_[position(current_)]; }

  // The handle of a found resource; nullptr when memory runs out.
  Handle handle(Location where);
  // Where a handle that a file still owns came from.
  std::optional<Location> home(Handle h) const;
  // The file disposes of the handle (release) or stops owning it (detach).
  OSErr release(Handle h);
  OSErr detach(Handle h);

 private:
  std::size_t position(SInt16 refNum) const;  // files_.size() when not open
  void forgetHandles(OpenResourceFile& file);

  std::vector<std::unique_ptr<OpenResourceFile>> files_;
  SInt16 current_;
  SInt16 lastRefNum_ = 0;
  std::unordered_map<Handle, Location> homes_;  // every handle a file owns
};

}  // namespace platform::resources
