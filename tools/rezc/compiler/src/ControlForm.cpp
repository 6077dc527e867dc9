// 'CNTL' in its classic layout:
//   0  bounds: s16 top, left, bottom, right
//   8  s16 value
//  10  visible (1 byte), filler (1 byte)
//  12  s16 maximum, s16 minimum, s16 definition ID
//  18  s32 reference
//  22  title, Pascal
//
// Text form: named fields, any order, each at most once:
//   bounds 20, 20, 40, 100;   top, left, bottom, right (required)
//   kind pushButton;          or procID 0
//   value 0; minimum 0; maximum 1; visible true; refCon 0; title "OK";
#include <array>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

struct ControlRecord {
  std::array<SInt16, 4> bounds{};
  bool hasBounds = false;
  SInt16 value = 0;
  bool visible = true;
  SInt16 maximum = 0;
  SInt16 minimum = 0;
  SInt16 procID = 0;
  SInt32 refCon = 0;
  std::string title;
};

struct Kind {
  std::string_view name;
  SInt16 procID;
};

// The definitions by name (ControlDefinitions.h gives their numbers).
constexpr Kind kKinds[] = {
    {"pushButton", 0},    {"checkBox", 1},     {"radioButton", 2},        {"scrollBar", 16},
    {"slider", 48},       {"progressBar", 80}, {"tabsLarge", 128},        {"tabsSmall", 129},
    {"groupBox", 160},    {"clockTime", 240},  {"clockTimeSeconds", 241}, {"clockDate", 242},
    {"userPane", 256},    {"editText", 272},   {"staticText", 288},       {"icon", 320},
    {"iconNoTrack", 321}, {"popupMenu", 1008},
};


void parseKind(TokenStream& in, ControlRecord& r) {
  std::string name = in.identifier("a kind of control");
  for (const Kind& kind : kKinds) {
    if (kind.name == name) {
      r.procID = kind.procID;
      return;
    }
  }
  in.fail("unknown kind of control '" + name + "'");
}

void parseBounds(TokenStream& in, ControlRecord& r) {
  for (std::size_t i = 0; i < r.bounds.size(); ++i) {
    if (i > 0) in.expect(',', "between the bounds' sides");
    r.bounds[i] = in.word("a side of the bounds");
  }
  r.hasBounds = true;
}

void parseVisible(TokenStream& in, ControlRecord& r) {
  std::string flag = in.identifier("true or false");
  if (flag != "true" && flag != "false") in.fail("visible is true or false");
  r.visible = flag == "true";
}

constexpr NamedField<ControlRecord> kControlFields[] = {
    {"bounds", parseBounds},
    {"kind", parseKind},
    {"procID", [](TokenStream& in, ControlRecord& r) { r.procID = in.word("the definition ID"); }},
    {"value", [](TokenStream& in, ControlRecord& r) { r.value = in.word("the value"); }},
    {"minimum", [](TokenStream& in, ControlRecord& r) { r.minimum = in.word("the minimum"); }},
    {"maximum", [](TokenStream& in, ControlRecord& r) { r.maximum = in.word("the maximum"); }},
    {"visible", parseVisible},
    {"refCon",
     [](TokenStream& in, ControlRecord& r) { r.refCon = SInt32(in.integer(INT32_MIN, INT32_MAX, "the reference")); }},
    {"title", [](TokenStream& in, ControlRecord& r) { r.title = in.string("the title", 255); }},
};

}  // namespace

std::vector<UInt8> parseControlBody(TokenStream& in) {
  ControlRecord r;
  parseNamedFields<ControlRecord>(in, kControlFields, r, "'CNTL'");
  if (!r.hasBounds) in.fail("a 'CNTL' needs its bounds");
  platform::resources::BigEndianAppender out;
  for (SInt16 side : r.bounds) out.u16(UInt16(side));
  out.u16(UInt16(r.value));
  out.u8(r.visible ? 1 : 0);
  out.u8(0);
  out.u16(UInt16(r.maximum));
  out.u16(UInt16(r.minimum));
  out.u16(UInt16(r.procID));
  out.u32(UInt32(r.refCon));
  out.pascalString(r.title);
  return out.take();
}

}  // namespace rezc
