// The status word that every camlink operation answers, and the public codes
// the library reports to the host. A public code is kQLErrorBase plus a small
// number in the low byte; 0 is success. The layers below the library also
// produce camera status words and negative platform or transport codes;
// lib/ErrorConversion.h folds those into this code space.
#pragma once

#include "MacTypes.h"

namespace camlink {

typedef UInt32 qlError;

constexpr qlError kQLNoErr = 0;
constexpr qlError kQLErrorBase = 0x02000000;

// ---- Codes the host sees
// The operation failed in the camera.
constexpr qlError kQLCameraFailed = 0x02000002;
// Memory, a transfer buffer or the port list could not be had, or the
// library could not be initialised.
constexpr qlError kQLResourcesUnavailable = 0x02000003;
// Not offered for this camera, port kind, setting tag or transfer.
constexpr qlError kQLNotSupported = 0x02000007;
// The camera refused to change the object.
constexpr qlError kQLObjectRefused = 0x02000020;
// A camera status that reaches the host as the camera gave it.
constexpr qlError kQLCameraStatus21 = 0x02000021;
constexpr qlError kQLFileNotFound = 0x02000022;
constexpr qlError kQLCardFull = 0x0200002A;
// The parent folder of a folder to create is not known.
constexpr qlError kQLParentFolderUnknown = 0x02000040;
// A required pointer or stream procedure is missing, or the camera rejected
// the operation or a parameter.
constexpr qlError kQLBadArgument = 0x02000060;
// The caller's stream lacks the procedure the library wanted to call.
constexpr qlError kQLStreamProcMissing = 0x02000065;
// No device on the requested port, or a port descriptor of an unknown type.
constexpr qlError kQLNoDevice = 0x02000080;
constexpr qlError kQLCameraBusy = 0x02000081;
constexpr qlError kQLCameraTooHot = 0x02000083;
constexpr qlError kQLCardNotAvailable = 0x02000087;
constexpr qlError kQLAccessDenied = 0x02000088;
// A camera status that reaches the host as the camera gave it.
constexpr qlError kQLCameraStatus89 = 0x02000089;
// Converted from a group of platform codes (see ConvertErrorID).
constexpr qlError kQLPlatformFault = 0x020000C0;
// No session (no connection handle, or the camera is not open), or the
// communication with the camera failed.
constexpr qlError kQLNoConnection = 0x020000C1;

// ---- Camera statuses that only enter the conversion
// A transaction the camera cancelled.
constexpr qlError kQLCameraCancelled = 0x02000005;
// A write-protected object or a read-only store.
constexpr qlError kQLCameraWriteProtected = 0x02000029;
// A camera status that counts as success.
constexpr qlError kQLCameraStatus2B = 0x0200002B;
constexpr qlError kQLCameraStatus41 = 0x02000041;
constexpr qlError kQLCameraStatus44 = 0x02000044;
constexpr qlError kQLCameraStatus82 = 0x02000082;
constexpr qlError kQLCameraStatus84 = 0x02000084;
// The camera's general error.
constexpr qlError kQLCameraGeneralError = 0x02000085;
// The camera rejected the operation or a parameter.
constexpr qlError kQLCameraRejected = 0x02000086;

}  // namespace camlink
