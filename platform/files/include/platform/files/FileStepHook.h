// For tests: a call run before the File Manager's steps on an item, once
// the item is reached (its folder held), so that a test holds a call at a
// known point and changes the file system there (renames a folder on the
// way, say) however busy the machine. No hook is set unless a test sets one; resetForTests removes it.
#pragma once

#include <functional>
#include <string>

namespace platform::files {

enum class FileStep {
  create,          // FSpCreate making the file
  type,            // FSpCreate giving it its type and creator
  openForWriting,  // FSpOpenDF with write access
  openForReading,  // FSpOpenDF for reading only
  remove,          // FSpDelete
};

using FileStepHook = std::function<void(FileStep step, const std::string& path)>;

// Sets the hook (an empty one removes it). It runs on the calling thread.
void setFileStepHookForTests(FileStepHook hook);

// Runs the hook, if any, for `step` on `path`.
void beforeFileStep(FileStep step, const std::string& path);

}  // namespace platform::files
