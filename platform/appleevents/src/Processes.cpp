// The process list: the current process alone.
#include "Processes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "MacErrors.h"
#include "platform/appleevents/AppleEventsTesting.h"

namespace platform::appleevents {
namespace {

// The signature reported for this process. It is atomic so that tests can set it from any thread.
std::atomic<OSType> gSignature{kUnknownProcessSignature};

constexpr ProcessSerialNumber kThisProcess{0, kCurrentProcess};

bool isThisProcess(const ProcessSerialNumber& psn) {
  return psn.highLongOfPSN == kThisProcess.highLongOfPSN && psn.lowLongOfPSN == kThisProcess.lowLongOfPSN;
}

}  // namespace

void setProcessSignatureForTests(OSType signature) { gSignature.store(signature); }

}  // namespace platform::appleevents

using namespace platform::appleevents;

// Enumeration has one step. Starting from {0, kNoProcess} yields the current process, and any
// other input, including the current process itself, ends it with procNotFound.
OSErr GetNextProcess(ProcessSerialNumber* psn) {
  if (psn == nullptr) return paramErr;
  if (psn->highLongOfPSN != 0 || psn->lowLongOfPSN != kNoProcess) return procNotFound;
  *psn = kThisProcess;
  return noErr;
}

OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info) {
  // processInfoLength must cover the whole record, or the call fails with paramErr.
  if (psn == nullptr || info == nullptr || info->processInfoLength < sizeof(ProcessInfoRec)) return paramErr;
  if (!isThisProcess(*psn)) return procNotFound;
  // The caller's name buffer, FSSpec pointer and length are saved before the record is zeroed, and
  // then restored.
  StringPtr name = info->processName;
  FSSpec* spec = info->processAppSpec;
  const UInt32 length = info->processInfoLength;
  *info = ProcessInfoRec{};
  info->processInfoLength = length;
  info->processName = name;
  info->processAppSpec = spec;
  info->processNumber = *psn;
  info->processType = FOUR_CHAR_CODE("APPL");
  info->processSignature = gSignature.load();
  if (name != nullptr) {
    const char* program = program_invocation_short_name;
    // A Pascal string: a length byte followed by up to 31 characters, so the name buffer must hold
    // 32 bytes.
    std::size_t count = std::min<std::size_t>(std::strlen(program), 31);
    name[0] = UInt8(count);
    std::memcpy(name + 1, program, count);
  }
  return noErr;
}
