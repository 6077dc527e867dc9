// Each plug-in loaded and called by an emulated driver bundle, as the host's
// settings command reaches it: the driver finds the plug-in of the camera's
// model, hands it its table, and the plug-in's calls reach the driver.
#include <algorithm>
#include <cstring>
#include <optional>

#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "platform/BundlePaths.h"
#include "setui/newer/PFnSetting.h"
#include "setui/older/PFnSettingRecord.h"
#include "sim/ReflexPersonalFunctions.h"
#include "sim/ReflexWorld.h"

namespace setuitest {
namespace {

class DriverEndToEndTest : public ReflexSetuiTest {
 protected:
  // The main window reads the owner through the driver's table: its status,
  // or 1 (cancelled) when the read succeeded.
  static void mainWindowReadsOwner(const Route& route, std::string& owner) {
    bool exp = route.plugin.expTable;
    mainWindowAnswers([exp, &owner](void* table, void* cameraObject) -> UInt32 {
      char buffer[40] = {};
      UInt32 status = 7;
      if (exp) {
        auto* t = static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table);
        if (t->readSetting) status = t->readSetting(camlink::kSettingTagOwnerName, buffer);
      } else {
        auto* t = static_cast<camlink::dsbaseAPI*>(table);
        if (t->readSetting) status = t->readSetting(cameraObject, camlink::kSettingTagOwnerName, buffer);
      }
      owner = buffer;
      return status == 0 ? 1 : status;
    });
  }
};

TEST_F(DriverEndToEndTest, EachPluginRunsWithItsDriversTable) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.plugin.name);
    if (route.plugin.ownMainWindow) continue;  // OlderCameraWindowTest.cpp
    std::string owner;
    mainWindowReadsOwner(route, owner);
    bool flagged = std::string(route.plugin.name) != "setui_r210";
    EXPECT_EQ(showSettings(route), flagged ? 0x01000001u : 1u);
    EXPECT_EQ(owner, "Owner");
    auto calls = sim::reflex::callNames(route.driver);
    // The settings call is recorded as it starts, the plug-in's read inside it.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "showSettingsUI");
    EXPECT_EQ(calls.back(), "readSetting");
    sim::reflex::reset();
  }
}

// A slot the driver lacks counts as status 7: the run ends with it, and the
// plug-ins with a central error alert show it.
TEST_F(DriverEndToEndTest, AMissingSlotEndsTheRunWithSeven) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.plugin.name);
    if (route.plugin.ownMainWindow) continue;  // OlderCameraWindowTest.cpp
    std::string owner;
    mainWindowReadsOwner(route, owner);
    sim::reflex::hideSlots(route.driver, {"readSetting"});
    bool flagged = std::string(route.plugin.name) != "setui_r210";
    std::optional<std::string> shown;
    testsupport::ScriptedUser user;
    if (flagged) user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(showSettings(route), flagged ? 0x01000007u : 7u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown.has_value(), flagged);
    sim::reflex::reset();
  }
}

// The personal functions of the newer plug-ins travel through the driver's
// table: read from the emulated camera, changed, and written back whole;
// a failing read answers the driver's status.
TEST_F(DriverEndToEndTest, PersonalFunctionsTravelThroughTheDriver) {
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    SCOPED_TRACE(route.plugin.name);
    const bool exp = route.plugin.expTable;
    const setui::PFnModel model = exp ? setui::PFnModel::kR230 : setui::PFnModel::kW12;
    UInt32 failedRead = 0;
    mainWindowAnswers([&](void* table, void* cameraObject) -> UInt32 {
      setui::PFnDriver driver =
          setui::PFnDriver::Of(exp ? setui::DriverSlots(static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table))
                                   : setui::DriverSlots(static_cast<camlink::dsbaseAPI*>(table), cameraObject));
      setui::PFnSetting setting(driver, model);
      setui::PFnUITable ui{};
      if (UInt32 status = setting.GetPersonalFunction(ui)) return status;
      ui[25].values[6] = 7;  // the seventh white-balance menu item: camera code 6
      ui[25].state = 1;
      if (UInt32 status = setting.SetPersonalFunction(ui)) return status;
      sim::reflex::failNext(route.driver, "getPersonalFunctionEx", {0x45});
      failedRead = setting.GetPersonalFunction(ui);
      return 1;
    });
    EXPECT_EQ(showSettings(route), 0x01000001u);
    EXPECT_EQ(failedRead, 0x45u);
    auto items = sim::reflex::defaultPersonalFunctions();
    items[25].values[6] = 6;
    items[25].onOff = items[25].setting = 1;
    EXPECT_EQ(sim::reflex::camera(route.driver, 0).personalFunctions, sim::reflex::personalFunctionBlock(items));
    auto calls = sim::reflex::callNames(route.driver);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setPersonalFunctionEx"), 1);
    sim::reflex::reset();
  }
}

// setui_r210's fixed record travels through fwcamdrv's table: read with
// its block lengths, written whole, and read back; a failing read leaves
// the caller's record as it was.
TEST_F(DriverEndToEndTest, ThePersonalFunctionRecordTravelsThroughTheDriver) {
  const Route& route = kRoutes[3];
  camlink::dsPERSONAL_FUNCTION_SETTING first{}, second{}, afterFailure{};
  UInt32 statuses[4] = {};
  mainWindowAnswers(
      [&](void* table, void*) -> UInt32 {
        const auto& exp = *static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table);
        statuses[0] = setui::GetPFnSetting(exp, &first);
        camlink::dsPERSONAL_FUNCTION_SETTING changed = first;
        changed.stateA[5] = 0x0101;
        changed.optionB[20] = 7;
        statuses[1] = setui::SetPFnSetting(exp, changed);
        statuses[2] = setui::GetPFnSetting(exp, &second);
        afterFailure.stateA[0] = 0xBEEF;
        sim::reflex::failNext(route.driver, "getPersonalFunctionSetting", {0x46});
        statuses[3] = setui::GetPFnSetting(exp, &afterFailure);
        return 1;
      },
      /*plainWindow=*/true);
  EXPECT_EQ(showSettings(route), 1u);
  EXPECT_EQ(std::vector<UInt32>(statuses, statuses + 4), (std::vector<UInt32>{0, 0, 0, 0x46}));
  EXPECT_EQ(first.lengthA, 64);
  EXPECT_EQ(first.stateA[5], 0);
  EXPECT_EQ(second.stateA[5], 0x0101);
  EXPECT_EQ(second.optionB[20], 7);
  EXPECT_EQ(second.lengthB, 50);
  EXPECT_EQ(afterFailure.stateA[0], 0xBEEF);
}

// The record is read with both lengths stored; one the driver answers with
// other lengths is taken as it is (its fields lie at fixed offsets). A
// missing slot answers 7.
TEST_F(DriverEndToEndTest, APersonalFunctionRecordIsTakenWhateverItsLengths) {
  camlink::dsEXPBASEAPI_FUNCTBL table{};
  camlink::dsPERSONAL_FUNCTION_SETTING record{};
  EXPECT_EQ(setui::GetPFnSetting(table, &record), 7u);
  EXPECT_EQ(setui::SetPFnSetting(table, record), 7u);
  table.getPersonalFunctionSetting = [](UInt32 size, void* out) -> camlink::dsERRORCODE {
    camlink::dsPERSONAL_FUNCTION_SETTING asked{};
    std::memcpy(&asked, out, sizeof asked);
    if (size != sizeof asked || asked.lengthA != 64 || asked.lengthB != 50) return 0x21;
    std::memset(out, 0, size);
    static_cast<camlink::dsPERSONAL_FUNCTION_SETTING*>(out)->stateA[1] = 0x0101;
    return 0;
  };
  record.stateA[1] = 0xBEEF;
  EXPECT_EQ(setui::GetPFnSetting(table, &record), 0u);
  EXPECT_EQ(record.stateA[1], 0x0101);
  EXPECT_EQ(record.lengthA, 0) << "as the driver left it";
}

}  // namespace
}  // namespace setuitest
