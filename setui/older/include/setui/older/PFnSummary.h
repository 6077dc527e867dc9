// The summary page of the older plug-ins' personal-function windows: one
// line naming the file the settings came from, one telling whether they are
// unchanged, an empty line, then a line for every function that is set,
// with its state and its values in words. The words come from the
// plug-in's string lists and the window's controls; the window puts the
// lines into its text view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setui/common/SummaryText.h"
#include "setui/older/PFnControls.h"
#include "setui/older/PersonalFnc.h"

namespace setui {

// The string lists of a plug-in's summary.
struct OlderSummaryLists {
  ResIDT fileLine;        // item 1: the format of the file line (one text)
  ResIDT state;           // item 1 unchanged, item 2 changed
  ResIDT functionLines;   // item n: function n's format (the state; function 23 three numbers more)
  ResIDT separators;      // item 1 first, item 2 following
  ResIDT function1Names;  // option names of function 1
  ResIDT function2Names;  // option names of function 2 (setui_r220; 0: none)
  ResIDT optionList;      // item 1: the format of an option list (one text)
};
constexpr OlderSummaryLists kR210SummaryLists = {351, 352, 353, 354, 355, 0, 350};
constexpr OlderSummaryLists kR220SummaryLists = {601, 602, 603, 604, 605, 607, 606};

// setui_r220: a line of a function number it has no line for.
constexpr UInt32 kSummaryLineError = 99;

template <typename SmallItemT>
class OlderPFnSummary {
 public:
  OlderPFnSummary(OlderPlugin plugin, const std::vector<CPersonalFnc<SmallItemT>>& items, const SummaryTexts& texts)
      : mPlugin(plugin),
        mLists(plugin == OlderPlugin::kR210 ? kR210SummaryLists : kR220SummaryLists),
        mItems(items),
        mTexts(texts) {}

  // The whole text into `lines`: the file line when `fileName` is given
  // (setui_r220 drops a final ".pfd"), the state line (`stateItem` 1 or 2)
  // and an empty line, then every function whose state is 1 or 2. 0, or
  // (setui_r220) kSummaryLineError for a function without a line, which
  // ends the text.
  UInt32 Lines(const std::optional<std::string>& fileName, SInt16 stateItem, std::vector<std::string>& lines) const {
    lines.clear();
    if (fileName) {
      std::string name = *fileName;
      const std::string suffix = ".pfd";
      if (mPlugin == OlderPlugin::kR220 && name.size() >= suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
      }
      lines.push_back(FormatSummary(List(mLists.fileLine, 1), {std::string_view(name)}));
    }
    std::string stateLine;
    AppendToLine(stateLine, List(mLists.state, stateItem));
    lines.push_back(stateLine);
    lines.emplace_back();
    for (unsigned n = 0; n < mItems.size() && n < OlderPFnCount(mPlugin); ++n) {
      const SInt32 state = mItems[n].GetMiddleItemState();
      if (state != kPFnSetOn && state != kPFnSetOff) continue;
      if (mPlugin == OlderPlugin::kR220 && n == 0) return kSummaryLineError;
      lines.push_back(Line(n));
    }
    return 0;
  }

 private:
  std::string List(ResIDT list, SInt16 index) const { return mTexts.ListItem(list, index); }
  std::string Separator(SInt16 index) const { return List(mLists.separators, index); }

  // Sub-control i's words: nothing when its value is 0; a pop-up's title
  // and current item; any other control's title.
  std::string SubControlText(unsigned n, unsigned i) const {
    const CPersonalFnc<SmallItemT>& item = mItems[n];
    if (item.GetSmallItemState(static_cast<UInt16>(i)) == 0) return {};
    const PaneIDT pane = PFnSubItemID(item.GetItemID(), i);
    if (item.GetItemKind() == kPFnKindPopups) return mTexts.Title(pane) + mTexts.PopupItem(pane);
    return mTexts.Title(pane);
  }

  std::string Line(unsigned n) const {
    const CPersonalFnc<SmallItemT>& item = mItems[n];
    const SInt32 s = item.GetMiddleItemState() == kPFnSetOn ? 1 : 0;
    const std::string format = List(mLists.functionLines, static_cast<SInt16>(n)) + Separator(1);
    const unsigned count = item.GetSmallItemCnt();
    const bool r220 = mPlugin == OlderPlugin::kR220;
    if (n == 23) {
      return FormatSummary(format, {s, mTexts.Number(FOUR_CHAR_CODE("P23a")), mTexts.Number(FOUR_CHAR_CODE("P23b")),
                                    mTexts.Number(FOUR_CHAR_CODE("P23c"))});
    }
    std::string line = FormatSummary(format, {s});
    if (n == 1 || (n == 2 && r220)) {
      std::string list;
      bool first = true;
      for (unsigned i = 0; i < count; ++i) {
        if (item.GetSmallItemState(static_cast<UInt16>(i)) != 1) continue;
        AppendToLine(list, Separator(first ? 1 : 2));
        AppendToLine(list, List(n == 1 ? mLists.function1Names : mLists.function2Names, static_cast<SInt16>(i + 1)));
        first = false;
      }
      if (!list.empty()) AppendToLine(line, FormatSummary(List(mLists.optionList, 1), {std::string_view(list)}));
      return line;
    }
    if (n == 2) {
      bool first = true;
      for (unsigned i = 0; i < count; ++i) {
        if (item.GetSmallItemState(static_cast<UInt16>(i)) == 0) continue;
        AppendToLine(line, Separator(first ? 1 : 2));
        AppendToLine(line, SubControlText(n, i));
        first = false;
      }
      return line;
    }
    if (n == 3 || n == 27 || (n == 30 && r220)) {
      for (unsigned i = 0; i < count; ++i) {
        if (item.GetSmallItemState(static_cast<UInt16>(i)) != 1) continue;
        AppendToLine(line, Separator(1));
        AppendToLine(line, SubControlText(n, i));
      }
      return line;
    }
    if (n == 20 && r220) AppendToLine(line, mTexts.Title(FOUR_CHAR_CODE("PF20")));
    const bool separated = n != 8 && n != 20;
    for (unsigned i = 0; i < count; ++i) {
      if (separated && i > 0 && item.GetSmallItemState(static_cast<UInt16>(i)) != 0) AppendToLine(line, Separator(2));
      AppendToLine(line, SubControlText(n, i));
    }
    return line;
  }

  OlderPlugin mPlugin;
  OlderSummaryLists mLists;
  const std::vector<CPersonalFnc<SmallItemT>>& mItems;
  const SummaryTexts& mTexts;
};

}  // namespace setui
