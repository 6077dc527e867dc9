// Every window and panel of the five plug-ins laid out for a person, read
// from each bundle's compiled resources: no pane reaches outside its window
// or the view that holds it (a panel outside its multi-panel view) or onto
// the border of its group box, no two visible panes side by side in one view
// overlap, and no title or label is cut by its frame, measured in the pane's
// font as the platform draws it.
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MacMemory.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SetuiFixture.h"
#include "UReanimator.h"
#include "UTextTraits.h"

namespace setuitest::layout {
namespace {

// How the platform's controls place their titles (platform/controls).
constexpr SInt16 kButtonTitleInset = 4;  // each side of a push button
constexpr SInt16 kMarkBox = 12;          // a check box's or radio button's box
constexpr SInt16 kMarkGap = 5;           // between the box and its title
constexpr SInt16 kGroupLabelIndent = 8;  // a group box's title from its left edge
constexpr SInt16 kGroupLabelRoom = 4;    // around a group box's title

std::string IdText(UInt32 id) {
  if (id == 0) return "0";
  std::string text = "'";
  for (int shift = 24; shift >= 0; shift -= 8) text += char((id >> shift) & 0xFF);
  return text + "'";
}

// Big-endian fields of one record.
class Record {
 public:
  Record(const UInt8* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}
  SInt32 Long() { return SInt32(Take(4)); }
  SInt16 Word() { return SInt16(Take(2)); }
  UInt8 Byte() { return UInt8(Take(1)); }
  std::string Pascal() {
    const std::size_t length = Byte();
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text += char(Byte());
    return text;
  }
  void Skip(std::size_t count) { mAt = std::min(mSize, mAt + count); }

 private:
  UInt32 Take(std::size_t count) {
    UInt32 value = 0;
    for (std::size_t k = 0; k < count; ++k) value = (value << 8) | (mAt < mSize ? mBytes[mAt++] : 0);
    return value;
  }
  const UInt8* mBytes;
  std::size_t mSize;
  std::size_t mAt = 0;
};

// How a class's title is placed, and which of its records it reads.
enum class Shape {
  kWindow,      // the root of a window's PPob
  kPane,        // no text of its own
  kView,        // a pane with a view record (holds panes)
  kStdControl,  // a control with a title in its own font (kind, traits, title)
};
enum class Title {
  kNone,
  kStaticText,  // the whole frame, wrapped into its lines
  kButton,      // centred within the insets
  kMarked,      // after the check box or radio button
  kPopup,       // within the title width
  kGroupBox,    // on the top edge
  kCaption,     // the whole frame, one line
};
struct ClassShape {
  Shape shape;
  Title title;
};

// Every class the plug-ins' PPobs name, as its record begins.
const std::map<ClassIDT, ClassShape>& Classes() {
  static const std::map<ClassIDT, ClassShape> classes = {
      {FOUR_CHAR_CODE("wind"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("dlog"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("HoDl"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("WBal"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("UGmt"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("DPrm"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("Conf"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("PFnc"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("SSet"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("JqDl"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("CMDl"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("CMCn"), {Shape::kWindow, Title::kNone}},
      {FOUR_CHAR_CODE("view"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("mpvw"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("pgct"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("txtv"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("sclv"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("rgpv"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("OTCL"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("txcl"), {Shape::kView, Title::kNone}},
      {FOUR_CHAR_CODE("cbgb"), {Shape::kView, Title::kGroupBox}},
      {FOUR_CHAR_CODE("Gmpa"), {Shape::kPane, Title::kNone}},
      {FOUR_CHAR_CODE("cicb"), {Shape::kPane, Title::kNone}},
      {FOUR_CHAR_CODE("capt"), {Shape::kPane, Title::kCaption}},
      {FOUR_CHAR_CODE("stxt"), {Shape::kStdControl, Title::kStaticText}},
      {FOUR_CHAR_CODE("pbut"), {Shape::kStdControl, Title::kButton}},
      {FOUR_CHAR_CODE("sbtn"), {Shape::kStdControl, Title::kButton}},
      {FOUR_CHAR_CODE("cbox"), {Shape::kStdControl, Title::kMarked}},
      {FOUR_CHAR_CODE("rbut"), {Shape::kStdControl, Title::kMarked}},
      {FOUR_CHAR_CODE("popb"), {Shape::kStdControl, Title::kPopup}},
      {FOUR_CHAR_CODE("popm"), {Shape::kStdControl, Title::kPopup}},
      {FOUR_CHAR_CODE("slid"), {Shape::kStdControl, Title::kNone}},
      {FOUR_CHAR_CODE("icnc"), {Shape::kStdControl, Title::kNone}},
      {FOUR_CHAR_CODE("clck"), {Shape::kStdControl, Title::kNone}},
      {FOUR_CHAR_CODE("tabs"), {Shape::kStdControl, Title::kNone}},
      {FOUR_CHAR_CODE("etxt"), {Shape::kStdControl, Title::kNone}},
      {FOUR_CHAR_CODE("OrvT"), {Shape::kStdControl, Title::kNone}},
      // Shrinks to its text when it is finished: never cut.
      {FOUR_CHAR_CODE("RCst"), {Shape::kStdControl, Title::kNone}},
  };
  return classes;
}

// One object of a PPob with what its record says of its place and title.
struct Pane {
  ClassIDT classID = 0;
  PaneIDT id = 0;
  Rect frame{};  // in its view's image (a window: its content, at 0, 0)
  bool visible = true;
  SInt32 imageWidth = 0;
  SInt32 imageHeight = 0;
  std::string title;
  SInt16 textTraits = 0;
  SInt16 titleWidth = 0;
  std::vector<ResIDT> panels;  // a multi-panel view's panel PPobs
  std::vector<Pane> subs;

  std::string Name() const { return IdText(classID) + " " + IdText(UInt32(id)); }
  SInt16 Width() const { return SInt16(frame.right - frame.left); }
  SInt16 Height() const { return SInt16(frame.bottom - frame.top); }
};

void ReadPane(Record& record, Pane& pane) {
  pane.id = record.Long();
  const SInt16 width = record.Word();
  const SInt16 height = record.Word();
  pane.visible = record.Byte() != 0;
  record.Skip(1 + 4);  // enabled, bindings
  const SInt32 left = record.Long();
  const SInt32 top = record.Long();
  record.Skip(4);  // user constant
  pane.frame = {SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

// The object of `classID` from its record; nullopt for a class the table
// does not know.
std::optional<Pane> ReadObject(ClassIDT classID, Record record) {
  const auto known = Classes().find(classID);
  if (known == Classes().end()) return std::nullopt;
  Pane pane;
  pane.classID = classID;
  const ClassShape shape = known->second;
  if (shape.shape == Shape::kWindow) {
    pane.id = record.Long();
    record.Skip(2 + 4);  // proc ID, attributes
    const SInt16 top = record.Word();
    const SInt16 left = record.Word();
    const SInt16 bottom = record.Word();
    const SInt16 right = record.Word();
    pane.frame = {0, 0, SInt16(bottom - top), SInt16(right - left)};
    return pane;
  }
  ReadPane(record, pane);
  if (shape.shape == Shape::kView) {
    pane.imageWidth = record.Long();
    pane.imageHeight = record.Long();
    record.Skip(4 * 4 + 1);  // scroll position and unit, overhang
    if (classID == FOUR_CHAR_CODE("mpvw")) {
      const SInt16 count = record.Word();
      for (SInt16 k = 0; k < count; ++k) pane.panels.push_back(record.Word());
    } else if (shape.title == Title::kGroupBox) {
      record.Skip(4 * 4);  // the control's fields
      pane.title = record.Pascal();
    }
  } else if (shape.shape == Shape::kStdControl) {
    record.Skip(4 * 4 + 2);  // the control's fields, the kind
    pane.textTraits = record.Word();
    pane.title = record.Pascal();
    if (shape.title == Title::kPopup) {
      record.Skip(2);  // the menu
      pane.titleWidth = record.Word();
    }
  } else if (shape.title == Title::kCaption) {
    pane.title = record.Pascal();
    pane.textTraits = record.Word();
  }
  return pane;
}

// The PPob's tree; empty with `error` set when it cannot be read.
std::optional<Pane> ReadPPob(ResIDT id, std::string& error) {
  Handle resource = Get1Resource(ResType_PPob, id);
  if (resource == nullptr) {
    error = "no PPob " + std::to_string(id);
    return std::nullopt;
  }
  const auto* bytes = reinterpret_cast<const UInt8*>(*resource);
  const std::size_t size = std::size_t(GetHandleSize(resource));
  Record stream(bytes, size);
  stream.Skip(2);  // version
  std::size_t at = 2;
  std::optional<Pane> root;
  std::vector<Pane*> levels;
  Pane* last = nullptr;
  while (at + 4 <= size) {
    const UInt32 tag = UInt32(Record(bytes + at, 4).Long());
    at += 4;
    if (tag == FOUR_CHAR_CODE("end.")) break;
    if (tag == FOUR_CHAR_CODE("begs")) {
      levels.push_back(last);
      continue;
    }
    if (tag == FOUR_CHAR_CODE("ends")) {
      if (!levels.empty()) levels.pop_back();
      continue;
    }
    const SInt32 length = Record(bytes + at, 4).Long();
    at += 4;
    const ClassIDT classID = ClassIDT(Record(bytes + at, 4).Long());
    std::optional<Pane> pane = ReadObject(classID, Record(bytes + at + 4, std::size_t(length - 4)));
    at += std::size_t(length);
    if (!pane) {
      error = "PPob " + std::to_string(id) + ": class " + IdText(classID) + " unknown to the layout test";
      return std::nullopt;
    }
    if (!root) {
      root = std::move(*pane);
      last = &*root;
    } else if (!levels.empty() && levels.back() != nullptr) {
      levels.back()->subs.push_back(std::move(*pane));
      last = &levels.back()->subs.back();
    }
  }
  return root;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string FrameText(const Rect& r) {
  std::ostringstream text;
  text << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
  return text.str();
}

// Measures in the platform's text, on a window of its own.
class Measure {
 public:
  Measure() {
    Rect bounds{40, 40, 100, 200};
    mWindow = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x07Measure"), false, documentProc,
                         nullptr, false, 0);
    SetPortWindowPort(mWindow);
  }
  ~Measure() { DisposeWindow(mWindow); }
  SInt16 Width(const std::string& text, SInt16 traits) const {
    UTextTraits::SetPortTextTraits(traits);
    return TextWidth(text.data(), 0, SInt16(text.size()));
  }
  SInt16 LineHeight(SInt16 traits) const {
    UTextTraits::SetPortTextTraits(traits);
    FontInfo info{};
    GetFontInfo(&info);
    return SInt16(info.ascent + info.descent);
  }

 private:
  WindowRef mWindow = nullptr;
};

// The room the pane gives its title, for one line.
SInt16 TitleRoom(const Pane& pane, Title title) {
  switch (title) {
    case Title::kButton:
      return SInt16(pane.Width() - 2 * kButtonTitleInset);
    case Title::kMarked:
      return SInt16(pane.Width() - kMarkBox - kMarkGap);
    case Title::kPopup:
      return pane.titleWidth;
    case Title::kGroupBox:
      return SInt16(pane.Width() - kGroupLabelIndent - kGroupLabelRoom);
    default:
      return pane.Width();
  }
}

class Checker {
 public:
  Checker(const Measure& measure, std::vector<std::string>& faults) : mMeasure(measure), mFaults(faults) {}

  // The pane and everything inside it.
  void Check(const std::string& where, const Pane& pane) {
    CheckTitle(where, pane);
    SInt32 width = pane.Width();
    SInt32 height = pane.Height();
    // A scrolling view offers its image.
    width = std::max(width, pane.imageWidth);
    height = std::max(height, pane.imageHeight);
    // A group box draws its border on its frame's edges, beside and below
    // what it holds (its top edge runs through its title).
    const SInt32 border = Classes().at(pane.classID).title == Title::kGroupBox ? 1 : 0;
    for (const Pane& sub : pane.subs) {
      const Rect& f = sub.frame;
      if (f.left < border || f.top < 0 || f.right > width - border || f.bottom > height - border) {
        Fault(where, sub.Name() + " " + FrameText(f) + (border ? " reaches onto the border of " : " reaches outside ") +
                         pane.Name() + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
      }
      Check(where, sub);
    }
    for (std::size_t i = 0; i < pane.subs.size(); ++i) {
      for (std::size_t j = i + 1; j < pane.subs.size(); ++j) {
        const Pane& a = pane.subs[i];
        const Pane& b = pane.subs[j];
        if (!a.visible || !b.visible || a.Width() <= 0 || a.Height() <= 0 || b.Width() <= 0 || b.Height() <= 0) {
          continue;
        }
        if (Overlap(a.frame, b.frame)) {
          Fault(where, a.Name() + " " + FrameText(a.frame) + " overlaps " + b.Name() + " " + FrameText(b.frame));
        }
      }
    }
  }

  // A panel placed in a multi-panel view.
  void CheckPanelFits(const std::string& where, const Pane& panel, const Pane& view) {
    if (panel.frame.left < 0 || panel.frame.top < 0 || panel.frame.right > view.Width() ||
        panel.frame.bottom > view.Height()) {
      Fault(where, "panel " + FrameText(panel.frame) + " reaches outside " + view.Name() + " " +
                       FrameText(view.frame));
    }
  }

 private:
  void CheckTitle(const std::string& where, const Pane& pane) {
    const Title title = Classes().at(pane.classID).title;
    if (title == Title::kNone || pane.title.empty()) return;
    const SInt16 width = mMeasure.Width(pane.title, pane.textTraits);
    const SInt16 room = TitleRoom(pane, title);
    // A static text wraps into as many lines as its frame holds.
    const SInt16 lineHeight = mMeasure.LineHeight(pane.textTraits);
    const SInt32 lines = title == Title::kStaticText ? std::max<SInt32>(1, pane.Height() / std::max<SInt16>(lineHeight, 1)) : 1;
    if (width > room * lines) {
      Fault(where, pane.Name() + " \"" + pane.title + "\" needs " + std::to_string(width) + " pixels, has " +
                       std::to_string(room) + (lines > 1 ? " x " + std::to_string(lines) + " lines" : ""));
    }
    if (pane.Height() < lineHeight && title != Title::kPopup) {
      Fault(where, pane.Name() + " \"" + pane.title + "\" is " + std::to_string(pane.Height()) +
                       " pixels high, its font needs " + std::to_string(lineHeight));
    }
  }
  void Fault(const std::string& where, const std::string& what) { mFaults.push_back(where + ": " + what); }

  const Measure& mMeasure;
  std::vector<std::string>& mFaults;
};

// The multi-panel views of the tree.
void CollectMultiPanelViews(const Pane& pane, std::vector<const Pane*>& views) {
  if (!pane.panels.empty()) views.push_back(&pane);
  for (const Pane& sub : pane.subs) CollectMultiPanelViews(sub, views);
}

class SetuiLayoutTest : public SetuiTest {};

TEST_F(SetuiLayoutTest, EveryPPobIsLaidOutForAPerson) {
  Measure measure;
  for (const Plugin& plugin : kPlugins) {
    SCOPED_TRACE(plugin.name);
    ASSERT_TRUE(OpenPluginResources(plugin));
    const SInt16 resources = CurResFile();
    std::vector<ResIDT> ids;
    for (SInt16 index = 1; index <= Count1Resources(ResType_PPob); ++index) {
      Handle resource = Get1IndResource(ResType_PPob, index);
      ASSERT_NE(resource, nullptr);
      SInt16 id = 0;
      ResType type = 0;
      Str255 name;
      GetResInfo(resource, &id, &type, name);
      ids.push_back(id);
    }
    ASSERT_FALSE(ids.empty());
    std::vector<std::string> faults;
    Checker checker(measure, faults);
    for (ResIDT id : ids) {
      const std::string where = std::string(plugin.name) + " PPob " + std::to_string(id);
      std::string error;
      const std::optional<Pane> root = ReadPPob(id, error);
      if (!root) {
        ADD_FAILURE() << error;
        continue;
      }
      checker.Check(where, *root);
      std::vector<const Pane*> views;
      CollectMultiPanelViews(*root, views);
      for (const Pane* view : views) {
        for (ResIDT panelID : view->panels) {
          const std::optional<Pane> panel = ReadPPob(panelID, error);
          if (!panel) {
            ADD_FAILURE() << where << ": " << error;
            continue;
          }
          checker.CheckPanelFits(where + " panel " + std::to_string(panelID), *panel, *view);
        }
      }
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    CloseResFile(resources);
  }
}

}  // namespace
}  // namespace setuitest::layout
