/*
 * Checks how the driver links fill their function tables from the emulated bundles. Each test
 * loads one host layout through the fixture, then compares table slots with the address
 * CoreFoundation resolves from the bundle itself, or with null when a name is absent, not looked
 * up, exported only by a dependency, or its bundle cannot load. Forwarders over empty slots answer
 * kDsNotOffered, or kQLNotSupported for the parsing header, and the emulated world's call records
 * show that no driver was reached. The unload and reload tests check that unloading empties the
 * tables and that a second load lets go of the first load's executables.
 */
#include <cstring>
#include <string>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"
#include "DriverEntryNames.h"
#include "DriversFixture.h"
#include "QLErrors.h"

namespace camlink::testing {
namespace {

using LoadingTest = DriversFixture;

// Views a table as an array of pointer-sized slots, so that slot i can be compared with entry i of
// a name list.
void* const* slotsOf(const void* table) { return static_cast<void* const*>(table); }

// The bundle object of `bundle` in `layout`'s Resources folder.
CFBundleRef bundleOf(const std::string& layout, const std::string& bundle) {
  // For example, layout "standard" and bundle "fwcamdrvp" give
  // SIM_REFLEX_HOSTS_DIR/standard/Resources/fwcamdrvp.bundle.
  std::string path = std::string(SIM_REFLEX_HOSTS_DIR) + "/" + layout + "/Resources/" + bundle + ".bundle";
  CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, true);
  CFBundleRef ref = CFBundleCreate(nullptr, url);
  CFRelease(url);
  CFRelease(text);
  // Bundle objects live on for the process; the reference need not be kept.
  CFRelease(ref);
  return ref;
}

// The address the bundle's own library gives `name`, as the loader should take it.
void* exported(const std::string& bundle, const char* name) {
  CFStringRef symbol = CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
  // Always resolves in the "standard" layout. The call loads the bundle's executable if it is not
  // loaded yet.
  void* address = CFBundleGetFunctionPointerForName(bundleOf("standard", bundle), symbol);
  CFRelease(symbol);
  return address;
}

TEST_F(LoadingTest, EveryLookedUpNameLandsInItsSlot) {
  ASSERT_TRUE(loadLayout("standard"));
  // fwcamdrvp's link must hold every base name, while usbcamdrv's holds only the first
  // kDsUSBSlotCount names and null after them.
  void* const* usb = slotsOf(DslxExpGetDslrUSBAPITable());
  void* const* r240 = slotsOf(GetDslrTableR240Ptr());
  for (std::size_t i = 0; i < kDsBaseSlotCount; ++i) {
    SCOPED_TRACE(kDsBaseEntryNames[i]);
    EXPECT_EQ(r240[i], exported("fwcamdrvp", kDsBaseEntryNames[i]));
    // usbcamdrv is asked for the first 66 names only, though it exports all 68.
    EXPECT_EQ(usb[i], i < kDsUSBSlotCount ? exported("usbcamdrv", kDsBaseEntryNames[i]) : nullptr);
    // Without this, a name missing from both the table and the bundle would pass the equality
    // check as two nulls.
    EXPECT_NE(r240[i], nullptr);
  }
  const dsEXPBASEAPI_FUNCTBL* dslr = GetDslrTablePtr();
  EXPECT_EQ(dslr->version, 0u);
  void* const* fields = slotsOf(dslr);
  for (std::size_t field = 1; field <= kDslrFieldCount; ++field) {
    SCOPED_TRACE(field);
    const char* name = kDslrEntryNames[field];
    // An empty name in kDslrEntryNames marks a field that the loader does not look up, so that
    // field must stay null.
    EXPECT_EQ(fields[field], name[0] ? exported("fwcamdrv", name) : nullptr);
    if (name[0]) {
      EXPECT_NE(fields[field], nullptr);
    }
  }
}

// The "partial" bundles lack readSetting, and fwcamdrvp also lacks getParsingHeader. The other
// slots still load, as getFile shows.
TEST_F(LoadingTest, MissingNamesLeaveTheirSlotsEmpty) {
  ASSERT_TRUE(loadLayout("partial"));
  EXPECT_EQ(DslxExpGetDslrUSBAPITable()->readSetting, nullptr);
  EXPECT_EQ(GetDslrTableR240Ptr()->getParsingHeader, nullptr);
  EXPECT_EQ(GetDslrTablePtr()->readSetting, nullptr);
  EXPECT_NE(DslxExpGetDslrUSBAPITable()->getFile, nullptr);
  UInt32 word = 0;
  EXPECT_EQ(DslxExpReadSetting(kSettingTagBatteryStatus, &word), kDsNotOffered);
  EXPECT_EQ(DslExpR240_ReadSetting(kSettingTagBatteryStatus, &word), kDsNotOffered);
  EXPECT_EQ(DslExpReadSetting(kSettingTagBatteryStatus, &word), kDsNotOffered);
  UInt32 length = 0;
  // An empty parsing-header slot answers kQLNotSupported on all three links, not kDsNotOffered.
  EXPECT_EQ(DslxExpGetParsingHeader("A:\\X.JPG", &length), kQLNotSupported);
  EXPECT_EQ(DslExpGetParsingHeader("A:\\X.JPG", &length), kQLNotSupported);
  EXPECT_EQ(DslExpR240_GetParsingHeader("A:\\X.JPG", &length), kQLNotSupported);
  // No forwarder over an empty slot may reach its emulated driver.
  for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) {
    EXPECT_TRUE(sim::reflex::calls(driver).empty());
  }
}

// Layouts whose tables end up with every slot empty: each link's initialise
// answers 7 and the parsing header 0x02000007, with no driver call.
class EmptyTableTest : public DriversFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyTableTest, EveryForwarderAnswersNotOffered) {
  // The result is ignored because the "unloadable" layout answers false.
  loadLayout(GetParam());
  // The buffer is sized to the largest table. The dsbaseAPI tables are compared only over
  // sizeof(dsbaseAPI).
  const std::vector<UInt8> zeros(sizeof(dsEXPBASEAPI_FUNCTBL), 0);
  ASSERT_NE(DslxExpGetDslrUSBAPITable(), nullptr);
  EXPECT_EQ(std::memcmp(DslxExpGetDslrUSBAPITable(), zeros.data(), sizeof(dsbaseAPI)), 0);
  EXPECT_EQ(std::memcmp(GetDslrTableR240Ptr(), zeros.data(), sizeof(dsbaseAPI)), 0);
  EXPECT_EQ(std::memcmp(GetDslrTablePtr(), zeros.data(), sizeof(dsEXPBASEAPI_FUNCTBL)), 0);
  EXPECT_EQ(DslxExpInitialCommunicate(), kDsNotOffered);
  EXPECT_EQ(DslExpInitialCommunicate(), kDsNotOffered);
  EXPECT_EQ(DslExpR240_InitialCommunicate(), kDsNotOffered);
  UInt32 length = 0;
  EXPECT_EQ(DslxExpGetParsingHeader("A:\\X.JPG", &length), kQLNotSupported);
  EXPECT_EQ(DslExpCameraIdle(0), kDsNotOffered);
  EXPECT_EQ(DslExpR240_ClosePort(), kDsNotOffered);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EmptyTableTest, ::testing::Values("empty", "unloadable", "none"));

// loadLayout's answer reports only whether usbcamdrv's library loaded.
TEST_F(LoadingTest, UnloadableBundleReportsItsLibraryNotLoaded) { EXPECT_FALSE(loadLayout("unloadable")); }

// The "extra" fwcamdrv exports these names, but the loader never looks them up.
// set1394ConnectNotifyCB is looked up, so it must be filled.
TEST_F(LoadingTest, FieldsThatAreNotLookedUpStayEmptyWhateverTheBundleExports) {
  loadLayout("extra");
  const dsEXPBASEAPI_FUNCTBL* dslr = GetDslrTablePtr();
  EXPECT_EQ(dslr->createDir, nullptr);
  EXPECT_EQ(dslr->removeDir, nullptr);
  EXPECT_EQ(dslr->deleteVolPictures, nullptr);
  EXPECT_EQ(dslr->releaseControlGetViewFinderData, nullptr);
  EXPECT_NE(dslr->set1394ConnectNotifyCB, nullptr);
  EXPECT_EQ(DslExpCreateDir("A:\\NEW"), kDsNotOffered);
  EXPECT_TRUE(sim::reflex::calls(Driver::kFireWire).empty());
}

// cameraIdle comes from a library that the bundles depend on. The lookup must find only names in
// each bundle's own image, while readSetting, which the bundle exports, still loads.
TEST_F(LoadingTest, NameThatOnlyADependencyExportsIsNotTaken) {
  loadLayout("dependency");
  EXPECT_EQ(DslxExpGetDslrUSBAPITable()->cameraIdle, nullptr);
  EXPECT_EQ(GetDslrTableR240Ptr()->cameraIdle, nullptr);
  EXPECT_EQ(GetDslrTablePtr()->cameraIdle, nullptr);
  EXPECT_NE(GetDslrTablePtr()->readSetting, nullptr);
}

TEST_F(LoadingTest, UnloadEmptiesTheTablesSoForwardersNeverReachTheLibrary) {
  loadLayout("standard");
  // The initialisation must succeed first, so that the later kDsNotOffered answers come from the
  // unload and not from a link that never started.
  ASSERT_EQ(DslExpInitialCommunicate(), 0u);
  ASSERT_EQ(DslExpR240_InitialCommunicate(), 0u);
  DslrBundleUnload();
  DslxUSBBundleUnload();
  sim::reflex::clearCalls(Driver::kFireWire);
  sim::reflex::clearCalls(Driver::kFireWireR240);
  UInt32 word = 0;
  EXPECT_EQ(DslExpReadSetting(kSettingTagBatteryStatus, &word), kDsNotOffered);
  EXPECT_EQ(DslExpR240_ReadSetting(kSettingTagBatteryStatus, &word), kDsNotOffered);
  EXPECT_EQ(DslExpTerminateCommunication(), kDsNotOffered);
  // The usbcamdrv link has no table at all after its unload.
  EXPECT_EQ(DslxExpGetDslrUSBAPITable(), nullptr);
  // A missing table answers kDsNoTable, which is distinct from an empty slot's kDsNotOffered.
  EXPECT_EQ(DslxExpInitialCommunicate(), kDsNoTable);
  EXPECT_EQ(DslxExpTerminateCommunication(), kDsNoTable);
  EXPECT_EQ(DslxExpReadSetting(kSettingTagBatteryStatus, &word), kDsNoTable);
  EXPECT_TRUE(sim::reflex::calls(Driver::kFireWire).empty());
  EXPECT_TRUE(sim::reflex::calls(Driver::kFireWireR240).empty());
}

TEST_F(LoadingTest, SecondStartWithAnUnloadableBundleLeavesNothingOfTheFirst) {
  loadLayout("standard");
  DslrBundleUnload();
  DslxUSBBundleUnload();
  loadLayout("unloadable");
  const std::vector<UInt8> zeros(sizeof(dsEXPBASEAPI_FUNCTBL), 0);
  // A failed second load must not reuse pointers from the first load: every dsbaseAPI slot is zero
  // again.
  EXPECT_EQ(std::memcmp(GetDslrTableR240Ptr(), zeros.data(), sizeof(dsbaseAPI)), 0);
  EXPECT_EQ(DslExpR240_InitialCommunicate(), kDsNotOffered);
}

TEST_F(LoadingTest, LoadWithoutUnloadReleasesWhatTheFirstLoadHeld) {
  loadLayout("standard");
  loadLayout("partial");
  for (const char* name : {"usbcamdrv", "fwcamdrv", "fwcamdrvp"}) {
    SCOPED_TRACE(name);
    // The second load alone, with no unload in between, must unload the "standard" executables and
    // leave the "partial" ones loaded.
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundleOf("standard", name)));
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundleOf("partial", name)));
  }
  // Null slots show that the tables follow the "partial" layout and not the earlier one.
  EXPECT_EQ(DslxExpGetDslrUSBAPITable()->readSetting, nullptr);
  EXPECT_EQ(GetDslrTablePtr()->readSetting, nullptr);
  DslrBundleUnload();
  DslxUSBBundleUnload();
  for (const char* name : {"usbcamdrv", "fwcamdrv", "fwcamdrvp"}) {
    // After an explicit unload, none of the three "partial" executables stays loaded.
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundleOf("partial", name)));
  }
}

}  // namespace
}  // namespace camlink::testing
