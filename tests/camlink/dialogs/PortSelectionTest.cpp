// The current selection, its preference record and the port descriptor of a
// selection, with the reflex drivers' lists from the emulated bundles.
#include "dialogs/PortSelection.h"

#include <cstring>

#include "DialogsFixture.h"
#include "MacErrors.h"
#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/USBCamDrvLink.h"
#include "sim/ReflexWorld.h"

namespace camlink::testing {
namespace {

class PortSelectionTest : public DialogsFixture {
 protected:
  void TearDown() override {
    // start() plugs cameras and loads drivers that would otherwise stay active into the next test,
    // so both camlink and the reflex world are reset.
    camlink::resetForTests();
    sim::reflex::reset();
    DialogsFixture::TearDown();
  }

  // The library start's part: resources, selection, and the drivers loaded
  // from the standard layout with `fireWire` and `usb` cameras plugged.
  void start(const char* fireWire, const char* usb) {
    openCamlinkResources();
    // A null name plugs no camera on that driver. Plugged cameras get model 0x213 on FireWire and
    // 0x250 on USB.
    if (fireWire) sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(0x213, fireWire));
    if (usb) sim::reflex::plug(sim::reflex::Driver::kUSB, sim::reflex::makeCamera(0x250, usb));
    platform::cf::setMainBundleDirectory(std::string(SIM_REFLEX_HOSTS_DIR) + "/standard");
    DslrBundleLoad();
    DslxUSBBundleLoad();
    DslExpGetDslrAPITable();
    DslExpR240_GetDslrAPITable();
    ASSERT_EQ(DslExpInitialCommunicate(), 0u);
    ASSERT_EQ(DslExpR240_InitialCommunicate(), 0u);
    ASSERT_EQ(DslxExpInitialCommunicate(), 0u);
    // InitialTools runs last, after the drivers have started. Tests pair it with ClearTools.
    ASSERT_EQ(InitialTools(), noErr);
  }

  // This wraps a Str255 so that pascal() can return a Pascal string by value.
  struct Pascal {
    Str255 text;
  };
  static Pascal pascal(const std::string& text) {
    Pascal out;
    platform::setPascal(out.text, text);
    return out;
  }
};

// This reads the USB member of the descriptor's union. For compact USB it holds the location in
// the high 16 bits and the product in the low: location 7 with product 0x3044 gives 0x00073044.
UInt32 modelIDOf(const qlPortDescrip& port) { return port.u.usb.modelID; }

TEST_F(PortSelectionTest, WithoutSelectionRecordReadsGiveKindOneAndMemFull) {
  SInt16 kind = 0;
  SInt16 speed = 77;
  // Before start() there is no selection record. The read fails with memFullErr, yet it still sets
  // kind to 1.
  EXPECT_EQ(GetCurSelectPort(&kind, &speed, nullptr), memFullErr);
  EXPECT_EQ(kind, 1);
  SetCurSelectPort(5, 9, nullptr);  // nothing to write into
  start(nullptr, nullptr);
  // After ClearTools the record is gone again, so reads fail just as they did before start().
  ClearTools();
  EXPECT_EQ(GetCurSelectPort(&kind, &speed, nullptr), memFullErr);
}

TEST_F(PortSelectionTest, SelectionComesFromThePreferencesAndOpensUpdateThem) {
  // Creating the Preferences folder gives the selection a file to be saved to and restored from.
  std::filesystem::create_directories(root_ / "Preferences");
  start(nullptr, nullptr);
  SInt16 kind = 0;
  SInt16 speed = 0;
  ASSERT_EQ(GetCurSelectPort(&kind, &speed, nullptr), noErr);
  // With no preferences file yet, the kind comes from the resource default.
  EXPECT_EQ(kind, GetDefaultPort());
  Pascal name = pascal("R-10 Body");
  // SetCurSelectPort_X sets the current selection with its location and name. SetPrefSelectPort
  // sets the preference record's kind, speed and name.
  SetCurSelectPort_X(kPortKindFireWire, 0x213, 9, name.text);
  SetPrefSelectPort(kPortKindFireWire, 0x213, name.text);
  SInt16 locat = 0;
  UInt8 read[kCameraModelNameBytes] = {};
  ASSERT_EQ(GetCurSelectPort_X(&kind, &speed, &locat, read), noErr);
  EXPECT_EQ(kind, kPortKindFireWire);
  EXPECT_EQ(speed, 0x213);
  EXPECT_EQ(locat, 9);
  // The comparison covers the length byte and every character of the Pascal name.
  EXPECT_EQ(std::memcmp(read, name.text, name.text[0] + 1), 0);
  // The preference record reaches the file at ClearTools; the next start restores it.
  ClearTools();
  ASSERT_EQ(InitialTools(), noErr);
  ASSERT_EQ(GetCurSelectPort(&kind, &speed, nullptr), noErr);
  EXPECT_EQ(kind, kPortKindFireWire);
  EXPECT_EQ(speed, 0x213);
}

TEST_F(PortSelectionTest, SpeedCodesAndRates) {
  const struct {
    SInt16 code;
    UInt8 flags;
    UInt32 rate;
  } kRates[] = {{0, 0, 9600},      {1, 0, 19200}, {2, 0, 38400}, {3, 0, 57600}, {4, 0, 57600},
                {4, 0x80, 115200}, {5, 0, 1200},  {6, 0, 14400}, {7, 0, 28800}, {9, 0, 57600}};
  // Code 4 gives 115200 only with flag bit 0x80. Without it, code 4, like code 3 and the unlisted
  // code 9, gives 57600.
  for (const auto& row : kRates) EXPECT_EQ(GetPortBps(row.code, row.flags), row.rate) << row.code;
  const struct {
    UInt32 rate;
    SInt16 code;
  } kCodes[] = {{1200, 5},  {9600, 0},   {14400, 6}, {19200, 1}, {28800, 7},
                {38400, 2}, {115200, 4}, {57600, 3}, {4800, 3}};
  // An unlisted rate such as 4800 gets code 3, the same code as 57600.
  for (const auto& row : kCodes) EXPECT_EQ(GetBpsCode(row.rate), row.code) << row.rate;
}

TEST_F(PortSelectionTest, CompactCameraNotConnectedKeepsProductAndLocation) {
  start(nullptr, nullptr);
  qlPortDescrip port{};
  SInt16 locat = 7;
  // No compact camera is plugged, so the lookup gives kQLNoDevice. It still fills in the type, the
  // name and the product with its location.
  EXPECT_EQ(GetPortInfomation(kPortKindCompactUSB, 0x3044, &locat, nullptr, &port), kQLNoDevice);
  EXPECT_EQ(port.type, kDsPortTypeCompactUSB);
  EXPECT_STREQ(port.name, "USB");
  EXPECT_EQ(modelIDOf(port), (7u << 16) | 0x3044u);
  EXPECT_EQ(port.u.usb.szLaunchedDeviceName[0], '\0');
  // The caller's location is left as it was.
  EXPECT_EQ(locat, 7);
}

TEST_F(PortSelectionTest, FireWireSelectionTakesTheListedCameraOfThatModel) {
  start("R-10 Body", nullptr);
  qlPortDescrip port{};
  Pascal name = pascal("R-10 Body");
  ASSERT_EQ(GetPortInfomation(kPortKindFireWire, 0x213, nullptr, name.text, &port), kQLNoErr);
  EXPECT_EQ(port.type, kDsPortTypeFireWire);
  // The filled qlPortDescrip is read as a dsPORTDescrip to reach the FireWire model name the
  // driver listed.
  const auto& listed = reinterpret_cast<const dsPORTDescrip&>(port);
  EXPECT_STREQ(listed.u.ieee1394.szDeviceModelName, "R-10 Body");
  EXPECT_EQ(modelIDOf(port), 0x213u);
}

TEST_F(PortSelectionTest, ReflexSelectionOfAnAbsentModelIsRefusedWithItsTypeAndNoDetails) {
  start("R-10 Body", "U-5");
  const struct {
    SInt16 kind;
    UInt16 type;
    const char* name;
  } kCases[] = {{kPortKindFireWire, kDsPortTypeFireWire, "FireWire"},
                {kPortKindReflexUSB, kDsPortTypeReflexUSB, "USB"}};
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.kind);
    qlPortDescrip port;
    // The 0xEE fill shows that a refused lookup still writes the type and name and zeroes the
    // whole union.
    std::memset(&port, 0xEE, sizeof port);
    Pascal name = pascal("Not Plugged");
    EXPECT_EQ(GetPortInfomation(row.kind, 1, nullptr, name.text, &port), kQLNoDevice);
    EXPECT_EQ(port.type, row.type);
    EXPECT_STREQ(port.name, row.name);
    const qlPortDescripUnion zero{};
    EXPECT_EQ(std::memcmp(&port.u, &zero, sizeof zero), 0);
  }
}

TEST_F(PortSelectionTest, ReflexUsbSelectionTakesTheChosenDescriptorOfItsPortName) {
  start(nullptr, "U-5");
  UInt32 count = 0;
  dsPORTDescrip* list = nullptr;
  ASSERT_EQ(GetUSBPluggedDeviceList(&count, &list), 0);
  ASSERT_EQ(count, 1u);
  // Item 1 is the one camera in the plugged list.
  SetSelectUSBPORTDescByItem(1);
  qlPortDescrip port{};
  Pascal name = pascal("Some Other Name");
  // The chosen descriptor carries the kind's name, so it is taken whatever the model.
  ASSERT_EQ(GetPortInfomation(kPortKindReflexUSB, 0, nullptr, name.text, &port), kQLNoErr);
  // The descriptor matches the chosen one byte for byte.
  EXPECT_EQ(std::memcmp(&port, GetSerectUSBPORTDesc(), sizeof port), 0);
}

TEST_F(PortSelectionTest, CurrentSelectionIsDescribedWithItsLocationAndAnUnlistedKindAsTheFirst) {
  start(nullptr, nullptr);
  // The selection is compact USB, product 0x3044, location 3. Passing -1 for kind and speed
  // describes the current selection.
  SetCurSelectPort_X(kPortKindCompactUSB, 0x3044, 3, nullptr);
  qlPortDescrip port{};
  SInt16 locat = 0;
  EXPECT_EQ(GetPortInfomation(-1, -1, &locat, nullptr, &port), kQLNoDevice);
  // (3 << 16) | 0x3044 is 0x00033044.
  EXPECT_EQ(modelIDOf(port), (3u << 16) | 0x3044u);
  EXPECT_EQ(locat, 3);
  // The newer SDK's variant keeps the caller's location.
  locat = 5;
  EXPECT_EQ(NBKIT_GetPortInfomation(-1, -1, &locat, nullptr, &port), kQLNoDevice);
  // The location 5 passed in replaces the stored 3: (5 << 16) | 0x3044.
  EXPECT_EQ(modelIDOf(port), (5u << 16) | 0x3044u);
  // Kind 7 is not in the port list: the first listed kind is described.
  SetCurSelectPort(kPortKindFireWireR240, 0x3044, nullptr);
  EXPECT_EQ(GetPortInfomation(-1, -1, nullptr, nullptr, &port), kQLNoDevice);
  EXPECT_EQ(port.type, kDsPortTypeCompactUSB);
  // A null descriptor is refused with kQLBadArgument.
  EXPECT_EQ(GetPortInfomation(-1, -1, nullptr, nullptr, nullptr), kQLBadArgument);
}

}  // namespace
}  // namespace camlink::testing
