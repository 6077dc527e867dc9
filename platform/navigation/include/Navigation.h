// Navigation Services: the open and save dialogs.
//
// Each call shows a movable modal window built from the Control Manager's
// controls over the File Manager's catalogue — the folder's path as a
// pop-up menu, a list of the folder's items with a scroll bar, a name field
// (save), and the action and Cancel buttons — and runs its own event loop
// until the person confirms or cancels. The loop blocks in WaitNextEvent, so a
// dialog waiting for input uses no CPU; Apple events wait in the queue until
// the dialog is over.
//
// The chosen file comes back in the reply record as a list of one 'fss '
// (typeFSS) descriptor holding its FSSpec: read it with AECountItems and
// AEGetNthPtr, and hand the record back with NavDisposeReply.
//
// The calls belong to the user-interface thread.
#pragma once

#include "AppleEvents.h"
#include "CoreFoundation/CFString.h"
#include "Events.h"
#include "Files.h"
#include "MacTypes.h"
#include "MacWindows.h"

constexpr OSErr userCanceledErr = -128;

typedef UInt32 NavDialogOptionFlags;
enum : NavDialogOptionFlags {
  kNavNoTypePopup = 0x00000001,
  kNavDontAutoTranslate = 0x00000002,
  kNavDontAddTranslateItems = 0x00000004,
  kNavAllFilesInPopup = 0x00000010,
  kNavAllowStationery = 0x00000020,
  kNavAllowPreviews = 0x00000040,
  kNavAllowMultipleFiles = 0x00000080,
  kNavAllowInvisibleFiles = 0x00000100,
  kNavDontResolveAliases = 0x00000200,
  kNavSelectDefaultLocation = 0x00000400,
  kNavSelectAllReadableItem = 0x00000800,
  kNavDefaultNavDlogOptions =
      kNavDontAddTranslateItems | kNavAllowStationery | kNavAllowPreviews | kNavAllowMultipleFiles,
};

struct NavDialogOptions {
  UInt16 version;
  NavDialogOptionFlags dialogOptionFlags;
  Point location;  // of the window's top-left corner; -1, -1 centres it
  Str255 clientName;
  Str255 windowTitle;        // empty: "Open", "Choose a File" or "Save"
  Str255 actionButtonLabel;  // empty: "Open", "Choose" or "Save"
  Str255 cancelButtonLabel;  // empty: "Cancel"
  Str255 savedFileName;      // the save dialog's first name
  Str255 message;            // shown above the list
  UInt32 preferenceKey;
  Handle popupExtension;
};

struct NavReplyRecord {
  UInt16 version;
  Boolean validRecord;  // true when the person confirmed
  Boolean replacing;    // save: the file exists and the person chose to replace it
  Boolean isStationery;
  Boolean translationNeeded;
  AEDescList selection;  // one typeFSS item
  ScriptCode keyScript;
  Handle fileTranslation;
};

typedef SInt16 NavFilterModes;
enum : NavFilterModes {
  kNavFilteringBrowserList = 0,
  kNavFilteringFavorites = 1,
  kNavFilteringRecents = 2,
  kNavFilteringShortCutVolumes = 3,
  kNavFilteringLocationPopup = 4,
};

// What the object filter learns of an item besides its FSSpec.
struct NavFileOrFolderInfo {
  UInt16 version;
  Boolean isFolder;
  Boolean visible;
  UInt32 creationDate;
  UInt32 modificationDate;
  union {
    struct {
      Boolean locked;
      Boolean resourceOpen;
      Boolean dataOpen;
      Boolean reserved1;
      UInt32 dataSize;
      UInt32 resourceSize;
      FInfo finderInfo;
    } fileInfo;
    struct {
      Boolean shareable;
      Boolean sharePoint;
      Boolean mounted;
      Boolean readable;
      Boolean writeable;
      Boolean reserved2;
      UInt32 numberOfFiles;
      DInfo finderDInfo;
    } folderInfo;
  } fileAndFolder;
};

// Called for every item the list would show, with a typeFSS descriptor of
// its FSSpec and a NavFileOrFolderInfo; false hides the item.
typedef Boolean (*NavObjectFilterProcPtr)(AEDesc* theItem, void* info, void* callBackUD, NavFilterModes filterMode);
typedef NavObjectFilterProcPtr NavObjectFilterUPP;
inline NavObjectFilterUPP NewNavObjectFilterUPP(NavObjectFilterProcPtr proc) { return proc; }
inline void DisposeNavObjectFilterUPP(NavObjectFilterUPP) {}

typedef SInt32 NavEventCallbackMessage;
enum : NavEventCallbackMessage { kNavCBEvent = 0 };
struct NavCBRec {
  UInt16 version;
  WindowRef window;    // the dialog's
  EventRecord* event;  // kNavCBEvent: an event for another window
};
typedef NavCBRec* NavCBRecPtr;
// Gets the update events of the caller's own windows while the dialog runs.
typedef void (*NavEventProcPtr)(NavEventCallbackMessage callBackSelector, NavCBRecPtr callBackParms, void* callBackUD);
typedef NavEventProcPtr NavEventUPP;
inline NavEventUPP NewNavEventUPP(NavEventProcPtr proc) { return proc; }
inline void DisposeNavEventUPP(NavEventUPP) {}
// Previews are not shown; the procedure is never called.
typedef Boolean (*NavPreviewProcPtr)(NavCBRecPtr callBackParms, void* callBackUD);
typedef NavPreviewProcPtr NavPreviewUPP;

// File types the open dialog shows (folders always show).
struct NavTypeList {
  OSType componentSignature;
  short reserved;
  short osTypeCount;
  OSType osType[1];
};
typedef NavTypeList* NavTypeListPtr;
typedef NavTypeListPtr* NavTypeListHandle;

typedef UInt32 NavTranslationOptions;
enum : NavTranslationOptions {
  kNavTranslateInPlace = 0,
  kNavTranslateCopy = 1,
};

// Version 0, kNavDefaultNavDlogOptions, location -1, -1, every string empty.
OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions);

// The open dialog. defaultLocation (may be nullptr) is a typeFSS descriptor:
// a folder to start in, or a file to start beside, selected; without one the
// dialog starts in the default folder (HGetVol). noErr with a valid reply,
// userCanceledErr when cancelled, paramErr without a reply record.
OSErr NavGetFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions, NavEventUPP eventProc,
                 NavPreviewUPP previewProc, NavObjectFilterUPP filterProc, NavTypeListHandle typeList,
                 void* callBackUD);
// The same dialog, titled for choosing a file.
OSErr NavChooseFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions,
                    NavEventUPP eventProc, NavPreviewUPP previewProc, NavObjectFilterUPP filterProc,
                    NavTypeListHandle typeList, void* callBackUD);
// The save dialog: a folder and a name. The file is not created; when it
// exists, the person is asked whether to replace it (reply->replacing).
OSErr NavPutFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions, NavEventUPP eventProc,
                 OSType fileType, OSType fileCreator, void* callBackUD);
// Nothing to translate: noErr for a valid reply, paramErr otherwise.
OSErr NavCompleteSave(NavReplyRecord* reply, NavTranslationOptions howToTranslate);
OSErr NavDisposeReply(NavReplyRecord* reply);
