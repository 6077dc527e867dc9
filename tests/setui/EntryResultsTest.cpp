// The words each plug-in's entry answers its driver, as one table over the
// five plug-ins: the row's main window answer (or set-up) and, per plug-in,
// the word and the alert the run shows on the way (an item of the plug-in's
// message list, or none). Every run leaves no resource file open.
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "LException.h"
#include "OlderMessages.h"
#include "PluginMessages.h"
#include "ScratchBesideProgram.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"

namespace setuitest {
namespace {

constexpr UInt32 kStatusC1 = 0x020000C1;  // a driver status whose low 16 bits are 193

struct Expected {
  UInt32 word;
  SInt16 alertItem;  // 0: no alert
};

struct Row {
  const char* name;
  bool withTable;
  bool registerWindow;
  MainWindowAnswer answer;
  Expected perPlugin[5];  // w12, r230, r250, r210, r220 (kPlugins' order)
};

// Answers the status of the table's setting read: 7 for a NULL slot.
UInt32 readOwnerThroughTable(void* table, void* cameraObject, bool expTable) {
  char owner[40] = {};
  if (expTable) {
    auto* exp = static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table);
    return exp->readSetting ? exp->readSetting(camlink::kSettingTagOwnerName, owner) : 7;
  }
  auto* base = static_cast<camlink::dsbaseAPI*>(table);
  return base->readSetting ? base->readSetting(cameraObject, camlink::kSettingTagOwnerName, owner) : 7;
}

const Row kRows[] = {
    {"NoTable",
     false,
     true,
     [](void*, void*) -> UInt32 {
       ADD_FAILURE() << "set up without a table";
       return 0;
     },
     {{0x01000060, 0}, {0x01000060, 0}, {0x01000060, 0}, {96, 0}, {0x01000060, 0}}},
    {"Cancelled",
     true,
     true,
     [](void*, void*) -> UInt32 { return 1; },
     {{0x01000001, 0}, {0x01000001, 0}, {0x01000001, 0}, {1, 0}, {0x01000001, 0}}},
    {"DriverFailure",
     true,
     true,
     [](void*, void*) -> UInt32 { return kStatusC1; },
     {{0x010000C1, 9}, {0x010000C1, 9}, {0x010000C1, 0}, {kStatusC1, 0}, {0x010000C1, 9}}},
    {"ResultAbove24Bits",
     true,
     true,
     [](void*, void*) -> UInt32 { return 0x12345678; },
     {{0x01345678, 9}, {0x01345678, 9}, {0x01005678, 4}, {0x12345678, 0}, {0x01345678, 9}}},
    {"MissingSlot",
     true,
     true,
     nullptr,  // set per call: the table's NULL read slot
     {{0x01000007, 9}, {0x01000007, 9}, {0x01000007, 4}, {7, 0}, {0x01000007, 9}}},
    {"ExceptionInSetUp",
     true,
     true,
     [](void*, void*) -> UInt32 { throw std::runtime_error("set-up"); },
     {{0x01000002, 9}, {0x01000002, 9}, {0x01000002, 4}, {2, 0}, {0x01000002, 9}}},
    // A framework exception that says nothing of the plug-in's resources
    // (DamagedLayoutTest.cpp has those).
    {"FrameworkExceptionInSetUp",
     true,
     true,
     [](void*, void*) -> UInt32 { Throw_(memFullErr); },
     {{0x01000002, 9}, {0x01000002, 9}, {0x01000002, 4}, {2, 0}, {0x01000002, 9}}},
    // The plug-ins' own main windows read the camera through the table,
    // whose slots are all NULL (7); setui_r210's shows its alert at the
    // clock, the first read it cannot leave empty.
    {"NoMainWindowClass",
     true,
     false,
     nullptr,
     {{0x01000007, 9}, {0x01000007, 9}, {0x01000007, 4}, {7, 9}, {0x01000007, 9}}},
};

class EntryResultsTest : public SetuiTest, public ::testing::WithParamInterface<Row> {};

TEST_P(EntryResultsTest, EachPluginAnswersItsWordAndAlert) {
  const Row& row = GetParam();
  for (std::size_t i = 0; i < std::size(kPlugins); ++i) {
    const Plugin& plugin = kPlugins[i];
    const Expected& expected = row.perPlugin[i];
    SCOPED_TRACE(plugin.name);
    URegistrar::ResetForTests();
    if (row.registerWindow) {
      bool exp = plugin.expTable;
      mainWindowAnswers(row.answer ? row.answer : MainWindowAnswer([exp](void* table, void* cameraObject) {
                          return readOwnerThroughTable(table, cameraObject, exp);
                        }),
                        plugin.plainMainWindow);
    }
    camlink::dsbaseAPI baseTable{};
    camlink::dsEXPBASEAPI_FUNCTBL expTable{};
    void* table = !row.withTable ? nullptr : plugin.expTable ? static_cast<void*>(&expTable) : &baseTable;

    std::optional<std::string> shown;
    testsupport::ScriptedUser user;
    if (expected.alertItem) user.look([&] { shown = frontAlertText(); }).pressReturn();
    const std::size_t openBefore = platform::leftoversForTests().openResourceFiles;
    EXPECT_EQ(call(plugin, table, &baseTable), expected.word);
    EXPECT_EQ(platform::leftoversForTests().openResourceFiles, openBefore);
    EXPECT_TRUE(user.finished());
    if (expected.alertItem) {
      // The words a person must read, written in the tests.
      EXPECT_EQ(shown, plugin.ownMainWindow ? OlderMessage(plugin, expected.alertItem)
                                            : expectedMessage(plugin, expected.alertItem));
    }
    // setui_r210's exported result tells what its word tells.
    if (void* global = resultGlobalOf(plugin); global != nullptr && row.withTable) {
      EXPECT_EQ(*static_cast<UInt32*>(global), expected.word);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, EntryResultsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Without its own bundle a plug-in runs nothing: setui_r210 answers 0, the
// others 0x01000000.
TEST_F(EntryResultsTest, MissingOwnBundle) {
  for (const Plugin& plugin : kPlugins) {
    SCOPED_TRACE(plugin.name);
    void* entry = entryOf(plugin);
    ASSERT_NE(entry, nullptr);
    CFStringRef identifier = CFStringCreateWithCString(nullptr, plugin.identifier, kCFStringEncodingASCII);
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    CFRetain(bundle);  // keeps the library loaded while the registry forgets it
    platform::cf::resetBundles();
    platform::cf::setBundleSearchPath({});
    camlink::dsEXPBASEAPI_FUNCTBL table{};
    UInt32 word = plugin.expTable ? reinterpret_cast<camlink::DoCameraSettingUIExpProc>(entry)(&table)
                                  : reinterpret_cast<camlink::DoCameraSettingUIBaseProc>(entry)(
                                        reinterpret_cast<camlink::dsbaseAPI*>(&table), nullptr);
    EXPECT_EQ(word, std::string(plugin.name) == "setui_r210" ? 0u : 0x01000000u);
    CFRelease(bundle);
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  }
}

// A resource file that cannot be opened: 0x02000002 from every plug-in,
// nothing run.
TEST_F(EntryResultsTest, ResourceMapThatCannotBeOpened) {
  // Bundles are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram scratch("broken-maps");
  const std::filesystem::path copies = scratch.path() / "bundles";
  std::filesystem::remove_all(copies);
  for (const Plugin& plugin : kPlugins) {
    SCOPED_TRACE(plugin.name);
    const std::string bundleName = std::string(plugin.name) + ".bundle";
    std::filesystem::create_directories(copies);
    std::filesystem::copy(std::filesystem::path(CAMLINK_BUNDLES_DIR) / bundleName, copies / bundleName,
                          std::filesystem::copy_options::recursive);
    std::ofstream(copies / bundleName / "Resources" / (std::string(plugin.name) + ".rsrc"), std::ios::trunc)
        << "not a resource file";
    platform::cf::resetBundles();
    platform::cf::setBundleSearchPath({copies});
    mainWindowAnswers([](void*, void*) -> UInt32 {
      ADD_FAILURE() << "ran without its resources";
      return 0;
    });
    camlink::dsbaseAPI table{};
    EXPECT_EQ(call(plugin, &table, nullptr), 0x02000002u);
    platform::cf::resetBundles();
    std::filesystem::remove_all(copies);
  }
}

}  // namespace
}  // namespace setuitest
