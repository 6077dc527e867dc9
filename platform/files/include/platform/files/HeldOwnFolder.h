// A folder checked once, through a descriptor, as the user's own to write
// into, and then reached through that descriptor alone: while held, its
// folder ID names it as /proc/self/fd/<n>, which the kernel resolves
// through the descriptor, so a folder renamed or swapped at its path after
// the check is never written into.
#pragma once

#include "MacTypes.h"

namespace platform::files {

class HeldOwnFolder {
 public:
  // Holds the folder `dirID` names when it is a folder of its own at its
  // path (not a link), owned by the user and writable by no one else;
  // status() tells why not otherwise (permErr, fnfErr when missing).
  HeldOwnFolder(SInt16 vRefNum, SInt32 dirID);
  ~HeldOwnFolder();
  HeldOwnFolder(const HeldOwnFolder&) = delete;
  HeldOwnFolder& operator=(const HeldOwnFolder&) = delete;

  OSErr status() const { return status_; }
  // The held folder's ID, for specs of items in it. It names the held
  // folder only while this lives: a later holder of the same descriptor
  // number gets the same ID for its own folder.
  SInt32 dirID() const { return dirID_; }

 private:
  int fd_ = -1;
  OSErr status_ = noErr;
  SInt32 dirID_ = 0;
};

}  // namespace platform::files
