// The driver calls of the plug-ins' settings, over either table kind:
// a dsbaseAPI table with the driver's camera object passed first, or a
// dsEXPBASEAPI_FUNCTBL table without one. A NULL slot answers 7.
#pragma once

#include "DriverTables.h"

namespace setui {

class DriverSlots {
 public:
  DriverSlots() = default;
  DriverSlots(camlink::dsbaseAPI* table, void* cameraObject) : mBase(table), mObject(cameraObject) {}
  explicit DriverSlots(camlink::dsEXPBASEAPI_FUNCTBL* table) : mExp(table) {}
  // The same for a table whose kind is a template's parameter; a
  // dsEXPBASEAPI_FUNCTBL table takes no camera object.
  DriverSlots(camlink::dsEXPBASEAPI_FUNCTBL* table, void*) : mExp(table) {}

  bool HasTable() const { return mBase != nullptr || mExp != nullptr; }

  UInt32 GetModelDescrip(camlink::dsMODEL_DESCRIPTOR* descriptor) const;
  UInt32 ReadSetting(UInt32 tag, void* data) const;
  UInt32 WriteSetting(UInt32 tag, const void* data) const;
  UInt32 GetVols(camlink::dsVOLUME_DATA* buffer, UInt16* count) const;
  // No progress procedure.
  UInt32 FormatVol(const char* volumeName) const;
  // Type 0.
  UInt32 CameraIdle() const;
  UInt32 GetPersonalFunctionExSize(UInt32* size) const;
  UInt32 GetPersonalFunctionEx(UInt32 size, void* block) const;
  UInt32 SetPersonalFunctionEx(UInt32 size, void* block) const;

 private:
  // `base(slot)` or `exp(slot)` on the table given, 7 for a NULL slot.
  template <typename BaseCall, typename ExpCall>
  UInt32 Call(BaseCall base, ExpCall exp) const;

  camlink::dsbaseAPI* mBase = nullptr;
  void* mObject = nullptr;
  camlink::dsEXPBASEAPI_FUNCTBL* mExp = nullptr;
};

}  // namespace setui
