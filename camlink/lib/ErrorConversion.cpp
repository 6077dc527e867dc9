/*
 * Maps the statuses of lower layers to public qlError codes through two fixed tables searched in
 * turn. ConvertAPIError tries the camera-status table first and falls back to ConvertErrorID, so
 * an API result that it does not list still gets the platform mapping. ConvertErrorID tries the
 * platform table and otherwise casts its input unchanged. Several inputs share one output each,
 * and 0 is in neither table, so it comes back as 0.
 */
#include "lib/ErrorConversion.h"

#include <array>
#include <utility>

namespace camlink {
namespace {

// Success (0) needs no row: it passes through both tables unchanged.
using Mapping = std::pair<SInt32, qlError>;

// Camera statuses of an API result. kQLCameraStatus2B maps to kQLNoErr, so the host sees that
// status as success. Cancelled and general errors both become kQLCameraFailed, and the
// write-protect and status 41/44 rows fold into kQLObjectRefused.
constexpr std::array<Mapping, 18> kAPIErrors = {{
    {SInt32(kQLCameraStatus2B), kQLNoErr},
    {SInt32(kQLCameraCancelled), kQLCameraFailed},
    {SInt32(kQLCameraGeneralError), kQLCameraFailed},
    {SInt32(kQLObjectRefused), kQLObjectRefused},
    {SInt32(kQLCameraWriteProtected), kQLObjectRefused},
    {SInt32(kQLCameraStatus41), kQLObjectRefused},
    {SInt32(kQLCameraStatus44), kQLObjectRefused},
    {SInt32(kQLCameraStatus21), kQLCameraStatus21},
    {SInt32(kQLFileNotFound), kQLFileNotFound},
    {SInt32(kQLCardFull), kQLCardFull},
    {SInt32(kQLParentFolderUnknown), kQLParentFolderUnknown},
    {SInt32(kQLCameraBusy), kQLCameraBusy},
    {SInt32(kQLCameraStatus82), kQLResourcesUnavailable},
    {SInt32(kQLCameraStatus84), kQLResourcesUnavailable},
    {SInt32(kQLCameraRejected), kQLBadArgument},
    {SInt32(kQLCardNotAvailable), kQLCardNotAvailable},
    {SInt32(kQLAccessDenied), kQLAccessDenied},
    {SInt32(kQLCameraStatus89), kQLCameraStatus89},
}};

// The platform's and the transport's negative codes that the host is told in
// the library's terms.
constexpr std::array<Mapping, 32> kPlatformErrors = {{
    {-108, kQLResourcesUnavailable},
    {-100, kQLResourcesUnavailable},
    {-197, kQLPlatformFault},
    {-105, kQLPlatformFault},
    {-104, kQLPlatformFault},
    {-199, kQLNoDevice},
    {-196, kQLNoDevice},
    {-123, kQLNoDevice},
    {-110, kQLNoDevice},
    {-103, kQLNoDevice},
    {-102, kQLNoDevice},
    {-198, kQLNoConnection},
    {-101, kQLNoConnection},
    {-99, kQLNoConnection},
    {-36, kQLNoConnection},
    {-22, kQLNoConnection},
    {-20, kQLNoConnection},
    {-14, kQLNoConnection},
    {-13, kQLNoConnection},
    {-12, kQLNoConnection},
    {-11, kQLNoConnection},
    {-10, kQLNoConnection},
    {-9, kQLNoConnection},
    {-7, kQLNoConnection},
    {-6, kQLNoConnection},
    {-5, kQLNoConnection},
    {-4, kQLNoConnection},
    {-3, kQLNoConnection},
    {-2, kQLNoConnection},
    {-1, kQLNoConnection},
    {-43, kQLFileNotFound},
    {-34, kQLCardFull},
}};

// A linear scan that returns the output of the first row whose input matches. result is written
// only on a hit, so both callers preset it to 0 and test the returned bool.
template <std::size_t N>
bool lookUp(const std::array<Mapping, N>& table, SInt32 errNo, qlError& result) {
  for (const auto& [input, output] : table) {
    if (input == errNo) {
      result = output;
      return true;
    }
  }
  return false;
}

}  // namespace

qlError ConvertAPIError(SInt32 errNo) {
  qlError result = 0;
  return lookUp(kAPIErrors, errNo, result) ? result : ConvertErrorID(errNo);
}

qlError ConvertErrorID(SInt32 errNo) {
  qlError result = 0;
  // Every row here is negative, so any positive status misses the table and is returned cast
  // unchanged.
  return lookUp(kPlatformErrors, errNo, result) ? result : qlError(errNo);
}

}  // namespace camlink
