// The camera-information logic on its own: the date and time checks, the
// body-ID text, the firmware text by model, and a format that fails.
#include <gtest/gtest.h>

#include <cstring>

#include "CameraInfoFixture.h"
#include "ShownState.h"
#include "caminfo/CameraInfoLogic.h"
#include "caminfo/CameraInfoWindow.h"
#include "tools/CameraCatalogue.h"

namespace camlink::test {
namespace {

using testsupport::ScriptedUser;

// Each row gives a date and time, what the check must leave in it, and whether it reports a
// change. Days past the month's end drop to its last day, so 2024-02-30 becomes 2024-02-29 and
// 2023-02-29 becomes 2023-02-28. A zero month and day become 1 with 1996 raised to 1997, and
// 2031-13-32 24:60:60 is cut to 2030-12-31 23:59:59. Rows already in range come back unchanged
// with 0.
TEST(CameraInfoChecks, DateAndTimeAreClampedIntoRange) {
  struct Row {
    DateTimeRec in;
    DateTimeRec out;
    SInt16 changed;
  } rows[] = {
      {{2024, 2, 29, 12, 0, 0, 0}, {2024, 2, 29, 12, 0, 0, 0}, 0},  // a leap day stays
      {{2024, 2, 30, 12, 0, 0, 0}, {2024, 2, 29, 12, 0, 0, 0}, 1},
      {{2023, 2, 29, 12, 0, 0, 0}, {2023, 2, 28, 12, 0, 0, 0}, 1},
      {{2023, 4, 31, 0, 0, 0, 0}, {2023, 4, 30, 0, 0, 0, 0}, 1},
      {{1996, 0, 0, 0, 0, 0, 0}, {1997, 1, 1, 0, 0, 0, 0}, 1},
      {{2031, 13, 32, 24, 60, 60, 0}, {2030, 12, 31, 23, 59, 59, 0}, 1},
      {{2030, 12, 31, 23, 59, 59, 0}, {2030, 12, 31, 23, 59, 59, 0}, 0},
  };
  for (const Row& row : rows) {
    // The trace labels each row as yyyymmdd, e.g. 20240230, so a failing row can be told apart.
    SCOPED_TRACE(row.in.year * 10000 + row.in.month * 100 + row.in.day);
    DateTimeRec when = row.in;
    EXPECT_EQ(CheckYearValidForOS9(nullptr, &when), row.changed);
    // memcmp covers the whole record, dayOfWeek included, so the check must also leave that field
    // at 0.
    EXPECT_EQ(std::memcmp(&when, &row.out, sizeof when), 0);
  }
}

TEST(CameraInfoChecks, BodyIDTextByFormat) {
  // Str255 is a Pascal string: the length in byte 0, then the characters, which is how the results
  // below are read back.
  Str255 text{};
  GetBodyIDString(7, formatR215, text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "0000000007");
  // formatR215 gives ten zero-padded decimal digits, e.g. 7 → "0000000007". formatOther gives the
  // high 16 bits as four hex digits and the low 16 bits as five decimal digits: 0x00AB0007 →
  // "00AB" + "00007".
  GetBodyIDString(0x00AB0007, formatOther, text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "00AB00007");
  GetBodyIDString(0xFFFFFFFF, formatR215, text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "4294967295");

  // Each listed model's catalogue name must map to formatR215, so the name table and the format
  // table stay in step.
  for (SInt16 model : kBodyIDFormat2Models) {
    Str255 name{};
    GetCameraModelName(model, name);
    std::string cName(reinterpret_cast<char*>(name + 1), name[0]);
    EXPECT_EQ(GetBodyIDFormat(cName.c_str()), formatR215) << cName;
  }
  EXPECT_EQ(GetBodyIDFormat("Vorel Quill 500"), formatOther);
  EXPECT_EQ(GetBodyIDFormatProductID(kBodyIDFormat2ProductID), formatR215);
  EXPECT_EQ(GetBodyIDFormatProductID(kProductIDQuill500), formatOther);
}

TEST_F(CameraInfoTest, FirmwareAndBodyIDFollowTheModel) {
  struct Row {
    SInt16 product;
    const char* name;
    const char* firmware;
    const char* bodyID;
  } rows[] = {
      {kProductIDQuill300, "Vorel Quill 300", "1.2.3", "00AB00007"},
      {kProductIDQuill550, "Vorel Quill 550", "1.2.3.4", "0011206663"},
  };
  // With body ID 0x00AB0007, the Quill 550 shows it as 10-digit decimal (11206663) and the Quill
  // 300 as "00AB00007". Firmware 0x01020304 shows three parts on one model and four on the other.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sim::compact::CameraModel m = model(row.product, row.name);
    m.firmwareVersion = 0x01020304;
    m.bodyId = 0x00AB0007;
    open(m, {card("A:\\")});
    std::string firmware, bodyID;
    ScriptedUser user;
    user.look([&] {
      firmware = shownText(front(), STXT10);
      bodyID = shownText(front(), STXT37);
    });
    clickItem(user, BUT2);
    EXPECT_FALSE(DoCameraInfoWindowFromNib());
    EXPECT_EQ(firmware, row.firmware);
    EXPECT_EQ(bodyID, row.bodyID);
    // Each row needs a fresh library and bus, so the previous camera is dropped and SetUp starts
    // the library again before the next open.
    camlink::resetForTests();
    platform::usb::VirtualBus::instance().unplugAll();
    SetUp();
  }
}

TEST_F(CameraInfoTest, ACameraWithoutBodyIDOrParametersShowsADashAndNoButton) {
  sim::compact::CameraModel m = model();
  // With the three capability bits cleared, the window shows "-" for the body ID, hides the
  // parameter button and leaves Format inactive (hilite 255).
  m.remoteApiVersion &=
      ~(sim::compact::kVersionHasBodyId | sim::compact::kVersionHasDevelopParams | sim::compact::kVersionCanFormat);
  open(m, {card("A:\\")});
  std::string bodyID;
  bool paramsShown = true;
  ControlPartCode format = 0;
  ScriptedUser user;
  user.look([&] {
    bodyID = shownText(front(), STXT37);
    paramsShown = shownControl(front(), SHOTPARAM_BUT);
    format = hilite(front(), FORMAT_BUT);
  });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_EQ(bodyID, "-");
  EXPECT_FALSE(paramsShown);
  EXPECT_EQ(format, 255);
}

// A failure whose low 16 bits are 0 is still a failure: never "formatted".
SInt32 failWithHighBitsOnly(MyCommandPtr cmd) {
  // The same code is stored in the command and returned as its status.
  cmd->errCode = 0x00010000;
  return SInt32(cmd->errCode);
}

TEST_F(CameraInfoTest, AFormatFailingWithZeroLowBitsIsNoSuccess) {
  open(model(), {card("A:\\")});
  CommandHandlerTable table{};
  // Only the format-disk entry, indexed by command type minus kFirstCommandType, is replaced.
  table.byType[kCmdFormatDisk - kFirstCommandType] = {&failWithHighBitsOnly, false};
  InstallCommandHandlers(&table);
  // CFFormat reads the slot and drive from these globals, so they are set directly and no window
  // is needed.
  gSlot = kSlot1HasCard;
  std::strcpy(gDrive1Name, "A:\\");
  std::string alert;
  ScriptedUser user;
  // Confirm the format, let one idle step pass, read the alert, then dismiss it.
  user.clickItem(1);  // Format
  user.then([] {});   // the progress looks for pending events
  user.look([&] { alert = testsupport::frontDialogText(); });
  user.clickItem(1);
  EXPECT_EQ(CFFormat(), -1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, "The card could not be formatted.");
}

TEST_F(CameraInfoTest, NothingToFormatSaysSo) {
  // A read-only card in slot 1 counts as nothing to format: CFFormat returns 1, not the -1 of a
  // failed format.
  gSlot = kSlot1HasCard | kSlot1ReadOnly;
  std::string alert;
  ScriptedUser user;
  user.look([&] { alert = testsupport::frontDialogText(); });
  user.clickItem(1);
  EXPECT_EQ(CFFormat(), 1);
  EXPECT_EQ(alert, "There is no card in the camera to format.");
}

// The development-parameter dialog that does not end with its close button
// closes the window without writing.
TEST_F(CameraInfoTest, TheParameterDialogEndingOtherwiseClosesTheWindow) {
  open(model(), {card("A:\\")});
  ScriptedUser user;
  // The owner is edited first, so the last check shows the window closed without writing that
  // edit.
  typeOwner(user, "Bob");
  // The camera cannot give its parameter sets: the dialog says so and ends
  // with 0.
  user.look([&] { camera->camera().addReplyFault(sim::compact::ReplyFault::truncatedTo(16)); });
  clickItem(user, SHOTPARAM_BUT);
  user.clickItem(1);  // "could not be read"
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  // Owner still kOwner: "Bob" never reached the camera.
  EXPECT_EQ(settings().ownerName, kOwner);
}

}  // namespace
}  // namespace camlink::test
