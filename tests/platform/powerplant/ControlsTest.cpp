// The control classes read from a PPob with their records, clicked by the
// scripted user in the application's loop, telling their value messages:
// buttons, check boxes with the mixed value, check-box group boxes, radio
// groups, sliders, icon and colour-icon buttons, captions.
#include <cstdlib>
#include <memory>

#include "ControlDefinitions.h"
#include "LCaption.h"
#include "LCheckBox.h"
#include "LCheckBoxGroupBox.h"
#include "LCicnButton.h"
#include "LException.h"
#include "LIconControl.h"
#include "LRadioButton.h"
#include "LRadioGroupView.h"
#include "LSlider.h"
#include "LStdButton.h"
#include "LWindow.h"
#include "PowerPlantFixture.h"
#include "URegistrar.h"
#include "platform/controls/ControlGeometry.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Ports.h"

namespace powerplanttest {
namespace {

using platform::quickdraw::Rgba;
using testsupport::ScriptedUser;

// Expected pixel colours in RGBA order, read from the window's port after drawing. Green and dark
// green are inside the cicn button's normal and pushed icons, and blue and red are in the icons
// 602 and 603.
constexpr Rgba kGreen{0x00, 0xC0, 0x00, 0xFF};
constexpr Rgba kDarkGreen{0x00, 0x60, 0x00, 0xFF};
constexpr Rgba kBlue{0x00, 0x00, 0xFF, 0xFF};
constexpr Rgba kRed{0xFF, 0x00, 0x00, 0xFF};

// The descriptor is a Pascal string: its first byte is the length, so the text starts at text + 1.
// For example, a length byte 6 followed by "Format" gives "Format".
std::string TextOf(const LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Each test gets window 600 from its layout, with the application as super. The unique_ptr deletes
// the window in TearDown before the base fixture's TearDown runs.
class ControlsTest : public PowerPlantTest {
 protected:
  void SetUp() override {
    PowerPlantTest::SetUp();
    window.reset(LWindow::CreateWindow(600, &app));
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    window.reset();
    PowerPlantTest::TearDown();
  }

  // The id is a four-character pane ID written as a string literal; the literal's closing nul
  // makes the array five chars long.
  template <typename T>
  T* Pane(const char (&id)[5]) {
    return FindPane<T>(window.get(), id);
  }
  // This reads the window port's pixels at port coordinates, so it only shows a control once the
  // port has been drawn, for example by UpdatePort or by a control redrawing itself.
  Rgba PixelAt(SInt16 h, SInt16 v) const {
    return platform::quickdraw::portPixels(GetWindowPort(window->GetMacWindowRef())).at(h, v);
  }
  // A point of the pane's frame, `dh` and `dv` from its top left, global.
  static Point InFrame(LPane* pane, SInt16 dh, SInt16 dv) {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    // A rect shrunk to one point makes GlobalCentre return that point in global coordinates. For
    // example, a frame at top 20, left 30, with dh 16 and dv 6, gives the port point v 26, h 46
    // before conversion.
    Rect spot{SInt16(frame.top + dv), SInt16(frame.left + dh), SInt16(frame.top + dv), SInt16(frame.left + dh)};
    return GlobalCentre(pane, spot);
  }
  // The check box in the title of a check-box group box.
  static Point TitleBoxOf(LCheckBoxGroupBox* group) { return InFrame(group, 16, 6); }

  TestApplication app;
  std::unique_ptr<LWindow> window;
};

TEST_F(ControlsTest, EveryClassIsRegisteredAndRefusesARecordCutShort) {
  const ClassIDT classes[] = {LStdButton::class_ID,      LCicnButton::class_ID,       LCaption::class_ID,
                              LCheckBox::class_ID,       LCheckBoxGroupBox::class_ID, LRadioButton::class_ID,
                              LRadioGroupView::class_ID, LSlider::class_ID,           LIconControl::class_ID};
  for (ClassIDT id : classes) {
    EXPECT_TRUE(URegistrar::IsRegistered(id)) << id;
    // A pane record and nothing more: each class reads fields after it.
    LDataStream stream = StreamOf({{4, 'x'}, {2, 10}, {2, 10}, {1, 1}, {1, 1}, {4, 0}, {4, 0}, {4, 0}, {4, 0}});
    try {
      // If a class did read the short record, the object is deleted at once and the failure is
      // added. The expected path is err_StreamEnd being thrown before any object comes back.
      delete URegistrar::CreateObject(id, &stream);
      ADD_FAILURE() << "class " << id << " read a cut record";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), err_StreamEnd) << id;
    }
  }
}

TEST_F(ControlsTest, ReadsEachControlsRecord) {
  auto* format = Pane<LStdButton>("Bfmt");
  auto* battery = Pane<LCicnButton>("Pict");
  auto* model = Pane<LCaption>("Cmdl");
  auto* mixed = Pane<LCheckBox>("P06F");
  auto* plain = Pane<LCheckBox>("P07F");
  auto* slider = Pane<LSlider>("LQSl");
  auto* icon = Pane<LIconControl>("LIco");
  auto* hiddenIcon = Pane<LIconControl>("LIcN");
  ASSERT_TRUE(format && battery && model && mixed && plain && slider && icon && hiddenIcon);

  EXPECT_EQ(format->GetValueMessage(), FOUR_CHAR_CODE("Bfmt"));
  EXPECT_EQ(format->GetControlKind(), kControlPushButtonProc) << "the kind read is ignored";
  EXPECT_EQ(format->GetTextTraitsID(), 130);
  EXPECT_EQ(TextOf(format), "Format");
  ASSERT_NE(format->GetMacControl(), nullptr);

  EXPECT_EQ(battery->GetNormalCicnID(), 600);
  EXPECT_EQ(battery->GetPushedCicnID(), 601);
  EXPECT_EQ(battery->GetValueMessage(), FOUR_CHAR_CODE("Pict"));
  EXPECT_EQ(battery->GetUserCon(), 5);

  EXPECT_EQ(TextOf(model), "Model W12, firmware 1.0.4");
  EXPECT_EQ(model->GetTextTraitsID(), 130);

  // The mixed box is read with the mixed value and maximum 2. Its toolbox control holds 2, which
  // is the same value.
  EXPECT_EQ(mixed->GetValue(), kControlCheckBoxMixedValue);
  EXPECT_EQ(mixed->GetMaxValue(), 2);
  EXPECT_EQ(mixed->GetControlKind(), kControlCheckBoxProc);
  EXPECT_EQ(GetControl32BitValue(mixed->GetMacControl()), 2);
  EXPECT_EQ(plain->GetValue(), 0);
  EXPECT_EQ(plain->GetMaxValue(), 1);
  EXPECT_EQ(TextOf(plain), "Plain option");

  EXPECT_EQ(slider->GetValue(), 6);
  EXPECT_EQ(slider->GetMinValue(), 1);
  EXPECT_EQ(slider->GetMaxValue(), 10);
  EXPECT_EQ(slider->GetValueMessage(), FOUR_CHAR_CODE("LQSM"));
  EXPECT_EQ(GetControl32BitValue(slider->GetMacControl()), 6);
  EXPECT_EQ(GetControl32BitMaximum(slider->GetMacControl()), 10);

  EXPECT_EQ(icon->GetIconID(), 602);
  SInt16 shownID = 0;
  GetControlData(icon->GetMacControl(), kControlNoPart, kControlIconResourceIDTag, sizeof shownID, &shownID, nullptr);
  EXPECT_EQ(shownID, 602);
  EXPECT_EQ(hiddenIcon->GetIconID(), 603);
  EXPECT_FALSE(hiddenIcon->IsVisible());
  EXPECT_FALSE(IsControlVisible(hiddenIcon->GetMacControl()));
}

TEST_F(ControlsTest, GroupBoxesAndRadioGroupsReadTheirRecordsAndHoldTheirMembers) {
  auto* options = Pane<LCheckBoxGroupBox>("P01F");
  auto* drive = Pane<LCheckBoxGroupBox>("P03F");
  auto* radios = Pane<LRadioGroupView>("RGRP");
  ASSERT_TRUE(options && drive && radios);
  EXPECT_EQ(options->GetValue(), 1);
  EXPECT_EQ(options->GetMaxValue(), 1);
  EXPECT_EQ(options->GetValueMessage(), FOUR_CHAR_CODE("P01F"));
  EXPECT_EQ(TextOf(options), "Options");
  EXPECT_EQ(drive->GetValue(), 0);
  EXPECT_EQ(drive->GetMaxValue(), 2);
  // The radio group sits inside the drive box, which is read off (value 0). The group and its
  // buttons are disabled, although P03a keeps its value 1.
  EXPECT_EQ(radios->GetSuperView(), drive);
  // A group switched on enables its members, also one read disabled; one
  // switched off disables them.
  EXPECT_TRUE(Pane<LCheckBox>("P01a")->IsEnabled());
  EXPECT_TRUE(Pane<LCheckBox>("P01b")->IsEnabled());
  EXPECT_FALSE(radios->IsEnabled());
  EXPECT_FALSE(Pane<LRadioButton>("P03a")->IsEnabled());
  EXPECT_EQ(Pane<LRadioButton>("P03a")->GetValue(), 1);
  EXPECT_EQ(Pane<LRadioButton>("P03b")->GetValue(), 0);
}

TEST_F(ControlsTest, ClicksTellTheValueMessages) {
  // Each control's value message is its pane ID.
  struct Case {
    PaneIDT pane;
    SInt32 value;
  };
  const Case cases[] = {
      {FOUR_CHAR_CODE("Bfmt"), 0}, {FOUR_CHAR_CODE("Pict"), 0}, {FOUR_CHAR_CODE("P07F"), 1},
      {FOUR_CHAR_CODE("P07F"), 0}, {FOUR_CHAR_CODE("LIco"), 0},
  };
  RecordingListener listener;
  ScriptedUser user;
  std::vector<MessageT> expectedMessages;
  std::vector<SInt32> expectedValues;
  for (const Case& c : cases) {
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(c.pane));
    ASSERT_NE(control, nullptr) << c.pane;
    // P07F appears twice in the cases. The guard adds the listener only once, so each click is
    // heard once: 0 goes to 1, then back to 0.
    if (!control->HasListener(&listener)) control->AddListener(&listener);
    user.click(CentreOf(control));
    expectedMessages.push_back(c.pane);
    expectedValues.push_back(c.value);
  }
  // A click on the caption or on the disabled radio buttons tells nothing.
  user.click(CentreOf(Pane<LCaption>("Cmdl")));
  // Only P03b gets the listener here. It is disabled while the drive box is off, so its click must
  // add nothing to the lists. The caption has no listener at all.
  Pane<LRadioButton>("P03b")->AddListener(&listener);
  user.click(CentreOf(Pane<LRadioButton>("P03b")));
  RunUntilDone(app, user);
  EXPECT_EQ(listener.heard, expectedMessages);
  EXPECT_EQ(listener.values, expectedValues);
}

TEST_F(ControlsTest, ACheckBoxWithMaximumTwoCyclesThroughMixed) {
  auto* box = Pane<LCheckBox>("P06F");
  ASSERT_NE(box, nullptr);
  RecordingListener listener;
  box->AddListener(&listener);
  ScriptedUser user;
  // Starting from mixed (2), the four clicks give 0, 1, 2, 0: with maximum 2 the value wraps after
  // the mixed value. Each look checks that the toolbox control agrees after its click.
  for (int click = 0; click < 4; ++click) {
    user.click(CentreOf(box));
    user.look([&] { EXPECT_EQ(GetControl32BitValue(box->GetMacControl()), box->GetValue()); });
  }
  RunUntilDone(app, user);
  EXPECT_EQ(listener.values, (std::vector<SInt32>{0, 1, 2, 0}));
  // With the maximum lowered to 1 it toggles, and a mixed value is pinned.
  box->SetValue(1);
  box->SetMaxValue(1);
  box->SetValue(kControlCheckBoxMixedValue);
  EXPECT_EQ(box->GetValue(), 1);
}

TEST_F(ControlsTest, TheTitleOfACheckBoxGroupBoxSwitchesItsMembers) {
  auto* group = Pane<LCheckBoxGroupBox>("P01F");
  auto* first = Pane<LCheckBox>("P01a");
  auto* second = Pane<LCheckBox>("P01b");
  ASSERT_TRUE(group && first && second);
  RecordingListener listener;
  group->AddListener(&listener);
  ScriptedUser user;
  user.click(TitleBoxOf(group));
  user.look([&] {
    EXPECT_EQ(group->GetValue(), 0);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(GetControlHilite(first->GetMacControl()), kControlDisabledPart);
    // Switched on again, it enables every member, also one disabled alone.
    group->SetMaxValue(2);
  });
  user.click(TitleBoxOf(group));
  user.look([&] {
    EXPECT_TRUE(second->IsEnabled());
    // The second box is disabled alone before the third click, so the final checks show that
    // switching to mixed enables it again.
    second->Disable();
  });
  user.click(TitleBoxOf(group));
  // A click inside the frame but off the title and the members: nothing.
  user.click(InFrame(group, 100, 80));
  RunUntilDone(app, user);
  EXPECT_EQ(listener.heard, std::vector<MessageT>(3, FOUR_CHAR_CODE("P01F")));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{0, 1, 2}));
  EXPECT_TRUE(second->IsEnabled()) << "mixed counts as on";
  EXPECT_TRUE(first->IsEnabled());
}

TEST_F(ControlsTest, RadioButtonsOfAGroupAreExclusive) {
  auto* drive = Pane<LCheckBoxGroupBox>("P03F");
  auto* single = Pane<LRadioButton>("P03a");
  auto* continuous = Pane<LRadioButton>("P03b");
  auto* timer = Pane<LRadioButton>("P03c");
  ASSERT_TRUE(drive && single && continuous && timer);
  // The drive box starts off, which disables the radio buttons; switching it on enables them so
  // that they take clicks.
  drive->SetValue(1);
  ASSERT_TRUE(timer->IsEnabled());
  RecordingListener listener;
  for (LRadioButton* radio : {single, continuous, timer}) radio->AddListener(&listener);
  ScriptedUser user;
  user.click(CentreOf(timer));
  user.look([&] {
    EXPECT_EQ(single->GetValue(), 0);
    EXPECT_EQ(continuous->GetValue(), 0);
    EXPECT_EQ(timer->GetValue(), 1);
    EXPECT_EQ(GetControl32BitValue(single->GetMacControl()), 0);
  });
  // Clicking the radio button that is on changes nothing.
  user.click(CentreOf(timer));
  RunUntilDone(app, user);
  // The one going off is told before the one coming on.
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{FOUR_CHAR_CODE("P03a"), FOUR_CHAR_CODE("P03c")}));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{0, 1}));
  // Set by the program, the same.
  continuous->SetValue(1);
  EXPECT_EQ(timer->GetValue(), 0);
  EXPECT_EQ(single->GetValue(), 0);
  continuous->SetValue(0);
  EXPECT_EQ(single->GetValue() + continuous->GetValue() + timer->GetValue(), 0) << "all off is allowed";
}

TEST_F(ControlsTest, ASliderTellsEachValueWhileItsThumbIsDragged) {
  auto* slider = Pane<LSlider>("LQSl");
  ASSERT_NE(slider, nullptr);
  RecordingListener listener;
  slider->AddListener(&listener);
  ControlRef control = slider->GetMacControl();
  // Maps a slider value to the control's point for it, then to a global point for the scripted
  // mouse.
  auto at = [&](SInt32 value) {
    Point local = platform::controls::valuePoint(control, value);
    Rect spot{local.v, local.h, local.v, local.h};
    return GlobalCentre(slider, spot);
  };
  ScriptedUser user;
  // The press lands on the current value 6, so nothing is told for it. Only the drags to 8 and 3
  // produce messages.
  user.then([&] { platform::events::pressButton(at(6)); });
  user.then([&] { platform::events::moveMouse(at(8)); });
  user.look([&] { EXPECT_EQ(slider->GetValue(), 8) << "while the button is held"; });
  user.then([&] { platform::events::moveMouse(at(3)); });
  user.then([&] { platform::events::releaseButton(at(3)); });
  RunUntilDone(app, user);
  EXPECT_EQ(listener.heard, std::vector<MessageT>(2, FOUR_CHAR_CODE("LQSM")));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{8, 3}));
  EXPECT_EQ(slider->GetValue(), 3);
}

TEST_F(ControlsTest, TheCicnButtonDrawsItsNormalAndPushedIcons) {
  auto* battery = Pane<LCicnButton>("Pict");
  ASSERT_NE(battery, nullptr);
  Rect frame;
  battery->CalcPortFrameRect(frame);
  // The 16 x 16 icons over a 32 x 32 frame: 2 x 2 per icon pixel.
  auto inside = [&] { return PixelAt(SInt16(frame.left + 5), SInt16(frame.top + 13)); };
  auto corner = [&] { return PixelAt(SInt16(frame.left + 30), SInt16(frame.top + 2)); };
  window->UpdatePort();
  EXPECT_EQ(inside(), kGreen);
  EXPECT_EQ(corner(), platform::quickdraw::kWhitePixel) << "the icon's transparent corner";

  ScriptedUser user;
  user.then([&] { platform::events::pressButton(CentreOf(battery)); });
  user.look([&] { EXPECT_EQ(inside(), kDarkGreen) << "pushed"; });
  // Sixty pixels right of the frame's left edge is outside the 32-wide frame, so the button draws
  // unpushed again while the mouse is still held.
  user.then([&] { platform::events::moveMouse(InFrame(battery, 60, 10)); });
  user.look([&] { EXPECT_EQ(inside(), kGreen) << "the mouse left it"; });
  user.then([&] { platform::events::releaseButton(InFrame(battery, 60, 10)); });
  RecordingListener listener;
  // The listener is added before RunUntilDone runs the script, so it would hear a click. Released
  // outside the frame, it hears none.
  battery->AddListener(&listener);
  RunUntilDone(app, user);
  EXPECT_TRUE(listener.heard.empty()) << "released outside";
  EXPECT_EQ(inside(), kGreen);

  // With both icons set to 601, the normal drawing shows the pushed colour.
  battery->SetCicns(601, 601);
  window->UpdatePort();
  EXPECT_EQ(inside(), kDarkGreen);
  EXPECT_EQ(corner(), platform::quickdraw::kWhitePixel);
}

TEST_F(ControlsTest, IconControlsAndCaptionsDraw) {
  auto* icon = Pane<LIconControl>("LIco");
  auto* hidden = Pane<LIconControl>("LIcN");
  auto* caption = Pane<LCaption>("Cmdl");
  ASSERT_TRUE(icon && hidden && caption);
  Rect iconFrame, hiddenFrame, captionFrame;
  icon->CalcPortFrameRect(iconFrame);
  hidden->CalcPortFrameRect(hiddenFrame);
  caption->CalcPortFrameRect(captionFrame);
  // The 16 x 16 icons stand in the middle of their 32 x 32 frames.
  auto middleOf = [&](const Rect& r) { return PixelAt(SInt16(r.left + 10), SInt16(r.top + 10)); };
  window->UpdatePort();
  EXPECT_EQ(middleOf(iconFrame), kBlue);
  // The hidden icon draws nothing, so its frame stays white.
  EXPECT_EQ(middleOf(hiddenFrame), platform::quickdraw::kWhitePixel);
  hidden->Show();
  hidden->SetIconID(602);
  window->UpdatePort();
  EXPECT_EQ(middleOf(hiddenFrame), kBlue);
  // On a shown control, SetIconID redraws at once, with no UpdatePort between the change and the
  // read.
  hidden->SetIconID(603);
  EXPECT_EQ(middleOf(hiddenFrame), kRed) << "drawn at once";

  // The caption's text: some ink in its frame, none once it is emptied.
  auto inked = [&] {
    int count = 0;
    for (SInt16 v = captionFrame.top; v < captionFrame.bottom; ++v) {
      for (SInt16 h = captionFrame.left; h < captionFrame.right; ++h) {
        count += PixelAt(h, v) != platform::quickdraw::kWhitePixel;
      }
    }
    return count;
  };
  EXPECT_GT(inked(), 50);
  const Str255 empty{};
  caption->SetDescriptor(empty);
  window->UpdatePort();
  EXPECT_EQ(inked(), 0);
  EXPECT_EQ(TextOf(caption), "");
}

// The window as people see it: CAMLINK_SAMPLE_POWERPLANT=file.png writes it
// (docs/images/platform-powerplant-controls.png).
TEST_F(ControlsTest, SampleWindowShowsEveryControl) {
  // The drive box is set to mixed and P03b turned on, so the picture shows a mixed group box and a
  // chosen radio button.
  Pane<LCheckBoxGroupBox>("P03F")->SetValue(kControlCheckBoxMixedValue);
  Pane<LRadioButton>("P03b")->SetValue(1);
  window->UpdatePort();
  Rect frame;
  Pane<LCheckBoxGroupBox>("P01F")->CalcPortFrameRect(frame);
  // The bottom-left pixel of the group's frame is black, which shows that the box's frame line was
  // drawn.
  EXPECT_EQ(PixelAt(frame.left, SInt16(frame.bottom - 1)), platform::quickdraw::kBlackPixel) << "the group's frame";
  // The picture is written only when the environment variable names a path; otherwise only the
  // frame pixel is checked.
  if (const char* path = std::getenv("CAMLINK_SAMPLE_POWERPLANT")) {
    EXPECT_TRUE(platform::display::writeWindowPng(window->GetMacWindowRef(), path));
  }
}

}  // namespace
}  // namespace powerplanttest
