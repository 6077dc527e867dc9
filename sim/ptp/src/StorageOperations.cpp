// Storages, object handles, object information (standard and the vendor's
// ObjectInfoEx entries and attribute word), look-up by name, formatting.
#include <algorithm>

#include "DataSets.h"
#include "Operations.h"
#include "Wire.h"

namespace sim::ptp {
namespace {

// Both constants share the value 0xFFFFFFFF. Their meaning depends on which command parameter
// holds it: the storage ID or the association.
constexpr std::uint32_t kAllStorages = 0xFFFFFFFF;
constexpr std::uint32_t kRootOnly = 0xFFFFFFFF;

Answer getStorageIds(OperationContext& c) {
  std::vector<std::uint32_t> ids;
  for (const StorageSpec& s : c.state.store.storages()) ids.push_back(s.id);
  Bytes data;
  WireWriter(data).u32Array(ids);
  return Answer::withData(std::move(data));
}

// The size of one capture's full view plus its thumbnail, raised to at least 1 so it is never
// zero.
std::uint32_t imageBytes(const CameraState& s) {
  return std::uint32_t(std::max<std::uint64_t>(s.capture.fullViewBytes + s.capture.thumbnail->size(), 1));
}

Answer getStorageInfo(OperationContext& c) {
  const StorageSpec* storage = c.state.store.storage(c.command.param(0));
  if (!storage) return Answer::failed(kRspInvalidStorageId);
  return Answer::withData(encodeStorageInfo(c.state.store, *storage, imageBytes(c.state)));
}

// The handles a query names: storage (all), format (0 any), association
// (0 all objects, 0xFFFFFFFF the top level, else that folder's children).
std::optional<std::vector<std::uint32_t>> selectHandles(const CameraState& s, const Command& command,
                                                        std::uint16_t& failure) {
  // The three parameters come from the command as sent: storage ID, object format, and parent
  // association.
  std::uint32_t storageId = command.param(0);
  std::uint32_t format = command.param(1);
  std::uint32_t association = command.param(2);
  std::vector<std::uint32_t> storages;
  for (const StorageSpec& storage : s.store.storages()) {
    if (storageId == kAllStorages || storage.id == storageId) storages.push_back(storage.id);
  }
  // A specific storage ID that matches no storage fails the query, even before the association is
  // checked.
  if (storages.empty()) {
    failure = kRspInvalidStorageId;
    return std::nullopt;
  }
  // A named parent must exist, and it must lie on the requested storage unless every storage is
  // queried. Its own format isn't checked.
  if (association != 0 && association != kRootOnly) {
    const ObjectRecord* folder = s.store.find(association);
    if (!folder || (storageId != kAllStorages && folder->storageId != storageId)) {
      failure = kRspInvalidParentObject;
      return std::nullopt;
    }
  }
  std::vector<std::uint32_t> handles;
  for (std::uint32_t id : storages) {
    std::vector<std::uint32_t> some;
    if (association == 0) {
      some = s.store.allOf(id);
    } else {
      // Asking for the top level reads the children of parent 0 on each storage.
      some = s.store.childrenOf(id, association == kRootOnly ? 0 : association);
    }
    for (std::uint32_t handle : some) {
      const ObjectRecord* object = s.store.find(handle);
      // With a format filter, a handle whose record can't be found is dropped. With format 0,
      // every handle is kept.
      if (format == 0 || (object && object->format == format)) handles.push_back(handle);
    }
  }
  return handles;
}

// Counts the same selection that GetObjectHandles returns, so both agree on the same parameters.
Answer getNumObjects(OperationContext& c) {
  std::uint16_t failure = 0;
  auto handles = selectHandles(c.state, c.command, failure);
  if (!handles) return Answer::failed(failure);
  return Answer{kRspOk, {std::uint32_t(handles->size())}, std::nullopt};
}

Answer getObjectHandles(OperationContext& c) {
  std::uint16_t failure = 0;
  auto handles = selectHandles(c.state, c.command, failure);
  if (!handles) return Answer::failed(failure);
  Bytes data;
  WireWriter(data).u32Array(*handles);
  return Answer::withData(std::move(data));
}

Answer getObjectInfo(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  return Answer::withData(encodeObjectInfo(*object));
}

// The entries of a folder's children (storage, format, folder, 0), or of one
// object (0, 0, 0, handle); the first response parameter counts them.
Answer getObjectInfoEx(OperationContext& c) {
  std::vector<std::uint32_t> handles;
  // A non-zero fourth parameter picks that one object, and the other three parameters are ignored.
  if (std::uint32_t one = c.command.param(3); one != 0) {
    if (!c.state.store.find(one)) return Answer::failed(kRspInvalidObjectHandle);
    handles.push_back(one);
  } else {
    std::uint16_t failure = 0;
    Command children = c.command;
    // Missing parameters become 0 after the resize, so a short command still selects.
    children.params.resize(3);
    // Parent 0 means the top level here, not every object as in GetObjectHandles. For example,
    // (0xFFFFFFFF, 0, 0, 0) lists the top level of every storage.
    if (children.params[2] == 0) children.params[2] = kRootOnly;
    auto selected = selectHandles(c.state, children, failure);
    if (!selected) return Answer::failed(failure);
    handles = std::move(*selected);
  }
  Bytes data;
  // Every handle here was just found or selected from the store, which is why each record is
  // looked up without a null check.
  for (std::uint32_t handle : handles) appendObjectInfoEx(data, *c.state.store.find(handle));
  return Answer::withData(std::move(data), {std::uint32_t(handles.size())});
}

Answer getObjectAttributes(OperationContext& c) {
  const ObjectRecord* object = c.state.store.find(c.command.param(0));
  if (!object) return Answer::failed(kRspInvalidObjectHandle);
  return Answer{kRspOk, {attributesOf(*object)}, std::nullopt};
}

// The host's path of an object ("A:\DCIM\100VOREL\IMG_0001.JPG").
Answer getObjectHandleByName(OperationContext& c) {
  // The path arrives in the host's data-out phase as a PTP string. If it can't be read, the
  // parameter is rejected as invalid.
  platform::LittleEndianReader reader(c.dataOut);
  std::optional<std::string> path = readPtpString(reader);
  if (!path) return Answer::failed(kRspInvalidParameter);
  // A linear scan that compares each object's host path exactly. The first match wins, and no
  // match is reported as an invalid handle.
  for (const auto& [handle, object] : c.state.store.all()) {
    if (c.state.store.hostPath(handle) == *path) return Answer{kRspOk, {handle}, std::nullopt};
  }
  return Answer::failed(kRspInvalidObjectHandle);
}

Answer formatStore(OperationContext& c) {
  const StorageSpec* storage = c.state.store.storage(c.command.param(0));
  if (!storage) return Answer::failed(kRspInvalidStorageId);
  // Only storages with read-write access can be formatted. Read-only storages are refused before
  // anything is cleared.
  if (storage->accessCapability != kAccessReadWrite) return Answer::failed(kRspStoreReadOnly);
  c.state.store.clearStorage(storage->id);
  return {};
}

// The data phase is "in" where the camera sends data to the host, and "out" only for look-up by
// name, where the host sends the path.
constexpr OperationEntry kStorageOperations[] = {
    {kOpGetStorageIDs, DataPhase::in, true, getStorageIds},
    {kOpGetStorageInfo, DataPhase::in, true, getStorageInfo},
    {kOpGetNumObjects, DataPhase::none, true, getNumObjects},
    {kOpGetObjectHandles, DataPhase::in, true, getObjectHandles},
    {kOpGetObjectInfo, DataPhase::in, true, getObjectInfo},
    {kOpGetObjectInfoEx, DataPhase::in, true, getObjectInfoEx},
    {kOpGetObjectAttributes, DataPhase::none, true, getObjectAttributes},
    {kOpGetObjectHandleByName, DataPhase::out, true, getObjectHandleByName},
    {kOpFormatStore, DataPhase::none, true, formatStore},
};

}  // namespace

std::span<const OperationEntry> storageOperations() { return kStorageOperations; }

}  // namespace sim::ptp
