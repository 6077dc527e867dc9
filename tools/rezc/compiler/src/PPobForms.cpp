// The framework's window layouts and listener lists:
//
//   resource 'PPob' (500) {
//       object 'dlog' {
//           window 'MAIN' proc movableDBoxProc bounds {40, 40, 240, 400} title "Settings"
//                  attributes showNew, enabled, targetable;
//           dialogBox default 'Bok ' cancel 'Bcnl';
//           subs {
//               object 'pbut' { pane 'Bok ' frame {160, 280, 180, 350}; control message 900; }
//               object 'OTCL' { pane 'list' frame {10, 10, 150, 200}; long 5; }
//           }
//       }
//   }
//
// One root object. Each object is its class ID and its record: the records
// of its classes in base-class order (pane, view, window, dialogBox,
// control, attachment), then any generic fields of its own class. `subs`
// holds the objects inside it. Written as the framework's PPob stream: u16
// version 2, 'objd' s32 length, class ID and record per object, 'begs' and
// 'ends' around the objects inside one, 'end.' last. Every ID is a
// four-character code or a number.
//
//   resource 'RidL' (501) { 'Bok ', 'Bcnl', 1000 }
//       u16 count, then each ID as s32
#include <string>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/GenericFields.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

using platform::resources::BigEndianAppender;

// Objects inside objects nest at most this deep, so that no source can
// exhaust the compiler's stack.
constexpr int kMaxObjectNesting = 32;
constexpr UInt16 kStreamVersion = 2;
constexpr std::size_t kMaxRidLEntries = 0xFFFF;

// The window attribute bits of the framework's window record.
constexpr NamedValue kWindowAttributes[] = {
    {"modal", 0},   {"floating", 1}, {"regular", 2},    {"closeBox", 3},      {"titleBar", 4},       {"resizable", 5},
    {"showNew", 6}, {"enabled", 7},  {"targetable", 8}, {"hideOnSuspend", 9}, {"eraseOnUpdate", 10},
};

SInt32 parseID(TokenStream& in, std::string_view what) {
  if (in.peek().kind == TokenKind::Integer || in.peekPunctuation('-')) {
    return SInt32(in.integer(-0x80000000LL, 0x7FFFFFFFLL, what));
  }
  return SInt32(in.fourCharCode(what));
}


void parsePair(TokenStream& in, SInt32& first, SInt32& second, std::string_view what) {
  first = in.longWord(what);
  in.expect(',', what);
  second = in.longWord(what);
}

void parseWordPair(TokenStream& in, SInt16& first, SInt16& second, std::string_view what) {
  first = in.word(what);
  in.expect(',', what);
  second = in.word(what);
}

UInt32 parseAttributes(TokenStream& in) {
  UInt32 bits = 0;
  do {
    std::string name = in.identifier("a window attribute");
    bool known = false;
    for (const NamedValue& attribute : kWindowAttributes) {
      if (attribute.name == name) {
        bits |= 1u << attribute.value;
        known = true;
      }
    }
    if (!known) in.fail("unknown window attribute '" + name + "'");
  } while (in.accept(','));
  return bits;
}

// Options of one record, `name [value]`, until the ';' that ends it.
template <typename Option>
void parseOptions(TokenStream& in, std::string_view record, Option option) {
  while (!in.peekPunctuation(';') && !in.atBodyEnd()) {
    std::string name = in.identifier(std::string("an option of '") + std::string(record) + "'");
    if (!option(name)) in.fail("unknown option '" + name + "' of '" + std::string(record) + "'");
  }
  in.endStatement();
}

// paneID s32, width s16, height s16, visible u8, enabled u8, bindings 4 u8,
// left s32, top s32, userCon s32.
void parsePaneRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 id = parseID(in, "the pane's ID");
  Rect frame{};
  bool visible = true, enabled = true;
  UInt8 bindings[4] = {0, 0, 0, 0};
  SInt32 userCon = 0;
  bool framed = false;
  parseOptions(in, "pane", [&](const std::string& name) {
    if (name == "frame") {
      frame = parseRect(in);
      framed = true;
    } else if (name == "hidden") {
      visible = false;
    } else if (name == "disabled") {
      enabled = false;
    } else if (name == "userCon") {
      userCon = in.longWord("userCon");
    } else if (name == "bind") {
      do {
        std::string side = in.identifier("a side (left, top, right, bottom)");
        int index = side == "left" ? 0 : side == "top" ? 1 : side == "right" ? 2 : side == "bottom" ? 3 : -1;
        if (index < 0) in.fail("unknown side '" + side + "'");
        bindings[index] = 1;
      } while (in.accept(','));
    } else {
      return false;
    }
    return true;
  });
  if (!framed) in.fail("a pane needs its frame");
  if (frame.right < frame.left || frame.bottom < frame.top) in.fail("the pane's frame is upside down");
  out.u32(UInt32(id));
  out.u16(UInt16(frame.right - frame.left));
  out.u16(UInt16(frame.bottom - frame.top));
  out.u8(visible);
  out.u8(enabled);
  for (UInt8 side : bindings) out.u8(side);
  out.u32(UInt32(SInt32(frame.left)));
  out.u32(UInt32(SInt32(frame.top)));
  out.u32(UInt32(userCon));
}

// image width/height s32, scroll position h/v s32, scroll unit h/v s32,
// reconcile u8.
void parseViewRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 width = 0, height = 0, scrollH = 0, scrollV = 0, unitH = 1, unitV = 1;
  bool reconcile = false;
  parseOptions(in, "view", [&](const std::string& name) {
    if (name == "image") {
      parsePair(in, width, height, "the image size");
    } else if (name == "scroll") {
      parsePair(in, scrollH, scrollV, "the scroll position");
    } else if (name == "unit") {
      parsePair(in, unitH, unitV, "the scroll unit");
    } else if (name == "reconcile") {
      reconcile = true;
    } else {
      return false;
    }
    return true;
  });
  for (SInt32 value : {width, height, scrollH, scrollV, unitH, unitV}) out.u32(UInt32(value));
  out.u8(reconcile);
}

// paneID s32, procID s16, attributes u32, bounds 4 s16, min and max size
// s16 each, userCon s32, title Pascal string.
void parseWindowRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 id = parseID(in, "the window's ID");
  SInt16 proc = 0, minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  UInt32 attributes = 0;
  Rect bounds{};
  std::string title;
  SInt32 userCon = 0;
  bool bounded = false;
  parseOptions(in, "window", [&](const std::string& name) {
    if (name == "proc") {
      proc = parseWindowDefinition(in, "the window definition");
    } else if (name == "bounds") {
      bounds = parseRect(in);
      bounded = true;
    } else if (name == "title") {
      title = in.string("the window's title", 255);
    } else if (name == "attributes") {
      attributes = parseAttributes(in);
    } else if (name == "min") {
      parseWordPair(in, minWidth, minHeight, "the minimum size");
    } else if (name == "max") {
      parseWordPair(in, maxWidth, maxHeight, "the maximum size");
    } else if (name == "userCon") {
      userCon = in.longWord("userCon");
    } else {
      return false;
    }
    return true;
  });
  if (!bounded) in.fail("a window needs its bounds");
  out.u32(UInt32(id));
  out.u16(UInt16(proc));
  out.u32(attributes);
  for (SInt16 side : {bounds.top, bounds.left, bounds.bottom, bounds.right}) out.u16(UInt16(side));
  for (SInt16 size : {minWidth, minHeight, maxWidth, maxHeight}) out.u16(UInt16(size));
  out.u32(UInt32(userCon));
  out.pascalString(title);
}

// default button s32, cancel button s32.
void parseDialogBoxRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 defaultID = 0, cancelID = 0;
  parseOptions(in, "dialogBox", [&](const std::string& name) {
    if (name == "default") {
      defaultID = parseID(in, "the default button's ID");
    } else if (name == "cancel") {
      cancelID = parseID(in, "the cancel button's ID");
    } else {
      return false;
    }
    return true;
  });
  out.u32(UInt32(defaultID));
  out.u32(UInt32(cancelID));
}

// value message s32, value s32, minimum s32, maximum s32.
void parseControlRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 message = 0, value = 0, minimum = 0, maximum = 0;
  parseOptions(in, "control", [&](const std::string& name) {
    if (name == "message") {
      message = parseID(in, "the value message");
    } else if (name == "value") {
      value = in.longWord("the value");
    } else if (name == "min") {
      minimum = in.longWord("the minimum");
    } else if (name == "max") {
      maximum = in.longWord("the maximum");
    } else {
      return false;
    }
    return true;
  });
  for (SInt32 field : {message, value, minimum, maximum}) out.u32(UInt32(field));
}

// message s32, execute host u8.
void parseAttachmentRecord(TokenStream& in, BigEndianAppender& out) {
  SInt32 message = 0;
  bool executeHost = true;
  parseOptions(in, "attachment", [&](const std::string& name) {
    if (name == "message") {
      message = parseID(in, "the message");
    } else if (name == "noHost") {
      executeHost = false;
    } else {
      return false;
    }
    return true;
  });
  out.u32(UInt32(message));
  out.u8(executeHost);
}

using RecordParser = void (*)(TokenStream& in, BigEndianAppender& out);

struct Record {
  std::string_view keyword;
  RecordParser parse;
};

constexpr Record kRecords[] = {
    {"pane", parsePaneRecord},           {"view", parseViewRecord},       {"window", parseWindowRecord},
    {"dialogBox", parseDialogBoxRecord}, {"control", parseControlRecord}, {"attachment", parseAttachmentRecord},
};

void parseObject(TokenStream& in, BigEndianAppender& out, int depth);

void parseSubs(TokenStream& in, BigEndianAppender& out, int depth) {
  in.expect('{', "to open the objects inside");
  out.u32(FOUR_CHAR_CODE("begs"));
  while (!in.atBodyEnd()) parseObject(in, out, depth + 1);
  in.expect('}', "to close the objects inside");
  in.accept(';');
  out.u32(FOUR_CHAR_CODE("ends"));
}

void parseObject(TokenStream& in, BigEndianAppender& out, int depth) {
  if (depth >= kMaxObjectNesting) in.fail("objects nested more than " + std::to_string(kMaxObjectNesting) + " deep");
  if (in.identifier("'object'") != "object") in.fail("expected 'object'");
  FourCharCode classID = in.fourCharCode("the object's class ID");
  in.expect('{', "to open the object");
  BigEndianAppender record;
  BigEndianAppender inside;
  bool hasSubs = false;
  while (!in.atBodyEnd()) {
    if (in.peek().kind != TokenKind::Identifier) in.failExpected("a record, a field or 'subs'");
    std::string keyword = in.peek().text;
    if (keyword == "subs") {
      if (hasSubs) in.fail("an object has one 'subs'");
      in.next();
      parseSubs(in, inside, depth);
      hasSubs = true;
      continue;
    }
    if (isGenericField(keyword)) {
      parseGenericField(in, record);
      continue;
    }
    bool known = false;
    for (const Record& r : kRecords) {
      if (r.keyword == keyword) {
        in.next();
        r.parse(in, record);
        known = true;
        break;
      }
    }
    if (!known) in.fail("unknown record '" + keyword + "'");
  }
  in.expect('}', "to close the object");
  in.accept(';');
  out.u32(FOUR_CHAR_CODE("objd"));
  out.u32(UInt32(record.size() + 4));
  out.u32(classID);
  out.bytes(record.data());
  out.bytes(inside.data());
}

}  // namespace

std::vector<UInt8> parsePPobBody(TokenStream& in) {
  BigEndianAppender out;
  out.u16(kStreamVersion);
  parseObject(in, out, 0);
  if (!in.atBodyEnd()) in.fail("a 'PPob' holds one root object");
  out.u32(FOUR_CHAR_CODE("end."));
  return out.take();
}

std::vector<UInt8> parseRidLBody(TokenStream& in) {
  BigEndianAppender ids;
  std::size_t count = 0;
  while (!in.atBodyEnd()) {
    if (count == kMaxRidLEntries) in.fail("too many IDs in one 'RidL'");
    ids.u32(UInt32(parseID(in, "a pane ID")));
    ++count;
    if (!in.accept(',')) break;
  }
  in.accept(';');
  BigEndianAppender out;
  out.u16(UInt16(count));
  out.bytes(ids.data());
  return out.take();
}

}  // namespace rezc
