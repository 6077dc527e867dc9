// Device property descriptors and values.
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

// Fetches one property's descriptor and decodes it into the caller's buffer of propDescSize bytes,
// which may be larger than the fixed struct so that it can hold enumeration values.
SInt16 GetDevicePropDesc(PTPDataBlock* ptpBlockPtr, PTPDevicePropCodeBlock* ptpDevicePropCodeBlockPtr,
                         PTPDevicePropDescBlock* propDescPtr, UInt32 propDescSize) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !ptpDevicePropCodeBlockPtr || !propDescPtr) return kPTPBadArgument;
  UInt16 code = ptpDevicePropCodeBlockPtr->propertyCode;
  // The type comes from the link's own table, not from the camera; a code the table does not cover
  // is refused before anything is sent.
  UInt16 type = SelectDataType(code);
  if (type == 0) return kPTPBadArgument;
  std::span<const UInt8> payload;
  SInt16 status = RunDataInPlace(p, kPTPOpGetDevicePropDesc, {code}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  // An OK response with no data phase counts as a transport error rather than as an empty
  // descriptor.
  if (payload.empty()) return kPTPTransportError;
  return static_cast<SInt16>(DecodeDevicePropDesc(payload, type, propDescPtr, propDescSize));
}

SInt16 GetDevicePropValue(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropValueBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPDevicePropValueBlock* b = ptpDevicePropValueBlockPtr;
  if (!p || !b) return kPTPBadArgument;
  UInt16 type = SelectDataType(b->DevicePropCode);
  if (type == 0) return kPTPBadArgument;
  // The caller's DataType is overwritten with the table's type, which DecodeDevicePropValue then
  // relies on.
  b->DataType = type;
  std::span<const UInt8> payload;
  SInt16 status;
  // Numbers need 1, 2 or 4 bytes and a string needs kPTPStringFieldBytes, the size of this buffer.
  UInt8 value[kPTPStringFieldBytes];
  if (std::size_t capacity = PTPValueCapacity(type)) {
    // Numbers and strings arrive in a data phase of known largest size.
    if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetDevicePropValue, {b->DevicePropCode});
        prepared != kPTPExchangeOK)
      return prepared;
    UInt32 size = static_cast<UInt32>(capacity);
    status = ProcessGetDataCmd(p, value, &size, nullptr, false);
    // After a failed exchange the payload is empty.
    payload = {value, status == kPTPExchangeOK ? size : 0};
  } else {
    // Arrays have capacity 0, meaning no known largest size, so they are read in place.
    status = RunDataInPlace(p, kPTPOpGetDevicePropValue, {b->DevicePropCode}, &payload);
  }
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  return static_cast<SInt16>(DecodeDevicePropValue(payload, b));
}

SInt16 SetDevicePropValue(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropValueBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPDevicePropValueBlock* b = ptpDevicePropValueBlockPtr;
  // Unlike the reads, this uses the caller's DataType and does not look the type up from the code.
  if (!p || !b || b->DataType == 0) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpSetDevicePropValue, {b->DevicePropCode}); prepared != kPTPExchangeOK)
    return prepared;
  std::size_t bytes = PTPValueWireBytes(*b);
  // Example: a 6-byte AUINT8 value needs 10 wire bytes, count included; a value of 0 bytes, or one
  // larger than kPTPRecDataBufBytes, is refused.
  if (bytes == 0 || bytes > kPTPRecDataBufBytes) return kPTPBadArgument;
  PTPTempBlock data(static_cast<UInt32>(bytes));
  if (!data) return kPTPNoBuffer;
  // A negative length is an encoding error; otherwise it is the byte count sent in the data phase.
  SInt32 length = EncodeDevicePropValue(*b, {data.data(), bytes});
  if (length < 0) return kPTPBadArgument;
  UInt32 size = static_cast<UInt32>(length);
  return PTPStatusOrResponse(p, ProcessPutDataCmd(p, data.data(), &size));
}

SInt16 ResetDeviceProp(PTPDataBlock* ptpBlockPtr, UInt16 devicePropCode) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // The property code is the operation's only parameter, and there is no data phase.
  return RunSimpleOperation(ptpBlockPtr, kPTPOpResetDeviceProp, {devicePropCode});
}

}  // namespace camlink
