// For tests of the program in a process of its own: a window that takes
// every event and answers none (no button, Escape and clicks ignored), as a
// window stuck in its own loop does, so that the test sees what a stopping
// signal does with a window that will not close. Asked for with
// kDeafWindowVariable (TestHooks.h).
#pragma once

namespace testhooks {

// The program's windows are shown headless; the first time the toolbox
// waits for input, a window that answers nothing is put in front and says
// so on standard error (kDeafWindowUp), then waits in its own loop for
// good.
void showDeafWindow();

// What standard error says once that window is up.
inline constexpr const char* kDeafWindowUp = "camlink-host-test-hooks: a window that answers nothing is up\n";

}  // namespace testhooks
