/*
 * Owns the two support buffers as file-level pointers and copies host strings into the name buffer
 * with bounded scans, so no source is read past kNameBufferBytes. The copy functions return the
 * shared buffer itself, so each call overwrites what the previous one left.
 */
#include "dialogs/SupportBuffers.h"

#include <cstring>

#include "MacMemory.h"
#include "dialogs/SupportBufferLifetime.h"

namespace camlink {
namespace {

Ptr gTransBuffer = nullptr;
Ptr gNameBuffer = nullptr;

// Allocates only while the pointer is null, so a second call keeps the existing buffer and its
// contents.
Boolean allocate(Ptr& buffer, std::size_t bytes) {
  if (!buffer) buffer = NewPtrClear(static_cast<Size>(bytes));
  return buffer != nullptr;
}

void release(Ptr& buffer) {
  if (buffer) DisposePtr(buffer);
  buffer = nullptr;
}

}  // namespace

Boolean AllocateTransBuffer() { return allocate(gTransBuffer, kTransBufferBytes); }
Boolean AllocateNameBuffer() { return allocate(gNameBuffer, kNameBufferBytes); }
void FreeSupportBuffers() {
  release(gNameBuffer);
  release(gTransBuffer);
}

Ptr GetTransBuffer() { return gTransBuffer; }

char* GetPathNameBuffer(const char* pathName) {
  if (!gNameBuffer || !pathName) return nullptr;
  const std::size_t length = strnlen(pathName, kNameBufferBytes);
  if (length == kNameBufferBytes) return nullptr;  // no terminator within the buffer
  std::memcpy(gNameBuffer, pathName, length + 1);
  return gNameBuffer;
}

char* GetPathDNullBuffer(const char* pathName) {
  if (!gNameBuffer || !pathName) return nullptr;
  // The list ends with two zero bytes in a row; read no further than them.
  for (std::size_t i = 1; i < kNameBufferBytes; ++i) {
    if (pathName[i - 1] == '\0' && pathName[i] == '\0') {
      std::memcpy(gNameBuffer, pathName, i + 1);
      return gNameBuffer;
    }
  }
  return nullptr;
}

SInt16 CStringCpy(const char* src, char* dst, SInt16 max) {
  SInt16 copied = 0;
  // Since the loop runs while copied <= max, at most max + 1 bytes are written. For example, max 3
  // with "abcdef" writes "abcd", returns 4 and leaves no terminator.
  while (copied <= max) {
    dst[copied] = src[copied];
    ++copied;
    if (src[copied - 1] == '\0') break;
  }
  return copied;
}

void MakeFirmVersionString(UInt32 firmVersion, char* pString) {
  for (int part = 0; part < 4; ++part) {
    pString[part * 2] = static_cast<char>('0' + ((firmVersion >> (24 - 8 * part)) & 0xFF));
    pString[part * 2 + 1] = part < 3 ? '.' : '\0';
  }
}

}  // namespace camlink
