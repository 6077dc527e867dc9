/*
 * Sends each driver call to one of two function tables. The base table, called with mObject as its
 * first argument, is used whenever it is set; the exp table is used only otherwise. When neither
 * table is set, or the chosen table lacks the slot, kResultNoSlot is returned.
 */
#include "setui/common/DriverSlots.h"

#include "setui/common/ResultWords.h"

namespace setui {

// The base table is checked first, so when both are set the exp table is never called.
template <typename BaseCall, typename ExpCall>
UInt32 DriverSlots::Call(BaseCall base, ExpCall exp) const {
  if (mBase) return base(*mBase);
  if (mExp) return exp(*mExp);
  return kResultNoSlot;
}

// The slot of either table, called when it is there.
#define SETUI_SLOT_CALL(slot, ...)                                                                   \
  Call([&](camlink::dsbaseAPI& t) { return t.slot ? t.slot(mObject, __VA_ARGS__) : kResultNoSlot; }, \
       [&](camlink::dsEXPBASEAPI_FUNCTBL& t) { return t.slot ? t.slot(__VA_ARGS__) : kResultNoSlot; })

UInt32 DriverSlots::GetModelDescrip(camlink::dsMODEL_DESCRIPTOR* descriptor) const {
  return SETUI_SLOT_CALL(getModelDescrip, descriptor);
}

UInt32 DriverSlots::ReadSetting(UInt32 tag, void* data) const { return SETUI_SLOT_CALL(readSetting, tag, data); }

UInt32 DriverSlots::WriteSetting(UInt32 tag, const void* data) const {
  return SETUI_SLOT_CALL(writeSetting, tag, data);
}

UInt32 DriverSlots::GetVols(camlink::dsVOLUME_DATA* buffer, UInt16* count) const {
  return SETUI_SLOT_CALL(getVols, buffer, count);
}

// The second argument of formatVol is always nullptr.
UInt32 DriverSlots::FormatVol(const char* volumeName) const { return SETUI_SLOT_CALL(formatVol, volumeName, nullptr); }

// cameraIdle is always called with 0.
UInt32 DriverSlots::CameraIdle() const { return SETUI_SLOT_CALL(cameraIdle, 0); }

UInt32 DriverSlots::GetPersonalFunctionExSize(UInt32* size) const {
  return SETUI_SLOT_CALL(getPersonalFunctionExSize, size);
}

UInt32 DriverSlots::GetPersonalFunctionEx(UInt32 size, void* block) const {
  return SETUI_SLOT_CALL(getPersonalFunctionEx, size, block);
}

UInt32 DriverSlots::SetPersonalFunctionEx(UInt32 size, void* block) const {
  return SETUI_SLOT_CALL(setPersonalFunctionEx, size, block);
}

#undef SETUI_SLOT_CALL

}  // namespace setui
