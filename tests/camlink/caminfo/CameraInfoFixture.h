// The camera-information window against an emulated compact camera: the USB
// runtime and the remote-API layer started as the library starts them, the
// camera opened, camlink's resources and nib read from its built bundle,
// and manual time, so that the window's clock moves only when the scripted
// user lets time pass.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ControlDefinitions.h"
#include "Controls.h"
#include "CoreFoundation/CFString.h"
#include "ScriptedUser.h"
#include "caminfo/CameraInfoItems.h"
#include "dialogs/NibWindowHelpers.h"
#include "dialogs/PortSelection.h"
#include "platform/BundlePaths.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "testing/CamlinkTesting.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "usb/CompactTransport.h"
#include "usb/USBRuntime.h"

namespace camlink::test {

// 2024-03-10 12:00:00, camera seconds since 1970.
constexpr UInt32 kCameraTime = 1710072000;
constexpr UInt32 kSecondsPerDay = 86400;
constexpr const char kOwner[] = "Alice";

inline ControlID itemID(SInt32 item) { return {kNibControlSignature, item}; }

// The window's control of `item` shows this text (static or edit text).
inline std::string shownText(WindowRef window, SInt32 item) {
  ControlRef control = nullptr;
  if (GetControlRefOnWindow(window, item, &control) != noErr) return "<none>";
  CFStringRef text = nullptr;
  if (GetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) != noErr ||
      !text)
    return "<no text>";
  char bytes[256] = {};
  CFStringGetCString(text, bytes, sizeof bytes, kCFStringEncodingMacRoman);
  CFRelease(text);
  return bytes;
}

inline bool shownControl(WindowRef window, SInt32 item) {
  ControlRef control = nullptr;
  return GetControlRefOnWindow(window, item, &control) == noErr && IsControlVisible(control);
}

inline ControlPartCode hilite(WindowRef window, SInt32 item) {
  ControlRef control = nullptr;
  return GetControlRefOnWindow(window, item, &control) == noErr ? GetControlHilite(control) : -1;
}

// The camera seconds a clock pair of the window shows.
inline UInt32 shownCameraTime(WindowRef window) {
  DateTimeRec date{};
  DateTimeRec time{};
  GetClock(window, EDIT12, &date);
  GetClock(window, EDIT13, &time);
  date.hour = time.hour;
  date.minute = time.minute;
  date.second = time.second;
  UInt32 secs = 0;
  DateToSeconds(&date, &secs);
  return secs - 2082844800u;  // Mac seconds of 1970-01-01
}

// The host's notifications, as the registered procedure got them.
struct HostEvents {
  static inline std::mutex lock;
  static inline std::vector<UInt32> events;
  static void* procedure(void* param) {
    std::lock_guard hold(lock);
    events.push_back(static_cast<const NotificationParam_X*>(param)->theEvent);
    return nullptr;
  }
  static std::vector<UInt32> taken() {
    std::lock_guard hold(lock);
    return std::exchange(events, {});
  }
};

class CameraInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::useManualTime();
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
    ASSERT_EQ(OpenSLibResource(), noErr);
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitAPI(), 0);
    InstallCompactCommandHandlers();
    ASSERT_EQ(InitialTools(), 0);
    HostEvents::taken();
    QLUSBSetNotifyCB(&HostEvents::procedure, 0);
  }

  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Plugs and opens a camera of `model`, with its clock at kCameraTime, the
  // owner kOwner and `cards` in its slots.
  void open(sim::compact::CameraModel model, std::vector<sim::compact::MemoryCard> cards) {
    camera = std::make_shared<sim::compact::VirtualCompactCamera>(std::move(model));
    sim::compact::CameraSettings settings = camera->camera().settings();
    settings.clock.set(kCameraTime);
    settings.ownerName = kOwner;
    camera->camera().setSettings(settings);
    for (sim::compact::MemoryCard& card : cards) camera->camera().insertCard(std::move(card));
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
    SInt16 product = SInt16(camera->camera().model().productId);
    SetCurSelectPort_X(kPortKindCompactUSB, product, 0, nullptr);
    ASSERT_EQ(OpenRemoteAPI_X(product), 0);
  }

  static sim::compact::CameraModel model(SInt16 productID = kProductIDQuill500, const char* name = "Vorel Quill 500") {
    return sim::compact::catalogueModel(kMakerVendorID, UInt16(productID), name);
  }
  static sim::compact::MemoryCard card(const char* drive, std::uint64_t megabytes = 64) {
    sim::compact::MemoryCard c(drive, megabytes << 20);
    c.addFolder("DCIM\\100QUILL");
    c.addFile("DCIM\\100QUILL\\IMG_0001.JPG", std::vector<std::uint8_t>(3 << 20, 1));
    return c;
  }

  sim::compact::CameraSettings settings() const { return camera->camera().settings(); }

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera;
};

// The window in front when a step runs.
inline WindowRef front() { return FrontWindow(); }

// Steps of the scripted user on the window in front.
inline testsupport::ScriptedUser& clickItem(testsupport::ScriptedUser& user, SInt32 item) {
  user.then([item] { platform::events::pressButton(testsupport::controlCentre(front(), itemID(item))); });
  return user.then([item] { platform::events::releaseButton(testsupport::controlCentre(front(), itemID(item))); });
}

// Keys pressed and released, as a person types: the window acts on releases.
inline testsupport::ScriptedUser& typeReleasing(testsupport::ScriptedUser& user, const std::string& text,
                                                EventModifiers modifiers = 0) {
  for (char c : text) {
    user.key(static_cast<unsigned char>(c), 0, modifiers);
    user.then([c, modifiers] { platform::events::releaseKey(static_cast<unsigned char>(c), 0, modifiers); });
  }
  return user;
}

// Replaces the owner field's text.
inline testsupport::ScriptedUser& typeOwner(testsupport::ScriptedUser& user, const std::string& text) {
  clickItem(user, EDIT11);
  typeReleasing(user, "a", cmdKey);
  return typeReleasing(user, text);
}

}  // namespace camlink::test
