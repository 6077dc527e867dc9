// Text traits, the framework's text styles:
//
//   resource 'Txtr' (130) { size 10; style bold; justification center;
//                           color 0, 0, 65535; font 0; fontName "Sans"; }
//
// Written as size s16, style s16, justification s16 (left -2, center 1,
// right -1, default 0), transfer mode s16, colour red, green, blue u16,
// font number s16, font name as a Pascal string.
#include <string>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

using platform::resources::BigEndianAppender;

// These are the values written when the source omits a field: size 12, plain style, default
// justification, mode 1, black, font 0 and an empty font name.
struct TextTraits {
  SInt16 size = 12;
  SInt16 style = 0;
  SInt16 justification = 0;
  SInt16 mode = 1;  // srcOr
  UInt16 color[3] = {0, 0, 0};
  SInt16 font = 0;
  std::string fontName;
};

// Each style is its own bit and normal is zero, so several named styles can share one word without
// overlapping.
constexpr NamedValue kStyles[] = {{"normal", 0},  {"bold", 1},    {"italic", 2},    {"underline", 4},
                                  {"outline", 8}, {"shadow", 16}, {"condense", 32}, {"extend", 64}};

// Accepts either a bare number from -2 to 1 or one of four names, which map to the same numbers;
// for example, 'right' gives -1. An unknown name throws through in.fail, so control never falls
// off the end of the function.
SInt16 parseJustification(TokenStream& in) {
  if (in.peek().kind != TokenKind::Identifier) return SInt16(in.integer(-2, 1, "justification"));
  std::string name = in.identifier("justification");
  if (name == "left") return -2;
  if (name == "center") return 1;
  if (name == "right") return -1;
  if (name == "default") return 0;
  in.fail("justification is left, center, right or default, not '" + name + "'");
}

// Any number from 0 to 15 is accepted, but only modes 0 to 3 have names.
SInt16 parseMode(TokenStream& in) {
  if (in.peek().kind != TokenKind::Identifier) return SInt16(in.integer(0, 15, "transfer mode"));
  std::string name = in.identifier("transfer mode");
  if (name == "srcCopy") return 0;
  if (name == "srcOr") return 1;
  if (name == "srcXor") return 2;
  if (name == "srcBic") return 3;
  in.fail("transfer mode is srcCopy, srcOr, srcXor or srcBic, not '" + name + "'");
}

constexpr NamedField<TextTraits> kFields[] = {
    {"size", [](TokenStream& in, TextTraits& t) { t.size = SInt16(in.integer(1, 255, "size")); }},
    {"style", [](TokenStream& in, TextTraits& t) { t.style = parseFlags(in, kStyles, "style"); }},
    {"justification", [](TokenStream& in, TextTraits& t) { t.justification = parseJustification(in); }},
    {"mode", [](TokenStream& in, TextTraits& t) { t.mode = parseMode(in); }},
    {"color",
     [](TokenStream& in, TextTraits& t) {
       // A comma is required only before the second and third components. For example, 'color 0,
       // 0, 65535' sets red 0, green 0 and blue 65535.
       for (int i = 0; i < 3; ++i) {
         if (i > 0) in.expect(',', "between the colour's components");
         t.color[i] = UInt16(in.integer(0, 65535, "colour component"));
       }
     }},
    {"font", [](TokenStream& in, TextTraits& t) { t.font = SInt16(in.integer(-32768, 32767, "font number")); }},
    {"fontName", [](TokenStream& in, TextTraits& t) { t.fontName = in.string("font name", 255); }},
};

}  // namespace

// The output is 16 fixed bytes, eight big-endian words, followed by the font name as a Pascal
// string.
std::vector<UInt8> parseTextTraitsBody(TokenStream& in) {
  TextTraits traits;
  parseNamedFields<TextTraits>(in, kFields, traits, "'Txtr'");
  BigEndianAppender out;
  // The signed words are cast to UInt16 so their two's-complement bits are written; justification
  // -2 becomes 0xFFFE.
  for (SInt16 word : {traits.size, traits.style, traits.justification, traits.mode}) out.u16(UInt16(word));
  for (UInt16 component : traits.color) out.u16(component);
  out.u16(UInt16(traits.font));
  out.pascalString(traits.fontName);
  return out.take();
}

}  // namespace rezc
