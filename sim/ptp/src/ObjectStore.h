// The camera's storages and object tree. Objects keep their parent; a
// storage's objects are listed parent first, each folder followed by its
// descendants, children in handle order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/ptp/PtpObjects.h"

namespace sim::ptp {

class ObjectStore {
 public:
  void addStorage(const StorageSpec& storage);
  bool removeStorage(std::uint32_t storageId);
  const StorageSpec* storage(std::uint32_t storageId) const;
  const std::vector<StorageSpec>& storages() const { return storages_; }
  std::uint64_t usedBytes(std::uint32_t storageId) const;
  std::uint64_t freeBytes(std::uint32_t storageId) const;

  // Folders of a relative path, made as needed; 0 when the storage is unknown.
  std::uint32_t ensureFolder(std::uint32_t storageId, const std::string& path);
  std::uint32_t addObject(ObjectRecord record);  // gives it the next handle

  ObjectRecord* find(std::uint32_t handle);
  const ObjectRecord* find(std::uint32_t handle) const;
  const ObjectRecord* findByPath(std::uint32_t storageId, const std::string& path) const;
  const ObjectRecord* childNamed(std::uint32_t storageId, std::uint32_t parent, const std::string& name) const;
  // The storage's objects in listing order.
  std::vector<std::uint32_t> allOf(std::uint32_t storageId) const;
  // What the camera lists under `parent` (0: the storage's top level),
  // including links a test added.
  std::vector<std::uint32_t> childrenOf(std::uint32_t storageId, std::uint32_t parent) const;
  // The host's form of an object's path: label, ":", then "\" and each name.
  std::string hostPath(std::uint32_t handle) const;
  // Removes an object and everything under it.
  void remove(std::uint32_t handle);
  void clearStorage(std::uint32_t storageId);
  const std::map<std::uint32_t, ObjectRecord>& all() const { return objects_; }

 private:
  void appendTree(std::uint32_t storageId, std::uint32_t parent, std::vector<std::uint32_t>& out) const;

  std::vector<StorageSpec> storages_;
  std::map<std::uint32_t, ObjectRecord> objects_;
  std::uint32_t nextHandle_ = 1;
};

}  // namespace sim::ptp
