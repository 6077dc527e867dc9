// The library's data buffers, allocated and freed with the port selection
// (PortSelection.h): the transfer buffer every data block travels through,
// and the name buffer that host paths are copied into before they go on; and
// a few small conversions of the library interface.
#pragma once

#include <cstddef>

#include "MacTypes.h"

namespace camlink {

constexpr std::size_t kTransBufferBytes = 0x10200;
constexpr std::size_t kNameBufferBytes = 1024;

// NULL before InitialTools and after ClearTools.
Ptr GetTransBuffer();
// Copies a zero-terminated path into the name buffer and returns it; NULL,
// with nothing copied, without the buffer, for a NULL path or for a path of
// more than 1023 characters.
char* GetPathNameBuffer(const char* pathName);
// Copies a list of zero-terminated paths ending with an empty one (two zero
// bytes) into the name buffer and returns it; NULL, with nothing copied,
// without the buffer, for NULL, or when the double zero is not within 1024
// bytes.
char* GetPathDNullBuffer(const char* pathName);

// Copies src up to and including its terminator, or max + 1 bytes with no
// terminator when none comes first; answers the bytes copied. dst must hold
// max + 1 bytes.
SInt16 CStringCpy(const char* src, char* dst, SInt16 max);
// "a.b.c.d" from the four bytes of firmVersion (most significant first), each
// written as '0' plus the byte; 8 bytes with the terminator.
void MakeFirmVersionString(UInt32 firmVersion, char* pString);

}  // namespace camlink
