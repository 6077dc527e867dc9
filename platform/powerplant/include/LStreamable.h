// The root of every object a window's PPob stream can hold (panes, views,
// attachments): what the class registrar creates and the reanimator puts
// together.
#pragma once

class LStreamable {
 public:
  virtual ~LStreamable() = default;
  // Called once the whole stream is read, sub-objects first.
  virtual void FinishCreate() {}
};
