#include "FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "CoreFoundation/CFString.h"
#include "Fonts.h"
#include "platform/quickdraw/QuickDrawTesting.h"

namespace platform::quickdraw {
namespace {

constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;

// The character of each MacRoman byte (0 for none), from CoreFoundation's
// conversion of the system encoding.
std::array<char32_t, 256> makeCharacterTable() {
  std::array<char32_t, 256> table{};
  for (int b = kFirstPrintable; b < 256; ++b) {
    if (b == kDelete) continue;
    const unsigned char text[2] = {1, static_cast<unsigned char>(b)};
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacRoman);
    char utf8[8] = {};
    if (s && CFStringGetCString(s, utf8, sizeof utf8, kCFStringEncodingUTF8)) {
      auto* u = reinterpret_cast<const unsigned char*>(utf8);
      if (u[0] < 0x80)
        table[b] = u[0];
      else if (u[0] < 0xE0)
        table[b] = char32_t((u[0] & 0x1F) << 6 | (u[1] & 0x3F));
      else
        table[b] = char32_t((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
    }
    if (s) CFRelease(s);
  }
  table[commandMark] = U'\u2318';
  table[checkMark] = U'\u2713';
  table[diamondMark] = U'\u25C6';
  return table;
}

class FontEngine {
 public:
  static FontEngine& instance() {
    static FontEngine engine;
    return engine;
  }

  const Glyph& glyph(unsigned char macRoman, bool bold, int size) {
    std::lock_guard guard(mutex_);
    auto key = std::make_tuple(bold, size, macRoman);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    Glyph& out = glyphs_[key];
    char32_t character = characters_[macRoman];
    FT_Face face = select(bold, size);
    if (character != 0 && FT_Load_Char(face, character, FT_LOAD_RENDER) == 0) {
      FT_GlyphSlot slot = face->glyph;
      out.advance = int((slot->advance.x + 32) >> 6);
      out.left = slot->bitmap_left;
      out.top = slot->bitmap_top;
      out.width = int(slot->bitmap.width);
      out.height = int(slot->bitmap.rows);
      out.coverage.resize(std::size_t(out.width) * std::size_t(out.height));
      for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
          out.coverage[std::size_t(y * out.width + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return out;
  }

  FontMetrics metrics(bool bold, int size) {
    std::lock_guard guard(mutex_);
    const FT_Size_Metrics& m = select(bold, size)->size->metrics;
    int ascent = int((m.ascender + 63) >> 6);
    int descent = int((-m.descender + 63) >> 6);
    int height = int((m.height + 63) >> 6);
    return {ascent, descent, std::max(0, height - ascent - descent), int((m.max_advance + 63) >> 6)};
  }

 private:
  FontEngine() : characters_(makeCharacterTable()) {
    if (FT_Init_FreeType(&library_) != 0) fail("FreeType could not start");
    faces_[0] = load(kRegularFontFile);
    faces_[1] = load(kBoldFontFile);
  }

  // Without the font no text can be drawn: the process stops with the remedy.
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr,
                 "QuickDraw: %s. Install the package fonts-dejavu-core (scripts/setup.sh does) or set "
                 "CAMLINK_FONT_DIR to a folder holding %s and %s.\n",
                 why.c_str(), kRegularFontFile, kBoldFontFile);
    std::abort();
  }

  FT_Face load(const char* file) {
    std::string path = (fontDirectory() / file).string();
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) fail("cannot load the sans font " + path);
    return face;
  }

  FT_Face select(bool bold, int size) {
    FT_Face face = faces_[bold ? 1 : 0];
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    return face;
  }

  std::mutex mutex_;
  std::array<char32_t, 256> characters_;
  FT_Library library_ = nullptr;
  std::array<FT_Face, 2> faces_{};
  std::map<std::tuple<bool, int, unsigned char>, Glyph> glyphs_;
};

}  // namespace

std::filesystem::path fontDirectory() {
  const char* configured = std::getenv("CAMLINK_FONT_DIR");
  return configured && *configured ? configured : kDefaultFontDirectory;
}

const Glyph& glyphOf(unsigned char macRoman, bool bold, int pixelSize) {
  return FontEngine::instance().glyph(macRoman, bold, pixelSize);
}

FontMetrics fontMetrics(bool bold, int pixelSize) { return FontEngine::instance().metrics(bold, pixelSize); }

}  // namespace platform::quickdraw
