// What the operations share: running an operation of each result class and
// the temporary blocks they receive data into.
#pragma once

#include <initializer_list>
#include <span>

#include "MacTypes.h"
#include "ptp/PTPEngine.h"

namespace camlink {

// The last response code as operations answer it (16-bit, vendor codes
// sign-extended). A response that is not OK never reads as success: one whose
// value would (0x0000 is the exchange's OK; 0x201E maps to success for
// OpenSession's sake) is answered as the general error, 0x2002.
SInt16 PTPResponseResult(const PTPDataBlock* p);
// Whether a response code maps to success: 0x2001, 0x0000 (the exchange's
// OK) and 0x201E (success for OpenSession's sake).
bool PTPCodeMapsToSuccess(UInt16 code);
inline bool PTPResponseOK(const PTPDataBlock* p) { return p->result == kRspCodeOK; }

// "S" result: the exchange's status when it failed, else the response code.
inline SInt16 PTPStatusOrResponse(const PTPDataBlock* p, SInt16 exchange) {
  return exchange != kPTPExchangeOK ? exchange : PTPResponseResult(p);
}

// Runs an operation without data: 0x2001 or the response code, -1 when the
// exchange failed, -3 without buffers.
SInt16 RunSimpleOperation(PTPDataBlock* p, UInt16 code, std::initializer_list<UInt32> params);

// Runs an operation with a data-in phase left in the receive buffer: the
// exchange's status; *payload is the data when it is 0.
SInt16 RunDataInPlace(PTPDataBlock* p, UInt16 code, std::initializer_list<UInt32> params,
                      std::span<const UInt8>* payload, Boolean noWait = false);

// A block of `bytes` zeroed bytes that frees itself.
class PTPTempBlock {
 public:
  explicit PTPTempBlock(UInt32 bytes);
  ~PTPTempBlock();
  PTPTempBlock(const PTPTempBlock&) = delete;
  PTPTempBlock& operator=(const PTPTempBlock&) = delete;
  UInt8* data() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  UInt8* data_;
};

}  // namespace camlink
