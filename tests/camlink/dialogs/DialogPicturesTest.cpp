// Pictures of the library's alerts and questions that no host run reaches
// (the host's settings tour draws the others): each shown with its words
// checked, drawn to a PNG file (support/Pictures.h) and cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../tools/PascalText.h"
#include "DialogsFixture.h"
#include "Pictures.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/SmallDialogs.h"

namespace camlink::testing {
namespace {

class DialogPicturesTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    // The alerts and questions read their strings from camlink's own resources.
    openCamlinkResources();
  }
};

// An alert's only button; a question's Cancel, clicked or by Escape.
void answerOK(testsupport::ScriptedUser& user) { user.pressReturn(); }
// Cancel is item 2 in the slot selection dialog.
void clickCancel(testsupport::ScriptedUser& user) { user.clickItem(2); }
void pressEscape(testsupport::ScriptedUser& user) { user.pressEscape(); }

TEST_F(DialogPicturesTest, AlertsAndQuestionsAreDrawnWithTheirWords) {
  // Passed with a count of 2 to AddParamSetAsk; the row's lambda captures it by reference.
  const SInt16 missing[] = {2, 3};
  struct Row {
    const char* picture;
    std::function<void()> show;
    const char* words;  // in the dialog's texts
    std::function<void(testsupport::ScriptedUser&)> cancel;
  } rows[] = {
      {"camlink-alert-stop", [] { QLStopAlert(GetStrID16600(), 3); }, "The card could not be formatted.", answerOK},
      {"camlink-alert-caution", [] { QLCautionAlert(GetStrID16600(), 1); },
       "The camera's information could not be read. Check that the camera is connected and switched on.", answerOK},
      {"camlink-alert-note", [] { QLNoteAlert(GetStrID16600(), 4); }, "The card has been formatted.", answerOK},
      {"camlink-card-slot",
       [] {
         SInt16 slot = 1;
         SlotSelectDialog(&slot, 0, PString("Choose the card to format:").bytes);
       },
       "Choose the card to format:", clickCancel},
      {"camlink-register-set",
       [] {
         ShotParam set;
         set.index = 3;
         set.devParam = {1, 4, 1, 2};
         ShotParamAsk(set);
       },
       "Set 3", pressEscape},
      {"camlink-add-set",
       [&] {
         SInt16 choice = 0;
         AddParamSetAsk(missing, 2, &choice);
       },
       "Add", pressEscape},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picture);
    std::string shown;
    testsupport::ScriptedUser user;
    // The look callback runs while the dialog is up, so the text and picture are taken before the
    // scripted answer dismisses it.
    user.look([&] {
      shown = testsupport::frontDialogText();
      testsupport::saveFrontWindowPicture(row.picture);
    });
    // The answer is scripted before show(), which returns only once the dialog has been answered.
    row.cancel(user);
    row.show();
    // finished() confirms the scripted steps were all used, and a null front window that the
    // dialog closed.
    EXPECT_TRUE(user.finished());
    EXPECT_NE(shown.find(row.words), std::string::npos) << shown;
    EXPECT_EQ(FrontWindow(), nullptr);
  }
}

TEST_F(DialogPicturesTest, FormatProgressIsDrawnWhileTheCardFormats) {
  NewFormatProgress();
  EXPECT_EQ(testsupport::frontDialogText(), "Formatting the card. Please wait\xC9\nDo not disconnect the camera.");
  // saveFrontWindowPicture returns the path it wrote, checked here to be a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(testsupport::saveFrontWindowPicture("camlink-format-progress")));
  // The progress window has no buttons to answer, so no scripted user is needed; it is freed
  // directly.
  FreeFormatProgress();
}

}  // namespace
}  // namespace camlink::testing
