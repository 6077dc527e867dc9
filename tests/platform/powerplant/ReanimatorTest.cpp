// Windows built from PPob streams: every base class's record read into its
// fields, sub-objects placed, RidL lists linked, malformed streams refused
// with nothing left behind.
#include <limits>
#include <memory>

#include "LColorEraseAttachment.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "LException.h"
#include "LView.h"
#include "PowerPlantFixture.h"
#include "UReanimator.h"
#include "URegistrar.h"

namespace powerplanttest {
namespace {

using ReanimatorTest = PowerPlantTest;

// Like FindPane but takes a numeric ID. A missing pane, or one of another class, records a failure
// naming the ID and gives null.
template <typename T>
T* Find(LView* view, PaneIDT id) {
  T* pane = dynamic_cast<T*>(view->FindPaneByID(id));
  EXPECT_NE(pane, nullptr) << "pane " << id;
  return pane;
}

TEST_F(ReanimatorTest, ReadsTheWindowAndDialogBoxRecords) {
  // No super commander is given, and the unique_ptr deletes the dialog at the end of the test.
  std::unique_ptr<LDialogBox> dialog(dynamic_cast<LDialogBox*>(LWindow::CreateWindow(200, nullptr)));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetPaneID(), FOUR_CHAR_CODE("MAIN"));
  EXPECT_EQ(dialog->GetUserCon(), 7);
  EXPECT_TRUE(dialog->HasAttribute(windAttr_CloseBox));
  EXPECT_TRUE(dialog->HasAttribute(windAttr_Targetable));
  // Without windAttr_ShowNew the window stays hidden, both as a framework object and as a toolbox
  // window.
  EXPECT_FALSE(dialog->HasAttribute(windAttr_ShowNew));
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(IsWindowVisible(dialog->GetMacWindowRef()));
  Rect content;
  GetWindowBounds(dialog->GetMacWindowRef(), kWindowContentRgn, &content);
  EXPECT_EQ(content.top, 60);
  EXPECT_EQ(content.left, 80);
  EXPECT_EQ(content.bottom, 260);
  EXPECT_EQ(content.right, 400);
  Str255 title;
  GetWTitle(dialog->GetMacWindowRef(), title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Every class");
  EXPECT_EQ(dialog->GetDefaultButtonID(), FOUR_CHAR_CODE("Bok "));
  EXPECT_EQ(dialog->GetCancelButtonID(), FOUR_CHAR_CODE("Bcnl"));
  // The toolbox window maps back to the same framework object.
  EXPECT_EQ(LWindow::FetchWindowObject(dialog->GetMacWindowRef()), dialog.get());
}

TEST_F(ReanimatorTest, ReadsThePaneViewControlAndAttachmentRecords) {
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(200, nullptr));
  LPane* plain = Find<LPane>(window.get(), FOUR_CHAR_CODE("plai"));
  SInt16 width, height;
  SInt32 left, top;
  plain->GetFrameSize(width, height);
  plain->GetFrameLocation(left, top);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 20);
  EXPECT_EQ(left, 20);
  EXPECT_EQ(top, 10);
  EXPECT_FALSE(plain->IsEnabled());
  EXPECT_EQ(plain->GetUserCon(), 42);
  // Only the right and bottom edges of this pane are bound to its super view.
  EXPECT_FALSE(plain->GetFrameBinding().left);
  EXPECT_TRUE(plain->GetFrameBinding().right);
  EXPECT_TRUE(plain->GetFrameBinding().bottom);

  LView* view = Find<LView>(window.get(), FOUR_CHAR_CODE("vuew"));
  SInt32 a, b;
  view->GetImageSize(a, b);
  EXPECT_EQ(a, 300);
  EXPECT_EQ(b, 400);
  view->GetScrollPosition(a, b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  view->GetScrollUnit(a, b);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 16);
  ASSERT_EQ(view->GetAttachments().size(), 1u);
  auto* erase = dynamic_cast<LColorEraseAttachment*>(view->GetAttachments()[0]);
  ASSERT_NE(erase, nullptr);
  EXPECT_EQ(erase->GetMessage(), msg_DrawOrPrint);
  EXPECT_EQ(erase->GetColor().red, 65535);
  EXPECT_EQ(erase->GetColor().green, 0);

  // Inside the scrolled view: placed in its image, scrolled with it.
  LControl* inner = Find<LControl>(window.get(), FOUR_CHAR_CODE("inVw"));
  EXPECT_EQ(inner->GetSuperView(), view);
  EXPECT_FALSE(inner->IsVisibleFlagSet());
  EXPECT_EQ(inner->GetValueMessage(), FOUR_CHAR_CODE("inVw"));
  EXPECT_EQ(inner->GetValue(), 3);
  EXPECT_EQ(inner->GetMinValue(), 1);
  EXPECT_EQ(inner->GetMaxValue(), 5);
  Rect frame;
  inner->CalcPortFrameRect(frame);
  // The port frame is the place in the image less the view's scroll position read above: -5
  // horizontally and -6 vertically.
  EXPECT_EQ(frame.left, 20 + 10 - 5);
  EXPECT_EQ(frame.top, 40 + 10 - 6);

  TestPane* own = Find<TestPane>(window.get(), FOUR_CHAR_CODE("test"));
  EXPECT_EQ(own->ownWord, -12);
  EXPECT_EQ(own->ownText, "own field");
  // FinishCreateSelf runs exactly once, after the whole window is built.
  EXPECT_EQ(own->finishCount, 1);
}

TEST_F(ReanimatorTest, MissingOrWrongTopObjectsThrowNilPointer) {
  // Neither ID gives a usable top window, and each must throw err_NilPointer.
  for (ResIDT id : {ResIDT(4242), ResIDT(401)}) {
    SCOPED_TRACE(id);
    try {
      LWindow::CreateWindow(id, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
    // A failed read leaves no toolbox window behind.
    EXPECT_EQ(FrontWindow(), nullptr);
  }
}

TEST_F(ReanimatorTest, UnregisteredClassesThrowAndLeaveNoWindow) {
  try {
    // Layout 402 names a class that SetUp does not register.
    LWindow::CreateWindow(402, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_UnknownClass);
  }
  EXPECT_EQ(FrontWindow(), nullptr);
}

// Tags are widened to SInt64 so they can serve as StreamOf field values.
constexpr SInt64 kObjd = FOUR_CHAR_CODE("objd");
constexpr SInt64 kBegs = FOUR_CHAR_CODE("begs");
constexpr SInt64 kEnds = FOUR_CHAR_CODE("ends");
constexpr SInt64 kEnd = FOUR_CHAR_CODE("end.");
constexpr SInt64 kPane = FOUR_CHAR_CODE("pane");

// A pane record of 26 bytes.
#define PANE_RECORD \
  {4, 'p'}, {2, 10}, {2, 10}, {1, 1}, {1, 1}, {4, 0}, {4, 0}, {4, 0}, { 4, 0 }

// One malformed stream: its StreamOf fields and the error code reading it must throw.
struct BadStream {
  const char* name;
  std::initializer_list<std::pair<int, SInt64>> bytes;
  ExceptionCode code;
};

TEST_F(ReanimatorTest, MalformedStreamsAreRefused) {
  // Each stream is a 2-byte version, then objd, a 4-byte length, the class ID and the record, then
  // end. The length counts the class ID and the 26-byte pane record, so 4 + 26 = 30. Version 1 is
  // refused; every other case uses version 2 and breaks one rule of its own.
  const BadStream cases[] = {
      {"wrong version", {{2, 1}, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD, {4, kEnd}}, err_BadStream},
      {"no end tag", {{2, 2}, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD}, err_StreamEnd},
      {"two top objects",
       {{2, 2}, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD, {4, kEnd}},
       err_BadStream},
      {"subs of a pane",
       {{2, 2}, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD, {4, kBegs}, {4, kEnds}, {4, kEnd}},
       err_BadStream},
      {"ends without begs",
       {{2, 2}, {4, kObjd}, {4, 30}, {4, kPane}, PANE_RECORD, {4, kEnds}, {4, kEnd}},
       err_BadStream},
      {"length past the end", {{2, 2}, {4, kObjd}, {4, 9000}, {4, kPane}, PANE_RECORD, {4, kEnd}}, err_BadStream},
      {"record longer than its length",
       {{2, 2}, {4, kObjd}, {4, 20}, {4, kPane}, PANE_RECORD, {4, kEnd}},
       err_BadStream},
      {"unknown tag", {{2, 2}, {4, FOUR_CHAR_CODE("what")}, {4, kEnd}}, err_BadStream},
      {"nothing in it", {{2, 2}, {4, kEnd}}, err_BadStream},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.name);
    LDataStream stream = StreamOf(c.bytes);
    try {
      // The delete frees the object if a read succeeds against expectation.
      delete UReanimator::ReadObjects(stream, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), c.code);
    }
    // A refused stream leaves no default commander behind.
    EXPECT_EQ(LCommander::GetDefaultCommander(), nullptr);
  }
}

TEST_F(ReanimatorTest, ARecordShorterThanItsLengthSkipsTheRest) {
  // The length is 34, which is 4 + 26 plus 4 bytes the pane never reads. Those 4 bytes (0x7777)
  // must be skipped for the end tag to be found.
  LDataStream stream = StreamOf({{2, 2}, {4, kObjd}, {4, 34}, {4, kPane}, PANE_RECORD, {4, 0x7777}, {4, kEnd}});
  std::unique_ptr<LStreamable> object(UReanimator::ReadObjects(stream, nullptr));
  auto* pane = dynamic_cast<LPane*>(object.get());
  ASSERT_NE(pane, nullptr);
  // The ID 'p' is the first field of PANE_RECORD.
  EXPECT_EQ(pane->GetPaneID(), 'p');
}

// A layout is outside input: a view scrolled, or a pane placed, at the ends
// of 32-bit coordinates keeps every sum sound. A layout's scroll position is
// held within port coordinates (-32768 to 32767), and a port frame beyond
// them is pinned to their ends.
TEST_F(ReanimatorTest, ExtremeScrollPositionsAndPlacesArePinnedToPortCoordinates) {
  constexpr SInt32 kLeast = std::numeric_limits<SInt32>::min();
  constexpr SInt32 kMost = std::numeric_limits<SInt32>::max();
  struct Row {
    const char* what;
    SInt32 scroll;      // the view's horizontal scroll position
    SInt32 left;        // its sub-pane's place in its image
    SInt32 heldScroll;  // the position the view keeps
    SInt16 portLeft;    // the sub-pane's port frame
  };
  // Example rows: a scroll held at -32768 puts a pane at 0 on 0 - (-32768) = 32768, pinned to
  // 32767. A scroll at 32767 gives 0 - 32767 = -32767. The last two rows add a 32-bit place to the
  // held scroll, and those sums are pinned to the port's ends.
  const Row rows[] = {
      {"scrolled to the least", kLeast, 0, -32768, 32767},
      {"scrolled to the most", kMost, 0, 32767, -32767},
      {"placed at the most", 0, kMost, 0, 32767},
      {"scrolled back and placed at the most", kLeast, kMost, -32768, 32767},
      {"scrolled on and placed at the least", kMost, kLeast, 32767, -32768},
  };
  constexpr SInt64 kView = FOUR_CHAR_CODE("view");
  // The view's length is 4 + 26 + 25: its class ID, its pane record, and a 25-byte view record of
  // six longs and one byte. The row's horizontal scroll is the third long. The sub-pane's record
  // carries the row's left place.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A view of 100 by 100 at the port's origin, one pane of 10 by 10 in it.
    LDataStream stream = StreamOf({{2, 2},
                                   {4, kObjd}, {4, 4 + 26 + 25}, {4, kView},
                                   {4, 'v'}, {2, 100}, {2, 100}, {1, 1}, {1, 1}, {4, 0}, {4, 0}, {4, 0}, {4, 0},
                                   {4, 0}, {4, 0}, {4, row.scroll}, {4, 0}, {4, 1}, {4, 1}, {1, 0},
                                   {4, kBegs},
                                   {4, kObjd}, {4, 4 + 26}, {4, kPane},
                                   {4, 'p'}, {2, 10}, {2, 10}, {1, 1}, {1, 1}, {4, 0}, {4, row.left}, {4, 0}, {4, 0},
                                   {4, kEnds},
                                   {4, kEnd}});
    std::unique_ptr<LStreamable> object(UReanimator::ReadObjects(stream, nullptr));
    auto* view = dynamic_cast<LView*>(object.get());
    ASSERT_NE(view, nullptr);
    SInt32 h, v;
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, row.heldScroll);
    auto* pane = dynamic_cast<LPane*>(view->FindPaneByID('p'));
    ASSERT_NE(pane, nullptr);
    Rect frame;
    pane->CalcPortFrameRect(frame);
    EXPECT_EQ(frame.left, row.portLeft);
  }
}

// A pane whose record ends in a field of 4 bytes.
struct LongRecordPane : LPane {
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("long");
  // Static, so it keeps its value across tests; it is set only once the 4-byte read has finished.
  static inline bool readWholeField = false;
  explicit LongRecordPane(LStream* stream) : LPane(stream) {
    SInt32 field;
    *stream >> field;
    readWholeField = true;
  }
};

// The class meets the end of its record: the bytes after it (here the end
// tag) are never read as its fields.
TEST_F(ReanimatorTest, AClassReadsOnlyItsOwnRecord) {
  RegisterClass_(LongRecordPane);
  // Reset before the read, so a true value can come only from this stream.
  LongRecordPane::readWholeField = false;
  LDataStream stream =
      StreamOf({{2, 2}, {4, kObjd}, {4, 32}, {4, LongRecordPane::class_ID}, PANE_RECORD, {2, 0x1234}, {4, kEnd}});
  try {
    delete UReanimator::ReadObjects(stream, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_BadStream);
  }
  // The flag staying false shows the constructor's read threw before it could finish.
  EXPECT_FALSE(LongRecordPane::readWholeField);
}

TEST_F(ReanimatorTest, RidLLinksTheListedBroadcastersOnly) {
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(200, nullptr));
  RecordingListener listener;
  // 'plai' is no broadcaster and 'gone' is missing: both are skipped.
  UReanimator::LinkListenerToBroadcasters(&listener, window.get(), 200);
  for (PaneIDT id : {FOUR_CHAR_CODE("Bok "), FOUR_CHAR_CODE("Bcnl"), FOUR_CHAR_CODE("Bapp")}) {
    // All three buttons are clicked, but only the listed ones must be heard.
    Find<LControl>(window.get(), id)->SimulateHotSpotClick(1);
  }
  // Messages arrive in click order; 'Bapp' is not in the list.
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{msg_OK, msg_Cancel}));
  // A RidL that does not exist links nothing.
  RecordingListener other;
  // A missing RidL throws nothing here and links no control.
  UReanimator::LinkListenerToControls(&other, window.get(), 4242);
  Find<LControl>(window.get(), FOUR_CHAR_CODE("Bok "))->SimulateHotSpotClick(1);
  EXPECT_TRUE(other.heard.empty());
}

// The tests' pane, as a commander.
struct CommanderPane : TestPane, LCommander {
  // Its class ID is the one it inherits from TestPane, so once registered it builds layout 200's
  // 'test' pane.
  explicit CommanderPane(LStream* stream) : TestPane(stream) {}
};

TEST_F(ReanimatorTest, CommandersInsideJoinTheWindowBeingRead) {
  RegisterClass_(CommanderPane);
  TestApplication app;
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(200, &app));
  auto* pane = dynamic_cast<CommanderPane*>(window->FindPaneByID(FOUR_CHAR_CODE("test")));
  ASSERT_NE(pane, nullptr);
  // The commander chain runs from pane to window to the application passed to CreateWindow.
  EXPECT_EQ(pane->GetSuperCommander(), window.get());
  EXPECT_EQ(window->GetSuperCommander(), &app);
  // Reading the window leaves the application as the default commander.
  EXPECT_EQ(LCommander::GetDefaultCommander(), &app);
}

}  // namespace
}  // namespace powerplanttest
