// The framework's process-wide tables, forgotten by the tests' reset.
#pragma once

namespace platform::powerplant::state {

void forgetTarget();
void forgetPeriodicals();
void forgetWindows();

}  // namespace platform::powerplant::state
