// Push buttons, check boxes and radio buttons.
#include "../Look.h"
#include "../TagData.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

constexpr short kCorner = 12;     // the round corners' size
constexpr short kRingOutset = 4;  // the default ring lies this far outside

class PushButton : public Behaviour {
 public:
  void draw(Control& c) override {
    DrawingScope scope(c);
    if (isDefault_) {
      Rect ring = inset(c.bounds, -kRingOutset, -kRingOutset);
      PenSize(3, 3);
      useInkOf(c);
      FrameRoundRect(&ring, kCorner + 2 * kRingOutset, kCorner + 2 * kRingOutset);
      PenNormal();
    }
    EraseRoundRect(&c.bounds, kCorner, kCorner);
    useInkOf(c);
    FrameRoundRect(&c.bounds, kCorner, kCorner);
    drawLine(c.title, inset(c.bounds, 4, 1), teCenter);
    if (pressed(c)) {
      Rect inside = inset(c.bounds, 1, 1);
      InvertRoundRect(&inside, kCorner - 2, kCorner - 2);
    }
  }
  ControlPartCode hitTest(Control&, Point) override { return kControlButtonPart; }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag != kControlPushButtonDefaultTag) return errDataNotSupported;
    return setFlag(c, size, data, isDefault_);
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag != kControlPushButtonDefaultTag) return errDataNotSupported;
    return copyOut(Boolean(isDefault_), room, buffer, size);
  }

 private:
  bool isDefault_ = false;
};

// Check boxes and radio buttons: a small box or circle with the title beside it.
class MarkButton : public Behaviour {
 public:
  explicit MarkButton(bool round) : round_(round) {}
  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    short top = short(c.bounds.top + (c.bounds.bottom - c.bounds.top - kMarkBox) / 2);
    Rect box = {top, c.bounds.left, short(top + kMarkBox), short(c.bounds.left + kMarkBox)};
    useInkOf(c);
    drawMarkBox(c, box, round_);
    Rect titleBox = c.bounds;
    titleBox.left = short(box.right + 5);
    drawLine(c.title, titleBox, teFlushLeft);
  }
  ControlPartCode hitTest(Control&, Point) override { return round_ ? kControlRadioButtonPart : kControlCheckBoxPart; }
  void clicked(Control& c, ControlPartCode) override {
    if (!c.autoToggle) return;
    // A radio button is turned on; a check box (also a mixed one) flips.
    setValue(c, round_ ? 1 : c.value == 0);
    c.redraw();
  }

 private:
  bool round_;
};

}  // namespace

std::unique_ptr<Behaviour> pushButton() { return std::make_unique<PushButton>(); }
std::unique_ptr<Behaviour> checkBox() { return std::make_unique<MarkButton>(false); }
std::unique_ptr<Behaviour> radioButton() { return std::make_unique<MarkButton>(true); }

}  // namespace platform::controls
