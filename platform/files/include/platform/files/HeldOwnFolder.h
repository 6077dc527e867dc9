// A folder checked once, through a descriptor, as the user's own to write
// into, and then reached through that descriptor alone: while held, its
// folder ID names it as /proc/self/fd/<n>, which the kernel resolves
// through the descriptor, so a folder renamed or swapped at its path after
// the check is never read or written into.
#pragma once

#include <string_view>

#include "MacTypes.h"

namespace platform::files {

class HeldOwnFolder {
 public:
  // Holds the folder `dirID` names when it is reached by the private rule
  // (PrivateFolders.h openOwnFolder): every folder on the way, and every
  // link followed, the user's or root's and changed by no one else, the
  // folder itself owned by the user and writable by no one else. status()
  // tells why not otherwise (permErr, fnfErr when missing).
  HeldOwnFolder(SInt16 vRefNum, SInt32 dirID);
  ~HeldOwnFolder();
  HeldOwnFolder(const HeldOwnFolder&) = delete;
  HeldOwnFolder& operator=(const HeldOwnFolder&) = delete;

  OSErr status() const { return status_; }
  // The held folder's ID, for specs of items in it. It names the held
  // folder only while this lives: once dropped it names nothing (dirNFErr),
  // whatever folder is later held under the same descriptor number.
  SInt32 dirID() const { return dirID_; }

  // Whether the item `name` in the held folder may be read as a file: a
  // regular file, reached in it by the private rule (ReachedName), so at a
  // name that is no link of another user's (the user's or root's is
  // followed). noErr; permErr for another user's link; fnfErr when missing
  // or of another kind (a FIFO, a device, a folder), which is then never
  // opened, or where a link leads through a folder the rule does not pass.
  OSErr fileToRead(std::string_view name) const;

 private:
  int fd_ = -1;
  OSErr status_ = noErr;
  SInt32 dirID_ = 0;
};

}  // namespace platform::files
