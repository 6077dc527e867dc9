// What `settings` answers once a person closed a plug-in's window: 0 for a
// window closed as asked (OK), 1 for a run the plug-in ended with a failure,
// such as a main window whose layout is damaged. The windows are shown
// headless here, a scripted user playing the person.
#include <filesystem>
#include <optional>
#include <string>

#include "DamagedPlugin.h"
#include "HostFixture.h"
#include "LPane.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "ScratchBesideProgram.h"
#include "ScriptedUser.h"
#include "platform/BundlePaths.h"

namespace qlltest {
namespace {

using namespace sim::host;
using testsupport::ScriptedUser;

class HostSettingsAnswersTest : public HeadlessWindowsTest {};

// The text of the front window's first message ('Msg1'); none without one.
std::optional<std::string> frontMessage() {
  LWindow* window = LWindow::FetchWindowObject(FrontWindow());
  LPane* pane = window ? window->FindPaneByID(FOUR_CHAR_CODE("Msg1")) : nullptr;
  if (pane == nullptr) return std::nullopt;
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// setui_r250's OK ends its run with 0, under the plug-in's flag.
TEST_F(HostSettingsAnswersTest, APluginsWindowClosedWithOKAnswersDone) {
  const std::string list = plugReflexWorld();
  ScriptedUser person;
  person.pressReturn();
  EXPECT_EQ(run({"--camera", cameraNumber(list, "Vorel Orva R250"), "settings"}), kExitOK) << err;
  EXPECT_TRUE(person.finished());
  EXPECT_EQ(err.find("failed"), std::string::npos) << err;
}

TEST_F(HostSettingsAnswersTest, APluginWithADamagedLayoutSaysSoAndAnswersAFailure) {
  const std::string list = plugReflexWorld();
  // Bundles are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram scratch("plugin-copies");
  const std::string copies = (scratch.path() / "bundles").string();
  ASSERT_TRUE(testsupport::copyPluginWithDamagedLayout(CAMLINK_BUNDLES_DIR, "setui_w12", 500,
                                                       testsupport::LayoutDamage::kPanelNamesItsWindow, copies));
  platform::cf::resetBundles();
  platform::cf::setBundleSearchPath({copies, CAMLINK_BUNDLES_DIR});
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  std::optional<std::string> shown;
  ScriptedUser person;
  person.look([&] { shown = frontMessage(); }).pressReturn();
  EXPECT_EQ(run({"--camera", cameraNumber(list, "Vorel Orva W12"), "settings"}), kExitCameraFailed);
  EXPECT_TRUE(person.finished());
  EXPECT_EQ(shown, "The settings cannot be shown: this plug-in's window layout is damaged. Install the plug-in again.");
  EXPECT_NE(err.find("showing the settings: the settings plug-in ended with a failure (its answer 0x01000002)"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace qlltest
