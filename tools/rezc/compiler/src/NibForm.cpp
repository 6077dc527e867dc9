// 'nib ': windows and their controls (platform/resources/NibTemplate.h):
//
//   resource 'nib ' (128, "CameraInfo") {
//       window "MainWindow" {
//           bounds {100, 100, 400, 520}; procID movableDBoxProc; title "Camera";
//           control pushButton {260, 330, 280, 400} 'DyTm' 1 "OK" command 'OK  ' default;
//           control clockDate {40, 20, 60, 160} 'DyTm' 5 "" max 2 disabled;
//       }
//   }
//
// A control is its kind (or `procID N`), its rectangle, its ID's signature
// and number and its title or text, then any of `value N`, `min N`,
// `max N`, `hidden`, `disabled`, `command 'CODE'` (what a click on it sends
// to the window's handlers), `default` or `cancel` (the window's button for
// Return and Enter, or for Escape).
#include "platform/resources/NibTemplate.h"
#include "rezc/CompileError.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

namespace res = platform::resources;

struct ControlKind {
  std::string_view name;
  SInt16 procID;
};

constexpr ControlKind kKinds[] = {
    {"pushButton", 368}, {"checkBox", 369},   {"radioButton", 370},  {"staticText", 288}, {"editText", 272},
    {"clockTime", 241},  {"clockDate", 242},  {"popupButton", 1008}, {"slider", 48},      {"tabs", 128},
    {"groupBox", 160},   {"progressBar", 80}, {"userPane", 256},     {"scrollBar", 16},
};

constexpr NamedValue kWindowDefinitions[] = {
    {"documentProc", 0}, {"dBoxProc", 1},      {"plainDBox", 2},
    {"altDBoxProc", 3},  {"noGrowDocProc", 4}, {"movableDBoxProc", 5},
};


SInt16 parseKind(TokenStream& in) {
  int line = in.peek().line;
  std::string name = in.identifier("a control kind");
  if (name == "procID") return in.word("procID");
  for (const ControlKind& kind : kKinds) {
    if (kind.name == name) return kind.procID;
  }
  throw CompileError(line, "unknown control kind '" + name + "'");
}

bool acceptWord(TokenStream& in, std::string_view word) {
  if (in.peek().kind != TokenKind::Identifier || in.peek().text != word) return false;
  in.next();
  return true;
}

res::NibControl parseControl(TokenStream& in) {
  res::NibControl c;
  c.procID = parseKind(in);
  c.bounds = parseRect(in);
  c.signature = in.fourCharCode("the ID's signature");
  c.id = in.longWord("the ID's number");
  c.title = in.string("the title", 255);
  while (!in.peekPunctuation(';') && !in.peekPunctuation('}')) {
    if (acceptWord(in, "value")) {
      c.value = in.longWord("value");
    } else if (acceptWord(in, "min")) {
      c.minimum = in.longWord("min");
    } else if (acceptWord(in, "max")) {
      c.maximum = in.longWord("max");
    } else if (acceptWord(in, "hidden")) {
      c.visible = false;
    } else if (acceptWord(in, "disabled")) {
      c.enabled = false;
    } else if (acceptWord(in, "command")) {
      c.command = in.fourCharCode("the command ID");
    } else if (acceptWord(in, "default")) {
      c.role = res::NibButtonRole::defaultButton;
    } else if (acceptWord(in, "cancel")) {
      c.role = res::NibButtonRole::cancelButton;
    } else {
      in.failExpected("value, min, max, hidden, disabled, command, default or cancel");
    }
  }
  in.endStatement();
  return c;
}

res::NibWindow parseWindow(TokenStream& in) {
  res::NibWindow w;
  w.name = in.string("the window's name", 255);
  in.expect('{', "to open the window");
  while (!in.atBodyEnd()) {
    if (acceptWord(in, "bounds")) {
      w.bounds = parseRect(in);
    } else if (acceptWord(in, "procID")) {
      w.procID = parseNamedValue(in, kWindowDefinitions, "procID");
    } else if (acceptWord(in, "goAway")) {
      w.goAway = in.integer(0, 1, "goAway") != 0;
    } else if (acceptWord(in, "title")) {
      w.title = in.string("title", 255);
    } else if (acceptWord(in, "control")) {
      w.controls.push_back(parseControl(in));
      continue;
    } else {
      in.failExpected("bounds, procID, goAway, title or control");
    }
    in.endStatement();
  }
  in.expect('}', "to close the window");
  return w;
}

}  // namespace

std::vector<UInt8> parseNibBody(TokenStream& in) {
  std::vector<res::NibWindow> windows;
  while (!in.atBodyEnd()) {
    if (!acceptWord(in, "window")) in.failExpected("'window'");
    windows.push_back(parseWindow(in));
  }
  return res::encodeNib(windows);
}

}  // namespace rezc
