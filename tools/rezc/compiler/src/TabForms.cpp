// The tab panel's resources and the file-creator codes:
//
//   resource 'TABP' (128) { largeTabs 0; tabList 128; colorTable 0; }
//       three s16 words in that order
//   resource 'tab#' (128) { tab "Set 1"; tab "Set 2" icon 129; }
//       u16 0, u16 count, then per tab: s16 icon suite ID (0 none), the title
//       as a Pascal string, 6 bytes 0
//   resource 'CRTR' (128) { 'CLNK' }
//       the four-character code
#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

using platform::resources::BigEndianAppender;

constexpr std::size_t kMaxTabs = 0xFFFF;
constexpr std::size_t kTabEntryTrailerBytes = 6;

struct PanelFields {
  SInt16 largeTabs = 0;
  SInt16 tabList = 0;
  SInt16 colorTable = 0;
};


constexpr NamedField<PanelFields> kPanelFields[] = {
    {"largeTabs", [](TokenStream& in, PanelFields& p) { p.largeTabs = in.word("largeTabs"); }},
    {"tabList", [](TokenStream& in, PanelFields& p) { p.tabList = in.word("'tab#' ID"); }},
    {"colorTable", [](TokenStream& in, PanelFields& p) { p.colorTable = in.word("colour table ID"); }},
};

}  // namespace

std::vector<UInt8> parseTabPanelBody(TokenStream& in) {
  PanelFields panel;
  parseNamedFields<PanelFields>(in, kPanelFields, panel, "'TABP'");
  BigEndianAppender out;
  out.u16(UInt16(panel.largeTabs));
  out.u16(UInt16(panel.tabList));
  out.u16(UInt16(panel.colorTable));
  return out.take();
}

std::vector<UInt8> parseTabListBody(TokenStream& in) {
  BigEndianAppender entries;
  std::size_t count = 0;
  while (!in.atBodyEnd()) {
    if (count == kMaxTabs) in.fail("too many tabs in one list");
    if (in.identifier("'tab'") != "tab") in.fail("a 'tab#' list holds only 'tab \"title\" [icon ID];'");
    std::string title = in.string("the tab's title", 255);
    SInt16 icon = 0;
    if (in.peek().kind == TokenKind::Identifier && in.peek().text == "icon") {
      in.next();
      icon = in.word("icon suite ID");
    }
    in.endStatement();
    entries.u16(UInt16(icon));
    entries.pascalString(title);
    for (std::size_t i = 0; i < kTabEntryTrailerBytes; ++i) entries.u8(0);
    ++count;
  }
  BigEndianAppender out;
  out.u16(0);
  out.u16(UInt16(count));
  out.bytes(entries.data());
  return out.take();
}

std::vector<UInt8> parseCreatorBody(TokenStream& in) {
  BigEndianAppender out;
  out.u32(in.fourCharCode("a four-character code"));
  in.endStatement();
  if (!in.peekPunctuation('}')) in.failExpected("'}' after the one code of a 'CRTR' resource");
  return out.take();
}

}  // namespace rezc
