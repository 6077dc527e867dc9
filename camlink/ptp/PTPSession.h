// The PTP session: preparing the one context at library start-up, carrying
// an opened PTP camera into a session (its DeviceInfo and support lists, the
// session itself, the object path table, the descriptor cache, the event
// mode the event poll needs, the camera's transfer sizes and each storage's
// free space) and back out of it.
//
// Order for one camera: PTP_Initialize (once per library) -> PTP_OpenCamera
// (device task) -> PTP_GetInterfaceHdle -> PTP_WakeUp -> operations ->
// PTP_ShutDown -> PTP_CloseCamera (device task) -> PTP_Terminate. Everything
// but the open and close runs on the thread that calls the library.
#pragma once

#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "ptp/PTPOperations.h"

namespace camlink {

// The records PTP_Initialize gives their starting values.
extern PTPStorageBlock gPTPStorageBlock;
extern StorageInfoDataSet gStorageInfoDataset;
extern PTPNumObjectBlock gPTPNumObjectBlock;
extern ObjectInfoDataSet gInfo;

// Vendor properties of the session.
constexpr UInt16 kPropEventEmulateMode = 0xD045;  // UINT16
constexpr UInt16 kPropNullPacket = 0xD04A;        // UINT8
constexpr UInt16 kPropRecMaxSize = 0xD02E;        // UINT32: the largest block the camera sends
constexpr UInt16 kPropSendMaxSize = 0xD02F;       // UINT32: the largest block it receives
// The event mode the event poll needs.
constexpr UInt16 kEventEmulateModePoll = 7;

// Prepares the context and allocates its buffers: 0, or the failure (-3),
// after which every PTP entry point answers -3.
SInt32 PTP_Initialize();
// Releases the context and whatever a session left.
void PTP_Terminate();
// The interface PTP_OpenCamera opened; NULL when there is none.
IOUSBInterfaceInterface183** PTP_GetInterfaceHdle();
// Starts the session on the opened camera: 0, or the first failure; when the
// camera left the bus, stopped answering or stalled meanwhile, the system's
// status that says so (PTPExchangeFault).
SInt32 PTP_WakeUp();
// Ends a session whose wake-up succeeded; every step runs whatever the
// others gave. The answer is CloseSession's: 0, or the failure the camera
// answered to it (0 when the exchange failed: a camera gone took its session
// with it).
SInt32 PTP_ShutDown();

// Whether a session fetches the descriptor of a vendor property: every one
// but those without a data type.
bool PropertyFetchedAtSessionStart(UInt16 code);

// Whether the context has its buffers; the entry points answer -3 without.
bool PTPContextReady();

SInt32 GetEventEmulateMode(PTPDataBlock* ptpBlockPtr, UInt16* emulateMode);
SInt32 SetEventEmulateMode(PTPDataBlock* ptpBlockPtr, const UInt16* inParam);
SInt32 SetNullPacket(PTPDataBlock* ptpBlockPtr, const UInt8* inParam);

}  // namespace camlink
