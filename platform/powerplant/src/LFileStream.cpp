#include "LFileStream.h"

#include "LException.h"

namespace {

void ThrowIfOSErr(OSErr status) {
  if (status != noErr) Throw_(status);
}

}  // namespace

LFileStream::LFileStream() = default;

LFileStream::LFileStream(const FSSpec& fileSpec) : mFileSpec(fileSpec) {}

LFileStream::~LFileStream() {
  if (mRefNum != 0) FSClose(mRefNum);
}

void LFileStream::SetSpecifier(const FSSpec& fileSpec) {
  CloseDataFork();
  mFileSpec = fileSpec;
}

void LFileStream::CreateNewDataFile(OSType creator, OSType fileType, ScriptCode scriptCode) {
  ThrowIfOSErr(FSpCreate(&mFileSpec, creator, fileType, scriptCode));
}

SInt16 LFileStream::OpenDataFork(SInt16 privileges) {
  CloseDataFork();
  SInt16 refNum = 0;
  ThrowIfOSErr(FSpOpenDF(&mFileSpec, SInt8(privileges), &refNum));
  mRefNum = refNum;
  try {
    SetMarker(0);
  } catch (...) {
    // A fork whose length cannot be read (one grown past 32-bit positions)
    // is not left open behind the exception.
    mRefNum = 0;
    FSClose(refNum);
    throw;
  }
  return mRefNum;
}

void LFileStream::CloseDataFork() {
  if (mRefNum == 0) return;
  SInt16 refNum = mRefNum;
  mRefNum = 0;
  ThrowIfOSErr(FSClose(refNum));
}

SInt32 LFileStream::GetLength() const {
  SInt32 length = 0;
  ThrowIfOSErr(GetEOF(mRefNum, &length));
  return length;
}

void LFileStream::SetLength(SInt32 length) {
  ThrowIfOSErr(SetEOF(mRefNum, length));
  SetMarker(GetMarker());
}

// The bytes there are: the end of the fork is no error here (LStream
// decides what a short read means).
SInt32 LFileStream::GetBytes(SInt32 offset, void* buffer, SInt32 count) const {
  ThrowIfOSErr(SetFPos(mRefNum, fsFromStart, offset));
  SInt32 read = count;
  OSErr status = FSRead(mRefNum, &read, buffer);
  if (status != eofErr) ThrowIfOSErr(status);
  return read;
}

void LFileStream::PutBytes(SInt32 offset, const void* buffer, SInt32 count) {
  ThrowIfOSErr(SetFPos(mRefNum, fsFromStart, offset));
  SInt32 written = count;
  ThrowIfOSErr(FSWrite(mRefNum, &written, buffer));
}
