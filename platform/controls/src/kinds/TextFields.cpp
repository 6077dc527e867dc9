// Static text and edit text controls.
#include "../Look.h"
#include "../TagData.h"
#include "../TextData.h"
#include "Events.h"
#include "Kinds.h"
#include "platform/events/Input.h"

namespace platform::controls {
namespace {

// The control's justification applies only when its style flag says so; otherwise text is flush
// left.
short justOf(const Control& c) { return c.style.flags & kControlUseJustMask ? c.style.just : short(teFlushLeft); }

class StaticText : public Behaviour {
 public:
  void draw(Control& c) override {
    DrawingScope scope(c);
    useInkOf(c);
    TETextBox(text_.data(), long(text_.size()), &c.bounds, justOf(c));
  }
  ControlPartCode hitTest(Control&, Point) override { return kControlNoPart; }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (!isTextTag(tag)) return errDataNotSupported;
    OSErr status = textFromData(tag, size, data, text_);
    // Redraws only when the text was accepted.
    if (status == noErr) c.redraw();
    return status;
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (!isTextTag(tag)) return errDataNotSupported;
    return textToData(tag, text_, room, buffer, size);
  }

 private:
  std::string text_;
};

// Gap between the frame and the TextEdit rectangles.
constexpr short kTextInset = 3;

class EditText : public Behaviour {
 public:
  // The TextEdit record is made with the control's port current, as it draws there. It is owned
  // here and disposed in the destructor, and copying is deleted so it is never disposed twice.
  explicit EditText(const Control& c) {
    DrawingScope scope(c);
    Rect inside = inset(c.bounds, kTextInset, kTextInset);
    te_ = TENew(&inside, &inside);
  }
  ~EditText() override { TEDispose(te_); }
  EditText(const EditText&) = delete;
  EditText& operator=(const EditText&) = delete;

  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    // A focused field shows a 2-pixel frame; PenNormal restores the pen for the rest of the
    // drawing.
    if (focused_) PenSize(2, 2);
    FrameRect(&c.bounds);
    PenNormal();
    (**te_).just = justOf(c);
    TEUpdate(&c.bounds, te_);
  }
  ControlPartCode hitTest(Control&, Point) override { return kControlEditTextPart; }
  ControlPartCode track(Control&, Point start, ControlActionUPP) override {
    // Shift extends the selection from the click.
    TEClick(start, (events::heldModifiers() & shiftKey) != 0, te_);
    return kControlEditTextPart;
  }
  bool takesFocus(const Control&) const override { return true; }
  void focusChanged(Control& c, bool focused, bool byKeyboard) override {
    focused_ = focused;
    // Focus by keyboard selects all the text; focus by click keeps the selection as it was.
    if (focused && byKeyboard) TESetSelect(0, kTEMaxLength, te_);
    focused ? TEActivate(te_) : TEDeactivate(te_);
    c.redraw();
  }
  ControlPartCode key(Control& c, SInt16, SInt16 charCode, EventModifiers modifiers) override {
    if (!c.responsive()) return kControlNoPart;
    // With Command held, only x, c, v and a are handled; any other key reports no part.
    if (modifiers & cmdKey) return command(char(charCode)) ? kControlEditTextPart : ControlPartCode(kControlNoPart);
    TEKey(CharParameter(charCode), te_);
    return kControlEditTextPart;
  }
  void idle(Control&) override {
    // The caret blinks only in the focused field.
    if (focused_) TEIdle(te_);
  }
  void changed(Control& c) override {
    // After the bounds change, the TextEdit rectangles follow and TECalText rewraps the lines.
    Rect inside = inset(c.bounds, kTextInset, kTextInset);
    (**te_).destRect = inside;
    (**te_).viewRect = inside;
    TECalText(te_);
  }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    // The selection tag sets the selected range; text tags replace the whole text.
    if (tag == kControlEditTextSelectionTag) {
      ControlEditTextSelectionRec selection;
      OSErr status = copyIn(size, data, selection);
      if (status == noErr) TESetSelect(selection.selStart, selection.selEnd, te_);
      return status;
    }
    if (!isTextTag(tag)) return errDataNotSupported;
    std::string text;
    OSErr status = textFromData(tag, size, data, text);
    if (status != noErr) return status;
    TESetText(text.data(), long(text.size()), te_);
    c.redraw();
    return noErr;
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag == kControlEditTextSelectionTag)
      return copyOut(ControlEditTextSelectionRec{(**te_).selStart, (**te_).selEnd}, room, buffer, size);
    if (tag == kControlEditTextTEHandleTag) return copyOut(te_, room, buffer, size);
    if (!isTextTag(tag)) return errDataNotSupported;
    // Empty text skips dereferencing the text handle.
    std::string_view text((**te_).teLength ? *(**te_).hText : "", std::size_t((**te_).teLength));
    return textToData(tag, text, room, buffer, size);
  }

 private:
  // Edit commands for Command-key presses; returns true when the key is one of them.
  bool command(char key) {
    switch (key) {
      case 'x':
        TECut(te_);
        return true;
      case 'c':
        TECopy(te_);
        return true;
      case 'v':
        TEPaste(te_);
        return true;
      case 'a':
        TESetSelect(0, kTEMaxLength, te_);
        return true;
      default:
        return false;
    }
  }

  TEHandle te_ = nullptr;
  bool focused_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> staticText() { return std::make_unique<StaticText>(); }
std::unique_ptr<Behaviour> editText(const Control& c) { return std::make_unique<EditText>(c); }

}  // namespace platform::controls
