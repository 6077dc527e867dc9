// The File Manager: file specs, data forks, Finder information and
// the catalogue, over the POSIX file system.
//
// The whole file system is one volume (platform/files/Volume.h gives its reference
// number and name). Folders are named by 32-bit folder IDs that stay
// stable for the life of the process; the root is fsRtDirID. A name given with
// a folder is a leaf name ("file") or a partial path (":dir:file", "::" climbs
// one level) that never leaves that folder: see docs/platform-files.md.
//
// Every call is thread-safe. File reference numbers are small positive
// integers shared by all threads of the process.
#pragma once

#include <cstddef>

#include "MacErrors.h"
#include "MacTypes.h"

// File specs are stored in files and handed across the host
// interface with the classic layout: 2-byte packing, 70 bytes.
#pragma pack(push, 2)
struct FSSpec {
  SInt16 vRefNum;
  SInt32 parID;
  Str63 name;
};
#pragma pack(pop)
static_assert(sizeof(FSSpec) == 70);

typedef FSSpec* FSSpecPtr;
typedef const FSSpec* ConstFSSpecPtr;

// Finder information of a file. Only fdType and fdCreator are kept; the other
// fields read back as 0.
struct FInfo {
  OSType fdType;
  OSType fdCreator;
  UInt16 fdFlags;
  Point fdLocation;
  SInt16 fdFldr;
};
static_assert(sizeof(FInfo) == 16);

// Finder information of a folder: not kept, reads as zeros.
struct DInfo {
  Rect frRect;
  UInt16 frFlags;
  Point frLocation;
  SInt16 frView;
};
static_assert(sizeof(DInfo) == 16);

// An opaque reference to an existing item, valid for the life of the process.
struct FSRef {
  UInt8 hidden[80];
};

// Catalogue information. hFileInfo and dirInfo share their leading fields;
// ioDirID and ioDrDirID lie at the same offset, as callers expect.
struct HFileInfo {
  OSErr ioResult;
  StringPtr ioNamePtr;
  SInt16 ioVRefNum;
  SInt16 ioFRefNum;
  SInt16 ioFDirIndex;
  SInt8 ioFlAttrib;
  SInt8 ioACUser;
  FInfo ioFlFndrInfo;
  SInt32 ioDirID;
  SInt32 ioFlLgLen;
  SInt32 ioFlPyLen;
  SInt32 ioFlRLgLen;
  SInt32 ioFlRPyLen;
  SInt32 ioFlParID;
};

struct DirInfo {
  OSErr ioResult;
  StringPtr ioNamePtr;
  SInt16 ioVRefNum;
  SInt16 ioFRefNum;
  SInt16 ioFDirIndex;
  SInt8 ioFlAttrib;
  SInt8 ioACUser;
  DInfo ioDrUsrWds;
  SInt32 ioDrDirID;
  SInt32 ioDrParID;
};

union CInfoPBRec {
  HFileInfo hFileInfo;
  DirInfo dirInfo;
};
static_assert(offsetof(HFileInfo, ioDirID) == offsetof(DirInfo, ioDrDirID));
typedef CInfoPBRec* CInfoPBPtr;

// The pseudo-folder that holds the root, and the root folder.
constexpr SInt32 fsRtParID = 1;
constexpr SInt32 fsRtDirID = 2;

// Access permissions of FSpOpenDF.
enum : SInt8 {
  fsCurPerm = 0,  // read and write when allowed, otherwise read only
  fsRdPerm = 1,
  fsWrPerm = 2,
  fsRdWrPerm = 3,
  fsRdWrShPerm = 4,  // read and write, shared with other writers
};

// Positioning modes of SetFPos (the low two bits of posMode).
enum : SInt16 {
  fsAtMark = 0,
  fsFromStart = 1,
  fsFromLEOF = 2,
  fsFromMark = 3,
};

// ioFlAttrib bit set for a folder.
constexpr SInt8 kioFlAttribDirMask = 0x10;

// The spec of an item: noErr when it exists; fnfErr, with spec
// filled, when only its leaf is missing; dirNFErr when a folder on the way is
// missing; bdNamErr for a name that is malformed or leaves the folder. An
// empty name gives the spec of the folder dirID itself. vRefNum 0
// with dirID 0 is the default folder (HGetVol).
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec);

// A new, empty file with its type and creator; dupFNErr when the name exists.
// scriptTag is accepted and ignored (names are bytes).
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode scriptTag);
// Deletes a file or an empty folder; fBsyErr when the file is open or the
// folder not empty.
OSErr FSpDelete(const FSSpec* spec);
// Renames within the same folder; dupFNErr when newName exists.
OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName);
// Swaps the contents of two files at once (each name keeps its type and
// creator); fnfErr when either is missing, wrPermErr where the file system
// cannot swap.
OSErr FSpExchangeFiles(const FSSpec* source, const FSSpec* dest);
OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo);
OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo);
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);

// Opens the data fork; *refNum receives the file reference number.
OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum);
// Reads *count bytes at the mark; *count receives the bytes read, and eofErr
// reports a read that met the end of the file.
OSErr FSRead(SInt16 refNum, SInt32* count, void* buffPtr);
// Writes *count bytes at the mark; *count receives the bytes written.
OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffPtr);
// Moves the mark: posErr before the start; eofErr (mark at the end) beyond it.
OSErr SetFPos(SInt16 refNum, SInt16 posMode, SInt32 posOff);
OSErr GetFPos(SInt16 refNum, SInt32* filePos);
OSErr GetEOF(SInt16 refNum, SInt32* logEOF);
OSErr SetEOF(SInt16 refNum, SInt32 logEOF);
OSErr FSClose(SInt16 refNum);

// The default volume and folder: the process's working directory. volName,
// when given, receives the volume's name.
OSErr HGetVol(StringPtr volName, SInt16* vRefNum, SInt32* dirID);

// Catalogue information of an item: ioFDirIndex > 0 the n-th item of folder
// ioDirID (fnfErr past the last); 0 the item named by ioNamePtr in ioDirID
// (the folder itself for no name); < 0 the folder ioDirID itself. ioNamePtr,
// when given, receives the item's name for index > 0 and < 0 (room for 64
// bytes: names are at most 63 characters). The index is 16 bits, so the items
// past a folder's 32,767th are never named: a caller that lists a folder
// counts wider and stops there. Asked for item 1, 2, 3, ... a folder is read
// once (its listing kept while it does not change).
OSErr PBGetCatInfoSync(CInfoPBPtr paramBlock);
