// The temporary items folder FindFolder hands out: a run folder of this
// process's own, "run-<pid>", inside the user's private temporary folder.
// Two processes never share a temporary file, and nothing in the folder is
// reachable by another user. The run keeps its folder locked (flock) while
// it lives; a run folder whose lock can be taken belongs to a run that
// ended without removing it (killed), and the next run to make its own
// folder removes it. A run removes its own folder when it exits.
//
// Thread-safe; a forked child makes a run folder of its own.
#pragma once

#include <string>

#include "MacTypes.h"

namespace platform::files {

// The path of this process's run folder inside the temporary folder at
// `basePath`, made when missing. The temporary folder is made (mode 0700)
// when missing and `make` is set; a folder found at its place that is a link,
// another user's, or open to group or others is never used: permErr (and
// fnfErr when it is missing and not made). Checked on every call.
OSErr temporaryRunFolder(const std::string& basePath, bool make, std::string& runPath);

// Whether `path` is this process's run folder.
bool isTemporaryRunFolder(const std::string& path);

// Removes this process's run folder (a forked child leaves its parent's)
// and forgets it; the next call makes another.
void forgetTemporaryRunFolder();

}  // namespace platform::files
