#include "BodyNumber.h"

#include <cstdio>

#include "BundleIdentifiers.h"
#include "EmulatedWorld.h"
#include "sim/ReflexWorld.h"
#include "tools/CameraCatalogueData.h"

namespace sim::host {
namespace {

// How the window that shows the open camera's body number writes it.
enum class BodyDigits {
  // The compact camera-information window: the high half as four
  // hexadecimal digits, the low half as five decimal ones.
  halves,
  // Ten decimal digits: the compact window of that form's model, and the
  // newer settings plug-ins' windows.
  ten,
  // At least six decimal digits: the older settings plug-ins' windows
  // (setui_r210, setui_r220).
  six,
};

// The digits of the window the open camera's body number is shown in: a
// reflex camera's settings plug-in (one per model), else the library's
// camera-information window, whose long form belongs to one compact model.
BodyDigits windowDigits(Session& session, const std::string& modelName) {
  if (session.portType != camlink::kDsPortTypeCompactUSB) {
    std::string plugin = reflexSettingsPlugin(modelName);
    bool older = plugin == camlink::kSetuiR210BundleIdentifier || plugin == camlink::kSetuiR220BundleIdentifier;
    return older ? BodyDigits::six : BodyDigits::ten;
  }
  qlPortDescrip port{};
  if (session.qll.qllGetOpenCameraPort(session.connH, &port) != camlink::kQLNoErr) return BodyDigits::halves;
  UInt16 productID = 0;
  session.qll.qllGetPortProductID(port, &productID);
  return SInt16(productID) == camlink::kBodyIDFormat2ProductID ? BodyDigits::ten : BodyDigits::halves;
}

// The answers of a camera without a body number: the library's for a compact
// or PTP camera, the driver's own for a reflex one.
bool answersNoBodyNumber(const Session& session, camlink::qlError status) {
  if (session.portType != camlink::kDsPortTypeCompactUSB) return status == sim::reflex::kDrvNoBodyID;
  return status == camlink::kQLNotSupported;
}

std::string bodyNumberText(UInt32 bodyID, BodyDigits digits) {
  char text[16];
  switch (digits) {
    case BodyDigits::halves:
      std::snprintf(text, sizeof text, "%04X%05u", unsigned(bodyID >> 16), unsigned(bodyID & 0xFFFF));
      break;
    case BodyDigits::ten:
      std::snprintf(text, sizeof text, "%010u", unsigned(bodyID));
      break;
    case BodyDigits::six:
      std::snprintf(text, sizeof text, "%06u", unsigned(bodyID));
      break;
  }
  return text;
}

}  // namespace

bool readBodyNumber(Session& session, const std::string& modelName, std::string* text) {
  UInt32 bodyID = 0;
  camlink::qlError status = session.qll.qllGetCameraBodyID(session.connH, &bodyID);
  if (answersNoBodyNumber(session, status)) {
    *text = "none (the camera has no body number)";
    return true;
  }
  if (!session.check("reading the body number", status)) return false;
  *text = bodyNumberText(bodyID, windowDigits(session, modelName));
  return true;
}

}  // namespace sim::host
