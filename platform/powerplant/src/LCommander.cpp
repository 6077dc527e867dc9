/*
 * Keeps a tree of commanders and one global target, which gets keys and commands first. Commands
 * and key presses start at the target and pass up through super commanders until one handles them;
 * the base versions only forward. A target switch takes commanders off duty from the old target up
 * to where its chain meets the new one. It then puts the new chain on duty from the top down and
 * calls BeTarget. Deleting or reparenting a commander first moves the target out of its branch.
 */
#include "LCommander.h"

#include <algorithm>

#include "FrameworkState.h"

// The chain lives on the application's one user-interface thread.
namespace {

LCommander* sTarget = nullptr;
LCommander* sDefaultCommander = nullptr;

}  // namespace

// Clears both globals without calling DontBeTarget or TakeOffDuty on anything.
void platform::powerplant::state::forgetTarget() {
  sTarget = nullptr;
  sDefaultCommander = nullptr;
}

// Joins under the current default commander; with none set, the new commander has no super
// commander.
LCommander::LCommander() : LCommander(sDefaultCommander) {}

LCommander::LCommander(LCommander* superCommander) {
  if (superCommander != nullptr) superCommander->AddSubCommander(this);
  mSuperCommander = superCommander;
}

LCommander::~LCommander() {
  // The target moves up out of this branch before it goes.
  if (sTarget != nullptr && sTarget->IsInChainOf(this)) ForceTargetSwitch(mSuperCommander);
  // When the default commander goes, its super commander, possibly null, takes over as default.
  if (sDefaultCommander == this) sDefaultCommander = mSuperCommander;
  while (!mSubCommanders.empty()) delete mSubCommanders.back();
  // The loop above has emptied the list, because each deleted sub commander removes itself through
  // this same call in its own destructor.
  if (mSuperCommander != nullptr) mSuperCommander->RemoveSubCommander(this);
}

LCommander* LCommander::GetDefaultCommander() { return sDefaultCommander; }
void LCommander::SetDefaultCommander(LCommander* commander) { sDefaultCommander = commander; }
LCommander* LCommander::GetTarget() { return sTarget; }

void LCommander::AddSubCommander(LCommander* sub) { mSubCommanders.push_back(sub); }

void LCommander::RemoveSubCommander(LCommander* sub) {
  // Removes only the first match; a commander that is not in the list is ignored.
  auto found = std::find(mSubCommanders.begin(), mSubCommanders.end(), sub);
  if (found != mSubCommanders.end()) mSubCommanders.erase(found);
}

// Whether `commander` is this one or above it.
bool LCommander::IsInChainOf(const LCommander* commander) const {
  // The walk starts at this commander itself, so a commander counts as in its own chain.
  for (const LCommander* link = this; link != nullptr; link = link->mSuperCommander) {
    if (link == commander) return true;
  }
  return false;
}

void LCommander::SetSuperCommander(LCommander* superCommander) {
  if (superCommander == mSuperCommander) return;
  // A commander cannot go below itself.
  if (superCommander != nullptr && superCommander->IsInChainOf(this)) return;
  bool carriesTarget = sTarget != nullptr && sTarget->IsInChainOf(this);
  // The target first moves up to the old super commander, so the commanders in the branch leave
  // duty before the branch is moved.
  if (carriesTarget) ForceTargetSwitch(mSuperCommander);
  if (mSuperCommander != nullptr) mSuperCommander->RemoveSubCommander(this);
  mSuperCommander = superCommander;
  if (superCommander != nullptr) superCommander->AddSubCommander(this);
}

bool LCommander::SwitchTarget(LCommander* newTarget) {
  // Switching to the current target succeeds without asking anyone.
  if (newTarget == sTarget) return true;
  // Either side can refuse: the old target through AllowDontBeTarget and the new one through
  // AllowBeTarget. A refusal leaves the target unchanged.
  if (sTarget != nullptr && !sTarget->AllowDontBeTarget(newTarget)) return false;
  if (newTarget != nullptr && !newTarget->AllowBeTarget(newTarget)) return false;
  ForceTargetSwitch(newTarget);
  return true;
}

void LCommander::ForceTargetSwitch(LCommander* newTarget) {
  if (newTarget == sTarget) return;
  LCommander* oldTarget = sTarget;
  sTarget = newTarget;
  if (oldTarget != nullptr) {
    oldTarget->DontBeTarget();
    // Off duty: the old chain up to where it meets the new one.
    for (LCommander* link = oldTarget; link != nullptr; link = link->mSuperCommander) {
      // Stops at the first link that is also above the new target, because that shared part stays
      // on duty. For example, moving from pane A to pane B in window W takes A off duty and leaves
      // W on.
      if (newTarget != nullptr && newTarget->IsInChainOf(link)) break;
      if (link->mOnDuty) {
        link->mOnDuty = false;
        link->TakeOffDuty();
      }
    }
  }
  if (newTarget == nullptr) return;
  // On duty from the top down, so that a window is on duty before its panes.
  std::vector<LCommander*> chain;
  // Collects links only up to the first one already on duty, which is where the two chains meet.
  for (LCommander* link = newTarget; link != nullptr && !link->mOnDuty; link = link->mSuperCommander) {
    chain.push_back(link);
  }
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    (*link)->mOnDuty = true;
    (*link)->PutOnDuty(newTarget);
  }
  newTarget->BeTarget();
}

bool LCommander::ObeyCommand(CommandT command, void* ioParam) {
  // At the top of the chain, an unhandled command returns false.
  return mSuperCommander != nullptr && mSuperCommander->ObeyCommand(command, ioParam);
}

bool LCommander::HandleKeyPress(const EventRecord& keyEvent) {
  return mSuperCommander != nullptr && mSuperCommander->HandleKeyPress(keyEvent);
}

void LCommander::FindCommandStatus(CommandT command, bool& outEnabled) {
  // A command that no commander enables stays disabled.
  outEnabled = false;
  if (mSuperCommander != nullptr) mSuperCommander->FindCommandStatus(command, outEnabled);
}

bool LCommander::ProcessCommand(CommandT command, void* ioParam) {
  // Commands start at the target, or at this commander when there is no target.
  LCommander* first = sTarget != nullptr ? sTarget : this;
  return first->ObeyCommand(command, ioParam);
}

bool LCommander::ProcessKeyPress(const EventRecord& keyEvent) {
  // With no target, key presses are not handled and the call returns false.
  return sTarget != nullptr && sTarget->HandleKeyPress(keyEvent);
}
