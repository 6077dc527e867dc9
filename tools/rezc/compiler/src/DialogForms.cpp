// 'DLOG', 'ALRT' and 'DITL' in the layouts of platform/resources/
// DialogTemplates.h:
//
//   resource 'DLOG' (128) {
//       bounds {0, 0, 140, 320}; procID dBoxProc; visible true; goAway false;
//       refCon 0; items 128; title "Card slot";
//   }
//   resource 'ALRT' (129) { bounds {0, 0, 120, 360}; items 129; defaultButton 1; beeps 1; }
//   resource 'DITL' (128) {
//       button {110, 230, 130, 300} "OK";
//       staticText disabled {10, 20, 40, 300} "Choose a slot:";
//       control {50, 20, 70, 200} 128;      // a 'CNTL' resource
//       userItem disabled {80, 20, 100, 200};
//   }
//
// Item kinds: button, checkBox, radioButton, staticText, editText (a text),
// control, icon, picture (a resource ID), userItem (nothing); `disabled`
// after the kind makes the item report no clicks.
#include "platform/resources/DialogTemplates.h"
#include "rezc/CompileError.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

namespace res = platform::resources;

// parseNamedValue accepts one of these names or a number 0...255, stored as a single byte.
constexpr NamedValue kWindowDefinitions[] = {
    {"documentProc", 0}, {"dBoxProc", 1},      {"plainDBox", 2},
    {"altDBoxProc", 3},  {"noGrowDocProc", 4}, {"movableDBoxProc", 5},
};
constexpr NamedValue kBooleans[] = {{"false", 0}, {"true", 1}};


// A number is accepted as well, and any non-zero number reads as true.
bool parseBoolean(TokenStream& in, std::string_view what) { return parseNamedValue(in, kBooleans, what) != 0; }

// Fields left out keep the template's default values, and any order is accepted.
constexpr NamedField<res::DialogTemplate> kDialogFields[] = {
    {"bounds", [](TokenStream& in, res::DialogTemplate& d) { d.bounds = parseRect(in); }},
    {"procID",
     [](TokenStream& in, res::DialogTemplate& d) { d.procID = parseNamedValue(in, kWindowDefinitions, "procID"); }},
    {"visible", [](TokenStream& in, res::DialogTemplate& d) { d.visible = parseBoolean(in, "visible"); }},
    {"goAway", [](TokenStream& in, res::DialogTemplate& d) { d.goAway = parseBoolean(in, "goAway"); }},
    {"refCon",
     [](TokenStream& in, res::DialogTemplate& d) { d.refCon = in.longWord("refCon"); }},
    {"items", [](TokenStream& in, res::DialogTemplate& d) { d.itemsID = in.word("'DITL' ID"); }},
    {"title", [](TokenStream& in, res::DialogTemplate& d) { d.title = in.string("title", 255); }},
};

// defaultButton and beeps are not template fields; they are folded into the alert's stages once
// the whole body is read.
struct AlertFields {
  res::AlertTemplate alert;
  UInt8 defaultButton = 1;
  UInt8 beeps = 1;
};

// defaultButton is 1 or 2 and beeps 0...3, so beeps fits the two low bits of each stage's four
// bits.
constexpr NamedField<AlertFields> kAlertFields[] = {
    {"bounds", [](TokenStream& in, AlertFields& a) { a.alert.bounds = parseRect(in); }},
    {"items", [](TokenStream& in, AlertFields& a) { a.alert.itemsID = in.word("'DITL' ID"); }},
    {"defaultButton", [](TokenStream& in, AlertFields& a) { a.defaultButton = UInt8(in.integer(1, 2, "defaultButton")); }},
    {"beeps", [](TokenStream& in, AlertFields& a) { a.beeps = UInt8(in.integer(0, 3, "beeps")); }},
};

// The same answer in all four stages: drawn (bit 2), the default button
// (bit 3 for item 2) and the beeps.
UInt16 uniformStages(const AlertFields& a) {
  // The default of defaultButton 1 and beeps 1 gives 0x5 per stage, 0x5555 in all; defaultButton 2
  // with beeps 1 gives 0xD, 0xDDDD.
  UInt16 stage = UInt16(0x4 | (a.defaultButton == 2 ? 0x8 : 0) | a.beeps);
  return UInt16(stage | stage << 4 | stage << 8 | stage << 12);
}

struct ItemKind {
  std::string_view name;
  UInt8 type;
};

constexpr ItemKind kItemKinds[] = {
    {"button", res::kItemButton},     {"checkBox", res::kItemCheckBox}, {"radioButton", res::kItemRadioButton},
    {"control", res::kItemControl},   {"staticText", res::kItemStaticText}, {"editText", res::kItemEditText},
    {"icon", res::kItemIcon},         {"picture", res::kItemPicture},   {"userItem", res::kItemUser},
};

// The line is taken before the name is consumed, so an unknown kind is reported where it stands.
UInt8 parseItemType(TokenStream& in) {
  int line = in.peek().line;
  std::string name = in.identifier("an item kind");
  for (const ItemKind& kind : kItemKinds) {
    if (kind.name == name) return kind.type;
  }
  throw CompileError(line, "unknown item kind '" + name +
                               "'; kinds are button, checkBox, radioButton, control, staticText, editText, icon, "
                               "picture, userItem");
}

// An item is its kind, an optional `disabled`, a rectangle, then a text or a resource ID according
// to the kind, then the end of the statement.
res::DialogItem parseDialogItem(TokenStream& in) {
  res::DialogItem item;
  item.type = parseItemType(in);
  // `disabled` is recognised only directly after the kind.
  if (in.peek().kind == TokenKind::Identifier && in.peek().text == "disabled") {
    in.next();
    item.type |= res::kItemDisabled;
  }
  item.bounds = parseRect(in);
  if (res::itemHasText(item.type)) item.text = in.string("the item's text", 255);
  if (res::itemHasResourceID(item.type)) item.resourceID = in.word("the item's resource ID");
  in.endStatement();
  return item;
}

}  // namespace

UInt8 parseWindowDefinition(TokenStream& in, std::string_view what) {
  return parseNamedValue(in, kWindowDefinitions, what);
}

// Each side is a signed 16-bit number. All three commas are required and no trailing comma is
// allowed.
Rect parseRect(TokenStream& in) {
  in.expect('{', "to open a rectangle {top, left, bottom, right}");
  Rect r;
  r.top = in.word("top");
  in.expect(',', "after top");
  r.left = in.word("left");
  in.expect(',', "after left");
  r.bottom = in.word("bottom");
  in.expect(',', "after bottom");
  r.right = in.word("right");
  in.expect('}', "to close the rectangle");
  return r;
}

// The form has no required field, so an empty body encodes the template's defaults.
std::vector<UInt8> parseDialogBody(TokenStream& in) {
  res::DialogTemplate dialog;
  parseNamedFields<res::DialogTemplate>(in, kDialogFields, dialog, "'DLOG'");
  return res::encodeDialogTemplate(dialog);
}

std::vector<UInt8> parseAlertBody(TokenStream& in) {
  AlertFields fields;
  parseNamedFields<AlertFields>(in, kAlertFields, fields, "'ALRT'");
  // Computed only after parsing, since defaultButton and beeps may come in either order or not at
  // all.
  fields.alert.stages = uniformStages(fields);
  return res::encodeAlertTemplate(fields.alert);
}

std::vector<UInt8> parseItemListBody(TokenStream& in) {
  std::vector<res::DialogItem> items;
  while (!in.atBodyEnd()) {
    // Checked before each item is added, so a list holds at most kMaxDialogItems, and the item
    // that would exceed that count is the one reported.
    if (items.size() == res::kMaxDialogItems) in.fail("too many items in one list");
    items.push_back(parseDialogItem(in));
  }
  // An empty body is refused here rather than encoded as an empty list.
  if (items.empty()) in.fail("an item list needs at least one item");
  return res::encodeItemList(items);
}

}  // namespace rezc
