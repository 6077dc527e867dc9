/*
 * Finds commands across the three command tables and checks a model's function list.
 */
#include "CommandTable.h"

#include <algorithm>

namespace sim::compact {

const CommandEntry* findCommand(std::uint32_t messageId) {
  for (std::span<const CommandEntry> table : {controlCommands(), fileCommands(), releaseCommands()})
    for (const CommandEntry& entry : table)
      if (entry.messageId == messageId) return &entry;
  return nullptr;
}

bool hasFunction(const CameraModel& model, std::uint16_t index, std::uint32_t flags) {
  return std::any_of(model.functions.begin(), model.functions.end(), [&](const SupportedEntry& entry) {
    // With flags 0 the mask test always passes, so any entry with the index matches.
    return entry.index == index && (entry.flags & flags) == flags;
  });
}

}  // namespace sim::compact
