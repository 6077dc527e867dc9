// A commander: a link of the command chain that keys and commands travel up,
// from the target (the commander that gets them first) to the application.
// The commanders from the target up are on duty. A commander owns its
// sub-commanders and deletes them when it is deleted.
#pragma once

#include <vector>

#include "Events.h"
#include "PowerPlantTypes.h"

class LCommander {
 public:
  // Under the default commander (NULL: none).
  LCommander();
  explicit LCommander(LCommander* superCommander);
  LCommander(const LCommander&) = delete;
  LCommander& operator=(const LCommander&) = delete;
  virtual ~LCommander();

  // The commander that new commanders join when given no super commander:
  // the window being read while the reanimator builds one.
  static LCommander* GetDefaultCommander();
  static void SetDefaultCommander(LCommander* commander);
  static LCommander* GetTarget();

  LCommander* GetSuperCommander() const { return mSuperCommander; }
  virtual void SetSuperCommander(LCommander* superCommander);
  const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }

  // Makes `newTarget` the target when the current target lets go and the
  // new one accepts; NULL leaves no commander the target. Answers whether
  // the switch happened.
  static bool SwitchTarget(LCommander* newTarget);
  // The switch without asking.
  static void ForceTargetSwitch(LCommander* newTarget);
  bool IsTarget() const { return GetTarget() == this; }
  bool IsOnDuty() const { return mOnDuty; }

  // Commands and keys not handled go to the super commander; the top of the
  // chain answers false.
  virtual bool ObeyCommand(CommandT command, void* ioParam);
  virtual bool HandleKeyPress(const EventRecord& keyEvent);
  // Whether `command` can be obeyed now (asked of the super commander when
  // this one does not know it).
  virtual void FindCommandStatus(CommandT command, bool& outEnabled);
  // Gives `command` to the target (or, with no target, to this commander).
  bool ProcessCommand(CommandT command, void* ioParam = nullptr);
  // Gives a key to the target.
  static bool ProcessKeyPress(const EventRecord& keyEvent);

 protected:
  virtual bool AllowBeTarget(LCommander* newTarget) {
    static_cast<void>(newTarget);
    return true;
  }
  virtual bool AllowDontBeTarget(LCommander* newTarget) {
    static_cast<void>(newTarget);
    return true;
  }
  virtual void BeTarget() {}
  virtual void DontBeTarget() {}
  virtual void PutOnDuty(LCommander* newTarget) { static_cast<void>(newTarget); }
  virtual void TakeOffDuty() {}

 private:
  void AddSubCommander(LCommander* sub);
  void RemoveSubCommander(LCommander* sub);
  bool IsInChainOf(const LCommander* commander) const;

  LCommander* mSuperCommander = nullptr;
  std::vector<LCommander*> mSubCommanders;
  bool mOnDuty = false;
};
