// A stream of bytes read and written at a marker, with the typed reads of
// the framework's resources: integers and Booleans big-endian, Points and
// Rects as their fields, strings as Pascal strings. A read past the end
// throws err_StreamEnd and leaves the marker where it was.
#pragma once

#include <string>

#include "MacTypes.h"
#include "PowerPlantTypes.h"

class LStream {
 public:
  virtual ~LStream() = default;

  virtual SInt32 GetLength() const = 0;
  SInt32 GetMarker() const { return mMarker; }
  // Clamped to 0...length.
  void SetMarker(SInt32 marker);
  bool AtEnd() const { return mMarker >= GetLength(); }

  // Exactly `count` bytes or err_StreamEnd.
  void ReadBlock(void* buffer, SInt32 count);
  void WriteBlock(const void* buffer, SInt32 count);

  LStream& operator>>(SInt8& value);
  LStream& operator>>(UInt8& value);
  LStream& operator>>(SInt16& value);
  LStream& operator>>(UInt16& value);
  LStream& operator>>(SInt32& value);
  LStream& operator>>(UInt32& value);
  LStream& operator>>(bool& value);
  LStream& operator>>(Point& value);
  LStream& operator>>(Rect& value);
  // A Pascal string into a Str255.
  LStream& operator>>(unsigned char* pascal);

  LStream& operator<<(SInt8 value) { return WriteBig(UInt8(value), 1); }
  LStream& operator<<(UInt8 value) { return WriteBig(value, 1); }
  LStream& operator<<(SInt16 value) { return WriteBig(UInt16(value), 2); }
  LStream& operator<<(UInt16 value) { return WriteBig(value, 2); }
  LStream& operator<<(SInt32 value) { return WriteBig(UInt32(value), 4); }
  LStream& operator<<(UInt32 value) { return WriteBig(value, 4); }
  LStream& operator<<(bool value) { return WriteBig(value ? 1 : 0, 1); }
  LStream& operator<<(const unsigned char* pascal);

  // The Pascal string at the marker as text.
  std::string ReadPString();

 protected:
  // Copies up to `count` bytes at `offset`; answers how many there were.
  virtual SInt32 GetBytes(SInt32 offset, void* buffer, SInt32 count) const = 0;
  // Stores `count` bytes at `offset`, growing the stream.
  virtual void PutBytes(SInt32 offset, const void* buffer, SInt32 count) = 0;

 private:
  UInt32 ReadBig(int bytes);
  LStream& WriteBig(UInt32 value, int bytes);

  SInt32 mMarker = 0;
};
