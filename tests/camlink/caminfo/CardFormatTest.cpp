// Formatting a card from the camera-information window: one slot or two,
// the confirmation by mouse and keyboard, the progress while the camera
// works, the host's notification and the refreshed card lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "CameraInfoFixture.h"
#include "ShownState.h"
#include "Waits.h"
#include "caminfo/CameraInfoLogic.h"
#include "caminfo/CameraInfoWindow.h"
#include "remote/PTPEntryPoints.h"
#include "sim/compact/ReplyFault.h"
#include "usb/CameraType.h"

namespace camlink::test {
namespace {

using testsupport::ScriptedUser;

constexpr const char kConfirmation[] = "Formatting erases every picture on the card. Format the card?";
constexpr const char kSlotQuestion[] = "Choose the card to format:";

bool formatted(sim::compact::VirtualCompactCamera& camera, const char* drive) {
  std::optional<sim::compact::MemoryCard> card = camera.camera().card(drive);
  return card && card->root().folders.empty() && card->label() == "VOREL_QIMF";
}

// The progress dialog takes the events already pending before the camera
// starts; asked for more, the user has nothing to give.
void progressShown(ScriptedUser& user) { user.giveNothing(); }

// Clicks Format, confirms with the mouse and takes the note that follows.
void formatConfirmed(ScriptedUser& user, std::string* asked = nullptr) {
  clickItem(user, FORMAT_BUT);
  if (asked) user.look([asked] { *asked = testsupport::frontDialogText(); });
  user.clickItem(1);
  progressShown(user);
  user.clickItem(1);  // "The card has been formatted."
}

TEST_F(CameraInfoTest, FormattingTheOneCardTellsTheHostAndShowsTheNewSpace) {
  open(model(), {card("A:\\")});
  std::string asked, freeBefore, freeAfter;
  ScriptedUser user;
  user.look([&] { freeBefore = shownText(front(), STXT28); });
  formatConfirmed(user, &asked);
  user.look([&] { freeAfter = shownText(front(), STXT28); });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(asked, kConfirmation) << "no slot to choose";
  EXPECT_TRUE(formatted(*camera, "A:"));
  EXPECT_EQ(HostEvents::taken(), std::vector<UInt32>{14});
  EXPECT_EQ(freeBefore, "61.00 MB");
  EXPECT_EQ(freeAfter, "64.00 MB");
}

TEST_F(CameraInfoTest, WithTwoCardsTheUserChoosesTheSlot) {
  sim::compact::CameraModel m = model();
  m.slotDrives = {"A:", "B:"};
  open(m, {card("A:\\"), card("B:\\", 32)});
  std::string question, slotLabel, slot2Total;
  ScriptedUser user;
  user.look([&] {
    slotLabel = shownText(front(), STXT20);
    slot2Total = shownText(front(), STXT30);
  });
  clickItem(user, FORMAT_BUT);
  user.look([&] { question = testsupport::itemText(GetDialogFromWindow(front()), 3); });
  user.clickItem(5).clickItem(1);  // slot 2, OK
  user.clickItem(1);               // Format
  progressShown(user);
  user.clickItem(1);  // the note
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(question, kSlotQuestion);
  EXPECT_EQ(slotLabel, "Slot 1:");
  EXPECT_EQ(slot2Total, "32.00 MB");
  EXPECT_TRUE(formatted(*camera, "B:"));
  EXPECT_FALSE(formatted(*camera, "A:"));
  EXPECT_EQ(HostEvents::taken(), std::vector<UInt32>{14});
}

// The keyboard never starts a format; the slot dialog's Cancel neither.
TEST_F(CameraInfoTest, OnlyAClickOnFormatFormats) {
  sim::compact::CameraModel m = model();
  m.slotDrives = {"A:", "B:"};
  open(m, {card("A:\\"), card("B:\\")});
  ScriptedUser user;
  clickItem(user, FORMAT_BUT);
  user.clickItem(1).pressReturn();  // slot 1; Return answers Cancel
  clickItem(user, FORMAT_BUT);
  user.clickItem(1).pressEnter();
  clickItem(user, FORMAT_BUT);
  user.clickItem(1).pressEscape();
  clickItem(user, FORMAT_BUT);
  user.clickItem(2);  // the slot dialog's Cancel
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_FALSE(formatted(*camera, "A:"));
  EXPECT_FALSE(formatted(*camera, "B:"));
  EXPECT_TRUE(HostEvents::taken().empty());
}

// The progress dialog stands while the camera formats.
TEST_F(CameraInfoTest, ProgressStandsWhileTheCameraFormats) {
  sim::compact::CameraModel m = model();
  m.formatDuration = platform::clock::Nanoseconds(std::chrono::nanoseconds(std::chrono::seconds(2)).count());
  open(m, {card("A:\\")});
  std::string during;
  testsupport::TestThread watcher("the progress watcher", [&] {
    EXPECT_TRUE(testsupport::waitUntil("the camera formats", [&] { return formatted(*camera, "A:"); }));
    // The host waits for the camera's late reply: the window list holds still.
    during = testsupport::frontDialogText();
    // The reply is due formatDuration after the camera queues it, a moment
    // after the card is formatted, so one advance can come too early: advance
    // again until the host reads on past the reply (two reads later at most,
    // whether or not its read for the reply had started).
    const std::size_t readsAfterReply = camera->camera().bulkInReads().size() + 2;
    bool readOn = false;
    for (int tries = 0; tries < 50 && !readOn; ++tries) {
      platform::clock::advance(m.formatDuration);
      readOn = camera->camera().waitForBulkInReads(readsAfterReply, std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(readOn);
  });
  ScriptedUser user;
  formatConfirmed(user);
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  watcher.join();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(during, "Formatting the card. Please wait\xC9\nDo not disconnect the camera.");
  EXPECT_EQ(HostEvents::taken(), std::vector<UInt32>{14});
}

// The camera's internal memory "V:" is no card slot, also when the card
// lines are read again after a format.
TEST_F(CameraInfoTest, TheInternalMemoryIsNeverASlot) {
  sim::compact::CameraModel m = model();
  m.slotDrives = {"A:", "V:"};
  open(m, {card("A:\\"), card("V:\\", 16)});
  std::string asked[2], slot2State[2];
  bool slot2Shown[2] = {true, true};
  ScriptedUser user;
  for (int round = 0; round < 2; ++round) {
    formatConfirmed(user, &asked[round]);
    user.look([&, round] {
      slot2State[round] = shownText(front(), STXT29);
      slot2Shown[round] = shownControl(front(), STXT23) || shownControl(front(), STXT30);
    });
  }
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(asked[round], kConfirmation) << "no slot dialog";
    EXPECT_EQ(slot2State[round], "No card");
    EXPECT_FALSE(slot2Shown[round]);
  }
  EXPECT_FALSE(formatted(*camera, "V:"));
  EXPECT_EQ(gSlot & kSlot2HasCard, 0);
}

// Empty slots answer "no card" (status 135) and are shown as such; with no
// card at all the format button stays, and the format finds nothing.
TEST_F(CameraInfoTest, EmptySlotsShowNoCard) {
  sim::compact::CameraModel m = model();
  m.slotDrives = {"A:", "B:"};
  open(m, {});
  std::string states[2];
  ControlPartCode format = 0;
  ScriptedUser user;
  user.look([&] {
    states[0] = shownText(front(), STXT26);
    states[1] = shownText(front(), STXT29);
    format = hilite(front(), FORMAT_BUT);
  });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(states[0], "No card");
  EXPECT_EQ(states[1], "No card");
  EXPECT_EQ(gSlot, 0);
  EXPECT_EQ(format, 0) << "the button stays; the format itself finds no card";
}

// A drive name longer than its field is cut within it.
TEST_F(CameraInfoTest, ALongDriveNameStaysWithinItsField) {
  sim::compact::CameraModel m = model();
  std::string longName(40, 'D');
  longName += ":";
  m.slotDrives = {longName};
  open(m, {});
  std::string state;
  ScriptedUser user;
  user.look([&] { state = shownText(front(), STXT26); });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_EQ(state, "No card");
  EXPECT_EQ(std::strlen(gDrive1Name), 31u);
  EXPECT_EQ(std::string(gDrive1Name), std::string(30, 'D').append(1, '\\'));
}

// A format the camera fails with a status whose low 16 bits are 0 is no
// success: the failure is shown, the host hears nothing and the card lines
// are not read again.
TEST_F(CameraInfoTest, AFormatFailingWithZeroLowBitsTellsTheHostNothing) {
  open(model(), {card("A:\\")});
  std::string alert, freeAfter;
  ScriptedUser user;
  user.look([&] { camera->camera().addReplyFault(sim::compact::ReplyFault::statusStatedAs(0x00010000)); });
  clickItem(user, FORMAT_BUT);
  user.clickItem(1);  // Format
  progressShown(user);
  user.look([&] { alert = testsupport::frontDialogText(); });
  user.clickItem(1);
  user.look([&] { freeAfter = shownText(front(), STXT28); });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, "The card could not be formatted.");
  EXPECT_TRUE(HostEvents::taken().empty());
  EXPECT_EQ(freeAfter, "61.00 MB");
}

// A PTP link of the test's own for the card lines read after a format: its
// drive list fills the whole block without a terminator, and it records the
// names the drive-type and space lookups get. Installed, with the camera
// type, from switchOn() until it goes.
class UnterminatedDriveList {
 public:
  UnterminatedDriveList() {
    entries_.PTP_FormatDisk = [](const char*, const char*, ThreadEntryUPP, UInt32) { return SInt32(0); };
    entries_.PTP_GetLogicalDriveString = [](char* names, UInt32 capacity) {
      std::memset(names, 'E', capacity);
      return SInt32(0);
    };
    entries_.PTP_GetStrageInfo = [](const char* name, UInt16* access) {
      typeNames.push_back(name);
      *access = 0;
      return SInt32(0);
    };
    entries_.PTP_GetDriveFreeSpace = [](const char* name, UInt32* total, UInt32* free) {
      spaceNames.push_back(name);
      *total = 64u << 20;
      *free = 32u << 20;
      return SInt32(0);
    };
  }
  ~UnterminatedDriveList() {
    gCameraType = kCameraTypeCompact;
    InstallPTPEntryPoints(nullptr);
  }
  void switchOn() {
    typeNames.clear();
    spaceNames.clear();
    InstallPTPEntryPoints(&entries_);
    gCameraType = kCameraTypePTP;
  }

  static inline std::vector<std::string> typeNames, spaceNames;

 private:
  PTPEntryPoints entries_{};
};

TEST_F(CameraInfoTest, ADriveListFillingTheBlockHandsOnTerminatedNames) {
  open(model(), {card("A:\\")});
  UnterminatedDriveList link;
  std::string state, total;
  ScriptedUser user;
  user.look([&] { link.switchOn(); });
  formatConfirmed(user);
  user.look([&] {
    state = shownText(front(), STXT26);
    total = shownText(front(), STXT27);
  });
  clickItem(user, BUT2);
  EXPECT_FALSE(DoCameraInfoWindowFromNib());
  EXPECT_TRUE(user.finished());
  const std::string cut(30, 'E');
  EXPECT_EQ(UnterminatedDriveList::typeNames, std::vector<std::string>{cut});
  EXPECT_EQ(UnterminatedDriveList::spaceNames, std::vector<std::string>{cut + "\\"});
  EXPECT_EQ(state, "Card inserted");
  EXPECT_EQ(total, "64.00 MB");
  EXPECT_EQ(HostEvents::taken(), std::vector<UInt32>{14});
}

}  // namespace
}  // namespace camlink::test
