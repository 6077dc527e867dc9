// Storage for an object that is built before any code runs (constant
// initialisation) and never destroyed, so that it stays usable from every
// static constructor and destructor of the process.
#pragma once

#include <utility>

namespace platform::cf {

template <class T>
union Eternal {
  template <class... Args>
  constexpr explicit Eternal(Args&&... args) : value(std::forward<Args>(args)...) {}
  ~Eternal() {}
  T value;
};

}  // namespace platform::cf
