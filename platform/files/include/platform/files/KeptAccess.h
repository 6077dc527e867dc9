// What a file written to take another's place keeps of the file it
// replaces, as a copy into that file would keep it: its owner and its
// permission bits, given before any data is written, so that the new
// contents are never readable by more users than the old ones were.
#pragma once

#include <sys/stat.h>

namespace platform::files {

// Gives the file open as `fd` the owner of the file `kept` describes where
// this user may give it (its group alone otherwise, where this user is a
// member), then `kept`'s permission bits. 0, or EPERM when the file is
// left open to someone `kept` kept out: with a permission bit `kept` lacks
// (its bits could not be set, as on a file system that keeps one mode for
// all its files, and those it has allow more), or with another group given
// what `kept` gave its own group alone (its group could not be given).
int keepAccessOf(int fd, const struct stat& kept);

// Whom a file of status `now`, written to take the place of the file `kept`
// describes, lets in that `kept` kept out, as far as groups and bits tell
// (a class of users is given its bits alone, never the others'; an owner
// may give itself any bits):
enum class LetIn {
  kNoOne,
  kByTheBits,   // some class, with a permission bit `kept` lacks
  kKeptGroup,   // `kept`'s group's members, now of the new file's others, with more than they had
  kNewGroup,    // the new file's group's members, of `kept`'s others, with more than they had
};
LetIn whoIsLetIn(const struct stat& now, const struct stat& kept);

// The permission bits a new file takes: 0666 less the creation mask. What a
// file made private to this user while it is written is given once it
// takes a name of its own rather than another file's place. The mask is
// read as the kernel states it, never set to be read (a file another
// thread made meanwhile would take no mask); where the kernel does not
// state it (no /proc), the mask the process had when the library was
// loaded.
mode_t newFileMode();

}  // namespace platform::files
