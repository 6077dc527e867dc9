// A stream over the data fork of a file: the typed big-endian reads and
// writes of LStream at the stream's marker. The file is named by an FSSpec;
// its data fork is opened and closed explicitly (and closed by the
// destructor). File Manager errors are thrown as LException with the
// File Manager's status as the code; a read past the end throws
// err_StreamEnd like every stream.
#pragma once

#include "Files.h"
#include "LStream.h"

class LFileStream : public LStream {
 public:
  LFileStream();
  explicit LFileStream(const FSSpec& fileSpec);
  ~LFileStream() override;
  LFileStream(const LFileStream&) = delete;
  LFileStream& operator=(const LFileStream&) = delete;

  void GetSpecifier(FSSpec& outFileSpec) const { outFileSpec = mFileSpec; }
  // Another file; an open fork is closed first.
  void SetSpecifier(const FSSpec& fileSpec);

  // Creates the file with its Finder type and creator (an existing file:
  // dupFNErr is thrown).
  void CreateNewDataFile(OSType creator, OSType fileType, ScriptCode scriptCode = 0);
  // Opens the data fork with an `fsRdPerm`-style permission, the marker at
  // the start; answers the path's reference number. A fork already open is
  // closed first; a fork that fails to open is left closed.
  SInt16 OpenDataFork(SInt16 privileges);
  // Nothing when no fork is open.
  void CloseDataFork();
  SInt16 GetDataForkRefNum() const { return mRefNum; }
  bool IsOpen() const { return mRefNum != 0; }

  // The fork's length (rfNumErr is thrown when it is not open).
  SInt32 GetLength() const override;
  // Shortens or lengthens the fork; the marker stays within it.
  void SetLength(SInt32 length);

 protected:
  SInt32 GetBytes(SInt32 offset, void* buffer, SInt32 count) const override;
  void PutBytes(SInt32 offset, const void* buffer, SInt32 count) override;

 private:
  FSSpec mFileSpec{};
  SInt16 mRefNum = 0;
};
