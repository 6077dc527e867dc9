// Tabs controls: a row of tabs over a framed pane; the value is the tab in
// front (1-based, 0 for none), the maximum the number of tabs.
#include <algorithm>
#include <climits>
#include <vector>

#include "../Create.h"
#include "../Look.h"
#include "../Mouse.h"
#include "../TagData.h"
#include "../TextData.h"
#include "Icons.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

constexpr short kIconSide = 16;
// Tabs are addressed by part code, so no control holds more than the highest
// part code: a larger maximum names tabs nobody can give a title.
constexpr SInt32 kMostTabs = 32767;

struct Tab {
  SInt16 iconSuiteID = 0;
  std::string name;
};

class Tabs : public Behaviour {
 public:
  explicit Tabs(bool small) : rowHeight_(small ? 18 : 22) {}

  void draw(Control& c) override {
    follow(c);
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    Rect pane = c.bounds;
    pane.top = short(pane.top + rowHeight_ - 1);
    FrameRect(&pane);
    // The tab in front last, over its neighbours; tabs past the control's
    // right edge are not drawn.
    for (std::size_t i = 0; i < tabs_.size() && lefts_[i] < c.bounds.right; ++i)
      if (SInt32(i + 1) != c.value) drawTab(c, i);
    if (c.value >= 1 && std::size_t(c.value) <= tabs_.size()) drawTab(c, std::size_t(c.value) - 1);
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    follow(c);
    return tabAt(c, where) ? kControlTabPart : ControlPartCode(kControlNoPart);
  }
  ControlPartCode track(Control& c, Point start, ControlActionUPP action) override {
    follow(c);
    chosen_ = tabAt(c, start);
    ControlPartCode part = Behaviour::track(c, start, action);
    return part != kControlNoPart && tabAt(c, mouseIn(c)) == chosen_ ? part : ControlPartCode(kControlNoPart);
  }
  // The middle of the tab `value` (from 1).
  Point valuePoint(const Control& c, SInt32 value) const override {
    follow(c);
    if (value < 1 || std::size_t(value) > tabs_.size()) return Behaviour::valuePoint(c, value);
    Rect r = tabRect(c, std::size_t(value) - 1);
    return {short((r.top + r.bottom) / 2), short((r.left + r.right) / 2)};
  }
  void clicked(Control& c, ControlPartCode) override {
    setValue(c, chosen_);
    c.redraw();
  }
  OSErr setData(Control& c, ControlPartCode part, ResType tag, Size size, const void* data) override {
    if (tag != kControlTabInfoTag) return errDataNotSupported;
    follow(c);
    if (part < 1 || std::size_t(part) > tabs_.size()) return errInvalidPartCode;
    ControlTabInfoRec info;
    OSErr status = copyIn(size, data, info);
    if (status != noErr) return status;
    Tab& tab = tabs_[std::size_t(part) - 1];
    tab.iconSuiteID = info.iconSuiteID;
    tab.name.assign(reinterpret_cast<const char*>(info.name + 1), info.name[0]);
    c.redraw();
    return noErr;
  }
  OSErr getData(Control& c, ControlPartCode part, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag != kControlTabInfoTag) return errDataNotSupported;
    follow(c);
    if (part < 1 || std::size_t(part) > tabs_.size()) return errInvalidPartCode;
    const Tab& tab = tabs_[std::size_t(part) - 1];
    ControlTabInfoRec info{kControlTabInfoVersionZero, tab.iconSuiteID, {}};
    info.name[0] = static_cast<unsigned char>(tab.name.size());
    std::copy(tab.name.begin(), tab.name.end(), info.name + 1);
    return copyOut(info, room, buffer, size);
  }

 private:
  // As many tabs as the maximum says (at most kMostTabs), each measured once:
  // its left edge, and where the row ends.
  void follow(const Control& c) const {
    tabs_.resize(std::size_t(std::clamp<SInt32>(c.maximum, 0, kMostTabs)));
    DrawingScope scope(c);
    lefts_.assign(1, SInt32(c.bounds.left + 6));
    for (const Tab& tab : tabs_) lefts_.push_back(lefts_.back() + widthOf(tab) - 1);
  }
  // Measured in bold, as the tab in front shows its title.
  static short widthOf(const Tab& tab) {
    TextFace(bold);
    short width =
        short(TextWidth(tab.name.data(), 0, short(tab.name.size())) + 20 + (tab.iconSuiteID ? kIconSide + 4 : 0));
    TextFace(normal);
    return width;
  }
  Rect tabRect(const Control& c, std::size_t index) const {
    auto edge = [](SInt32 x) { return short(std::min<SInt32>(x, SHRT_MAX)); };
    return {c.bounds.top, edge(lefts_[index]), short(c.bounds.top + rowHeight_), edge(lefts_[index + 1] + 1)};
  }
  SInt32 tabAt(const Control& c, Point where) const {
    for (std::size_t i = 0; i < tabs_.size() && lefts_[i] < c.bounds.right; ++i) {
      Rect r = tabRect(c, i);
      if (PtInRect(where, &r)) return SInt32(i + 1);
    }
    return 0;
  }
  void drawTab(const Control& c, std::size_t index) const {
    Rect r = tabRect(c, index);
    bool front = SInt32(index + 1) == c.value;
    if (!front) r.top = short(r.top + 2);
    EraseRect(&r);
    MoveTo(r.left, short(r.bottom - 1));
    LineTo(r.left, short(r.top + 2));
    LineTo(short(r.left + 2), r.top);
    LineTo(short(r.right - 3), r.top);
    LineTo(short(r.right - 1), short(r.top + 2));
    LineTo(short(r.right - 1), short(r.bottom - 1));
    if (front) {
      // The front tab opens into the pane.
      Rect gap = {short(r.bottom - 1), short(r.left + 1), r.bottom, short(r.right - 1)};
      EraseRect(&gap);
    }
    const Tab& tab = tabs_[index];
    Rect text = inset(r, 10, 1);
    if (tab.iconSuiteID) {
      Rect iconBox = {short((r.top + r.bottom - kIconSide) / 2), text.left, 0, short(text.left + kIconSide)};
      iconBox.bottom = short(iconBox.top + kIconSide);
      PlotIconID(&iconBox, kAlignNone, c.responsive() ? kTransformNone : kTransformDisabled, tab.iconSuiteID);
      text.left = short(text.left + kIconSide + 4);
    }
    if (front) TextFace(bold);
    drawLine(tab.name, text, teFlushLeft);
    TextFace(normal);
  }

  short rowHeight_;
  // Followed from the control's maximum and measured by every call that
  // looks at the tabs.
  mutable std::vector<Tab> tabs_;
  mutable std::vector<SInt32> lefts_;  // tab i spans lefts_[i] to lefts_[i + 1] + 1
  SInt32 chosen_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> tabs(Control& c, bool small) {
  setRange(c, 0, c.maximum);
  return std::make_unique<Tabs>(small);
}

}  // namespace platform::controls

using namespace platform::controls;

OSStatus CreateTabsControl(WindowRef window, const Rect* boundsRect, ControlTabSize size, ControlTabDirection,
                           UInt16 numTabs, const ControlTabEntry* tabArray, ControlRef* outControl) {
  SInt16 procID = size == kControlTabSizeSmall ? kControlTabSmallProc : kControlTabLargeProc;
  OSStatus status = create(window, boundsRect, procID, nullptr, numTabs ? 1 : 0, 0, numTabs, outControl);
  if (status != noErr || !tabArray) return status;
  for (UInt16 i = 0; i < numTabs; ++i) {
    ControlTabInfoRec info{kControlTabInfoVersionZero, tabArray[i].iconSuiteID, {}};
    auto name = macRomanOf(tabArray[i].name);
    if (!name) return paramErr;
    info.name[0] = static_cast<unsigned char>(std::min<std::size_t>(name->size(), 255));
    std::copy_n(name->begin(), info.name[0], info.name + 1);
    SetControlData(*outControl, ControlPartCode(i + 1), kControlTabInfoTag, sizeof(info), &info);
  }
  return noErr;
}
