/*
 * Returns clock, allocation failure hook, beep count and program link to their defaults.
 */
#include "platform/Clock.h"
#include "platform/CoreTesting.h"
#include "platform/ProgramFile.h"

namespace platform::core {

void resetForTests() {
  clock::reset();
  memory::resetForTests();
  sound::resetBeepCount();
  readProgramLinkForTests({});
}

}  // namespace platform::core
