#include "platform/Clock.h"
#include "platform/CoreTesting.h"

namespace platform::core {

void resetForTests() {
  clock::reset();
  memory::resetForTests();
  sound::resetBeepCount();
}

}  // namespace platform::core
