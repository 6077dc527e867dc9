/*
 * Clears shared framework state between tests: registered classes, the target, periodicals and the
 * window registry.
 */
#include "platform/powerplant/PowerPlantTesting.h"

#include "FrameworkState.h"
#include "URegistrar.h"

namespace platform::powerplant {

void resetForTests() {
  URegistrar::ResetForTests();
  state::forgetTarget();
  state::forgetPeriodicals();
  state::forgetWindows();
}

}  // namespace platform::powerplant
