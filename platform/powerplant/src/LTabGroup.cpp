/*
 * A commander that moves the keyboard target among its sub-commanders on Tab, backward with Shift,
 * and passes other keys to its base class. Becoming the target hands targeting to its first
 * sub-commander.
 */
#include "LTabGroup.h"

namespace {

constexpr unsigned char kTabChar = 0x09;

}  // namespace

bool LTabGroup::HandleKeyPress(const EventRecord& keyEvent) {
  // Command-Tab is not handled here and goes to the base class.
  if (UInt8(keyEvent.message & charCodeMask) == kTabChar && (keyEvent.modifiers & cmdKey) == 0) {
    RotateTarget((keyEvent.modifiers & shiftKey) != 0);
    return true;
  }
  return LCommander::HandleKeyPress(keyEvent);
}

void LTabGroup::BeTarget() {
  if (!GetSubCommanders().empty()) SwitchTarget(GetSubCommanders().front());
}

// From the sub-commander that holds the target to the next one that takes it.
void LTabGroup::RotateTarget(bool backward) {
  const std::vector<LCommander*> subs = GetSubCommanders();
  int count = int(subs.size());
  if (count == 0) return;
  // With no sub-commander holding the target, forward starts at the first and backward at the
  // last.
  int current = backward ? 0 : -1;
  for (int i = 0; i < count; ++i) {
    for (LCommander* link = GetTarget(); link != nullptr; link = link->GetSuperCommander()) {
      if (link == subs[i]) current = i;
    }
  }
  for (int step = 1; step <= count; ++step) {
    // Adding count before the second modulo keeps negative sums in range; current 0, backward step
    // 1, count 3 gives 2.
    int next = ((current + (backward ? -step : step)) % count + count) % count;
    // Sub-commanders that refuse the target are skipped; if none accepts, the target is left as it
    // was.
    if (SwitchTarget(subs[next])) return;
  }
}
