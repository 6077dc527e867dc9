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

// `bytes` as the whole of `file`, which gets `fileType` and `creator`, or
// when both are 0 keeps those it had: noErr, or the File Manager's error
// with `file` (or its absence) as it was. The file's folder is reached by
// the named rule (ReachedName) and held: everything below happens in it,
// whatever is renamed or put at its path meanwhile. The bytes go to a
// temporary of the user's alone (0600) made in that folder, unnamed where
// the file system allows (PendingFile), which is given the replaced file's
// access before anything is written (a new file's mode once written), is
// written and flushed to the disk through its own descriptor, and then
// takes the file's name in one step; the folder is flushed after. A save
// that ends part-way, however, leaves the file as it was and, where the
// file system makes unnamed files, nothing else. What is under the name is
// refused before anything is made: a symbolic link, a folder, FIFO or
// device (fnfErr), an existing file that may not be written (locked), or,
// in a sticky folder others may write in, one neither the user's nor the
// folder owner's (permErr).
OSErr saveWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator);

// The points a save passes, in order: its temporary made (empty), given the
// file's access, written and flushed; the file replaced (the temporary has
// its name), before the folder is flushed.
enum class SaveStep { kTemporaryMade, kAccessKept, kTemporaryWritten, kFileReplaced };
using SaveStepWatch = std::function<void(SaveStep)>;
// Calls `watch` as every save reaches each step, so that a test may hold a
// save there (and end its process); an empty one stops. resetForTests stops
// it too.
void watchSaveStepsForTests(SaveStepWatch watch);

}  // namespace platform::files
