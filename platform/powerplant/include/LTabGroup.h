// A commander that moves the target among its sub-commanders with Tab
// (forward) and Shift-Tab (back), in the order they joined it.
#pragma once

#include "LCommander.h"
#include "LStream.h"
#include "LStreamable.h"

class LTabGroup : public LStreamable, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("tabg");

  LTabGroup() = default;
  explicit LTabGroup(LCommander* superCommander) : LCommander(superCommander) {}
  // No record of its own; the commanders inside it in the stream join it.
  explicit LTabGroup(LStream* stream) { static_cast<void>(stream); }

  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  // The group itself hands the target to its first sub-commander.
  void BeTarget() override;

 private:
  void RotateTarget(bool backward);
};
