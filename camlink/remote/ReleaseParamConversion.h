// Byte order of the release-control parameters of the compact camera. The
// release-control command hands the host's parameters of one control code to
// the camera in wire order (little-endian) and the camera's answer back in
// host order; the records are those of ReleaseControlRecords.h. Each control
// code has its own rule: its bytes are copied as they stand, copied with the
// fields of its record converted, stored as one 32-bit word, or not copied.
//
// The converters never write more than `size` bytes to setBuf and never read
// more than `size` bytes from pram, except for the codes whose parameter is
// one 32-bit word (set 12; get 11, 13, 16, 17, 29): those move 4 bytes
// whatever `size` says. A field that `size` cuts is copied as it stands and
// not converted. Callers check beforehand that the buffers hold what the code
// needs (ReleaseSetParamRecordBytes, ReleaseGetParamRecordBytes).
#pragma once

#include "MacTypes.h"

namespace camlink {

// Host to wire: size bytes of the host's parameters at pram into the command
// buffer at setBuf.
void ConvertReleaseSetParam(UInt32 code, const void* pram, UInt32 size, void* setBuf);
// Wire to host: the size bytes the camera returned at pram into the caller's
// return buffer at setBuf. For code 28 (a PARAM_VALUE_LIST) only the values
// that lie within size are converted, whatever count the camera claims.
void ConvertReleaseGetParam(UInt32 code, const void* pram, UInt32 size, void* setBuf);

// The bytes of the record that code sends: what the host's parameter block
// must hold at least. 0 for the codes whose bytes are sent as they come or
// that send nothing.
UInt32 ReleaseSetParamRecordBytes(UInt32 code);
// The bytes of the record that the get converter fills for code: what the
// caller's return buffer must hold at least (for code 28 the list's head; its
// values come on top). 0 for the codes whose bytes are copied as they come
// or that return nothing.
UInt32 ReleaseGetParamRecordBytes(UInt32 code);

}  // namespace camlink
