/*
 * Checks a release-control call's host buffers against the record sizes its control code sends and
 * writes, capping the parameter bytes at kMaxReleaseParamBytes.
 */
#include "remote/ReleaseControlArgs.h"

#include "remote/ReleaseParamConversion.h"

namespace camlink {
namespace {

bool bufferHolds(const void* buffer, UInt32 size, UInt32 recordBytes) {
  // A size of 0 passes with a null buffer only when the code's record needs 0 bytes; any non-zero
  // size needs a buffer.
  return size >= recordBytes && (size == 0 || buffer != nullptr);
}

}  // namespace

bool ReleaseControlArgsFit(UInt32 code, const void* param, UInt32 paramSize, const void* retParam,
                           UInt32 retParamSize) {
  return paramSize <= kMaxReleaseParamBytes && bufferHolds(param, paramSize, ReleaseSetParamRecordBytes(code)) &&
         bufferHolds(retParam, retParamSize, ReleaseGetParamRecordBytes(code));
}

}  // namespace camlink
