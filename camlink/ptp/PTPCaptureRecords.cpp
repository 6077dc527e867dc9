#include "ptp/PTPCaptureRecords.h"

#include <cstring>

#include "MacMemory.h"

namespace camlink {

ImageObjectDataBuf gImageObjectDataBuf{};
bool gRC_Start = false;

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

void DisposeReleasedImage(Handle image) {
  if (!image) return;
  ReleasedImageRecord record{};
  std::memcpy(&record, *image, sizeof record);
  FSpDelete(&record.imgSpec);
  DisposeHandle(image);
}

void ClearCaptureRecords() {
  for (ImageObjectDataset& record : gImageObjectDataBuf.imgObjectData)
    for (UInt32 kind = kImageKindThumbnail; kind <= kImageKindPlusJpeg; ++kind)
      DisposeReleasedImage(*ViewHandleOf(record, kind));
  std::memset(&gImageObjectDataBuf, 0, sizeof gImageObjectDataBuf);
}

}  // namespace camlink
