/*
 * Polls the camera's events and turns them into host notifications. PTP_USBNotificationCk fetches
 * up to a fixed number of events per poll through GetEventBufProcess. PTP_NotificationDataCk
 * checks each container, and DeliverEvent either records a capture object or converts the code and
 * notifies. Captures share gRC_Start and gImageObjectDataBuf: a start notice clears the records,
 * thumbnail and full view events fill them, and capture complete transfers and announces each
 * recorded image before the end. Device info and release parameter changes are re-read before the
 * host hears of them.
 */
#include "ptp/PTPEvents.h"

#include <cstring>

#include "IOKit/IOReturn.h"
#include "platform/ByteOrder.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPEventConversion.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPReleasedImages.h"
#include "ptp/PTPSupportLists.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

constexpr UInt32 kFreeSpaceLess = 0x10;
constexpr UInt32 kFreeSpaceMore = 0x20;
// The poll's answer for a camera gone: a failed exchange.
constexpr SInt32 kPTPCameraGone = -1;

// The word is sent as the event's four data bytes.
SInt32 NotifyWord(UInt32 hostCode, UInt32 word) { return QLUSBCallNotification(hostCode, &word, sizeof word); }

SInt32 NotifyImage(UInt32 hostCode, const ImageParam& imageParam) {
  UInt8 packed[kImageParamBytes];
  PackImageParam(imageParam, packed);
  SInt32 answer = QLUSBCallNotification(hostCode, packed, kImageParamBytes);
  // An accepted image notice counts as the capture having started.
  if (answer == 0) gRC_Start = true;
  return answer;
}

SInt32 NotifyImageOfKind(UInt32 kind, const ImageParam& imageParam) {
  switch (kind) {
    case kImageKindThumbnail:
      return PTP_EVENT_THUMBNAIL_ON_RELEASE_Call(imageParam);
    case kImageKindFullView:
      return PTP_EVENT_FULLVIEW_ON_RELEASE_Call(imageParam);
    default:
      return PTP_EVENT_RELEASE_PLUS_JPEG_Call(imageParam);
  }
}

// A thumbnail (0xC009) or full view (0xC008) object of the capture under way.
void RecordCaptureObject(UInt16 ptpCode, UInt32 handle) {
  // An object that arrives before any start notice sends the start first; if the host accepts it,
  // the records are cleared.
  if (!gRC_Start) PTP_RELEASE_EVENT_RELEASE_START_Call();
  ImageObjectDataBuf& buf = gImageObjectDataBuf;
  // Objects beyond kMaxCaptureRecords image sets are dropped.
  if (buf.dataCount >= kMaxCaptureRecords) return;
  ImageObjectDataset& record = buf.imgObjectData[buf.dataCount];
  UInt32 kind = ptpCode == kPTPEventThumbnailObject ? kImageKindThumbnail : kImageKindFullView;
  *ObjectHandleOf(record, kind) = handle;
  Handle* view = ViewHandleOf(record, kind);
  // Frees any image parked in this slot earlier, so the view never points at older data.
  DisposeReleasedImage(*view);
  *view = nullptr;
  // The full view closes an image set.
  if (kind == kImageKindFullView) ++buf.dataCount;
}

// Parks and announces every image of the capture, then its end.
SInt32 CaptureComplete(UInt32 hostCode, UInt32 word) {
  // If no start was sent and the host refuses one, the capture is dropped with 0.
  if (!gRC_Start && PTP_RELEASE_EVENT_RELEASE_START_Call() != 0) return 0;
  ImageObjectDataBuf& buf = gImageObjectDataBuf;
  for (UInt32 i = 0; i < buf.dataCount && i < kMaxCaptureRecords; ++i) {
    ImageObjectDataset& record = buf.imgObjectData[i];
    // Visits thumbnail through plus-JPEG; a handle of 0 means that kind was never recorded.
    for (UInt32 kind = kImageKindThumbnail; kind <= kImageKindPlusJpeg; ++kind) {
      UInt32 handle = *ObjectHandleOf(record, kind);
      if (handle == 0) continue;
      ImageParam param{handle, kImageFormatOther, 0};
      SInt32 reqSize = 0, outSize = 0, offset = 0;
      Handle* view = ViewHandleOf(record, kind);
      DisposeReleasedImage(*view);
      // A failed transfer is still announced, with no view and a data size of 0.
      if (APITransferReleasedDataPTP(&gPTPBlock, kind, handle, view, &reqSize, &outSize, &offset, &param) != 0) {
        *view = nullptr;
        param.sizeOfData = 0;
      }
      NotifyImageOfKind(kind, param);
    }
  }
  SInt32 result = NotifyWord(hostCode, word);
  // Cleared after the end notice, so the next capture sends its own start.
  gRC_Start = false;
  return result;
}

// The camera's description changed: DeviceInfo, support lists and every
// descriptor are read again.
void RereadDeviceInfo() {
  PTPDataBlock* ptp = &gPTPBlock;
  DeleteDeviceInfo(&ptp->devInfo);
  // Stops at the first failure, leaving the support lists and descriptors as they were.
  if (GetDeviceInfo(ptp, &ptp->devInfo, false) != 0) return;
  if (SetDeviceSupportInfo(ptp, &ptp->devInfo) != 0) return;
  for (UInt32 slot = 0; slot < kPTPVendorPropCount; ++slot) {
    UInt16 propCode = UInt16(kPTPVendorPropFirst + slot);
    // Only properties fetched at session start have their descriptors reset.
    if (PropertyFetchedAtSessionStart(propCode)) ResetDevicePropDesc(ptp, propCode);
  }
}

SInt32 DeliverEvent(UInt16 ptpCode, UInt32 words[kPTPEventDataWords]) {
  if (ptpCode == kPTPEventThumbnailObject || ptpCode == kPTPEventFullViewObject) {
    RecordCaptureObject(ptpCode, words[0]);
    return 0;
  }
  UInt32 length = 0;
  UInt32 hostCode = PTPEventCodeToQLEventCode(ptpCode, words, &length);
  // Events the host never sees are consumed with 0.
  if (hostCode == kQLNoHostEvent) return 0;
  if (ptpCode == kPTPEventCaptureComplete) return CaptureComplete(hostCode, words[0]);
  // The re-read happens before the notice, so the host's reaction meets the new description.
  if (ptpCode == kPTPEventDeviceInfoChanged) RereadDeviceInfo();
  if (ptpCode == kPTPEventReleaseParamsChanged) RC_GetChangedReleasePramsListProcess(&gPTPBlock);
  return QLUSBCallNotification(hostCode, words, length);
}

}  // namespace

SInt32 GetEventBufProcess(PTPDataBlock* ptpBlockPtr, UInt8* eventPtr, UInt32* eventSize) {
  if (!ptpBlockPtr || !eventPtr || !eventSize) return -1;
  // *eventSize is zeroed first, so any failure reports no bytes.
  UInt32 room = *eventSize;
  *eventSize = 0;
  PTPEventBufBlock event{};
  SInt32 status = MappedStatus(GetEvent(ptpBlockPtr, nullptr, &event));
  // An event larger than the caller's buffer is a failure and is dropped.
  if (status == 0 && event.size > room) status = -1;
  if (status == 0 && event.size > 0) {
    std::memcpy(eventPtr, event.dataPtr, event.size);
    *eventSize = event.size;
  }
  // Frees the event on every path after GetEvent.
  DeleteEvent(nullptr, &event);
  return status;
}

SInt32 PTP_NotificationDataCk(const void* data, UInt32 dataByte) {
  if (!data) return 0;
  platform::LittleEndianReader wire(data, dataByte);
  UInt32 containerLen = wire.u32();
  UInt16 containerType = wire.u16();
  UInt16 code = wire.u16();
  wire.u32();  // transaction ID
  // ok() is false when the data is shorter than a header; the container's stated length must also
  // lie within the data given.
  if (!wire.ok() || containerLen < kPTPContainerHeaderBytes || containerLen > dataByte) return -1;
  // Containers that are not events are ignored with 0.
  if (containerType != kPTPContainerEvent) return 0;
  UInt32 params = PTPEventParamsRead(code);
  // For example, a battery event needs 12 + 2 * 4 = 20 bytes.
  if (containerLen < kPTPContainerHeaderBytes + params * sizeof(UInt32)) return -1;
  // Zeroed, so words the conversion does not read are 0.
  UInt32 words[kPTPEventDataWords] = {};
  for (UInt32 i = 0; i < params; ++i) words[i] = wire.u32();
  return DeliverEvent(code, words);
}

SInt32 PTP_USBNotificationCk() {
  if (!PTPContextReady()) return kPTPNoBuffer;
  // A camera that the last exchange found gone does not come back: the poll
  // says so now, not once the device task has seen it leave.
  if (PTPExchangeFault(&gPTPBlock) == kIOReturnNoDevice) return kPTPCameraGone;
  UInt8* buffer = GetUSBInterraptBuf();
  if (!buffer) return 0;
  SInt32 result = 0;
  // Stops once an exchange is running (transStatus 1), so event reads never interleave with it.
  // The answer is the last delivered event's result.
  for (UInt32 n = 0; n < kPTPMaxEventsPerPoll && gPTPBlock.transStatus != 1; ++n) {
    UInt32 count = kPTPEventBufBytes;
    // Stops on a failed read or an empty event.
    if (GetEventBufProcess(&gPTPBlock, buffer, &count) != 0 || count == 0) break;
    result = PTP_NotificationDataCk(buffer, count);
  }
  return result;
}

SInt32 PTP_RELEASE_EVENT_RELEASE_START_Call() {
  SInt32 answer = NotifyWord(kQLEventReleaseStatus, kReleaseWordCaptureStart);
  // The records are cleared only when the host accepts the start.
  if (answer == 0) {
    ClearCaptureRecords();
    gRC_Start = true;
  }
  return answer;
}

SInt32 PTP_EVENT_THUMBNAIL_ON_RELEASE_Call(const ImageParam& imageParam) {
  return NotifyImage(kQLEventThumbnailReady, imageParam);
}

SInt32 PTP_EVENT_FULLVIEW_ON_RELEASE_Call(const ImageParam& imageParam) {
  return NotifyImage(kQLEventFullViewReady, imageParam);
}

SInt32 PTP_EVENT_RELEASE_PLUS_JPEG_Call(const ImageParam& imageParam) {
  return NotifyImage(kQLEventPlusJpegReady, imageParam);
}

SInt32 GetEventParamOfStorageInfoChanged(UInt32 storageID, UInt32* retParam, UInt32* dataLength) {
  if (!retParam || !dataLength) return -1;
  StorageInfoDataSet info{};
  PTPStorageInfoBlock block{storageID, &info};
  SInt32 status = MappedStatus(GetStorageInfo(&gPTPBlock, &block));
  if (status != 0) return status;
  *retParam = 0;
  *dataLength = sizeof(UInt32);
  StorageInfoChangedList& list = gPTPBlock.storageInfoChagedList;
  // Equal free space gives 0; either way the noted value is updated. A storage not in the list
  // also gives 0.
  for (UInt32 i = 0; i < list.StorageNum && list.StorageInfoChagedDataptr; ++i) {
    StorageInfoChagedDataset& noted = list.StorageInfoChagedDataptr[i];
    if (noted.StorageID != storageID) continue;
    if (info.freeSpaceInBytes < noted.FreeSpaceInBytes) *retParam = kFreeSpaceLess;
    if (info.freeSpaceInBytes > noted.FreeSpaceInBytes) *retParam = kFreeSpaceMore;
    noted.FreeSpaceInBytes = info.freeSpaceInBytes;
    break;
  }
  return 0;
}

}  // namespace camlink
