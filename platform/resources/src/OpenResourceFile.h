// One open resource file: its resources, sorted by type and then ID, and the
// handles loaded from them. The file owns those handles until they are
// released or detached, and disposes of the rest when it is destroyed.
// Not thread-safe: the Resource Manager's lock guards it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "MacTypes.h"
#include "platform/resources/ResourceContainer.h"

namespace platform::resources {

class OpenResourceFile {
 public:
  OpenResourceFile(SInt16 refNum, std::vector<Resource> resources);
  ~OpenResourceFile();
  OpenResourceFile(const OpenResourceFile&) = delete;
  OpenResourceFile& operator=(const OpenResourceFile&) = delete;

  SInt16 refNum() const { return refNum_; }

  std::optional<std::size_t> find(ResType type, SInt16 id) const;
  // The index-th (1-based) resource of `type` in ascending ID order.
  std::optional<std::size_t> findIndexed(ResType type, int index) const;
  std::size_t count(ResType type) const;

  const Resource& resource(std::size_t i) const { return entries_[i].resource; }
  // The resource's handle, made on first use; nullptr when memory runs out.
  Handle handle(std::size_t i);
  // The handle of resource i, nullptr when none is loaded.
  Handle loadedHandle(std::size_t i) const { return entries_[i].handle; }
  // Stops owning the handle of resource i (released or detached); the next
  // handle() makes a new one.
  void forget(std::size_t i) { entries_[i].handle = nullptr; }

 private:
  struct Entry {
    Resource resource;
    Handle handle = nullptr;
  };
  // The entries of one type.
  std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator> ofType(ResType type) const;

  SInt16 refNum_;
  std::vector<Entry> entries_;
};

}  // namespace platform::resources
