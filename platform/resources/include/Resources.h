// The Resource Manager: read-only resource files opened into one chain.
//
// Every open resource file sits in the chain, newest on top, above the system
// resource file (reference number 0) at the bottom, which holds the resources
// the platform itself provides ('itl0' 0, the region's number, date and time
// formats). One file is current: opening a file makes it current,
// UseResFile selects another, and closing the current file makes the file
// below it current. GetResource searches from the current file down to the
// system file; the Get1... calls look in the current file alone.
//
// A resource comes back as a Memory Manager handle shared by every caller:
// asking again for the same resource of the same open file gives the same
// handle. The file owns it: ReleaseResource and CloseResFile dispose of it,
// DetachResource hands it to the caller, who then disposes of it.
//
// Every call but CurResFile sets ResError(): noErr, resNotFound (no such
// resource, or a handle that is not a resource), resFNotFound (no open file
// with that reference number), memFullErr, and for opening a file the File
// Manager's status (fnfErr, ...) or mapReadErr for a file that is not a
// well-formed resource file. The calls are thread-safe; ResError() is one
// value for the whole process, as the Resource Manager has always kept it.
#pragma once

#include "CoreFoundation/CFBundle.h"
#include "Files.h"
#include "MacErrors.h"
#include "MacTypes.h"

// Opens a resource file on top of the chain and makes it current; returns its
// reference number, or -1 (see ResError). Files are read whole when opened
// and never written, so any permission opens the file for reading.
SInt16 FSpOpenResFile(const FSSpec* spec, SInt8 permission);
// Closes an open file and disposes of the handles it still owns. Closing the
// system file (0) does nothing.
void CloseResFile(SInt16 refNum);
SInt16 CurResFile();
// 0 selects the system file.
void UseResFile(SInt16 refNum);
// The reference number of the file a resource handle came from, or -1.
SInt16 HomeResFile(Handle theResource);
OSErr ResError();

// nullptr when the resource is not found.
Handle GetResource(ResType theType, SInt16 theID);
Handle Get1Resource(ResType theType, SInt16 theID);
// Resources of one type in the current file, counted and indexed 1...count
// in ascending ID order.
SInt16 Count1Resources(ResType theType);
Handle Get1IndResource(ResType theType, SInt16 index);

void ReleaseResource(Handle theResource);
void DetachResource(Handle theResource);
// Any of the outputs may be nullptr; they are left alone when the handle is
// not a resource.
void GetResInfo(Handle theResource, SInt16* theID, ResType* theType, Str255 name);

// String `index` (1-based) of the 'STR#' list strListID; an empty string when
// the list is missing or the index is outside it.
void GetIndString(Str255 theString, SInt16 strListID, SInt16 index);
// The 'STR ' resource stringID as a handle to a Pascal string; nullptr (and
// resNotFound) also when its length byte claims more than the resource holds.
StringHandle GetString(SInt16 stringID);

// Opens <bundle>/Resources/<Name>.rsrc, where <Name> is the bundle directory's
// name without its extension (camlink.bundle: Resources/camlink.rsrc), as
// FSpOpenResFile does; returns its reference number, or 0 when it cannot be
// opened (ResError says why).
SInt16 CFBundleOpenBundleResourceMap(CFBundleRef bundle);
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, SInt16 refNum);
