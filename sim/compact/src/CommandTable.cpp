#include "CommandTable.h"

namespace sim::compact {

const CommandEntry* findCommand(std::uint32_t messageId) {
  for (std::span<const CommandEntry> table : {controlCommands(), fileCommands(), releaseCommands()})
    for (const CommandEntry& entry : table)
      if (entry.messageId == messageId) return &entry;
  return nullptr;
}

}  // namespace sim::compact
