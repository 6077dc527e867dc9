/*
 * Drives each older settings plug-in's main window from start to finish, against an emulated
 * FireWire camera. For each plug-in in turn it resets the emulated world, plugs in a camera set up
 * for that plug-in and looks up three driver entry points by name. It then calls them in order:
 * initial communication, port open, settings window. Headless, an input source installed before
 * the settings call clicks through the window and writes pictures, one scripted step per call. It
 * is cleared once the settings call returns.
 */
#include "SetuiMainWindows.h"

#include <cstdio>
#include <memory>
#include <string>

#include "BundleIdentifiers.h"
#include "CoreFoundation/CoreFoundation.h"
#include "DateTimeUtils.h"
#include "LApplication.h"
#include "LPageController.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "platform/BundlePaths.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexWorld.h"

namespace gallery {
namespace {

constexpr const char* kDriverIdentifier = "org.vorel.drivers.fwcamdrv";
constexpr const char* kPlugins[][2] = {{"setui_r210", camlink::kSetuiR210BundleIdentifier},
                                       {"setui_r220", camlink::kSetuiR220BundleIdentifier}};
// The computer's seconds of 1970-01-01, where the camera's clock starts.
constexpr UInt32 kSecondsTo1970 = 2082844800;

// Looks up an exported function of the driver bundle by its ASCII name;
// CFBundleGetFunctionPointerForName gives null when the bundle has no such symbol.
void* driverSymbol(CFBundleRef driver, const char* name) {
  CFStringRef cfName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
  void* pointer = CFBundleGetFunctionPointerForName(driver, cfName);
  CFRelease(cfName);
  return pointer;
}

// The running plug-in's page controller, in the window that holds it.
LPageController* pageController() {
  // Without an application object there are no windows to search.
  LApplication* app = LApplication::GetTheApplication();
  if (!app) return nullptr;
  for (LCommander* commander : app->GetSubCommanders()) {
    if (auto* window = dynamic_cast<LWindow*>(commander)) {
      // The first window among the application's sub-commanders whose 'PCTL' pane is an
      // LPageController wins; any other window or pane type is skipped.
      if (auto* pages = dynamic_cast<LPageController*>(window->FindPaneByID(FOUR_CHAR_CODE("PCTL")))) return pages;
    }
  }
  return nullptr;
}

// The middle of a rectangle of the pane's port, on the screen.
Point onScreen(LPane* pane, const Rect& portRect) {
  Rect content;
  GetWindowBounds(pane->GetMacWindow(), kWindowContentRgn, &content);
  // Point is {vertical, horizontal}. With a content region at top 40, left 10 and a port rectangle
  // of 20..40 by 100..160, the press lands at {70, 140}.
  return {SInt16(content.top + (portRect.top + portRect.bottom) / 2),
          SInt16(content.left + (portRect.left + portRect.right) / 2)};
}

// Headless: page 1 written, page 2 chosen with a click and written, the
// white-balance window opened with 'Bwbd' and written, closed with Return,
// then Return in the main window (Cancel in setui_r210, OK in setui_r220).
void scriptTheShots(const std::filesystem::path& out, const std::string& plugin) {
  // Held in shared_ptr so that every copy of the input-source lambda shares one step counter and
  // one press point across calls.
  auto step = std::make_shared<int>(0);
  auto where = std::make_shared<Point>();
  platform::events::setInputSource([step, where, out, plugin] {
    auto write = [&](const std::string& name) {
      std::filesystem::path file = out / (plugin + "-" + name + ".png");
      if (!platform::display::writeWindowPng(FrontWindow(), file))
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
      std::printf("%s\n", file.c_str());
    };
    // Post-increment makes the first call run case 0. Each later call takes the next step, and
    // calls past 5 do nothing.
    switch ((*step)++) {
      case 0: {
        write("main-1");
        LPageController* pages = pageController();
        Rect button{};
        *where = pages && pages->GetPageButtonRect(2, button) ? onScreen(pages, button) : Point{0, 0};
        platform::events::pressButton(*where);
        break;
      }
      case 2: {
        write("main-2");
        LWindow* window = LWindow::FetchWindowObject(FrontWindow());
        LPane* button = window ? window->FindPaneByID(FOUR_CHAR_CODE("Bwbd")) : nullptr;
        Rect frame{};
        *where = button && button->CalcPortFrameRect(frame) ? onScreen(button, frame) : Point{0, 0};
        platform::events::pressButton(*where);
        break;
      }
      case 1:
      case 3:
        platform::events::releaseButton(*where);
        break;
      case 4:
        write("white-balance");
        platform::events::pressKey(13, 0x24);
        break;
      case 5:
        platform::events::pressKey(13, 0x24);
        break;
      default:
        break;
    }
  });
}

}  // namespace

void showOlderMainWindows(const std::filesystem::path& out, bool x11) {
  // The bundle search path has to be set before the driver bundle is looked up by identifier.
  platform::cf::setBundleSearchPath({SETUI_GALLERY_BUNDLES, std::string(SETUI_GALLERY_DRIVERS)});
  CFStringRef identifier = CFStringCreateWithCString(nullptr, kDriverIdentifier, kCFStringEncodingASCII);
  CFBundleRef driver = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  if (!driver) {
    std::fprintf(stderr, "no driver bundle %s\n", kDriverIdentifier);
    return;
  }
  for (const auto& [plugin, pluginIdentifier] : kPlugins) {
    // Resetting first means each plug-in sees only the camera plugged in for it.
    sim::reflex::reset();
    sim::reflex::Camera camera = sim::reflex::makeCamera(0x80000001, "Vorel Reflex 10");
    camera.pluginIdentifier = pluginIdentifier;
    camera.owner = "Studio Kiri";
    camera.firmware = "2.0.3";
    camera.battery = 0x00000006;
    UInt32 now = 0;
    GetDateTime(&now);
    // For example, with now at N the camera clock reads N minus the 1970 offset minus 37.
    camera.clock = now - kSecondsTo1970 - 37;  // a camera 37 seconds behind
    // 512 << 20 and 200 << 20 give 512 MiB total and 200 MiB free; at(0) throws std::out_of_range
    // if the camera has no volume.
    camera.volumes.at(0).totalSpace = 512u << 20;
    camera.volumes.at(0).freeSpace = 200u << 20;
    sim::reflex::storeWhiteBalanceRegister(camera, 2, "Studio daylight");
    std::size_t index = sim::reflex::plug(sim::reflex::Driver::kFireWire, std::move(camera));
    // The port is read back from the plugged record, because the camera value was moved into plug.
    const camlink::dsPORTDescrip port = sim::reflex::camera(sim::reflex::Driver::kFireWire, index).port;
    reinterpret_cast<camlink::dsERRORCODE (*)()>(driverSymbol(driver, "baseInitialCommunicate"))();
    reinterpret_cast<camlink::dsERRORCODE (*)(const camlink::dsPORTDescrip*)>(driverSymbol(driver, "base1394OpenPort"))(
        &port);
    if (!x11) scriptTheShots(out, plugin);
    reinterpret_cast<camlink::dsERRORCODE (*)(UInt32, UInt32)>(driverSymbol(driver, "baseShowSettingsUI"))(0, 0);
    if (!x11) platform::events::setInputSource({});
  }
  sim::reflex::reset();
}

}  // namespace gallery
