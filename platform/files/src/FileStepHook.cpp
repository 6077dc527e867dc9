/*
 * Holds one hook that tests call before each file step; beforeFileStep copies it under the mutex
 * and calls the copy unlocked, so a hook may replace the hook.
 */
#include "platform/files/FileStepHook.h"

#include <mutex>
#include <utility>

namespace platform::files {
namespace {

std::mutex gHookMutex;
FileStepHook gHook;

}  // namespace

void setFileStepHookForTests(FileStepHook hook) {
  std::lock_guard guard(gHookMutex);
  gHook = std::move(hook);
}

void beforeFileStep(FileStep step, const std::string& path) {
  FileStepHook hook;
  {
    std::lock_guard guard(gHookMutex);
    hook = gHook;
  }
  if (hook) hook(step, path);
}

}  // namespace platform::files
