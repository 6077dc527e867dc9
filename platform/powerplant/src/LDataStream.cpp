/*
 * Stream over an in-memory byte vector filled by copying from a pointer or a handle. Reads stop at
 * the end, and writes grow the vector as needed.
 */
#include "LDataStream.h"

#include <algorithm>
#include <cstring>

#include "MacMemory.h"

LDataStream::LDataStream(const void* data, SInt32 length) {
  if (data != nullptr && length > 0) {
    const UInt8* bytes = static_cast<const UInt8*>(data);
    mBytes.assign(bytes, bytes + length);
  }
}

LDataStream::LDataStream(Handle data) {
  if (data != nullptr && *data != nullptr) {
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*data);
    // Copies the handle's bytes now; later changes to the handle do not reach the stream.
    mBytes.assign(bytes, bytes + GetHandleSize(data));
  }
}

SInt32 LDataStream::GetBytes(SInt32 offset, void* buffer, SInt32 count) const {
  // Stops reads at the end: with length 10, offset 8 and count 5, 2 bytes are read; an offset at
  // or past the end reads 0.
  SInt32 available = std::clamp<SInt32>(GetLength() - offset, 0, count);
  if (available > 0) std::memcpy(buffer, mBytes.data() + offset, std::size_t(available));
  return available;
}

void LDataStream::PutBytes(SInt32 offset, const void* buffer, SInt32 count) {
  std::size_t end = std::size_t(offset) + std::size_t(count);
  // Writing past the end grows the vector, and any gap before the offset is filled with zeros.
  if (end > mBytes.size()) mBytes.resize(end);
  std::memcpy(mBytes.data() + offset, buffer, std::size_t(count));
}
