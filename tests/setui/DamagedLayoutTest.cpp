// A plug-in whose main window's layout cannot be read (a panel naming the
// window it is in, a cycle of panels, a layout cut short) tells the person
// that its layout is damaged, not that the camera failed, and its run ends
// as a failure: an exception left the application (2).
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "DamagedPlugin.h"
#include "ScratchBesideProgram.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/BundlePaths.h"

namespace setuitest {
namespace {

using testsupport::LayoutDamage;

// The words a person must read.
constexpr const char* kLayoutDamagedText =
    "The settings cannot be shown: this plug-in's window layout is damaged. Install the plug-in again.";

ResIDT mainWindowID(const Plugin& plugin) { return std::string(plugin.name) == "setui_r210" ? 1000 : 500; }
// What a run that ended with an exception answers: setui_r210 the value
// itself, the others under their flag.
UInt32 failedRunWord(const Plugin& plugin) { return std::string(plugin.name) == "setui_r210" ? 2 : 0x01000002; }

class DamagedLayoutTest : public SetuiTest {
 protected:
  void TearDown() override {
    SetuiTest::TearDown();
    std::filesystem::remove_all(copies);
  }
  // Bundles are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram scratch_{"damaged-layouts"};
  const std::filesystem::path copies = scratch_.path() / "bundles";
};

TEST_F(DamagedLayoutTest, EachPluginSaysItsLayoutIsDamagedAndAnswersAFailure) {
  struct Damage {
    const char* what;
    LayoutDamage damage;
  };
  const Damage damages[] = {
      {"a panel naming its window", LayoutDamage::kPanelNamesItsWindow},
      {"a cycle of panels", LayoutDamage::kPanelCycle},
      {"a layout cut short", LayoutDamage::kCutShort},
  };
  for (const Plugin& plugin : kPlugins) {
    for (const Damage& damage : damages) {
      // setui_r250's one-page window has no multi-panel view.
      if (std::string(plugin.name) == "setui_r250" && damage.damage != LayoutDamage::kCutShort) continue;
      SCOPED_TRACE(std::string(plugin.name) + ", " + damage.what);
      std::filesystem::remove_all(copies);
      ASSERT_TRUE(testsupport::copyPluginWithDamagedLayout(CAMLINK_BUNDLES_DIR, plugin.name, mainWindowID(plugin),
                                                           damage.damage, copies));
      platform::cf::resetBundles();
      platform::cf::setBundleSearchPath({copies, CAMLINK_BUNDLES_DIR});
      URegistrar::ResetForTests();

      std::optional<std::string> shown;
      testsupport::ScriptedUser user;
      user.look([&] { shown = frontAlertText(); }).pressReturn();
      camlink::dsbaseAPI table{};
      EXPECT_EQ(call(plugin, &table, nullptr), failedRunWord(plugin));
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(shown, kLayoutDamagedText);
    }
  }
}

}  // namespace
}  // namespace setuitest
