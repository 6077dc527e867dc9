// The inward transfers of remote shooting: captured images, viewfinder frames
// and customize items. The camera announces each one once and the host takes
// it over several calls, kept in gGetControlRec.
#include <algorithm>
#include <cstring>

#include "remote/CameraInfo.h"
#include "remote/ControlCommands.h"
#include "remote/ReleaseControl.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

GetControlRecord gGetControlRec{};

void ClearGetControlRec() { gGetControlRec = GetControlRecord{}; }

namespace {

// What one call asks for: the transfer, its identity, and where the caller
// is in it (0: the call starts it).
struct InwardRequest {
  ReleaseTransferKind kind;
  UInt32 code;
  UInt32 what;
  UInt32 sequenceID;
  UInt32 offset;
};

bool GoesOn(const InwardRequest& request) {
  const GetControlRecord& rec = gGetControlRec;
  return request.offset != 0 && rec.kind == request.kind && rec.control == request.code && rec.what == request.what &&
         rec.sequenceID == request.sequenceID && rec.stream != 0 && rec.stream == QLUSBDataInStream();
}

// Clears the record, sends the data-in command whose arguments `args` wrote
// (the old stream is dropped first) and makes its stream the record's.
SInt32 Start(QLUSBInterfaceHandle intf, const InwardRequest& request, const platform::LittleEndianWriter& args) {
  ClearGetControlRec();
  if (!args.ok()) return kQLUSBBadRequest;
  UInt32 total = 0;
  SInt32 status = QLUSBDataInStart(intf, request.code, 0, UInt32(args.position()), &total);
  if (status != 0) return status;
  // The host's words count in 31 bits.
  if (total > UInt32(INT32_MAX)) {
    QLUSBAbandonDataIn();
    return kQLUSBTransferFailed;
  }
  GetControlRecord& rec = gGetControlRec;
  rec.control = request.code;
  rec.kind = request.kind;
  rec.what = request.what;
  rec.sequenceID = request.sequenceID;
  rec.stream = QLUSBDataInStream();
  rec.totalSize = SInt32(total);
  rec.rest = total;
  return 0;
}

// Delivers `want` bytes of the record's stream into dst, the bytes carried
// from the last call first; *got receives the bytes delivered.
SInt32 Deliver(QLUSBInterfaceHandle intf, UInt8* dst, UInt32 want, UInt32* got) {
  GetControlRecord& rec = gGetControlRec;
  SInt32 status = QLUSBDataInDeliver(intf, std::span(dst, want), &rec.rest, std::span(rec.reserve), &rec.carried, got);
  rec.readSIze += SInt32(*got);
  return status;
}

// One block of up to `want` bytes. *total receives the announced size, *got
// the bytes delivered; a failure or the stream's end clears the record.
SInt32 InwardBlock(QLUSBInterfaceHandle intf, const InwardRequest& request, const platform::LittleEndianWriter& args,
                   UInt8* data, UInt32 want, SInt32* total, UInt32* got) {
  GetControlRecord& rec = gGetControlRec;
  *got = 0;
  SInt32 status = 0;
  if (!GoesOn(request)) {
    status = Start(intf, request, args);
    // The camera sends the data from its start: a caller further on skips
    // to its place through its own buffer.
    UInt32 skipped = 0;
    if (status == 0)
      status = QLUSBDataInSkip(intf, std::min(request.offset, UInt32(rec.totalSize)), std::span(data, want), &rec.rest,
                               std::span(rec.reserve), &rec.carried, &skipped);
    rec.readSIze += SInt32(skipped);
  }
  if (status == 0) {
    *total = rec.totalSize;
    status = Deliver(intf, data, std::min(want, UInt32(rec.totalSize - rec.readSIze)), got);
  }
  if (status != 0 || rec.readSIze >= rec.totalSize) ClearGetControlRec();
  return status;
}

// The handlers' loop over the caller's block: blocks of at most `limit`
// bytes until the caller's block is full, the transfer is whole (`start`, the
// caller's offset at entry, plus what was delivered reaches the total) or a
// block fails or delivers nothing. *size receives the bytes delivered.
template <class Block>
SInt32 BlockLoop(UInt32 limit, UInt32* size, UInt32 start, const SInt32* total, Block block) {
  UInt32 done = 0;
  UInt32 got = 0;
  SInt32 status = 0;
  do {
    got = std::min(*size - done, limit);
    status = block(done, &got);
    done += got;
  } while (status == 0 && got > 0 && UInt64(start) + done < UInt64(UInt32(*total)) && done < *size);
  *size = done;
  return status;
}

// BlockLoop over the signed words of the image and frame handlers: `block`
// moves one block into the data it is given.
template <class Block>
SInt32 ImageLoop(UInt32 limit, UInt8* data, SInt32* size, const SInt32* outFile, const SInt32* offset, Block block) {
  UInt32 delivered = UInt32(*size);
  SInt32 status = BlockLoop(limit, &delivered, UInt32(*offset), outFile, [&](UInt32 done, UInt32* got) {
    SInt32 part = SInt32(*got);
    SInt32 result = block(data + done, &part);
    *got = UInt32(part);
    return result;
  });
  *size = SInt32(delivered);
  return status;
}

// The header of a customize item read whole from its start lies at the start
// of the caller's buffer: it goes to host order.
void CustomizeItemToHost(UInt8* data, UInt32 offsetAtEntry, UInt32 offsetNow, UInt32 length) {
  if (offsetAtEntry == 0 && offsetNow >= length) ConvertCustomizeHeader(data, offsetNow, false);
}

}  // namespace

SInt32 QLUSBSTransferReleasedData(QLUSBInterfaceHandle intf, UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size,
                                  SInt32* outFile, SInt32* offset) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(0);
  args.u32(UInt32(*size));
  args.u32(kind);
  args.u32(sequenceID);
  InwardRequest request{kReleaseTransferImage, kMsgTransferReleasedData, kind, sequenceID, UInt32(*offset)};
  UInt32 got = 0;
  SInt32 status = InwardBlock(intf, request, args, data, UInt32(*size), outFile, &got);
  *size = SInt32(got);
  *offset += SInt32(got);
  return status;
}

SInt32 QLUSBSTransferViewFinderData(QLUSBInterfaceHandle intf, UInt8* data, SInt32* size, SInt32* outFile,
                                    SInt32* offset) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(0);
  args.u32(UInt32(*size));
  InwardRequest request{kReleaseTransferViewFinder, kMsgTransferViewFinderData, 0, 0, UInt32(*offset)};
  UInt32 got = 0;
  SInt32 status = InwardBlock(intf, request, args, data, UInt32(*size), outFile, &got);
  *size = SInt32(got);
  *offset += SInt32(got);
  return status;
}

SInt32 QLUSBSGetCustomizeData(QLUSBInterfaceHandle intf, UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length,
                              UInt8* data, UInt32* offset) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(0);
  args.u32(customaizeID);
  args.u32(*lengthAtOnce);
  args.u32(*length);
  InwardRequest request{kReleaseTransferCustomize, kMsgGetCustomizeData, customaizeID, 0, *offset};
  SInt32 total = SInt32(*length);
  UInt32 got = 0;
  SInt32 status = InwardBlock(intf, request, args, data, *lengthAtOnce, &total, &got);
  *length = UInt32(total);
  *lengthAtOnce = got;
  *offset += got;
  return status;
}

SInt32 QLUSBTransferReleasedData(MyCommandPtr cmd_Ptr) {
  MyTransferRlsDataParam* p = Param<MyTransferRlsDataParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->data || !p->size || !p->outFile || !p->offset || *p->size < 0 || *p->offset < 0) return kQLUSBBadRequest;
  return ImageLoop(GetReadBlockSize(), p->data, p->size, p->outFile, p->offset, [&](UInt8* data, SInt32* part) {
    return QLUSBSTransferReleasedData(cmd_Ptr->intf, p->kind, p->sequenceID, data, part, p->outFile, p->offset);
  });
}

SInt32 QLUSBTransferViewFinderData(MyCommandPtr cmd_Ptr) {
  MyTransferVwDataParam* p = Param<MyTransferVwDataParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->data || !p->size || !p->outFile || !p->offset || *p->size < 0 || *p->offset < 0) return kQLUSBBadRequest;
  return ImageLoop(kReleaseDataBlockBytes, p->data, p->size, p->outFile, p->offset, [&](UInt8* data, SInt32* part) {
    return QLUSBSTransferViewFinderData(cmd_Ptr->intf, data, part, p->outFile, p->offset);
  });
}

SInt32 QLUSBGetCustomizeData(MyCommandPtr cmd_Ptr) {
  MyGetCstmDataParam* p = Param<MyGetCstmDataParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->lengthAtOnce || !p->allLength || !p->data || !p->offset) return kQLUSBBadRequest;
  if (!CameraSupportsFunction(kFunctionGetCustomizeData)) {
    cmd_Ptr->errCode = kQLUSBNotSupported;
    return 0;
  }
  const UInt32 offsetAtEntry = *p->offset;
  SInt32 total = SInt32(*p->allLength);
  SInt32 status =
      BlockLoop(kReleaseDataBlockBytes, p->lengthAtOnce, offsetAtEntry, &total, [&](UInt32 done, UInt32* got) {
        UInt32 length = UInt32(total);
        SInt32 result = QLUSBSGetCustomizeData(cmd_Ptr->intf, p->customaizeID, got, &length, p->data + done, p->offset);
        total = SInt32(length);
        return result;
      });
  *p->allLength = UInt32(total);
  if (status == 0) CustomizeItemToHost(p->data, offsetAtEntry, *p->offset, *p->allLength);
  return status;
}

}  // namespace camlink
