/*
 * Helpers the operation handlers share: finding an operation code across the seven handler groups,
 * queuing and delivering events, checking storage write access, and choosing the folder for new
 * images. raiseEvent builds each event container and either holds it for the host to poll or
 * queues it for flushInterruptEvents to move onto the interrupt endpoint.
 */
#include "Operations.h"

#include <array>

namespace sim::ptp {

const OperationEntry* findOperation(std::uint16_t code) {
  using Group = std::span<const OperationEntry> (*)();
  static constexpr std::array<Group, 7> kGroups = {sessionOperations,  storageOperations,  readOperations,
                                                   writeOperations,    propertyOperations, releaseOperations,
                                                   customizeOperations};
  // Groups are searched in a fixed order, and the first matching code wins.
  for (Group group : kGroups) {
    for (const OperationEntry& entry : group()) {
      if (entry.code == code) return &entry;
    }
  }
  return nullptr;
}

void raiseEvent(CameraState& state, std::uint16_t code, const std::vector<std::uint32_t>& params) {
  Bytes payload;
  for (std::uint32_t param : params) {
    // Each parameter goes out as four little-endian bytes.
    for (int i = 0; i < 4; ++i) payload.push_back(std::uint8_t(param >> (8 * i)));
  }
  Bytes container = buildContainer(kEventContainer, code, 0xFFFFFFFF, payload);
  if (state.emulateMode() == kEmulateModePolled) {
    state.polledEvents.push_back(std::move(container));
  } else {
    state.interruptEvents.push_back(std::move(container));
  }
}

void flushInterruptEvents(CameraState& state, sim::common::CameraLink& link) {
  while (!state.interruptEvents.empty()) {
    link.queueIn(kInterruptInEndpoint, std::move(state.interruptEvents.front()), 0);
    state.interruptEvents.pop_front();
  }
}

bool storageRefusesChange(const StorageSpec& storage, bool deleting) {
  if (storage.accessCapability == kAccessReadOnly) return true;
  return storage.accessCapability == kAccessReadOnlyWithDeletion && !deleting;
}

const StorageSpec* firstWritableStorage(const ObjectStore& store) {
  for (const StorageSpec& s : store.storages()) {
    if (s.accessCapability == kAccessReadWrite) return &s;
  }
  return nullptr;
}

std::uint32_t imageFolder(ObjectStore& store, std::uint32_t storageId) {
  std::uint32_t dcim = store.ensureFolder(storageId, "DCIM");
  const ObjectRecord* newest = nullptr;
  // Picks the folder child with the greatest name by string comparison, so 100X and 101X yield
  // 101X. Links added to DCIM are included.
  for (std::uint32_t child : store.childrenOf(storageId, dcim)) {
    const ObjectRecord* folder = store.find(child);
    if (folder && folder->isFolder() && (!newest || folder->name > newest->name)) newest = folder;
  }
  return newest ? newest->handle : store.ensureFolder(storageId, "DCIM\\100VOREL");
}

}  // namespace sim::ptp
