// The development-parameter dialog against camlink's own resources and an
// emulated compact camera opened through the remote-API layer, as the
// camera-information window opens it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "../dialogs/DialogsFixture.h"
#include "ControlDefinitions.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "platform/events/Input.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace camlink::testing {

// Hilite states of a button.
constexpr ControlPartCode kOff = 255, kOn = 0;

// A set as the camera holds it: camera values, not the dialog's.
struct CameraSet {
  SInt32 contrast = 0, enhance = 0, colorLevel = 0;
};

class ParamDialogTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
    InstallCompactCommandHandlers();
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitAPI(), 0);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    ASSERT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
    // The library's start-up registers a driver-list procedure; the dialogs'
    // idle work calls it.
    InitDriverNotification(0, CreateCBPointer([](void*) -> void* { return nullptr; }), 0);
  }

  sim::compact::CompactCamera& camera() { return device->camera(); }

  // Sets 1 to 3 in the camera; nullopt: not registered.
  void setCameraSets(const std::array<std::optional<CameraSet>, 3>& sets) {
    sim::compact::CameraSettings settings = camera().settings();
    for (std::size_t i = 0; i < sets.size(); ++i) {
      settings.developParams[i] = {};
      if (sets[i]) settings.developParams[i] = {1, sets[i]->enhance, 0, sets[i]->colorLevel, sets[i]->contrast};
    }
    camera().setSettings(settings);
  }
  sim::compact::DevelopParams cameraSet(int number) {
    return camera().settings().developParams[std::size_t(number - 1)];
  }

  std::shared_ptr<sim::compact::VirtualCompactCamera> device = std::make_shared<sim::compact::VirtualCompactCamera>(
      sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300"));
};

// What the dialog shows of its tabs and the set on the current one.
struct Shown {
  std::vector<std::string> tabs;
  SInt32 selectedTab = 0;
  std::array<SInt32, 3> sliders{};
  std::array<std::string, 3> valueNames;
  std::array<std::string, 3> labels;
};

inline Shown shown() {
  Shown s;
  DialogRef dialog = front();
  ControlRef tabs = nullptr;
  if (!dialog || GetDialogItemAsControl(dialog, 17, &tabs) != noErr) return s;
  for (SInt32 tab = 1; tab <= GetControl32BitMaximum(tabs); ++tab) {
    ControlTabInfoRec info{};
    GetControlData(tabs, ControlPartCode(tab), kControlTabInfoTag, sizeof info, &info, nullptr);
    s.tabs.emplace_back(reinterpret_cast<const char*>(info.name + 1), info.name[0]);
  }
  s.selectedTab = GetControl32BitValue(tabs);
  for (short i = 0; i < 3; ++i) {
    s.sliders[std::size_t(i)] = testsupport::itemValue(dialog, short(10 + i));
    s.valueNames[std::size_t(i)] = testsupport::itemText(dialog, short(13 + i));
    s.labels[std::size_t(i)] = testsupport::itemText(dialog, short(7 + i));
  }
  return s;
}

// Clicks tab `tab` (1-based) of the front dialog's tab control: the tabs are
// laid side by side from 6 pixels in, each as wide as its bold title plus 20,
// overlapping by one pixel.
inline testsupport::ScriptedUser& clickTab(testsupport::ScriptedUser& user, int tab) {
  auto where = std::make_shared<Point>();
  user.then([tab, where] {
    DialogRef dialog = front();
    ControlRef tabs = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(dialog, 17, &tabs), noErr);
    Rect bounds;
    GetControlBounds(tabs, &bounds);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(GetDialogWindow(dialog));
    TextFont(systemFont);
    TextSize(12);
    TextFace(bold);
    short left = short(bounds.left + 6);
    short width = 0;
    for (int i = 1; i <= tab; ++i) {
      ControlTabInfoRec info{};
      GetControlData(tabs, ControlPartCode(i), kControlTabInfoTag, sizeof info, &info, nullptr);
      if (i > 1) left = short(left + width - 1);
      width = short(TextWidth(info.name + 1, 0, info.name[0]) + 20);
    }
    TextFace(normal);
    *where = {short(bounds.top + 11), short(left + width / 2)};
    LocalToGlobal(where.get());
    SetPort(saved);
    platform::events::pressButton(*where);
  });
  return user.then([where] { platform::events::releaseButton(*where); });
}

}  // namespace camlink::testing
