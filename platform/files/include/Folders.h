// The Folder Manager: the special folders, mapped to directories under the
// platform's home root (see platform/files/FolderRoot.h).
#pragma once

#include "Files.h"

// Where to look: the system disk (the platform's one volume).
constexpr SInt16 kOnSystemDisk = -32768;

constexpr Boolean kCreateFolder = true;
constexpr Boolean kDontCreateFolder = false;

constexpr OSType kPreferencesFolderType = FOUR_CHAR_CODE("pref");
constexpr OSType kTemporaryFolderType = FOUR_CHAR_CODE("temp");

// The volume and folder ID of a special folder. With kCreateFolder the folder
// (and the home root itself, not a folder above it) is made when missing;
// otherwise a missing folder gives fnfErr. A folder that fails the private
// rule (platform/files/ReachedName.h) gives permErr. An unknown folderType
// gives fnfErr; a vRefNum other than kOnSystemDisk or the volume's own gives
// nsvErr.
OSErr FindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID);
