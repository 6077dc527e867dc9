// The body ID as the window shows it: ten decimal digits for the models of
// the second format, else the high half as four hexadecimal digits and the
// low half as five decimal ones.
#include <cstdio>

#include "caminfo/CameraInfoLogic.h"
#include "tools/CameraCatalogue.h"
#include "tools/CameraCatalogueData.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

SInt16 GetBodyIDFormat(const char* modelName) {
  Str255 name{};
  CStrToPStr(modelName, name, sizeof name);
  for (SInt16 model : kBodyIDFormat2Models) {
    Str255 catalogueName{};
    GetCameraModelName(model, catalogueName);
    if (CmpPString(name, catalogueName)) return formatR215;
  }
  return formatOther;
}

SInt16 GetBodyIDFormatProductID(SInt16 productID) {
  return productID == kBodyIDFormat2ProductID ? formatR215 : formatOther;
}

void GetBodyIDString(UInt32 bodyID, SInt16 format, StringPtr outStr) {
  char text[16];
  if (format == formatR215) {
    std::snprintf(text, sizeof text, "%010u", unsigned(bodyID));
  } else {
    std::snprintf(text, sizeof text, "%04X%05u", unsigned(bodyID >> 16), unsigned(bodyID & 0xFFFF));
  }
  CStrToPStr(text, outStr, sizeof(Str255));
}

}  // namespace camlink
