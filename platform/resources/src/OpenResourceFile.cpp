/*
 * Implements OpenResourceFile's lookups and handles. ofType narrows the sorted resources to one
 * type's run by binary search, and find, findIndexed and count all work within that run. handle
 * copies a resource's data into a Memory Manager handle on first request and keeps it by index
 * until forget or destruction.
 */
#include "OpenResourceFile.h"

#include <algorithm>

#include "MacMemory.h"

namespace platform::resources {

OpenResourceFile::SortedResources sortedResources(std::vector<Resource> resources) {
  // The type-then-ID order is what the partition_point searches below rely on.
  std::sort(resources.begin(), resources.end(), resourceKeyLess);
  return std::make_shared<const std::vector<Resource>>(std::move(resources));
}

OpenResourceFile::OpenResourceFile(SInt16 refNum, std::vector<Resource> resources)
    : OpenResourceFile(refNum, sortedResources(std::move(resources))) {}

OpenResourceFile::OpenResourceFile(SInt16 refNum, SortedResources sorted)
    : refNum_(refNum), resources_(std::move(sorted)), handles_(resources_->size(), nullptr) {}

OpenResourceFile::~OpenResourceFile() {
  // forget has nulled the slots of released and detached handles, so only still-owned handles are
  // non-null here.
  for (Handle h : handles_) DisposeHandle(h);
}

std::pair<OpenResourceFile::Iterator, OpenResourceFile::Iterator> OpenResourceFile::ofType(ResType type) const {
  // The first search finds the start of the type's run; the second, starting there, stops at the
  // first resource of another type.
  auto first = std::partition_point(resources_->begin(), resources_->end(),
                                    [&](const Resource& r) { return r.type < type; });
  auto last = std::partition_point(first, resources_->end(), [&](const Resource& r) { return r.type == type; });
  return {first, last};
}

std::optional<std::size_t> OpenResourceFile::find(ResType type, SInt16 id) const {
  auto [first, last] = ofType(type);
  // IDs ascend within the run; searching for 129 among 128 and 130 lands on 130, which the id test
  // rejects.
  auto it = std::partition_point(first, last, [&](const Resource& r) { return r.id < id; });
  if (it == last || it->id != id) return std::nullopt;
  return std::size_t(it - resources_->begin());
}

std::optional<std::size_t> OpenResourceFile::findIndexed(ResType type, int index) const {
  auto [first, last] = ofType(type);
  // The index is 1-based: with three resources of the type, index 3 maps to first + 2, while 0 and
  // 4 give nullopt.
  if (index < 1 || index > last - first) return std::nullopt;
  return std::size_t(first - resources_->begin()) + std::size_t(index - 1);
}

std::size_t OpenResourceFile::count(ResType type) const {
  auto [first, last] = ofType(type);
  return std::size_t(last - first);
}

Handle OpenResourceFile::handle(std::size_t i) {
  // Returning the kept handle makes repeated requests share one handle.
  if (handles_[i]) return handles_[i];
  // The handle is a copy: what the caller changes in it stays out of the
  // shared resources and goes with the handle.
  const std::vector<UInt8>& data = (*resources_)[i].data;
  Handle h = NewHandle(Size(data.size()));
  // Nothing is stored on failure, so a later call tries again.
  if (!h) return nullptr;
  BlockMoveData(data.data(), *h, Size(data.size()));
  handles_[i] = h;
  return h;
}

}  // namespace platform::resources
