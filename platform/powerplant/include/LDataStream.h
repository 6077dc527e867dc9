// A stream over bytes held in memory: a copy of a resource or a buffer the
// stream owns and grows as it is written.
#pragma once

#include <vector>

#include "LStream.h"

class LDataStream : public LStream {
 public:
  LDataStream() = default;
  LDataStream(const void* data, SInt32 length);
  // A copy of the handle's bytes (a NULL handle: an empty stream).
  explicit LDataStream(Handle data);

  SInt32 GetLength() const override { return SInt32(mBytes.size()); }
  const std::vector<UInt8>& GetBytes() const { return mBytes; }

 protected:
  SInt32 GetBytes(SInt32 offset, void* buffer, SInt32 count) const override;
  void PutBytes(SInt32 offset, const void* buffer, SInt32 count) override;

 private:
  std::vector<UInt8> mBytes;
};
