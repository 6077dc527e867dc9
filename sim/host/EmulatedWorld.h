// What the host plugs into the virtual bus when the machine has no camera:
// the sample compact camera with its card.
#pragma once

#include <cstdio>

namespace sim::host {

class EmulatedWorld {
 public:
  // Plugs the sample camera in and says so on `out`.
  explicit EmulatedWorld(std::FILE* out);
  // Unplugs everything it plugged.
  ~EmulatedWorld();
  EmulatedWorld(const EmulatedWorld&) = delete;
  EmulatedWorld& operator=(const EmulatedWorld&) = delete;
};

}  // namespace sim::host
