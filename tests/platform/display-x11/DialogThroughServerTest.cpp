// A dialog shown in the X server's window and answered with a click made
// through the server: ModalDialog sees its OK button hit.

#include "Dialogs.h"
#include "X11Fixture.h"
#include "platform/events/Input.h"
#include "platform/resources/DialogTemplates.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"

namespace {

using namespace x11test;
namespace res = platform::resources;

// DLOG and DITL 128: OK and Cancel buttons and a line of text, opened.
SInt16 openDialogResources() {
  res::DialogTemplate dialog;
  dialog.bounds = {200, 300, 300, 620};
  dialog.procID = movableDBoxProc;
  dialog.itemsID = 128;
  dialog.title = "Through the server";
  std::vector<res::DialogItem> items = {
      {res::kItemButton, {64, 230, 84, 300}, "OK", 0},
      {res::kItemButton, {64, 140, 84, 210}, "Cancel", 0},
      {res::kItemStaticText | res::kItemDisabled, {12, 20, 44, 300}, "Click OK.", 0},
  };
  return res::openResourcesForTests({{FOUR_CHAR_CODE("DLOG"), 128, "", res::encodeDialogTemplate(dialog)},
                                     {FOUR_CHAR_CODE("DITL"), 128, "", res::encodeItemList(items)}});
}

TEST_F(X11BackendTest, ClickOnOKThroughTheServerEndsModalDialogWithItemOne) {
  ASSERT_GT(openDialogResources(), 0);
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  ASSERT_NE(d, nullptr);
  Rect content;
  GetWindowBounds(GetDialogWindow(d), kWindowContentRgn, &content);
  bool clicked = false;
  // Once the dialog is on view, the pointer goes to the middle of OK and
  // clicks there, through the server.
  platform::events::setInputSource([&] {
    if (clicked) return;
    clicked = true;
    display::present();
    ASSERT_TRUE(display::waitForPicturesShown());
    XTestFakeMotionEvent(client, 0, content.left + 265, content.top + 74, 0);
    XTestFakeButtonEvent(client, 1, True, 0);
    XTestFakeButtonEvent(client, 1, False, 0);
    XFlush(client);
  });
  DialogItemIndex item = 0;
  ModalDialog(nullptr, &item);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(item, 1);
  DisposeDialog(d);
}

}  // namespace
