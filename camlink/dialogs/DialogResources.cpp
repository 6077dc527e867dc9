/*
 * Answers a no-op language check, the port-type STR# ID, and the big-endian four-byte code at the
 * start of a 'CRTR' resource.
 */
#include "dialogs/DialogResources.h"

#include "MacMemory.h"
#include "Resources.h"
#include "platform/ByteOrder.h"

namespace camlink {
namespace {

constexpr ResType kCreatorResourceType = FOUR_CHAR_CODE("CRTR");

}  // namespace

void CheckLanguage() {}

SInt16 GetStrID19501() { return kPortTypeNamesStrID; }

OSType GetCRTR(SInt16 id) {
  Handle resource = GetResource(kCreatorResourceType, id);
  if (resource == nullptr) return 0;
  platform::BigEndianReader in(*resource, std::size_t(GetHandleSize(resource)));
  OSType code = in.u32();
  ReleaseResource(resource);
  // A resource under four bytes leaves the reader not ok, so 0.
  return in.ok() ? code : 0;
}

}  // namespace camlink
