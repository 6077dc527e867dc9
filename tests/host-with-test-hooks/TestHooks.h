// camlink-host-test-hooks: camlink-host as the tests that run the program in
// a process of its own start it, with hooks the shipped program has not,
// each asked for by an environment variable (HookedHostMain.cpp).
#pragma once

namespace testhooks {

// Names a Unix socket the test listens on: the sample compact camera holds a
// download there (DownloadHold.h).
inline constexpr const char* kDownloadHoldVariable = "CAMLINK_SIM_HOLD_DOWNLOAD";

// Names a link the program reads in place of /proc/self/exe, so that one
// that cannot be read stands for a system without /proc.
inline constexpr const char* kProgramLinkVariable = "CAMLINK_SIM_PROGRAM_LINK";

// Any value: the windows are shown headless, and a window that answers
// nothing is put in front of the first (DeafWindow.h).
inline constexpr const char* kDeafWindowVariable = "CAMLINK_SIM_DEAF_WINDOW";

}  // namespace testhooks
