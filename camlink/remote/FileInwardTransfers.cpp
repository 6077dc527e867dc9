// Downloads and reads through a handle: streams the camera announces once
// and the host takes over several calls, kept in gGetFileRec; and the stop
// of a download.
#include <algorithm>
#include <cstring>

#include "remote/CameraInfo.h"
#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

// The one transfer record shared by downloads, listings and handle reads; value-initialised, so it
// starts with kind kTransferNone and stream 0.
GetFileRecord gGetFileRec{};

void ClearGetFileRec() { gGetFileRec = GetFileRecord{}; }

bool FileStreamGoesOn(FileTransferKind kind, UInt32 code) {
  const GetFileRecord& rec = gGetFileRec;
  // A cleared record has stream 0, so it never counts as going on, whatever QLUSBDataInStream
  // reports.
  return rec.kind == kind && rec.code == code && rec.stream != 0 && rec.stream == QLUSBDataInStream();
}

SInt32 StartFileStream(QLUSBInterfaceHandle intf, FileTransferKind kind, UInt32 code,
                       const platform::LittleEndianWriter& args) {
  // Clearing first means a failed start leaves no stale stream behind; it also wipes name, depth
  // and fileHandle, which callers set only after success.
  ClearGetFileRec();
  if (!args.ok()) return kQLUSBBadRequest;
  UInt32 total = 0;
  SInt32 status = QLUSBDataInStart(intf, code, 0, UInt32(args.position()), &total);
  if (status != 0) return status;
  GetFileRecord& rec = gGetFileRec;
  rec.kind = kind;
  rec.code = code;
  rec.stream = QLUSBDataInStream();
  rec.totalSize = total;
  // readSIze is already 0 from the clear, so rest and totalSize begin equal.
  rec.rest = total;
  return 0;
}

namespace {

// Delivers up to `want` bytes of the record's stream into dst (room for
// `want`), the bytes carried from the last call first; *got receives the
// bytes delivered; a failure leaves the record to the caller.
SInt32 Deliver(QLUSBInterfaceHandle intf, UInt8* dst, UInt32 want, UInt32* got) {
  GetFileRecord& rec = gGetFileRec;
  SInt32 status = QLUSBDataInDeliver(intf, std::span(dst, want), &rec.rest, std::span(rec.reserve), &rec.temp, got);
  rec.readSIze += *got;
  return status;
}

// After a block: a failed block or a delivered stream ends the record.
SInt32 EndBlock(SInt32 status) {
  const GetFileRecord& rec = gGetFileRec;
  // A stream announced with total 0 is cleared after its first block, since readSIze 0 already
  // reaches it.
  if (status != 0 || rec.readSIze >= rec.totalSize) ClearGetFileRec();
  return status;
}

}  // namespace

SInt32 QLUSBSGetFile(QLUSBInterfaceHandle intf, const char* fileName, UInt8* data, SInt32* size, SInt32* outFile,
                     SInt32* offset, UInt32 fileOrHeader) {
  GetFileRecord& rec = gGetFileRec;
  FileTransferKind kind = fileOrHeader == kGetWholeFile ? kTransferFile : kTransferFileHeader;
  UInt32 pathBytes = PathBytes(fileName);
  if (pathBytes == 0) return kQLUSBBadRequest;
  // A download goes on only from the exact place it reached: with 4096 bytes delivered, *offset
  // 4096 continues, while *offset 0 or 2048 starts again and skips.
  bool goesOn = FileStreamGoesOn(kind, kMsgGetFile) && std::strcmp(rec.name, fileName) == 0 && *offset != 0 &&
                UInt32(*offset) == rec.readSIze;
  if (!goesOn) {
    platform::LittleEndianWriter args = QLUSBCommandArgs();
    args.u32(fileOrHeader);
    args.u32(UInt32(*size));
    args.bytes(std::span(reinterpret_cast<const UInt8*>(fileName), pathBytes));
    SInt32 status = StartFileStream(intf, kind, kMsgGetFile, args);
    if (status == 0) {
      std::memcpy(rec.name, fileName, pathBytes);
      // The camera streams from the file's start: a caller further on skips
      // to its place through its own buffer.
      UInt32 skipped = 0;
      // The skip uses the caller's data buffer as scratch, so its contents are overwritten, and it
      // stops at the total: *offset 10000 into a 6000-byte file skips 6000, and the delivery below
      // asks for 0 bytes.
      status = QLUSBDataInSkip(intf, std::min(UInt32(*offset), rec.totalSize), std::span(data, UInt32(*size)),
                               &rec.rest, std::span(rec.reserve), &rec.temp, &skipped);
      rec.readSIze += skipped;
    }
    if (status != 0) {
      *size = 0;
      return EndBlock(status);
    }
  }
  *outFile = SInt32(rec.totalSize);
  UInt32 got = 0;
  // Capped at what remains of the announced total, so the stream is never read past its end.
  SInt32 status = Deliver(intf, data, std::min(UInt32(*size), rec.totalSize - rec.readSIze), &got);
  *size = SInt32(got);
  *offset += SInt32(got);
  return EndBlock(status);
}

SInt32 QLUSBGetFile(MyCommandPtr cmd_Ptr) {
  MyGetFileParam* p = Param<MyGetFileParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!PathBytes(p->fileName) || !p->data || !p->size || !p->outFile || !p->offset || *p->size < 0 || *p->offset < 0)
    return kQLUSBBadRequest;
  // QLUSBSGetFile advances *p->offset itself, while start keeps the first offset to measure
  // progress against the total.
  const SInt32 block = SInt32(GetReadBlockSize());
  const SInt64 start = *p->offset;
  SInt32 done = 0;
  SInt32 status = 0;
  SInt32 got = 0;
  // Blocks repeat until a failure, an empty block, the file's end (start + done reaching *outFile)
  // or a full buffer.
  do {
    got = std::min(*p->size - done, block);
    status = QLUSBSGetFile(cmd_Ptr->intf, p->fileName, p->data + done, &got, p->outFile, p->offset, p->fileOrHeader);
    done += got;
  } while (status == 0 && got > 0 && start + done < UInt32(*p->outFile) && done < *p->size);
  *p->size = done;
  return status;
}

SInt32 QLUSBSReadFile(QLUSBInterfaceHandle intf, UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* length,
                      UInt32* offset) {
  GetFileRecord& rec = gGetFileRec;
  if (!(FileStreamGoesOn(kTransferHandleRead, kMsgReadFile) && rec.fileHandle == fileHandle && *offset != 0)) {
    platform::LittleEndianWriter args = QLUSBCommandArgs();
    args.u32(fileHandle);
    args.u32(*sizeAtOnce);
    args.u32(*length);
    SInt32 status = StartFileStream(intf, kTransferHandleRead, kMsgReadFile, args);
    if (status != 0) {
      *sizeAtOnce = 0;
      return EndBlock(status);
    }
    rec.fileHandle = fileHandle;
  }
  *length = rec.totalSize;
  UInt32 got = 0;
  SInt32 status = Deliver(intf, data, std::min(*sizeAtOnce, rec.totalSize - rec.readSIze), &got);
  *sizeAtOnce = got;
  *offset += got;
  return EndBlock(status);
}

SInt32 QLUSBReadFile(MyCommandPtr cmd_Ptr) {
  MyReadFileParam* p = Param<MyReadFileParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->data || !p->sizeAtOnce || !p->readsize || !p->offset) return kQLUSBBadRequest;
  const GetFileRecord& rec = gGetFileRec;
  *p->readsize = *p->sizeAtOnce;
  UInt32 done = 0;
  SInt32 status = 0;
  UInt32 got = 0;
  // The record's kind is checked after each block because EndBlock clears it when the stream is
  // delivered, which ends the loop.
  do {
    got = std::min(*p->sizeAtOnce - done, kReadFileBlockBytes);
    status = QLUSBSReadFile(cmd_Ptr->intf, p->fileHandle, p->data + done, &got, p->readsize, p->offset);
    done += got;
  } while (status == 0 && got > 0 && done < *p->sizeAtOnce && rec.kind == kTransferHandleRead);
  *p->sizeAtOnce = done;
  return status;
}

SInt32 QLUSBGetFileStop(MyCommandPtr cmd_Ptr) {
  cmd_Ptr->errCode = 0;
  // Forgetting the record first keeps any later call from continuing the old stream; the stop's
  // own status is the result.
  ClearGetFileRec();
  return QLUSBStopDataIn(cmd_Ptr->intf);
}

}  // namespace camlink
