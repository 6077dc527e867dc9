// Colour icons ('cicn') and icon-suite members ('iclR', 'icsR') in the
// platform's icon layout: u16 width, u16 height, then the rows top to bottom,
// each pixel 4 bytes red, green, blue, alpha.
//
// Text form: colours by one-character keys, then the rows as strings of keys:
//   colour "#" 0x000000FF;    red, green, blue, alpha
//   colour "." 0x00000000;    transparent
//   row "#..#";
//   row ".##.";
#include <map>

#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

constexpr std::size_t kLargestSide = 256;

}  // namespace

std::vector<UInt8> parseIconBody(TokenStream& in) {
  std::map<char, UInt32> colours;
  std::vector<std::string> rows;
  while (!in.atBodyEnd()) {
    std::string statement = in.identifier("colour or row");
    if (statement == "colour") {
      char key = parseCharacter(in, "the colour's key");
      if (colours.count(key)) in.fail(std::string("colour \"") + key + "\" given twice");
      colours[key] = UInt32(in.integer(0, 0xFFFFFFFF, "the colour, 0xRRGGBBAA"));
    } else if (statement == "row") {
      std::string row = in.string("a row of colour keys", kLargestSide);
      if (row.empty()) in.fail("an empty row");
      if (!rows.empty() && row.size() != rows.front().size()) in.fail("rows of different lengths");
      for (char key : row)
        if (!colours.count(key)) in.fail(std::string("no colour \"") + key + "\"");
      if (rows.size() == kLargestSide) in.fail("more than 256 rows");
      rows.push_back(std::move(row));
    } else {
      in.fail("unknown icon statement '" + statement + "'");
    }
    in.endStatement();
  }
  if (rows.empty()) in.fail("an icon needs at least one row");
  platform::resources::BigEndianAppender out;
  out.u16(UInt16(rows.front().size()));
  out.u16(UInt16(rows.size()));
  for (const std::string& row : rows)
    for (char key : row) out.u32(colours[key]);
  return out.take();
}

}  // namespace rezc
