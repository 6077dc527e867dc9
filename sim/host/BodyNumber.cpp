#include "BodyNumber.h"

#include <cstdio>

#include "sim/ReflexWorld.h"
#include "tools/CameraCatalogueData.h"

namespace sim::host {
namespace {

// Whether the open camera's number takes the long form: the one compact
// model whose window shows it so, and every reflex camera, whose settings
// windows show the number in decimal.
bool takesLongForm(Session& session) {
  if (session.portType != camlink::kDsPortTypeCompactUSB) return true;
  qlPortDescrip port{};
  if (session.qll.qllGetOpenCameraPort(session.connH, &port) != camlink::kQLNoErr) return false;
  UInt16 productID = 0;
  session.qll.qllGetPortProductID(port, &productID);
  return SInt16(productID) == camlink::kBodyIDFormat2ProductID;
}

// The answers of a camera without a body number: the library's for a compact
// or PTP camera, the driver's own for a reflex one.
bool answersNoBodyNumber(const Session& session, camlink::qlError status) {
  if (session.portType != camlink::kDsPortTypeCompactUSB) return status == sim::reflex::kDrvNoBodyID;
  return status == camlink::kQLNotSupported;
}

// The digits of `bodyID`: ten decimal ones in the long form, else the high
// half as four hexadecimal digits and the low half as five decimal ones.
std::string bodyNumberDigits(UInt32 bodyID, bool longForm) {
  char text[16];
  if (longForm) {
    std::snprintf(text, sizeof text, "%010u", unsigned(bodyID));
  } else {
    std::snprintf(text, sizeof text, "%04X%05u", unsigned(bodyID >> 16), unsigned(bodyID & 0xFFFF));
  }
  return text;
}

}  // namespace

bool readBodyNumber(Session& session, std::string* text) {
  UInt32 bodyID = 0;
  camlink::qlError status = session.qll.qllGetCameraBodyID(session.connH, &bodyID);
  if (answersNoBodyNumber(session, status)) {
    *text = "none (the camera has no body number)";
    return true;
  }
  if (!session.check("reading the body number", status)) return false;
  *text = bodyNumberDigits(bodyID, takesLongForm(session));
  return true;
}

}  // namespace sim::host
