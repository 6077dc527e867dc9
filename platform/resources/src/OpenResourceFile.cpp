#include "OpenResourceFile.h"

#include <algorithm>

#include "MacMemory.h"

namespace platform::resources {

OpenResourceFile::OpenResourceFile(SInt16 refNum, std::vector<Resource> resources) : refNum_(refNum) {
  std::sort(resources.begin(), resources.end(), resourceKeyLess);
  entries_.reserve(resources.size());
  for (Resource& r : resources) entries_.push_back(Entry{std::move(r), nullptr});
}

OpenResourceFile::~OpenResourceFile() {
  for (Entry& e : entries_) DisposeHandle(e.handle);
}

std::pair<std::vector<OpenResourceFile::Entry>::const_iterator, std::vector<OpenResourceFile::Entry>::const_iterator>
OpenResourceFile::ofType(ResType type) const {
  auto first =
      std::partition_point(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.resource.type < type; });
  auto last = std::partition_point(first, entries_.end(), [&](const Entry& e) { return e.resource.type == type; });
  return {first, last};
}

std::optional<std::size_t> OpenResourceFile::find(ResType type, SInt16 id) const {
  auto [first, last] = ofType(type);
  auto it = std::partition_point(first, last, [&](const Entry& e) { return e.resource.id < id; });
  if (it == last || it->resource.id != id) return std::nullopt;
  return std::size_t(it - entries_.begin());
}

std::optional<std::size_t> OpenResourceFile::findIndexed(ResType type, int index) const {
  auto [first, last] = ofType(type);
  if (index < 1 || index > last - first) return std::nullopt;
  return std::size_t(first - entries_.begin()) + std::size_t(index - 1);
}

std::size_t OpenResourceFile::count(ResType type) const {
  auto [first, last] = ofType(type);
  return std::size_t(last - first);
}

Handle OpenResourceFile::handle(std::size_t i) {
  Entry& e = entries_[i];
  if (e.handle) return e.handle;
  const std::vector<UInt8>& data = e.resource.data;
  Handle h = NewHandle(Size(data.size()));
  if (!h) return nullptr;
  BlockMoveData(data.data(), *h, Size(data.size()));
  e.handle = h;
  return h;
}

}  // namespace platform::resources
