// Folders that are the user's alone, found and emptied through descriptors,
// so that a link or a folder another user planted at their place is never
// used or followed.
#pragma once

#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::files {

// Opens (O_PATH) the folder at the absolute `path`, walked from the root one
// component at a time through descriptors, so that what is checked is what
// is opened: every folder on the way, the last included, must let no one but
// the user and the system rename what it holds (owned by the user or root,
// and writable by group or others only when sticky), and a symbolic link on
// the way is followed only when it is the user's or root's. -1 with `err`
// set otherwise: permErr, fnfErr when something on the way is missing.
int openHoldingFolder(const std::string& path, OSErr& err);

// Opens the folder `name` in `parentFd`, made with mode 0700 when missing and
// `make` is set. It must be a folder of its own (no link), owned by the
// user, with no access for group or others: else -1 with `err` permErr
// (fnfErr when missing and not made, the system's error otherwise).
int openPrivateFolder(int parentFd, const std::string& name, bool make, OSErr& err);

// Whether `path` names such a folder (no link at its place) in a holding
// folder as openHoldingFolder takes it.
bool isPrivateFolder(const std::string& path);

// Whether the folder open on `fd` is the user's alone: owned by the user,
// with no access for group or others.
bool isPrivateDescriptor(int fd);

// Makes the folder at the absolute `path` (mode 0700) in the folder that
// holds it, reached as openHoldingFolder reaches one: 0, or errno (EEXIST
// when something is there; no folder above it is made).
int makeFolderByPrivateRule(const std::string& path);

// Opens (O_PATH) the folder at the absolute `path` to write into: reached
// as openHoldingFolder reaches one, and owned by the user and writable by
// no one else (others may read it). Made as makeFolderByPrivateRule makes
// one when missing and `make` is set. -1 with `err` set otherwise (permErr;
// fnfErr when missing).
int openOwnFolder(const std::string& path, bool make, OSErr& err);

// The names in the folder open on `folderFd`, without "." and "..".
std::vector<std::string> namesInFolder(int folderFd);

// Deletes the folder `name` in `parentFd` with everything in it, never
// following a link: a link is deleted itself. What cannot be deleted stays.
void removeFolderAt(int parentFd, const std::string& name);

}  // namespace platform::files
