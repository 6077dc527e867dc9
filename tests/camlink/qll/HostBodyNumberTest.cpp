// The body number `info` prints on each kind of camera: the digits the
// window that shows it shows (the camera-information window, a reflex
// model's settings plug-in), or a line that says the camera has none.
#include <functional>

#include "HostFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/CatalogueModel.h"
#include "tools/CameraCatalogueData.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

// High half 0x00AB, low half 7.
constexpr UInt32 kBodyID = 0x00AB0007;

// Builds the catalogue model for the maker's vendor ID and the given product and plugs it alone on
// the virtual bus; a zero from plug fails the ASSERT, which returns only from this helper.
void plugCompact(SInt16 product, const char* name, bool hasBodyNumber) {
  sim::compact::CameraModel model = sim::compact::catalogueModel(camlink::kMakerVendorID, UInt16(product), name);
  model.bodyId = kBodyID;
  // bodyId stays set, so a "none" line can only come from the cleared version bit and not from a
  // zero ID.
  if (!hasBodyNumber) model.remoteApiVersion &= ~sim::compact::kVersionHasBodyId;
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(std::make_shared<sim::compact::VirtualCompactCamera>(model)),
            0u);
}

// The body ID is set on the camera before it is plugged, so the driver reports it from its first
// query.
void plugReflex(Driver driver, UInt16 portType, UInt32 modelID, const char* name, UInt32 bodyID) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(modelID, name);
  camera.port.type = portType;
  camera.bodyID = bodyID;
  sim::reflex::plug(driver, camera);
}

// One camera alone on the bus or behind its driver.
struct BodyCase {
  const char* camera;
  // Puts this case's single camera in place; it runs after the bus and the reflex drivers have
  // been emptied.
  std::function<void()> plug;
  // Options that go before the `info` command, such as `--ptp`.
  std::vector<std::string> options;
  // The whole expected line, newline included, so a longer number on the same line does not match.
  const char* line;
};

// kBodyID is 0x00AB0007, which is 171 × 65536 + 7 = 11206663 in decimal: the compact short form
// prints the high half as four hex digits and the low half as five decimal digits ("00AB" +
// "00007"), while the other forms print the decimal value padded to ten or six digits, or in full
// when it has more than six digits.
TEST_F(HostTest, InfoPrintsTheBodyNumberAsTheWindowDoesOrSaysThereIsNone) {
  const BodyCase cases[] = {
      {"compact, short form", [] { plugCompact(camlink::kProductIDQuill300, "Quill 300", true); }, {},
       "Body:     00AB00007\n"},
      {"compact, the long form's model", [] { plugCompact(camlink::kProductIDQuill550, "Quill 550", true); }, {},
       "Body:     0011206663\n"},
      {"compact without a body number", [] { plugCompact(camlink::kProductIDQuill300, "Quill 300", false); }, {},
       "Body:     none (the camera has no body number)\n"},
      {"PTP", [] { platform::usb::VirtualBus::instance().plug(makeSamplePtpCamera()); }, {"--ptp"},
       "Body:     none (the camera has no body number)\n"},
      {"reflex, usbcamdrv",
       [] { plugReflex(Driver::kUSB, camlink::kDsPortTypeReflexUSB, 0xA001, "Vorel Orva W12", kBodyID); }, {},
       "Body:     0011206663\n"},
      {"reflex, fwcamdrvp",
       [] { plugReflex(Driver::kFireWireR240, camlink::kDsPortTypeFireWireR240, 0xC001, "Vorel Orva R250", 4711); },
       {}, "Body:     0000004711\n"},
      {"reflex, setui_r230's window: ten digits",
       [] { plugReflex(Driver::kFireWire, camlink::kDsPortTypeFireWire, 0xB001, "Vorel Orva R230", 4711); }, {},
       "Body:     0000004711\n"},
      {"reflex, setui_r210's window: six digits",
       [] { plugReflex(Driver::kFireWire, camlink::kDsPortTypeFireWire, 0xB002, "Vorel Orva R210", 4711); }, {},
       "Body:     004711\n"},
      {"reflex, setui_r220's window: six digits",
       [] { plugReflex(Driver::kFireWire, camlink::kDsPortTypeFireWire, 0xB003, "Vorel Orva R220", 4711); }, {},
       "Body:     004711\n"},
      {"reflex, setui_r220's window: a number of more than six digits, whole",
       [] { plugReflex(Driver::kFireWire, camlink::kDsPortTypeFireWire, 0xB003, "Vorel Orva R220", kBodyID); }, {},
       "Body:     11206663\n"},
      {"reflex without a body number",
       [] { plugReflex(Driver::kFireWire, camlink::kDsPortTypeFireWire, 0xB002, "Vorel Orva R210", 0); }, {},
       "Body:     none (the camera has no body number)\n"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.camera);
    // Empties the bus and the reflex drivers so that a camera from an earlier case cannot be the
    // one `info` opens.
    platform::usb::VirtualBus::instance().unplugAll();
    sim::reflex::reset();
    c.plug();
    std::vector<std::string> args = c.options;
    args.push_back("info");
    // ASSERT stops the loop at the first case whose run fails, and prints its output.
    ASSERT_EQ(run(args), kExitOK) << out << err;
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace qlltest
