#include "CommandTable.h"

namespace sim::compact {

const CommandEntry* findCommand(std::uint32_t messageId) {
  for (const CommandEntry& entry : controlCommands())
    if (entry.messageId == messageId) return &entry;
  return nullptr;
}

}  // namespace sim::compact
