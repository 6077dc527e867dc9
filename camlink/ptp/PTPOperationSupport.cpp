/*
 * Shared runners: each prepares the command with PreparePTPCommand, runs one exchange, and turns
 * the outcome into the operations' status; PTPTempBlock owns a zeroed block for one scope.
 */
#include "ptp/PTPOperationSupport.h"

#include "ptp/PTPHelpers.h"

namespace camlink {

bool PTPCodeMapsToSuccess(UInt16 code) {
  // The code is read as signed 16-bit and sign-extended, so 0xA001 is mapped as 0xFFFFA001.
  return PTPResponseCodeToQLErrorCode(UInt32(SInt32(static_cast<SInt16>(code)))) == 0;
}

SInt16 PTPResponseResult(const PTPDataBlock* p) {
  if (p->result != kRspCodeOK && PTPCodeMapsToSuccess(p->result)) return SInt16(kRspCodeGenErr);
  return static_cast<SInt16>(p->result);
}

SInt16 RunSimpleOperation(PTPDataBlock* p, UInt16 code, std::initializer_list<UInt32> params) {
  if (SInt16 prepared = PreparePTPCommand(p, code, params); prepared != kPTPExchangeOK) return prepared;
  // Any exchange failure, whatever its status, becomes kPTPBadArgument.
  if (ProcessSimpleCmd(p) != kPTPExchangeOK) return kPTPBadArgument;
  return PTPResponseResult(p);
}

SInt16 RunDataInPlace(PTPDataBlock* p, UInt16 code, std::initializer_list<UInt32> params,
                      std::span<const UInt8>* payload, Boolean noWait) {
  if (SInt16 prepared = PreparePTPCommand(p, code, params); prepared != kPTPExchangeOK) return prepared;
  UInt32 size = kPTPRecDataBufBytes;
  UInt8* data = nullptr;
  SInt16 status = ProcessGetDataCmd(p, nullptr, &size, &data, noWait);
  *payload = status == kPTPExchangeOK && data ? std::span<const UInt8>(data, size) : std::span<const UInt8>();
  return status;
}

// A size of 0 gets no block, so the object tests false.
PTPTempBlock::PTPTempBlock(UInt32 bytes) : data_(reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(bytes)))) {}

PTPTempBlock::~PTPTempBlock() { PTPDisposePtr(reinterpret_cast<Ptr>(data_)); }

}  // namespace camlink
