#include "Operations.h"

#include <array>

namespace sim::ptp {

const OperationEntry* findOperation(std::uint16_t code) {
  using Group = std::span<const OperationEntry> (*)();
  static constexpr std::array<Group, 7> kGroups = {sessionOperations,  storageOperations,  readOperations,
                                                   writeOperations,    propertyOperations, releaseOperations,
                                                   customizeOperations};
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

}  // namespace sim::ptp
