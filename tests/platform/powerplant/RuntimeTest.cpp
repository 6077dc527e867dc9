// The start-up utilities: one grow zone per process, the environment's
// features, the cursor; and a dialog box's keys for its buttons.
#include <memory>

#include "LControl.h"
#include "LDialogBox.h"
#include "LGrowZone.h"
#include "PowerPlantFixture.h"
#include "UCursor.h"
#include "UEnvironment.h"
#include "UQDGlobals.h"

namespace powerplanttest {
namespace {

using RuntimeTest = PowerPlantTest;

// A plain test: only a process-wide object is needed, with no fixture or resources.
TEST(Runtime, TheGrowZoneIsInstalledOncePerProcess) {
  LGrowZone& first = LGrowZone::Install(20000);
  // The second Install returns the first zone and keeps its reserve of 20000; the 50000 is
  // ignored.
  LGrowZone& again = LGrowZone::Install(50000);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(LGrowZone::GetGrowZone(), &first);
  EXPECT_EQ(again.GetReserveSize(), 20000u);
  // A newly installed reserve is full, so memory is not low and refilling succeeds.
  EXPECT_FALSE(first.MemoryIsLow());
  EXPECT_TRUE(first.RefillReserve());
}

TEST(Runtime, FeaturesAreThoseThePlatformBuilds) {
  EXPECT_TRUE(UEnvironment::HasFeature(env_HasAppearance));
  // A mask is true only when every bit is a feature. Adding 0x4 makes it false, and an empty mask
  // counts as no feature.
  EXPECT_TRUE(UEnvironment::HasFeature(env_HasAppearance | env_HasAppleEvents));
  EXPECT_FALSE(UEnvironment::HasFeature(0x80000000));
  EXPECT_FALSE(UEnvironment::HasFeature(env_HasAppearance | 0x4));
  EXPECT_FALSE(UEnvironment::HasFeature(0));
}

TEST(Runtime, StartingTheToolboxSetsTheArrow) {
  // Watch is set first, so the check shows InitializeToolbox put the arrow back.
  UCursor::Set(ECursor::Watch);
  UQDGlobals::InitializeToolbox();
  EXPECT_EQ(UCursor::Current(), ECursor::Arrow);
}

struct KeyCase {
  const char* name;
  unsigned char character;
  EventModifiers modifiers;
  MessageT heard;  // msg_Nothing: the key passes up
};

TEST_F(RuntimeTest, DialogKeysClickTheDefaultAndCancelButtons) {
  // Return and Enter click the default button; Escape and Command-period click cancel. A letter
  // and Command-Return click neither.
  const KeyCase cases[] = {
      {"Return", 0x0D, 0, msg_OK},       {"Enter", 0x03, 0, msg_OK},
      {"Escape", 0x1B, 0, msg_Cancel},   {"Command-period", '.', cmdKey, msg_Cancel},
      {"a letter", 'x', 0, msg_Nothing}, {"Command-Return", 0x0D, cmdKey, msg_Nothing},
  };
  std::unique_ptr<LDialogBox> dialog(dynamic_cast<LDialogBox*>(LWindow::CreateWindow(200, nullptr)));
  ASSERT_NE(dialog, nullptr);
  // Shown first, since layout 200 leaves the dialog hidden.
  dialog->Show();
  RecordingListener listener;
  for (PaneIDT id : {FOUR_CHAR_CODE("Bok "), FOUR_CHAR_CODE("Bcnl")}) {
    dynamic_cast<LControl*>(dialog->FindPaneByID(id))->AddListener(&listener);
  }
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    listener.heard.clear();
    // The fields are what, message, when, where and modifiers; message holds the character code.
    EventRecord key{keyDown, c.character, 0, {0, 0}, c.modifiers};
    // HandleKeyPress returns true exactly when the key clicked a button.
    EXPECT_EQ(dialog->HandleKeyPress(key), c.heard != msg_Nothing);
    EXPECT_EQ(listener.heard.size(), c.heard != msg_Nothing ? 1u : 0u);
    if (!listener.heard.empty()) {
      EXPECT_EQ(listener.heard[0], c.heard);
    }
  }
  // A disabled default button lets Return pass up.
  dialog->FindPaneByID(FOUR_CHAR_CODE("Bok "))->Disable();
  listener.heard.clear();
  EventRecord returnKey{keyDown, 0x0D, 0, {0, 0}, 0};
  // A disabled default button takes no click, and the key is not handled.
  EXPECT_FALSE(dialog->HandleKeyPress(returnKey));
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
}  // namespace powerplanttest
