/*
 * Holds the captured-image records and the release-control start flag. It packs an image parameter
 * into bytes and reads or frees a released image, whose data lives either in a memory handle or in
 * a file. ObjectHandleOf and ViewHandleOf pick a record's field by image kind, and both return
 * null for an unknown kind. ClearCaptureRecords uses ViewHandleOf to dispose each kind's view in
 * every record, then zeroes the whole buffer.
 */
#include "ptp/PTPCaptureRecords.h"

#include <cstring>

#include "MacErrors.h"
#include "MacMemory.h"
#include "dialogs/TemporaryFiles.h"

namespace camlink {

ImageObjectDataBuf gImageObjectDataBuf{};
bool gRC_Start = false;

// The sequence ID goes at byte 0, the format at byte 4 and the data size from byte 6. Any bytes
// left unwritten stay zero.
void PackImageParam(const ImageParam& param, UInt8 out[kImageParamBytes]) {
  std::memset(out, 0, kImageParamBytes);
  std::memcpy(out, &param.sequenceID, sizeof param.sequenceID);
  out[4] = param.format;
  std::memcpy(out + 6, &param.sizeOfData, sizeof param.sizeOfData);
}

UInt32* ObjectHandleOf(ImageObjectDataset& record, UInt32 kind) {
  switch (kind) {
    case kImageKindThumbnail:
      return &record.ThmObjectHandle;
    case kImageKindFullView:
      return &record.FullObjectHandle;
    case kImageKindPlusJpeg:
      return &record.PlusJpegObjectHandle;
    default:
      return nullptr;
  }
}

Handle* ViewHandleOf(ImageObjectDataset& record, UInt32 kind) {
  switch (kind) {
    case kImageKindThumbnail:
      return &record.ThmViewHandle;
    case kImageKindFullView:
      return &record.FullViewHandle;
    case kImageKindPlusJpeg:
      return &record.PlusJpegViewHandle;
    default:
      return nullptr;
  }
}

OSErr ReadReleasedImage(const ReleasedImageRecord& record, SInt32 offset, SInt32* size, void* out) {
  if (!record.inMemory) return FSpReadFileDF(record.imgSpec, &offset, size, out);
  SInt32 total = SInt32(record.imgParam.sizeOfData);
  // An in-memory read is clamped to the data. For example, offset 100 and size 50 on 120 bytes
  // copies 20 and sets *size to 20.
  if (offset < 0 || offset > total || *size < 0) return paramErr;
  if (*size > total - offset) *size = total - offset;
  std::memcpy(out, *record.inMemory + offset, std::size_t(*size));
  return noErr;
}

void DisposeReleasedImage(Handle image) {
  if (!image) return;
  ReleasedImageRecord record{};
  // The handle holds a ReleasedImageRecord. For a memory image the data handle is disposed, and
  // for a file image the file is deleted; the record handle goes last.
  std::memcpy(&record, *image, sizeof record);
  if (record.inMemory) {
    DisposeHandle(record.inMemory);
  } else {
    FSpDelete(&record.imgSpec);
  }
  DisposeHandle(image);
}

void ClearCaptureRecords() {
  for (ImageObjectDataset& record : gImageObjectDataBuf.imgObjectData)
    for (UInt32 kind = kImageKindThumbnail; kind <= kImageKindPlusJpeg; ++kind)
      DisposeReleasedImage(*ViewHandleOf(record, kind));
  std::memset(&gImageObjectDataBuf, 0, sizeof gImageObjectDataBuf);
}

}  // namespace camlink
