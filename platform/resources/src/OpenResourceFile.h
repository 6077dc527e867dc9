// One open resource file: its resources, sorted by type and then ID (shared,
// read-only, with every other opening of the same unchanged file), and the
// handles loaded from them. The file owns those handles until they are
// released or detached, and disposes of the rest when it is destroyed.
// Not thread-safe: the Resource Manager's lock guards it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "MacTypes.h"
#include "platform/resources/ResourceContainer.h"

namespace platform::resources {

class OpenResourceFile {
 public:
  using SortedResources = std::shared_ptr<const std::vector<Resource>>;
  // Resources in any order.
  OpenResourceFile(SInt16 refNum, std::vector<Resource> resources);
  // Resources already in sortedResources() order.
  OpenResourceFile(SInt16 refNum, SortedResources sorted);
  ~OpenResourceFile();
  OpenResourceFile(const OpenResourceFile&) = delete;
  OpenResourceFile& operator=(const OpenResourceFile&) = delete;

  SInt16 refNum() const { return refNum_; }

  std::optional<std::size_t> find(ResType type, SInt16 id) const;
  // The index-th (1-based) resource of `type` in ascending ID order.
  std::optional<std::size_t> findIndexed(ResType type, int index) const;
  std::size_t count(ResType type) const;

  const Resource& resource(std::size_t i) const { return (*resources_)[i]; }
  // The resource's handle, made on first use; nullptr when memory runs out.
  Handle handle(std::size_t i);
  // The handle of resource i, nullptr when none is loaded.
  Handle loadedHandle(std::size_t i) const { return handles_[i]; }
  // Stops owning the handle of resource i (released or detached); the next
  // handle() makes a new one.
  void forget(std::size_t i) { handles_[i] = nullptr; }

 private:
  using Iterator = std::vector<Resource>::const_iterator;
  // The resources of one type.
  std::pair<Iterator, Iterator> ofType(ResType type) const;

  SInt16 refNum_;
  SortedResources resources_;
  std::vector<Handle> handles_;  // by resource index
};

// `resources` in the order an OpenResourceFile keeps them, ready to share.
OpenResourceFile::SortedResources sortedResources(std::vector<Resource> resources);

}  // namespace platform::resources
