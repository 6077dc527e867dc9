// The records of a remote capture: the objects the camera announces while it
// captures (thumbnail, full view, the JPEG recorded beside a raw image), and
// for each the image record under which its data waits in a temporary file
// until the host has read it. Host's thread only: the event poll fills them,
// the host's transfer requests empty them.
#pragma once

#include "Files.h"
#include "MacTypes.h"

namespace camlink {

// Image kinds of a capture.
constexpr UInt32 kImageKindThumbnail = 1;
constexpr UInt32 kImageKindFullView = 2;
constexpr UInt32 kImageKindPlusJpeg = 3;

// What the host is told of a released image, in host order. On the way to the
// host it travels as the 12-byte packed record (PackImageParam).
struct ImageParam {
  UInt32 sequenceID;  // the object handle
  UInt8 format;       // kImageFormatJPEG or kImageFormatOther
  UInt32 sizeOfData;  // bytes of image data; 0 when the transfer failed
};
constexpr UInt8 kImageFormatJPEG = 1;
constexpr UInt8 kImageFormatOther = 2;
constexpr UInt32 kImageParamBytes = 12;
// The packed record: sequenceID at 0, format at 4, sizeOfData at 6, the file
// name's two bytes (not filled) at 10.
void PackImageParam(const ImageParam& param, UInt8 out[kImageParamBytes]);

// An image waiting for the host: its notification data and its temporary
// file, or where no temporary file could be written (a full disk, the file
// size limit) a handle of its own that holds the data: a failure of the
// library's parking is not the host's. Held in a Memory Manager handle.
struct ReleasedImageRecord {
  ImageParam imgParam;
  FSSpec imgSpec;
  Handle inMemory;  // NULL when the data is in the temporary file
};

// One captured image set. A view handle is the handle of a ReleasedImageRecord,
// NULL when there is none.
struct ImageObjectDataset {
  UInt32 ThmObjectHandle;
  Handle ThmViewHandle;
  UInt32 FullObjectHandle;
  Handle FullViewHandle;
  UInt32 PlusJpegObjectHandle;
  Handle PlusJpegViewHandle;
};

constexpr UInt32 kMaxCaptureRecords = 1024;

struct ImageObjectDataBuf {
  UInt32 dataCount;
  ImageObjectDataset imgObjectData[kMaxCaptureRecords];
};

extern ImageObjectDataBuf gImageObjectDataBuf;
// True from the first event of a capture until its capture-complete event.
extern bool gRC_Start;

// The object handle and view handle of one kind of a record; NULL for a kind
// other than 1, 2 or 3.
UInt32* ObjectHandleOf(ImageObjectDataset& record, UInt32 kind);
Handle* ViewHandleOf(ImageObjectDataset& record, UInt32 kind);

// Reads *size bytes of the image from `offset` into `out`; *size becomes
// the bytes read. noErr or the file's failure.
OSErr ReadReleasedImage(const ReleasedImageRecord& record, SInt32 offset, SInt32* size, void* out);
// Deletes an image record's temporary file (or its data in memory) and frees
// the record; NULL is ignored.
void DisposeReleasedImage(Handle image);
// Disposes every image record the capture records still hold and empties
// them (dataCount 0).
void ClearCaptureRecords();

}  // namespace camlink
