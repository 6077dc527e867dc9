// Process-wide state kept by code above the platform (a plug-in's counters,
// say) that the platform's reset for tests puts back too. A hook counts for
// as long as its object lives: a static one in a library that is loaded with
// dlopen leaves with the library.
#pragma once

namespace platform {

class ResetHook {
 public:
  explicit ResetHook(void (*reset)());
  ~ResetHook();
  ResetHook(const ResetHook&) = delete;
  ResetHook& operator=(const ResetHook&) = delete;

 private:
  void (*reset_)();
};

// Runs every live hook (resetForTests() runs them first, while the bundles
// that hold them are still loaded).
void runResetHooks();

}  // namespace platform
