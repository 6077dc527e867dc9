/*
 * Base stream with a marker over bytes reached through GetBytes and PutBytes, reading and writing
 * integers big-endian. Reads check the remaining length first and throw err_StreamEnd. Compound
 * reads of a Point, a Rect or a Pascal string put the marker back on failure. Writes of zero or
 * negative counts do nothing.
 */
#include "LStream.h"

#include <algorithm>

#include "LException.h"

// The marker is pinned to 0 through the length.
void LStream::SetMarker(SInt32 marker) { mMarker = std::clamp<SInt32>(marker, 0, GetLength()); }

void LStream::ReadBlock(void* buffer, SInt32 count) {
  // Comparing the count with the bytes remaining, instead of adding it to the marker, keeps a
  // large count from overflowing.
  if (count < 0 || count > GetLength() - mMarker) Throw_(err_StreamEnd);
  // A short read from GetBytes also throws, and the marker is not advanced.
  if (GetBytes(mMarker, buffer, count) != count) Throw_(err_StreamEnd);
  mMarker += count;
}

void LStream::WriteBlock(const void* buffer, SInt32 count) {
  if (count <= 0) return;
  PutBytes(mMarker, buffer, count);
  mMarker += count;
}

UInt32 LStream::ReadBig(int bytes) {
  UInt8 raw[4];
  ReadBlock(raw, bytes);
  UInt32 value = 0;
  // Most significant byte first: the bytes 0x01 0x02 give 0x0102, which is 258.
  for (int i = 0; i < bytes; ++i) value = (value << 8) | raw[i];
  return value;
}

LStream& LStream::WriteBig(UInt32 value, int bytes) {
  UInt8 raw[4];
  // Writes the most significant byte first, matching ReadBig.
  for (int i = 0; i < bytes; ++i) raw[i] = UInt8(value >> (8 * (bytes - 1 - i)));
  WriteBlock(raw, bytes);
  return *this;
}

LStream& LStream::operator>>(SInt8& value) {
  value = SInt8(ReadBig(1));
  return *this;
}
LStream& LStream::operator>>(UInt8& value) {
  value = UInt8(ReadBig(1));
  return *this;
}
LStream& LStream::operator>>(SInt16& value) {
  value = SInt16(ReadBig(2));
  return *this;
}
LStream& LStream::operator>>(UInt16& value) {
  value = UInt16(ReadBig(2));
  return *this;
}
LStream& LStream::operator>>(SInt32& value) {
  value = SInt32(ReadBig(4));
  return *this;
}
LStream& LStream::operator>>(UInt32& value) {
  value = ReadBig(4);
  return *this;
}
LStream& LStream::operator>>(bool& value) {
  // Any nonzero byte reads as true.
  value = ReadBig(1) != 0;
  return *this;
}

// Both fields or neither: a failed read leaves the marker where it was.
LStream& LStream::operator>>(Point& value) {
  SInt32 start = mMarker;
  try {
    *this >> value.v >> value.h;
  } catch (...) {
    mMarker = start;
    throw;
  }
  return *this;
}

LStream& LStream::operator>>(Rect& value) {
  SInt32 start = mMarker;
  try {
    *this >> value.top >> value.left >> value.bottom >> value.right;
  } catch (...) {
    mMarker = start;
    throw;
  }
  return *this;
}

LStream& LStream::operator>>(unsigned char* pascal) {
  SInt32 start = mMarker;
  // If reading the length byte fails, ReadBig throws before the marker moves, so it needs no
  // restore.
  UInt8 length = UInt8(ReadBig(1));
  try {
    ReadBlock(pascal + 1, length);
  } catch (...) {
    mMarker = start;
    throw;
  }
  // The length is stored only after the characters are read, so a failed read leaves pascal[0] as
  // it was.
  pascal[0] = length;
  return *this;
}

LStream& LStream::operator<<(const unsigned char* pascal) {
  WriteBlock(pascal, pascal[0] + 1);
  return *this;
}

std::string LStream::ReadPString() {
  Str255 pascal;
  *this >> pascal;
  return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}
