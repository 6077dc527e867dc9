// Saving a file whole: the new contents are written to a temporary file
// beside it first, which takes the file's place only once written in full,
// so that no failure part-way (a full disk, a folder refusing the write, a
// process ended) leaves the file half written or gone. What the settings
// plug-ins and the library save their settings files with.
#pragma once

#include <functional>
#include <span>

#include "Files.h"
#include "MacTypes.h"

namespace platform::files {

// `bytes` as the whole of `file`, which gets `fileType` and `creator` unless
// both are 0: noErr, or the File Manager's error with `file` (or its
// absence) as it was. The temporary is named "~", the first 24 bytes of the
// file's name, "." and a number: no longer than an old-style name, and
// never the file's own name, not even but for letter case. Its extension is
// its number: it ends in the file's extension only when that is a number
// too ("x.1" is saved through "~x.1.1"), never in one a file dialog filters
// on (the settings files' pfd, tcd, wbd). It is made under a name nothing
// has yet (exclusive creation) and has no type or creator, so that no file
// dialog takes it for a settings file; no other file beside it is ever
// opened or deleted, whatever its name, and a temporary a save that never
// ended left behind is passed over. The temporary is flushed to the disk
// before it takes the file's place, and the folder after. A new file takes
// the temporary's name; an existing one swaps contents with it, and the old
// contents go with the temporary. A symbolic link under the name, or an
// existing file that may not be written (locked), is refused before anything
// is written.
OSErr saveWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator);

// The points a save passes, in order: its temporary made (empty), given the
// file's access, written and flushed; the file replaced (renamed or
// swapped, before the temporary with the old contents is deleted).
enum class SaveStep { kTemporaryMade, kAccessKept, kTemporaryWritten, kFileReplaced };
using SaveStepWatch = std::function<void(SaveStep)>;
// Calls `watch` as every save reaches each step, so that a test may hold a
// save there (and end its process); an empty one stops. resetForTests stops
// it too.
void watchSaveStepsForTests(SaveStepWatch watch);

}  // namespace platform::files
