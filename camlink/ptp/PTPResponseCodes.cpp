/*
 * Translates a PTP response code into the library's status by searching an ordered table of
 * inclusive code ranges, where the first range holding the code gives the status. Vendor codes
 * that arrive sign-extended to 32 bits are first narrowed to 16 bits. Any value that still does
 * not fit 16 bits, or falls in no range, passes through unchanged.
 */
#include <array>

#include "ptp/PTPStatus.h"

namespace camlink {

namespace {

// Library status codes the response codes map to.
constexpr UInt32 kMapsToGeneralError = 0x02000085;
constexpr UInt32 kMapsToNotSupported = 0x02000086;
constexpr UInt32 kMapsToStoreFull = 0x0200002A;
constexpr UInt32 kMapsToWriteProtected = 0x02000029;
constexpr UInt32 kMapsToAccessDenied = 0x02000088;
constexpr UInt32 kMapsToStoreNotAvailable = 0x02000087;
constexpr UInt32 kMapsToBusy = 0x02000081;
constexpr UInt32 kMapsToCancelled = 0x02000005;
constexpr UInt32 kMapsToDeviceHot = 0x02000083;
constexpr UInt32 kMapsToFailure = 0xFFFFFFFF;  // -1

// An inclusive range of response codes that share one status. It relies on the enum's contiguous
// numbering: 0x2005..0x2006, for example, covers OpNotSupport and ParamNotSupport.
struct CodeRange {
  UInt16 first;
  UInt16 last;
  UInt32 status;
};

// Searched in order, and the first match wins. Both OK and SessionAlreadyOpen map to 0. Codes
// inside a failure range, such as 0x2008 within 0x2007..0x200B, map to all-ones.
constexpr std::array kResponseMap = {
    CodeRange{kRspCodeOK, kRspCodeOK, 0},
    CodeRange{kRspCodeSessionAlreadyOpen, kRspCodeSessionAlreadyOpen, 0},
    CodeRange{kRspCodeGenErr, kRspCodeGenErr, kMapsToGeneralError},
    CodeRange{kRspCodeOpNotSupport, kRspCodeParamNotSupport, kMapsToNotSupported},
    CodeRange{kRspCodeInvalParam, kRspCodeInvalParam, kMapsToNotSupported},
    CodeRange{kRspCodeStoreFull, kRspCodeStoreFull, kMapsToStoreFull},
    CodeRange{kRspCodeObjWriteProtected, kRspCodeStoreReadOnly, kMapsToWriteProtected},
    CodeRange{kRspCodeAccessDenied, kRspCodeAccessDenied, kMapsToAccessDenied},
    CodeRange{kRspCodeStoreNotAvail, kRspCodeStoreNotAvail, kMapsToStoreNotAvailable},
    CodeRange{kRspCodeDeviceBusy, kRspCodeDeviceBusy, kMapsToBusy},
    CodeRange{kRspCodeTransactionCancelled, kRspCodeTransactionCancelled, kMapsToCancelled},
    CodeRange{kRspDeviceisHot_Vorel, kRspDeviceisHot_Vorel, kMapsToDeviceHot},
    CodeRange{kRspCodeUndefined, kRspCodeUndefined, kMapsToFailure},
    CodeRange{kRspCodeSessNotOpen, kRspCodeInvalTranID, kMapsToFailure},
    CodeRange{kRspCodeIncompleteTransfer, kRspCodeInvalObjFmtCode, kMapsToFailure},
    CodeRange{kRspCodeNoThumb, kRspCodePartialDeletion, kMapsToFailure},
    CodeRange{kRspCodeNotSpecByFmt, kRspCodeCaptureTerminated, kMapsToFailure},
    CodeRange{kRspCodeInvalParentObj, kRspCodeInvalPropValue, kMapsToFailure},
    CodeRange{kRspCodeDestinationUnsupported, kRspCodeDestinationUnsupported, kMapsToFailure},
    CodeRange{kRspCodeUndefined_Vorel, kRspCodeNoRelease_Vorel, kMapsToFailure},
};

// Operations answer 16-bit signed values, so a vendor code may arrive
// sign-extended (0xFFFFA000..0xFFFFA008).
constexpr UInt32 kSignExtension = 0xFFFF0000;

}  // namespace

UInt32 PTPResponseCodeToQLErrorCode(UInt32 code) {
  UInt32 carried = code;
  // Only the vendor block 0xA000..0xA008 is narrowed. For example, 0xFFFFA008 becomes 0xA008 and
  // maps to kMapsToDeviceHot, while 0xFFFFA009 is left as it is.
  if ((code & kSignExtension) == kSignExtension && (code & 0xFFFF) >= kRspCodeUndefined_Vorel &&
      (code & 0xFFFF) <= kRspDeviceisHot_Vorel)
    carried = code & 0xFFFF;
  // Negative exchange statuses such as -2 (0xFFFFFFFE) exceed 16 bits and so return unchanged.
  if (carried > 0xFFFF) return code;
  for (const CodeRange& range : kResponseMap)
    if (carried >= range.first && carried <= range.last) return range.status;
  // Codes in no range, such as 0x2021, are also returned as given.
  return code;
}

}  // namespace camlink
