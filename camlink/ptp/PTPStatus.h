// Statuses of the PTP link: what an exchange or an operation answers, the
// response codes a PTP camera sends, and the one translation of both into the
// library's status codes.
#pragma once

#include "MacTypes.h"

namespace camlink {

// ---- Exchange statuses (signed 16-bit; every exchange, bulk wrapper and
// operation answers one of these, or a response code)
constexpr SInt16 kPTPExchangeOK = 0;
// A missing argument or zero size, a first container shorter than 12 bytes, a
// data phase longer than the buffer, a packet size out of range, or the
// transport's bad-argument error.
constexpr SInt16 kPTPBadArgument = -1;
// Any other transport error; also data that is short, long or inconsistent
// with what the dataset or the operation needs.
constexpr SInt16 kPTPTransportError = -2;
// A buffer could not be allocated, or the context has no buffers.
constexpr SInt16 kPTPNoBuffer = -3;
constexpr SInt16 kPTPPipeStalled = -4;
constexpr SInt16 kPTPTimedOut = -5;
// No container of the expected transaction arrived.
constexpr SInt16 kPTPNoTransaction = -8;
// The Memory Manager's out-of-memory code, as some operations answer it.
constexpr SInt16 kPTPMemFull = -108;

// ---- Response codes
enum ResponseCodes : UInt16 {
  kRspCodeUndefined = 0x2000,
  kRspCodeOK = 0x2001,
  kRspCodeGenErr = 0x2002,
  kRspCodeSessNotOpen = 0x2003,
  kRspCodeInvalTranID = 0x2004,
  kRspCodeOpNotSupport = 0x2005,
  kRspCodeParamNotSupport = 0x2006,
  kRspCodeIncompleteTransfer = 0x2007,
  kRspCodeInvalStorageID = 0x2008,
  kRspCodeInvalObjHandle = 0x2009,
  kRspCodePropNotSupport = 0x200A,
  kRspCodeInvalObjFmtCode = 0x200B,
  kRspCodeStoreFull = 0x200C,
  kRspCodeObjWriteProtected = 0x200D,
  kRspCodeStoreReadOnly = 0x200E,
  kRspCodeAccessDenied = 0x200F,
  kRspCodeNoThumb = 0x2010,
  kRspCodeSelfTestFailed = 0x2011,
  kRspCodePartialDeletion = 0x2012,
  kRspCodeStoreNotAvail = 0x2013,
  kRspCodeNotSpecByFmt = 0x2014,
  kRspCodeNoValidObjInfo = 0x2015,
  kRspCodeInvalCodeFmt = 0x2016,
  kRspCodeUnknownVendorCode = 0x2017,
  kRspCodeCaptureTerminated = 0x2018,
  kRspCodeDeviceBusy = 0x2019,
  kRspCodeInvalParentObj = 0x201A,
  kRspCodeInvalPropFmt = 0x201B,
  kRspCodeInvalPropValue = 0x201C,
  kRspCodeInvalParam = 0x201D,
  kRspCodeSessionAlreadyOpen = 0x201E,
  kRspCodeTransactionCancelled = 0x201F,
  kRspCodeDestinationUnsupported = 0x2020,
  kRspCodeUndefined_Vorel = 0xA000,
  kRspCodeUnknownCommandReceived_Vorel = 0xA001,
  kRspCodeMemAllocFailed_Vorel = 0xA002,
  kRspCodeInternalError_Vorel = 0xA003,
  kRspCodeDirIOErr_Vorel = 0xA004,
  kRspCodeRefusedByOtherProcess_Vorel = 0xA005,
  kRspCodeCoverClosed_Vorel = 0xA006,
  kRspCodeNoRelease_Vorel = 0xA007,
  kRspDeviceisHot_Vorel = 0xA008,
};

// Turns an operation's result (a response code, possibly a sign-extended
// vendor code, or a negative exchange status) into the library's status: 0
// for success, a library status code, -1, or the input unchanged. Pure.
UInt32 PTPResponseCodeToQLErrorCode(UInt32 code);

}  // namespace camlink
