// The port selection, answered by the scripted user over emulated compact
// cameras on USB and reflex cameras behind the FireWire drivers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../tools/PascalText.h"
#include "ControlDefinitions.h"
#include "DialogsFixture.h"
#include "Menus.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PortInfo.h"
#include "dialogs/PortOffer.h"
#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/USBCamDrvLink.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink::testing {
namespace {

// These are the item indexes of the port pop-up and the model pop-up. The fixture also reads item
// 6 as the model pop-up's title and item 1 as OK.
constexpr DialogItemIndex kPortPopup = 3, kModelPopup = 4;
// The model IDs of the emulated reflex cameras. A FireWire choice reports the high 16 bits as its
// speed: kModelB >> 16 gives 0x0214.
constexpr UInt32 kModelA = 0x02130000, kModelB = 0x02140000;

// The user's choice of an item in one of the two pop-ups, as the pop-up
// would leave it, reported to the dialog as a click on it.
void choose(testsupport::ScriptedUser& user, DialogItemIndex popup, SInt16 item) {
  // This only sets the control's value, from inside a look while the dialog is up. A test that
  // needs the dialog to react to the change clicks the pop-up afterwards with clickItem.
  user.look([popup, item] { PutDlgControlValue(front(), popup, item); });
}

// What the dialog shows: the items of the second pop-up and its state.
struct Shown {
  std::string title;
  // This is the model pop-up control's maximum value, which is its item count.
  SInt32 modelItems = 0;
  // OK's hilite: 0 while OK is enabled and 255 while the dialog has disabled it.
  ControlPartCode okHilite = 0;
};

class PortSelectDialogTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
    // Create_X must succeed before any dialog runs. If it fails, the test stops here.
    ASSERT_EQ(Create_X(), noErr);
  }
  void TearDown() override {
    // Camlink's state and the emulated reflex world are both reset, so plugged cameras, loaded
    // drivers and selections do not carry into the next test.
    camlink::resetForTests();
    sim::reflex::reset();
    DialogsFixture::TearDown();
  }

  UInt32 plugCompact(SInt16 product, unsigned port) {
    // This builds an emulated compact camera of the catalogue model `product` and plugs it into
    // USB port `port`, returning what the bus's plug gives.
    auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(
        sim::compact::catalogueModel(kMakerVendorID, UInt16(product), "Quill"));
    return platform::usb::VirtualBus::instance().plug(camera, port);
  }

  void startFireWire() {
    // The main bundle points at the standard emulated host layout before both reflex driver
    // bundles are loaded and their API tables fetched. Each of the three drivers' initial
    // communication must then return 0.
    platform::cf::setMainBundleDirectory(std::string(SIM_REFLEX_HOSTS_DIR) + "/standard");
    DslrBundleLoad();
    DslxUSBBundleLoad();
    DslExpGetDslrAPITable();
    DslExpR240_GetDslrAPITable();
    ASSERT_EQ(DslExpInitialCommunicate(), 0u);
    ASSERT_EQ(DslExpR240_InitialCommunicate(), 0u);
    ASSERT_EQ(DslxExpInitialCommunicate(), 0u);
  }

  std::function<void()> lookAt(Shown& shown) {
    // `shown` is captured by reference, so it must outlive the dialog run in which the look is
    // played.
    return [&shown] {
      shown.title = testsupport::itemText(front(), 6);
      ControlRef control = nullptr;
      GetDialogItemAsControl(front(), kModelPopup, &control);
      shown.modelItems = GetControl32BitMaximum(control);
      shown.okHilite = testsupport::itemHilite(front(), 1);
    };
  }
};

TEST_F(PortSelectDialogTest, TwoUSBCamerasInNameOrderAndTheSecondChosen) {
  plugCompact(kProductIDQuill500, 1);
  plugCompact(kProductIDQuill300, 2);
  std::string second;
  Shown shown;
  testsupport::ScriptedUser user;
  // The first look runs before any choice, so it records the initial model list. The second look
  // takes the name of the model item the test goes on to choose.
  user.look(lookAt(shown)).look([&] {
    ControlRef control = nullptr;
    GetDialogItemAsControl(front(), kModelPopup, &control);
    Str255 name;
    GetMenuItemText(GetControlPopupMenuHandle(control), 2, name);
    second = text(name);
  });
  choose(user, kModelPopup, 2);
  user.clickItem(1);
  // Port, speed and location are in/out. Starting on the compact USB kind makes the dialog show
  // the USB cameras first.
  SInt16 port = kPortKindCompactUSB, speed = 0, locatAddr = 0;
  EXPECT_TRUE(PortSelectDialog(&port, &speed, &locatAddr));
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown.modelItems, 2);
  EXPECT_EQ(shown.title, "Camera:");
  // Quill 300 sorts before Quill 500: the second item is the 500.
  EXPECT_EQ(port, kPortKindCompactUSB);
  EXPECT_EQ(speed, kProductIDQuill500);
  EXPECT_NE(locatAddr, 0);
  // The chosen camera's location, always nonzero here, also becomes the current location kept by
  // camlink.
  EXPECT_EQ(GetCurrentLocatAddr(), locatAddr);
  Str255 current;
  GetCurrentDeviceName(current);
  EXPECT_EQ(text(current), second);
}

TEST_F(PortSelectDialogTest, CancelClearsSpeedAndLocationAndAnUnknownKindBecomesTheFirst) {
  plugCompact(kProductIDQuill300, 1);
  testsupport::ScriptedUser user;
  user.pressEscape();
  // Kind 9 is not a listed kind, so the dialog opens on the first one. Cancelling with Escape then
  // zeroes both speed and location.
  SInt16 port = 9, speed = 0x3113, locatAddr = 0x1200;
  EXPECT_FALSE(PortSelectDialog(&port, &speed, &locatAddr));
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(port, kPortKindCompactUSB);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(locatAddr, 0);
}

// The host's connect list leaves out the first FireWire camera: the one
// item shown is the second camera, and choosing it selects that camera.
TEST_F(PortSelectDialogTest, FireWireItemsKeepTheirOwnEntryWhenTheConnectListLeavesSomeOut) {
  sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(kModelA, "Reflex A"));
  sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(kModelB, "Reflex B"));
  startFireWire();
  // The offer proc admits only model B. The model pop-up's only item must therefore lead to the
  // second listed camera, not the first.
  SetFireWireOfferProc([](const dsPORTDescrip* port) { return Boolean(port->u.ieee1394.modelID == kModelB); });
  std::string shownName;
  testsupport::ScriptedUser user;
  // Port item 2 is FireWire. Clicking the pop-up after setting it makes the dialog rebuild the
  // model list for that kind.
  choose(user, kPortPopup, 2);
  user.clickItem(kPortPopup).look([&] {
    ControlRef control = nullptr;
    GetDialogItemAsControl(front(), kModelPopup, &control);
    Str255 name;
    GetMenuItemText(GetControlPopupMenuHandle(control), 1, name);
    shownName = text(name);
  });
  user.pressReturn();
  SInt16 port = kPortKindCompactUSB, speed = 0, locatAddr = 0;
  EXPECT_TRUE(PortSelectDialog(&port, &speed, &locatAddr));
  // The proc is cleared right after the run, before the ASSERT below could return early and leave
  // it installed.
  SetFireWireOfferProc(nullptr);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shownName, "Reflex B");
  EXPECT_EQ(port, kPortKindFireWire);
  // kModelB >> 16 is 0x0214, the speed reported for the chosen FireWire camera.
  EXPECT_EQ(speed, SInt16(kModelB >> 16));
  ASSERT_NE(GetSerectPORTDesc(), nullptr);
  UInt32 selected = GetSerectPORTDesc()->u.ieee1394.modelID;
  EXPECT_EQ(selected, kModelB);
}

TEST_F(PortSelectDialogTest, NoAllowedCameraLeavesOnlyCancelUntilUSBIsChosenAgain) {
  plugCompact(kProductIDQuill300, 1);
  sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(kModelA, "Reflex A"));
  startFireWire();
  // Refusing every camera leaves the FireWire model list empty. OK is then disabled, so the first
  // Return is ignored.
  SetFireWireOfferProc([](const dsPORTDescrip*) { return Boolean(false); });
  Shown onFireWire, backOnUSB;
  testsupport::ScriptedUser user;
  choose(user, kPortPopup, 2);
  user.clickItem(kPortPopup).look(lookAt(onFireWire)).pressReturn();  // not taken while OK is off
  choose(user, kPortPopup, 1);
  // Back on USB, the one compact camera fills the list and OK comes back on, so this Return closes
  // the dialog.
  user.clickItem(kPortPopup).look(lookAt(backOnUSB)).pressReturn();
  SInt16 port = kPortKindCompactUSB, speed = 0, locatAddr = 0;
  EXPECT_TRUE(PortSelectDialog(&port, &speed, &locatAddr));
  SetFireWireOfferProc(nullptr);
  EXPECT_EQ(onFireWire.modelItems, 0);
  EXPECT_EQ(onFireWire.okHilite, 255);
  EXPECT_EQ(backOnUSB.modelItems, 1);
  EXPECT_EQ(backOnUSB.okHilite, 0);
  EXPECT_EQ(port, kPortKindCompactUSB);
  EXPECT_EQ(speed, kProductIDQuill300);
}

TEST_F(PortSelectDialogTest, TheCameraListStopsAt127Items) {
  // This plugs 130 cameras with distinct model IDs, three more than the model list can hold.
  for (UInt32 i = 0; i < 130; ++i) {
    sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(kModelA + i, "Reflex"));
  }
  startFireWire();
  Shown shown;
  testsupport::ScriptedUser user;
  user.look(lookAt(shown)).pressEscape();
  // Starting on the FireWire kind fills the model list as the dialog opens, with no click needed.
  SInt16 port = kPortKindFireWire, speed = 0, locatAddr = 0;
  EXPECT_FALSE(PortSelectDialog(&port, &speed, &locatAddr));
  EXPECT_EQ(shown.modelItems, 127);
}

// The newer SDK's requests: one kind, or every kind for any other request;
// the reflex USB kind shows the speed list from the start.
TEST_F(PortSelectDialogTest, NewerSDKRequests) {
  sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(kModelA, "Reflex A"));
  startFireWire();
  // Each row gives the request passed in selecter, the expected port item count, the port item to
  // choose, and the returned kind, speed and shown title. Request 2 offers only FireWire, while
  // 0x7FFFFFFF and 42 offer all three kinds.
  struct Row {
    SInt32 request;
    SInt16 portItems;
    SInt16 chosenPortItem;
    SInt32 kind;
    SInt16 speed;
    const char* title;
  } rows[] = {
      {2, 1, 1, kPortKindFireWire, SInt16(kModelA >> 16), "Camera:"},
      {0x7FFFFFFF, 3, 3, kPortKindReflexUSB, 4, "Speed:"},
      {42, 3, 3, kPortKindReflexUSB, 4, "Speed:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    SInt32 portItems = 0;
    Shown shown;
    testsupport::ScriptedUser user;
    // The port pop-up's item count is read before any choice is made.
    user.look([&] {
      ControlRef control = nullptr;
      GetDialogItemAsControl(front(), kPortPopup, &control);
      portItems = GetControl32BitMaximum(control);
    });
    // Item 1 is already selected when the dialog opens, so only another item needs a choice and a
    // click.
    if (row.chosenPortItem != 1) {
      choose(user, kPortPopup, row.chosenPortItem);
      user.clickItem(kPortPopup);
    }
    user.look(lookAt(shown)).pressReturn();
    SInt32 selecter = row.request;
    SInt16 speed = 0, locatAddr = 0;
    // selecter is in/out: the request goes in and the chosen kind comes out.
    EXPECT_TRUE(NBKIT_PortSelectDialog(&selecter, &speed, &locatAddr));
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(portItems, row.portItems);
    EXPECT_EQ(selecter, row.kind);
    EXPECT_EQ(speed, row.speed);
    EXPECT_EQ(shown.title, row.title);
  }
}

}  // namespace
}  // namespace camlink::testing
