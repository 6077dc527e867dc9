#include "ptp/PTPReleasedImages.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "MacMemory.h"
#include "QLErrors.h"
#include "dialogs/TemporaryFiles.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

constexpr UInt16 kPTPFormatEXIFJPEG = 0x3801;
constexpr SInt32 kNoImageRecord = -3;

// The temporary file of an image: a prefix by kind and the handle in signed
// decimal ("Thm12345").
void TempFileName(UInt32 kind, UInt32 sequenceID, Str255 name) {
  static constexpr const char* kPrefixes[] = {"Thm", "Img", "Pls"};
  char text[32] = {};
  std::snprintf(text, sizeof text, "%s%d", kPrefixes[kind - 1], SInt32(sequenceID));
  CStrToPStr(text, name, sizeof(Str255));
}

// Reads the image from the camera into `buffer` (room for `bytes`): 0 with
// all of it there, else the failure.
SInt32 ReadImage(PTPDataBlock* ptpBlockPtr, UInt32 kind, UInt32 handle, UInt8* buffer, UInt32 bytes) {
  if (kind == kImageKindThumbnail) {
    PTPThumbBlock thumb{handle, buffer, bytes};
    SInt32 status = MappedStatus(GetThumb(ptpBlockPtr, &thumb));
    // A thumbnail shorter than its ObjectInfo says would park bytes the
    // camera never sent.
    return status == 0 && thumb.bufSize != bytes ? -2 : status;
  }
  UInt32 actual = 0;
  PTPObjectBlock object{handle, bytes, buffer, 0, bytes, &actual};
  return MappedStatus(GetObject(ptpBlockPtr, &object));
}

// Parks the image described by `param` under the new record `record`.
SInt32 ParkImage(PTPDataBlock* ptpBlockPtr, UInt32 kind, UInt32 handle, const ImageParam& param, Handle record) {
  OSErr memErr = noErr;
  Handle image = TempNewHandle(Size(param.sizeOfData), &memErr);
  if (!image) return kNoImageRecord;
  HLock(image);
  SInt32 status = ReadImage(ptpBlockPtr, kind, handle, reinterpret_cast<UInt8*>(*image), param.sizeOfData);
  if (status == 0) {
    ReleasedImageRecord rec{param, {}, nullptr};
    Str255 name;
    TempFileName(kind, handle, name);
    // A temporary file that cannot be written keeps the image in memory:
    // the host's own file then meets, and says, whatever stopped this one.
    if (SaveTempFile(name, *image, SInt32(param.sizeOfData), &rec.imgSpec) != noErr) {
      HUnlock(image);
      rec.inMemory = image;
      image = nullptr;
    }
    std::memcpy(*record, &rec, sizeof rec);
  }
  if (image) DisposeHandle(image);
  return status;
}

ReleasedImageRecord RecordOf(Handle image) {
  ReleasedImageRecord rec{};
  std::memcpy(&rec, *image, sizeof rec);
  return rec;
}

// The capture record holding the image of `kind` and handle sequenceID.
ImageObjectDataset* FindCaptureRecord(UInt32 kind, UInt32 sequenceID) {
  if (kind < kImageKindThumbnail || kind > kImageKindPlusJpeg) return nullptr;
  ImageObjectDataBuf& buf = gImageObjectDataBuf;
  for (UInt32 i = 0; i < buf.dataCount && i < kMaxCaptureRecords; ++i)
    if (*ObjectHandleOf(buf.imgObjectData[i], kind) == sequenceID) return &buf.imgObjectData[i];
  return nullptr;
}

}  // namespace

SInt32 APITransferReleasedDataPTP(PTPDataBlock* ptpBlockPtr, UInt32 kind, UInt32 sequenceID, Handle* data,
                                  SInt32* reqSize, SInt32* outSize, SInt32* offset, ImageParam* imageParam) {
  if (!ptpBlockPtr || !data || !reqSize || !outSize || !offset || sequenceID == 0) return -1;
  if (kind < kImageKindThumbnail || kind > kImageKindPlusJpeg) return -1;
  // Images are parked whole.
  if (*reqSize != 0 || *offset != 0) return -1;
  *data = nullptr;
  ImageObjectRecord object{};
  object.objectHandle = sequenceID;
  PTPObjectInfoBlock info{&object, 0};
  SInt32 status = MappedStatus(GetObjectInfo(ptpBlockPtr, &info));
  if (status != 0) return status;
  ImageParam param{};
  param.sequenceID = sequenceID;
  param.sizeOfData = kind == kImageKindThumbnail ? object.thumbnailSize : object.fileSize;
  param.format = object.objFmtCode == kPTPFormatEXIFJPEG ? kImageFormatJPEG : kImageFormatOther;
  if (imageParam) *imageParam = param;

  OSErr memErr = noErr;
  Handle record = TempNewHandle(sizeof(ReleasedImageRecord), &memErr);
  if (!record) return kNoImageRecord;
  HLock(record);
  status = ParkImage(ptpBlockPtr, kind, sequenceID, param, record);
  HUnlock(record);
  if (status != 0) {
    DisposeHandle(record);
    return status;
  }
  *outSize = SInt32(param.sizeOfData);
  *data = record;
  return 0;
}

SInt32 PTP_TransferReleasedData(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile,
                                SInt32* offset) {
  if (!size || !outFile || !offset) return -1;
  ImageObjectDataset* capture = FindCaptureRecord(kind, sequenceID);
  if (!capture) {
    *size = 0;
    *outFile = 0;
    return 0;
  }
  Handle* view = ViewHandleOf(*capture, kind);
  if (!*view) return kNoImageRecord;
  ReleasedImageRecord rec = RecordOf(*view);
  SInt32 total = SInt32(rec.imgParam.sizeOfData);
  if (*size < 0 || *offset < 0 || *offset > total || (*size > 0 && !data)) return -1;

  OSErr status = noErr;
  bool delivered = false;
  if (*size == total) {
    // The whole image in one block: the caller's offset stays 0.
    *offset = 0;
    status = ReadReleasedImage(rec, 0, size, data);
    *outFile += *size;
    delivered = true;
  } else {
    *outFile = total;
    if (*size > total - *offset) *size = total - *offset;
    status = ReadReleasedImage(rec, *offset, size, data);
    *offset += *size;
    delivered = *offset == total;
  }
  if (delivered) {
    DisposeReleasedImage(*view);
    *view = nullptr;
    *ObjectHandleOf(*capture, kind) = 0;
  }
  // The camera delivered the image whole already: a parked copy that cannot
  // be read back is this computer's failure, never the camera's.
  return status == noErr ? 0 : SInt32(kQLPlatformFault);
}

}  // namespace camlink
