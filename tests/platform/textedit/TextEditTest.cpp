/*
 * Tests TextEdit behaviour through the toolbox calls. Each fixture opens a window, makes its port
 * current and creates a TE record in a 200 by 100 area, then disposes the record and resets
 * platform state afterwards. The tests cover editing by keys, line wrapping and arrow movement,
 * the widest line, one scrap shared by all records, the length limit, and caret blinking driven by
 * a manual clock. A drag test injects button presses through the platform input source so that
 * TEClick tracks a selection.
 */
#include <gtest/gtest.h>

#include <string>

#include "MacWindows.h"
#include "OSUtils.h"
#include "TextEdit.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Ports.h"
#include "platform/textedit/Lines.h"
#include "platform/textedit/Scrap.h"

namespace {

using platform::quickdraw::kBlackPixel;

// Takes its arguments as left, top, right, bottom, but fills the Rect in its own order of top,
// left, bottom, right.
Rect rect(short left, short top, short right, short bottom) { return {top, left, bottom, right}; }

class TextEditTest : public ::testing::Test {
 protected:
  TextEditTest() {
    Rect bounds = rect(50, 50, 450, 350);
    window = NewCWindow(nullptr, &bounds, nullptr, true, plainDBox, kFirstWindowOfClass, false, nullptr);
    SetPortWindowPort(window);
    Rect area = rect(10, 10, 210, 110);
    // The same rectangle is used as both the destination and the view area.
    te = TENew(&area, &area);
  }
  ~TextEditTest() override {
    TEDispose(te);
    platform::resetForTests();
  }

  // The text is not terminated, so its length comes from teLength.
  std::string text() const { return std::string(*TEGetText(te), std::size_t((**te).teLength)); }
  void set(const std::string& s) { TESetText(s.data(), long(s.size()), te); }
  void keys(const std::string& s) {
    // Casting through unsigned char keeps bytes above 0x7F from turning into negative values.
    for (char c : s) TEKey(static_cast<unsigned char>(c), te);
  }
  bool black(short h, short v) const {
    return platform::quickdraw::portPixels(GetWindowPort(window)).at(h, v) == kBlackPixel;
  }

  WindowRef window;
  TEHandle te;
};

TEST_F(TextEditTest, KeysInsertDeleteAndMoveTheCaret) {
  struct Case {
    const char* start;
    short selStart, selEnd;
    const char* keys;
    const char* text;
    short caret;
  };
  const Case cases[] = {
      {"", 0, 0, "abc", "abc", 3},
      {"abc", 1, 2, "X", "aXc", 2},             // a character replaces the selection
      {"abc", 3, 3, "\x08", "ab", 2},           // backspace
      {"abc", 0, 0, "\x08", "abc", 0},          // backspace at the start
      {"abc", 1, 1, "\x7F", "ac", 1},           // forward delete
      {"abc", 1, 1, "\x1C\x1C\x1C", "abc", 0},  // left arrow stops at 0
      {"abc", 0, 2, "\x1D", "abc", 2},          // right arrow collapses to the end
      {"ab", 1, 1, "\x0D", "a\rb", 2},          // return breaks the line
      {"ab", 2, 2, "\x01\x09", "ab", 2},        // other control characters are ignored
  };
  // Every case ends with an empty selection at the expected caret offset.
  for (const Case& c : cases) {
    set(c.start);
    TESetSelect(c.selStart, c.selEnd, te);
    keys(c.keys);
    EXPECT_EQ(text(), c.text) << c.start << " + " << c.keys;
    EXPECT_EQ((**te).selStart, c.caret) << c.start;
    EXPECT_EQ((**te).selEnd, c.caret) << c.start;
  }
}

TEST_F(TextEditTest, LongTextWrapsAtWordsAndArrowsCrossLines) {
  set("one two three four five six seven eight nine ten eleven twelve");
  ASSERT_GT((**te).nLines, 1);
  short second = TEGetLineStart(1, te);
  EXPECT_EQ(text()[std::size_t(second) - 1], ' ') << "a line breaks after a space";
  TESetSelect(1, 1, te);
  // Key 31 moves down onto the second line, and key 30 moves back up to offset 1, so the column is
  // kept across lines.
  TEKey(31, te);  // down
  EXPECT_GE((**te).selStart, second);
  TEKey(30, te);  // up
  EXPECT_EQ((**te).selStart, 1);
  set("a\rb\r");
  // Three lines result: "a", "b" and the empty line after the final return.
  EXPECT_EQ((**te).nLines, 3) << "a final return opens an empty line";
}

TEST_F(TextEditTest, TheWidestLineIsMeasuredWithoutItsReturn) {
  // The width of 13 characters, "Shutter speed", which is the longest line in every case except
  // the empty one.
  const short widest = TextWidth("Shutter speed", 0, 13);
  struct Case {
    const char* text;
    short width;
  };
  const Case cases[] = {
      {"", 0},
      {"Shutter speed", widest},
      {"Av\rShutter speed\rISO", widest},
      {"Shutter speed\r", widest},  // the empty last line counts 0
  };
  for (const Case& c : cases) {
    set(c.text);
    EXPECT_EQ(platform::textedit::widestLine(te), c.width) << c.text;
  }
}

TEST_F(TextEditTest, OneScrapForEveryRecord) {
  Rect area = rect(10, 150, 210, 200);
  // A second record in a separate area of the same window.
  TEHandle other = TENew(&area, &area);
  set("hello world");
  TESetSelect(0, 5, te);
  TECut(te);
  EXPECT_EQ(text(), " world");
  EXPECT_EQ(TEGetScrapLength(), 5);
  TESetText("<>", 2, other);
  TESetSelect(1, 1, other);
  TEPaste(other);
  // The scrap cut from te is pasted into other between '<' and '>', giving seven characters.
  EXPECT_EQ(std::string(*TEGetText(other), 7), "<hello>");
  TESetSelect(1, 3, other);
  TECopy(other);
  // Copying from the second record replaces the shared scrap.
  EXPECT_EQ(platform::textedit::scrapText(), "he");
  TEDispose(other);
}

TEST_F(TextEditTest, TextStopsAtTheLongestLength) {
  std::string big(kTEMaxLength, 'x');
  set(big);
  // The text already holds kTEMaxLength characters, so this key is dropped.
  TEKey('y', te);
  EXPECT_EQ((**te).teLength, kTEMaxLength);
  EXPECT_EQ(text().find('y'), std::string::npos);
}

TEST_F(TextEditTest, CaretBlinksOnThePlatformClock) {
  // With manual time, ticks move only when the test advances them.
  platform::clock::useManualTime();
  TEActivate(te);
  Point caret = TEGetPoint(0, te);
  // Samples a point 4 pixels above the point TEGetPoint gives for offset 0, where the caret's line
  // should be drawn.
  short middle = short(caret.v - 4);
  EXPECT_TRUE(black(caret.h, middle)) << "shown at once";
  TEIdle(te);
  EXPECT_TRUE(black(caret.h, middle)) << "not before its time";
  // Each full caret time toggles the caret on the next TEIdle, so it is hidden after one period
  // and shown again after two.
  platform::clock::advanceTicks(GetCaretTime());
  TEIdle(te);
  EXPECT_FALSE(black(caret.h, middle));
  platform::clock::advanceTicks(GetCaretTime());
  TEIdle(te);
  EXPECT_TRUE(black(caret.h, middle));
  TEDeactivate(te);
  EXPECT_FALSE(black(caret.h, middle)) << "no caret while inactive";
}

TEST_F(TextEditTest, DraggingSelects) {
  set("drag over this");
  Point from = TEGetPoint(0, te);
  Point to = TEGetPoint(4, te);
  Point origin = {0, 0};
  LocalToGlobal(&origin);
  // Moves a local point to global coordinates and raises it 3 pixels, putting it inside the text
  // line; Point stores v before h.
  auto global = [&](Point p) { return Point{short(p.v + origin.v - 3), short(p.h + origin.h)}; };
  platform::events::pressButton(global(from));
  // On its first poll during TEClick's tracking, the input source releases the button over offset
  // 4.
  platform::events::setInputSource([&, step = 0]() mutable {
    if (step++ == 0) platform::events::releaseButton(global(to));
  });
  EventRecord e;
  // The mouse-down event is taken off the queue before TEClick is called, as an application would
  // do.
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  TEClick(Point{short(from.v - 3), from.h}, false, te);
  EXPECT_EQ((**te).selStart, 0);
  EXPECT_EQ((**te).selEnd, 4);
}

}  // namespace
