/*
 * Keeps the camera's storages and a flat map of objects keyed by handle. Each object names its
 * storage and its parent handle, with 0 for a storage's top level, and the tree is rebuilt by
 * scanning that map. Backslash-separated paths are walked one name at a time through childNamed:
 * ensureFolder creates folders that are missing, and findByPath only reads. Handles come from a
 * counter starting at 1, so 0 never names an object.
 */
#include "ObjectStore.h"

#include <algorithm>

namespace sim::ptp {

namespace {

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

void ObjectStore::addStorage(const StorageSpec& storage) {
  // Removing first turns adding an existing id into a replacement, which also drops every object
  // on that storage.
  removeStorage(storage.id);
  storages_.push_back(storage);
}

bool ObjectStore::removeStorage(std::uint32_t storageId) {
  auto it =
      std::find_if(storages_.begin(), storages_.end(), [storageId](const StorageSpec& s) { return s.id == storageId; });
  if (it == storages_.end()) return false;
  clearStorage(storageId);
  storages_.erase(it);
  return true;
}

const StorageSpec* ObjectStore::storage(std::uint32_t storageId) const {
  for (const StorageSpec& s : storages_) {
    if (s.id == storageId) return &s;
  }
  return nullptr;
}

std::uint64_t ObjectStore::usedBytes(std::uint32_t storageId) const {
  std::uint64_t used = 0;
  for (const auto& [handle, object] : objects_) {
    // Sums each object's data and thumbnail sizes. addObject gives every object a thumbnail
    // buffer, so the pointer is always set here.
    if (object.storageId == storageId) used += object.dataSize() + object.thumbnail->size();
  }
  return used;
}

std::uint64_t ObjectStore::freeBytes(std::uint32_t storageId) const {
  const StorageSpec* s = storage(storageId);
  if (!s) return 0;
  std::uint64_t used = usedBytes(storageId);
  // Clamps at zero, so capacity 1000 with 1200 bytes used gives 0 rather than a wrapped value. An
  // unknown storage also gives 0.
  return used >= s->capacity ? 0 : s->capacity - used;
}

// Walks the names from the top level. Any object already holding a name under the current parent
// is reused, and a folder is created otherwise. An empty path returns 0, the top level.
std::uint32_t ObjectStore::ensureFolder(std::uint32_t storageId, const std::string& path) {
  if (!storage(storageId)) return 0;
  std::uint32_t parent = 0;
  for (const std::string& name : splitPath(path)) {
    const ObjectRecord* existing = childNamed(storageId, parent, name);
    if (existing) {
      parent = existing->handle;
      continue;
    }
    ObjectRecord folder;
    folder.storageId = storageId;
    folder.parent = parent;
    folder.name = name;
    folder.format = kFormatAssociation;
    folder.associationType = kAssociationFolder;
    folder.captureDate = "20040101T000000";
    parent = addObject(std::move(folder));
  }
  return parent;
}

std::uint32_t ObjectStore::addObject(ObjectRecord record) {
  record.handle = nextHandle_++;
  // An object with a make function and no data keeps its data null. Every other object gets at
  // least an empty buffer.
  if (!record.data && !record.make) record.data = std::make_shared<const Bytes>();
  if (!record.thumbnail) record.thumbnail = std::make_shared<const Bytes>();
  std::uint32_t handle = record.handle;
  objects_.emplace(handle, std::move(record));
  return handle;
}

ObjectRecord* ObjectStore::find(std::uint32_t handle) {
  auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : &it->second;
}

const ObjectRecord* ObjectStore::find(std::uint32_t handle) const {
  auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : &it->second;
}

const ObjectRecord* ObjectStore::childNamed(std::uint32_t storageId, std::uint32_t parent,
                                            const std::string& name) const {
  for (const auto& [handle, object] : objects_) {
    // Linear scan in handle order, so if names repeat, the lowest handle wins.
    if (object.storageId == storageId && object.parent == parent && object.name == name) return &object;
  }
  return nullptr;
}

const ObjectRecord* ObjectStore::findByPath(std::uint32_t storageId, const std::string& path) const {
  const ObjectRecord* current = nullptr;
  std::uint32_t parent = 0;
  for (const std::string& name : splitPath(path)) {
    current = childNamed(storageId, parent, name);
    if (!current) return nullptr;
    parent = current->handle;
  }
  return current;
}

std::vector<std::uint32_t> ObjectStore::allOf(std::uint32_t storageId) const {
  std::vector<std::uint32_t> out;
  appendTree(storageId, 0, out);
  return out;
}

// The map iterates in handle order, so this is depth-first with each folder followed at once by
// its descendants. extraChildren links are not followed.
void ObjectStore::appendTree(std::uint32_t storageId, std::uint32_t parent, std::vector<std::uint32_t>& out) const {
  for (const auto& [handle, object] : objects_) {
    if (object.storageId != storageId || object.parent != parent) continue;
    out.push_back(handle);
    if (object.isFolder()) appendTree(storageId, handle, out);
  }
}

std::vector<std::uint32_t> ObjectStore::childrenOf(std::uint32_t storageId, std::uint32_t parent) const {
  std::vector<std::uint32_t> out;
  for (const auto& [handle, object] : objects_) {
    if (object.storageId == storageId && object.parent == parent) out.push_back(handle);
  }
  // Parent 0 matches no object, so top-level listings get no links. Links come after the real
  // children and are not checked against storageId.
  if (const ObjectRecord* folder = find(parent)) {
    out.insert(out.end(), folder->extraChildren.begin(), folder->extraChildren.end());
  }
  return out;
}

std::string ObjectStore::hostPath(std::uint32_t handle) const {
  std::vector<const ObjectRecord*> chain;
  // Stops at a top-level object, at a missing parent, or once the chain outgrows the object count,
  // so a parent cycle cannot loop forever. Example: handle 5 A.JPG inside 100X inside DCIM, on
  // storage CARD, gives CARD:\DCIM\100X\A.JPG.
  for (const ObjectRecord* object = find(handle); object && chain.size() <= objects_.size();
       object = find(object->parent)) {
    chain.push_back(object);
    if (object->parent == 0) break;
  }
  if (chain.empty()) return {};
  const StorageSpec* s = storage(chain.front()->storageId);
  std::string path = (s ? s->label : std::string()) + ":";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "\\" + (*it)->name;
  return path;
}

void ObjectStore::remove(std::uint32_t handle) {
  std::vector<std::uint32_t> doomed = {handle};
  // doomed grows while it is scanned, gathering descendants breadth-first.
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (const auto& [child, object] : objects_) {
      if (object.parent == doomed[i]) doomed.push_back(child);
    }
  }
  for (std::uint32_t h : doomed) objects_.erase(h);
  for (auto& [h, object] : objects_) {
    // Drops links to the erased handles, so childrenOf never lists a removed object.
    std::erase_if(object.extraChildren, [&](std::uint32_t c) { return !objects_.contains(c); });
  }
}

void ObjectStore::clearStorage(std::uint32_t storageId) {
  std::erase_if(objects_, [storageId](const auto& entry) { return entry.second.storageId == storageId; });
  for (auto& [h, object] : objects_) {
    std::erase_if(object.extraChildren, [&](std::uint32_t c) { return !objects_.contains(c); });
  }
}

}  // namespace sim::ptp
