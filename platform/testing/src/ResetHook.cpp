/*
 * Keeps a registry of reset functions under one mutex. Each ResetHook adds its function when built
 * and removes one matching entry when destroyed, and runResetHooks calls a copy of the list.
 */
#include "platform/ResetHook.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Hooks {
  std::mutex mutex;
  std::vector<void (*)()> resets;
};

// Never destroyed: hooks of libraries unloaded at exit still find it.
Hooks& hooks() {
  // Leaked on purpose, so no destructor runs at exit.
  static Hooks* all = new Hooks;
  return *all;
}

}  // namespace

ResetHook::ResetHook(void (*reset)()) : reset_(reset) {
  Hooks& h = hooks();
  std::lock_guard lock(h.mutex);
  h.resets.push_back(reset_);
}

ResetHook::~ResetHook() {
  Hooks& h = hooks();
  std::lock_guard lock(h.mutex);
  auto found = std::find(h.resets.begin(), h.resets.end(), reset_);
  // A function registered twice has two entries, and each destructor removes one.
  if (found != h.resets.end()) h.resets.erase(found);
}

void runResetHooks() {
  std::vector<void (*)()> resets;
  {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    // Copied so the hooks run without the lock held.
    resets = h.resets;
  }
  for (void (*reset)() : resets) reset();
}

}  // namespace platform
