// Apple events to the running process: an event is built, sent to the process
// itself, waits in the event queue as a high-level event, and is dispatched to
// its handler when the event loop processes it.
//
// Sending never runs a handler: AESend only queues the event, whatever the
// send mode, so a quit sent from deep inside a command takes effect when the
// loop next takes the high-level event and calls AEProcessAppleEvent. Only the
// current process can be addressed (typeProcessSerialNumber with
// kCurrentProcess); no reply ever comes back.
//
// Calls belong to the user-interface thread, except AESend, which may be made
// from any thread.
#pragma once

#include "Events.h"
#include "MacTypes.h"

typedef FourCharCode DescType;
typedef FourCharCode AEKeyword;
typedef FourCharCode AEEventClass;
typedef FourCharCode AEEventID;
typedef SInt16 AEReturnID;
typedef SInt32 AETransactionID;
typedef SInt32 AESendMode;
typedef SInt16 AESendPriority;

typedef struct OpaqueAEDataStorageType* AEDataStorage;

// A descriptor owns its data until AEDisposeDesc.
struct AEDesc {
  DescType descriptorType;
  AEDataStorage dataHandle;
};
typedef AEDesc AEAddressDesc;
typedef AEDesc AppleEvent;

struct ProcessSerialNumber {
  UInt32 highLongOfPSN;
  UInt32 lowLongOfPSN;
};
enum : UInt32 {
  kNoProcess = 0,
  kCurrentProcess = 2,
};

constexpr DescType typeNull = FOUR_CHAR_CODE("null");
constexpr DescType typeAEList = FOUR_CHAR_CODE("list");
constexpr DescType typeFSS = FOUR_CHAR_CODE("fss ");
constexpr DescType typeWildCard = FOUR_CHAR_CODE("****");
constexpr DescType typeAppleEvent = FOUR_CHAR_CODE("aevt");
constexpr DescType typeProcessSerialNumber = FOUR_CHAR_CODE("psn ");
constexpr AEEventClass kCoreEventClass = FOUR_CHAR_CODE("aevt");
constexpr AEEventID kAEQuitApplication = FOUR_CHAR_CODE("quit");

enum : AEReturnID { kAutoGenerateReturnID = -1 };
enum : AETransactionID { kAnyTransactionID = 0 };
enum : AESendMode {
  kAENoReply = 0x00000001,
  kAEQueueReply = 0x00000002,
  kAEWaitReply = 0x00000003,
};
enum : AESendPriority { kAENormalPriority = 0 };
enum : SInt32 { kAEDefaultTimeout = -1 };

enum : OSErr {
  procNotFound = -600,
  errAECoercionFail = -1700,
  errAEWrongDataType = -1703,
  errAENotAppleEvent = -1704,
  errAEIllegalIndex = -1719,
  errAEEventNotHandled = -1708,
};

typedef OSErr (*AEEventHandlerProcPtr)(const AppleEvent* theAppleEvent, AppleEvent* reply, SRefCon handlerRefcon);
typedef AEEventHandlerProcPtr AEEventHandlerUPP;
AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr userRoutine);
// Nothing to free: a UPP owns nothing.
void DisposeAEEventHandlerUPP(AEEventHandlerUPP userUPP);

// Procedures AESend would call while waiting for a reply; never called here.
typedef struct OpaqueAEIdleProcPtr* AEIdleUPP;
typedef struct OpaqueAEFilterProcPtr* AEFilterUPP;

// Copies dataSize bytes (none for typeNull). paramErr for a NULL result or a
// negative size, memFullErr without memory.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
// The descriptor's data: its size, and a copy of at most maximumSize bytes.
Size AEGetDescDataSize(const AEDesc* theAEDesc);
OSErr AEGetDescData(const AEDesc* theAEDesc, void* dataPtr, Size maximumSize);
// Frees the data and leaves a null descriptor; a null descriptor is fine.
OSErr AEDisposeDesc(AEDesc* theAEDesc);
// An Apple event of the class and ID to `target` (copied); the return and
// transaction IDs are not used.
OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result);

// Queues a copy of the event as a high-level event. `reply`, when given,
// becomes a null descriptor. errAENotAppleEvent for a descriptor that is not an
// Apple event, procNotFound when the target is not this process.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, AESendMode sendMode, AESendPriority sendPriority,
             SInt32 timeOutInTicks, AEIdleUPP idleProc, AEFilterUPP filterProc);

// Dispatches the Apple event of a high-level event that WaitNextEvent or
// GetNextEvent has just taken to the handler of its class and ID, and returns
// the handler's result; errAEEventNotHandled when there is no handler, or
// errAENotAppleEvent when the event carries no Apple event (not a high-level
// event, or its Apple event was processed already).
OSErr AEProcessAppleEvent(const EventRecord* theEventRecord);

// One handler per class and ID; installing again replaces it. Handlers of the
// system table (isSysHandler) are kept in the same table.
OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean isSysHandler);
// errAEEventNotHandled when that handler is not installed for the class and ID.
OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                           Boolean isSysHandler);

// ---- Descriptor lists -------------------------------------------------------

typedef AEDesc AEDescList;

// An empty list (typeAEList); no factoring, and isRecord must be false
// (paramErr otherwise).
OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord, AEDescList* resultList);
// Puts a copy of the data at `index` (1-based): replaces that item, or with 0
// or count + 1 appends; errAEIllegalIndex for other indexes,
// errAEWrongDataType when the descriptor is not a list.
OSErr AEPutPtr(AEDescList* theAEDescList, long index, DescType typeCode, const void* dataPtr, Size dataSize);
OSErr AECountItems(const AEDescList* theAEDescList, long* theCount);
// Copies at most maximumSize bytes of item `index` (1-based) into dataPtr;
// actualSize gets its whole size. errAEIllegalIndex outside 1...count,
// errAECoercionFail when desiredType is neither the item's type nor
// typeWildCard. The keyword is always 0 (lists are not records).
OSErr AEGetNthPtr(const AEDescList* theAEDescList, long index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
