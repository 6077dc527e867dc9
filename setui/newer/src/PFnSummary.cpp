/*
 * Builds the text lines that summarise the personal-function settings: an optional file-name line,
 * a line saying whether the page has changed, a blank line, then one line for each function whose
 * state is 1 or 2. Line formats come from string-list resources through SummaryTexts, and Assembly
 * appends each function's values to its line, choosing by function number and model. Only the
 * value counts and the option-box and radio values come from the table; pop-up choices and numbers
 * are read from the panes through SummaryTexts, so the panes must already show the table.
 */
#include "setui/newer/PFnSummary.h"

#include <algorithm>

namespace setui {

namespace {

// String-list resource IDs; the item number passed with each picks the text within the list.
constexpr ResIDT kFileLineSTR = 601;
constexpr ResIDT kStateSTR = 602;
constexpr ResIDT kFunctionLineSTR = 603;
constexpr ResIDT kSeparatorSTR = 604;
constexpr ResIDT kFunction1NamesSTR = 605;
constexpr ResIDT kOptionListSTR = 606;
constexpr ResIDT kFunction2NamesSTR = 607;

// Pane IDs of four characters from a prefix ("P04") and a letter.
constexpr PaneIDT Pane(const char (&prefix)[4], char letter) {
  // Only the first three characters of the prefix are used; element 3 is the string literal's
  // terminator.
  return static_cast<PaneIDT>((UInt32(UInt8(prefix[0])) << 24) | (UInt32(UInt8(prefix[1])) << 16) |
                              (UInt32(UInt8(prefix[2])) << 8) | UInt8(letter));
}

// Holds references to the table and texts, so it must not outlive them; it lives only inside
// NewerPFnSummaryLines.
class Assembly {
 public:
  Assembly(PFnModel model, const PFnUITable& table, const SummaryTexts& texts)
      : mModel(model), mTable(table), mTexts(texts) {}

  // The values of function n appended to `line`.
  void AppendValues(unsigned n, std::string& line) const {
    // n must be below kPFnItems, as the caller's loop keeps it.
    const S_PFnUIData& record = mTable[n];
    switch (n) {
      case 1:
        return AppendOptionList(record, kFunction1NamesSTR, 5, line);
      case 2:
        return AppendOptionList(record, kFunction2NamesSTR, 4, line);
      case 3:
        return AppendRadio(record, "P03", 4, line);
      case 27:
        return AppendRadio(record, "P27", 3, line);
      case 4:
        return AppendPopups(record, "p04", "P04", 'a', 2, line);
      case 5:
        return AppendPopups(record, "p05", "P05", 'a', 2, line);
      case 8:
        return AppendPopups(record, "p08", "P08", 'a', 1, line);
      // The letter 'b' keeps the summary on 'p19b'/'P19b', the only function 19 panes setui_w12's
      // table binds.
      case 19:
        // setui_w12 shows only the second menu.
        if (mModel == PFnModel::kW12) return AppendPopups(record, "p19", "P19", 'b', 1, line);
        return AppendPopups(record, "p19", "P19", 'a', 2, line);
      case 20:
        return AppendNumbers(record, "p20", "P20", 1, 0, line);
      case 23:
        return AppendNumbers(record, "p23", "P23", 3,
                             mModel == PFnModel::kW12 ? FOUR_CHAR_CODE("sec1") : FOUR_CHAR_CODE("PSec"), line);
      case 25:
        return AppendPopups(record, "p25", "P25", 'a', 9, line);
      // Functions with only a box add nothing after their function line.
      default:
        return;
    }
  }

 private:
  // Item 1 goes before each value group, item 2 after each option name.
  std::string Separator(SInt16 index) const { return mTexts.ListItem(kSeparatorSTR, index); }
  // The record's value count, kept to what the page has panes for.
  static unsigned Count(const S_PFnUIData& record, unsigned most) { return std::min<unsigned>(record.count, most); }

  void AppendOptionList(const S_PFnUIData& record, ResIDT names, unsigned most, std::string& line) const {
    std::string list;
    // Only a value of exactly 1 adds a name, and each name is followed by separator 2, so the list
    // ends with one.
    for (unsigned k = 1; k <= Count(record, most); ++k) {
      if (record.values[k - 1] != 1) continue;
      AppendToLine(list, mTexts.ListItem(names, static_cast<SInt16>(k)));
      AppendToLine(list, Separator(2));
    }
    // With no option checked the line gets nothing, not even separator 1.
    if (list.empty()) return;
    AppendToLine(line, Separator(1));
    // Item 1 of kOptionListSTR is a format with one string, filled with the joined names.
    AppendToLine(line, FormatSummary(mTexts.ListItem(kOptionListSTR, 1), {std::string_view(list)}));
  }

  // Adds only the title of the first button whose value is 1, e.g. k = 2 under "P03" gives the
  // title of 'P03b'; with none at 1 the line is left as it was.
  void AppendRadio(const S_PFnUIData& record, const char (&prefix)[4], unsigned most, std::string& line) const {
    for (unsigned k = 1; k <= Count(record, most); ++k) {
      if (record.values[k - 1] != 1) continue;
      AppendToLine(line, Separator(1));
      AppendToLine(line, mTexts.Title(Pane(prefix, static_cast<char>('a' + k - 1))));
      return;
    }
  }

  void AppendPopups(const S_PFnUIData& record, const char (&label)[4], const char (&popup)[4], char first,
                    unsigned most, std::string& line) const {
    // Letters start at `first`: for setui_w12's function 19, k = 0 gives 'p19b' and 'P19b'.
    for (unsigned k = 0; k < Count(record, most); ++k) {
      const char letter = static_cast<char>(first + k);
      AppendToLine(line, Separator(1));
      AppendToLine(line, mTexts.Title(Pane(label, letter)));
      // The shown menu item is read from the pop-up pane, not from the record's values.
      AppendToLine(line, mTexts.PopupItem(Pane(popup, letter)));
    }
  }

  // unit: the pane of the unit after each number; 0 for none.
  void AppendNumbers(const S_PFnUIData& record, const char (&label)[4], const char (&field)[4], unsigned most,
                     PaneIDT unit, std::string& line) const {
    for (unsigned k = 0; k < Count(record, most); ++k) {
      const char letter = static_cast<char>('a' + k);
      AppendToLine(line, Separator(1));
      AppendToLine(line, mTexts.Title(Pane(label, letter)));
      // The number is the field pane's value, formatted as a decimal.
      AppendToLine(line, FormatSummary("%d", {mTexts.Number(Pane(field, letter))}));
      if (unit != 0) AppendToLine(line, mTexts.Title(unit));
    }
  }

  PFnModel mModel;
  const PFnUITable& mTable;
  const SummaryTexts& mTexts;
};

// The file's name up to its first period, leading periods skipped.
std::string ShownFileName(const std::string& name) {
  // find_first_not_of gives npos when the name is all periods; clamping it to the size makes the
  // result empty. Example: ".x.pfd" gives start 1, end 2, so "x".
  const std::size_t start = std::min(name.find_first_not_of('.'), name.size());
  const std::size_t end = std::min(name.find('.', start), name.size());
  return name.substr(start, end - start);
}

}  // namespace

std::vector<std::string> NewerPFnSummaryLines(PFnModel model, const PFnUITable& table, const NewerSummaryState& state,
                                              const SummaryTexts& texts) {
  std::vector<std::string> lines;
  if (state.fileName) {
    std::string name = ShownFileName(*state.fileName);
    // On setui_w12 a leading asterisk marks a file edited since it was opened or saved.
    if (model == PFnModel::kW12 && state.fileEdited) name = "*" + name;
    // The two models use different items of the same string list for the file line.
    const SInt16 item = model == PFnModel::kW12 ? 2 : 1;
    lines.push_back(FormatSummary(texts.ListItem(kFileLineSTR, item), {std::string_view(name)}));
  }
  std::string stateLine;
  AppendToLine(stateLine, texts.ListItem(kStateSTR, state.changed ? 2 : 1));
  lines.push_back(stateLine);
  // An empty line separates the header from the function lines.
  lines.emplace_back();
  const Assembly assembly(model, table, texts);
  // Item 0 of the table never gets a line.
  for (unsigned n = 1; n < kPFnItems; ++n) {
    const UInt16 functionState = table[n].state;
    if (functionState != 1 && functionState != 2) continue;
    std::string line =
        FormatSummary(texts.ListItem(kFunctionLineSTR, static_cast<SInt16>(n)), {SInt32{functionState == 1 ? 1 : 0}});
    assembly.AppendValues(n, line);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace setui
