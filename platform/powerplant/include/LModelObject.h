// An object of the application's model. Finalize is where a window lets go
// of what it holds before it is deleted; the owner calls it.
#pragma once

class LModelObject {
 public:
  virtual ~LModelObject() = default;
  virtual void Finalize() {}
};
