// Files and folders at places a person names (a recording, a picture, a
// tour's folder), reached with ReachedName by the named rule and used
// through the descriptor they were reached by.
#pragma once

#include <string>

#include "platform/files/ReachedName.h"

namespace platform::files {

// Opens the regular file at `path` to write it from its start: the file
// looked at, opened through the entry held since (ReachedName::open) and
// emptied through that descriptor; made (0666 less the creation mask, never
// through a link) when nothing is there. In a sticky folder others may
// write in, another user's link or file is neither followed nor written
// into, nor is a file with more than one name; a FIFO, a device or a folder
// is not opened (a FIFO's open would wait for a reader). The descriptor, or
// -1 with *reason set.
int openNamedFileToWrite(const std::string& path, std::string* reason);

// Why the rule refused a file to be `used` ("written into"), in words:
// "it is a file of another user in a sticky folder ...".
std::string refusalReason(Refusal refusal, const char* used);

// Makes the folder `path` names, and the missing folders above it, each
// with mkdirat in the folder reached before it (0777 less the creation
// mask), in the order the path names them as mkdir -p makes them ("a/../b"
// makes a, then b beside it). A link to a missing folder makes nothing
// where it leads (ENOENT). 0 when the folder is there, else errno, with
// `reached` the reach that failed (ENOTDIR with found() set where a file of
// another kind is at a folder's name).
int makeNamedFolder(const std::string& path, ReachedName& reached);

// Why a path could not be reached: `error` from a reach of `reached`, in
// words (the link not followed named as it is).
std::string unreachedReason(const ReachedName& reached, int error);

// The named rule in words, for what it refuses: " in a sticky folder ...,
// where only this user's `kind` and the folder owner's are `used`".
std::string inSharedStickyFolder(const char* kind, const char* used);

}  // namespace platform::files
