// Group boxes, progress bars, icon buttons and user panes.
#include <algorithm>

#include "../Create.h"
#include "../Look.h"
#include "../TagData.h"
#include "Icons.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

// A frame with its title over the top edge; with a check-box title, the
// title is a check box (the control's value) and the only part hit.
class GroupBox : public Behaviour {
 public:
  // The flag chooses between a plain text title and a check-box title.
  explicit GroupBox(bool checkBoxTitle) : checkBoxTitle_(checkBoxTitle) {}
  void draw(Control& c) override {
    DrawingScope scope(c);
    useInkOf(c);
    Rect label = labelBox(c);
    Rect frame = c.bounds;
    // The frame's top edge runs through the middle of the title, so the title sits over the line.
    frame.top = short((label.top + label.bottom) / 2);
    FrameRect(&frame);
    // With no title and no check box, only the frame is drawn.
    if (c.title.empty() && !checkBoxTitle_) return;
    // Clearing the label area removes the frame line behind the title.
    EraseRect(&label);
    Rect text = label;
    text.left = short(label.left + 2);
    if (checkBoxTitle_) {
      short top = short((label.top + label.bottom - kMarkBox) / 2);
      Rect box = {top, text.left, short(top + kMarkBox), short(text.left + kMarkBox)};
      drawMarkBox(c, box, false);
      text.left = short(box.right + kMarkGap);
    }
    drawLine(c.title, text, teFlushLeft);
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    // A plain group box is never hit, so FindControl goes on to the controls beneath it.
    if (!checkBoxTitle_) return kControlNoPart;
    Rect label = labelBox(c);
    return PtInRect(where, &label) ? kControlCheckBoxPart : kControlNoPart;
  }

 private:
  static constexpr short kLabelIndent = 8;
  static constexpr short kMarkGap = 5;  // between the check box and its title

  // The title's place on the top edge, in the control's font.
  Rect labelBox(const Control& c) const {
    // The scope puts the control's font in place, so the measurements below match what `draw`
    // uses.
    DrawingScope scope(c);
    FontInfo info;
    GetFontInfo(&info);
    // With a check box the label is at least as tall as the box, even when the font is smaller.
    short lineHeight = short(std::max<int>(info.ascent + info.descent, checkBoxTitle_ ? kMarkBox : 0));
    short width = TextWidth(c.title.data(), 0, short(c.title.size()));
    if (checkBoxTitle_) width = short(width + kMarkBox + kMarkGap);
    // The label starts 8 pixels in from the left and allows 4 extra pixels after its contents. For
    // example, a 40-pixel title with no check box spans left+8 to left+52.
    return {c.bounds.top, short(c.bounds.left + kLabelIndent), short(c.bounds.top + lineHeight),
            short(c.bounds.left + kLabelIndent + 4 + width)};
  }

  bool checkBoxTitle_;
};

class ProgressBar : public Behaviour {
 public:
  void draw(Control& c) override {
    DrawingScope scope(c);
    useInkOf(c);
    FrameRect(&c.bounds);
    Rect inside = inset(c.bounds, 1, 1);
    EraseRect(&inside);
    Pattern pattern;
    if (indeterminate_) {
      // An indeterminate bar is filled evenly and does not depend on the value.
      FillRect(&inside, GetQDGlobalsGray(&pattern));
      return;
    }
    // The 64-bit arithmetic keeps both the range and the product below from overflowing. An empty
    // or reversed range leaves the bar empty.
    long long span = (long long)c.maximum - c.minimum;
    if (span <= 0) return;
    // The filled width follows the value's share of the range. For example, with min 0, max 100,
    // value 25 and 200 pixels inside, 50 pixels are filled.
    inside.right = short(inside.left + (inside.right - inside.left) * ((long long)c.value - c.minimum) / span);
    FillRect(&inside, GetQDGlobalsDarkGray(&pattern));
  }
  // A progress bar is never hit, so clicks on it do nothing.
  ControlPartCode hitTest(Control&, Point) override { return kControlNoPart; }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag != kControlProgressBarIndeterminateTag) return errDataNotSupported;
    return setFlag(c, size, data, indeterminate_);
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag != kControlProgressBarIndeterminateTag) return errDataNotSupported;
    return copyOut(Boolean(indeterminate_), room, buffer, size);
  }

 private:
  bool indeterminate_ = false;
};

class IconButton : public Behaviour {
 public:
  IconButton(SInt16 iconID, bool dontTrack) : iconID_(iconID), dontTrack_(dontTrack) {}
  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    // An unresponsive control draws its icon as disabled, and a pressed one draws it as selected.
    IconTransformType transform = !c.responsive() ? kTransformDisabled
                                  : pressed(c)    ? kTransformSelected
                                                  : kTransformNone;
    PlotIconID(&c.bounds, kAlignNone, transform, iconID_);
  }
  // A non-tracking icon reports no part, so TestControl and FindControl skip it.
  ControlPartCode hitTest(Control&, Point) override { return dontTrack_ ? kControlNoPart : kControlIconPart; }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag != kControlIconResourceIDTag) return errDataNotSupported;
    // The data must be exactly one SInt16. The icon redraws only when the new ID has been stored.
    OSErr status = copyIn(size, data, iconID_);
    if (status == noErr) c.redraw();
    return status;
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag != kControlIconResourceIDTag) return errDataNotSupported;
    return copyOut(iconID_, room, buffer, size);
  }

 private:
  SInt16 iconID_;
  bool dontTrack_;
};

// A pane whose owner draws and handles it through procedures.
class UserPane : public Behaviour {
 public:
  void draw(Control& c) override {
    // Without a draw procedure nothing is drawn, not even an erase.
    if (!procs_.draw) return;
    DrawingScope scope(c);
    procs_.draw(toRef(&c), kControlNoPart);
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    return procs_.hitTest ? procs_.hitTest(toRef(&c), where) : ControlPartCode(kControlNoPart);
  }
  ControlPartCode track(Control& c, Point start, ControlActionUPP action) override {
    // Without a tracking procedure the default tracking loop is used, and that loop calls back
    // into `hitTest`.
    return procs_.tracking ? procs_.tracking(toRef(&c), start, action) : Behaviour::track(c, start, action);
  }
  // The pane can take focus only when a focus procedure has been set.
  bool takesFocus(const Control&) const override { return procs_.focus != nullptr; }
  void focusChanged(Control& c, bool focused, bool) override {
    // The procedure is told the next part on gaining focus and no part on losing it.
    if (procs_.focus) procs_.focus(toRef(&c), focused ? kControlFocusNextPart : kControlFocusNoPart);
  }
  ControlPartCode key(Control& c, SInt16 keyCode, SInt16 charCode, EventModifiers modifiers) override {
    return procs_.keyDown ? procs_.keyDown(toRef(&c), keyCode, charCode, SInt16(modifiers))
                          : ControlPartCode(kControlNoPart);
  }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    switch (tag) {
      case kControlUserPaneDrawProcTag:
        // Each tag stores one procedure pointer, and the size must be exactly one pointer. Setting
        // a procedure does not redraw the pane.
        return copyIn(size, data, procs_.draw);
      case kControlUserPaneHitTestProcTag:
        return copyIn(size, data, procs_.hitTest);
      case kControlUserPaneTrackingProcTag:
        return copyIn(size, data, procs_.tracking);
      case kControlUserPaneKeyDownProcTag:
        return copyIn(size, data, procs_.keyDown);
      case kControlUserPaneFocusProcTag:
        return copyIn(size, data, procs_.focus);
      default:
        (void)c;
        return errDataNotSupported;
    }
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    switch (tag) {
      case kControlUserPaneDrawProcTag:
        return copyOut(procs_.draw, room, buffer, size);
      case kControlUserPaneHitTestProcTag:
        return copyOut(procs_.hitTest, room, buffer, size);
      case kControlUserPaneTrackingProcTag:
        return copyOut(procs_.tracking, room, buffer, size);
      case kControlUserPaneKeyDownProcTag:
        return copyOut(procs_.keyDown, room, buffer, size);
      case kControlUserPaneFocusProcTag:
        return copyOut(procs_.focus, room, buffer, size);
      default:
        return errDataNotSupported;
    }
  }

 private:
  // Every procedure starts as null, so a new pane draws nothing and is never hit.
  struct {
    ControlUserPaneDrawUPP draw = nullptr;
    ControlUserPaneHitTestUPP hitTest = nullptr;
    ControlUserPaneTrackingUPP tracking = nullptr;
    ControlUserPaneKeyDownUPP keyDown = nullptr;
    ControlUserPaneFocusUPP focus = nullptr;
  } procs_;
};

}  // namespace

std::unique_ptr<Behaviour> groupBox(bool checkBoxTitle) { return std::make_unique<GroupBox>(checkBoxTitle); }
std::unique_ptr<Behaviour> progressBar() { return std::make_unique<ProgressBar>(); }
std::unique_ptr<Behaviour> userPane() { return std::make_unique<UserPane>(); }

// The initial value becomes the icon's resource ID, and the control's own range is set to 0..0.
std::unique_ptr<Behaviour> icon(Control& c, const Initial& initial, bool dontTrack) {
  setRange(c, 0, 0);
  return std::make_unique<IconButton>(SInt16(initial.value), dontTrack);
}

}  // namespace platform::controls

using namespace platform::controls;

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, Boolean,
                               ControlRef* outControl) {
  // The Boolean argument is not used, and every box is created with a text title.
  return create(window, boundsRect, kControlGroupBoxTextTitleProc, title, 0, 0, 0, outControl);
}

OSStatus CreateProgressBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                  SInt32 maximum, Boolean indeterminate, ControlRef* outControl) {
  OSStatus status = create(window, boundsRect, kControlProgressBarProc, nullptr, value, minimum, maximum, outControl);
  // The indeterminate flag is applied after creation, and its result is not checked.
  if (status == noErr && indeterminate)
    SetControlData(*outControl, kControlNoPart, kControlProgressBarIndeterminateTag, sizeof(indeterminate),
                   &indeterminate);
  return status;
}

OSStatus CreateIconControl(WindowRef window, const Rect* boundsRect, SInt16 iconSuiteID, Boolean dontTrack,
                           ControlRef* outControl) {
  // `iconSuiteID` goes in as the initial value, which `icon` takes as the resource ID.
  return create(window, boundsRect, dontTrack ? kControlIconNoTrackProc : kControlIconProc, nullptr, iconSuiteID, 0, 0,
                outControl);
}

OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, UInt32, ControlRef* outControl) {
  // The features argument is not used, and a pane's procedures are set afterwards through its
  // tags.
  return create(window, boundsRect, kControlUserPaneProc, nullptr, 0, 0, 0, outControl);
}
