/*
 * Turns MacRoman bytes into glyphs and metrics of a sans font for QuickDraw text. One engine,
 * built on first use, makes the byte-to-character table and loads a regular and a bold face
 * through the drawing module. When anything fails it keeps only a message, and every later glyph
 * or metrics request prints that message and aborts; textCannotBeDrawn lets a program ask first.
 * Glyphs are cached under a mutex.
 */
#include "FontEngine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "CoreFoundation/CFString.h"
#include "Fonts.h"
#include "platform/drawing/ModuleLoader.h"
#include "platform/files/LoadFolder.h"
#include "platform/quickdraw/QuickDrawTesting.h"
#include "platform/quickdraw/TextFonts.h"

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
  // Bytes below kFirstPrintable, and kDelete, keep 0, meaning no glyph, apart from the three marks
  // set at the end. Every other byte is converted alone, as a one-byte Pascal string.
  std::array<char32_t, 256> table{};
  for (int b = kFirstPrintable; b < 256; ++b) {
    if (b == kDelete) continue;
    const unsigned char text[2] = {1, static_cast<unsigned char>(b)};
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacRoman);
    char utf8[8] = {};
    // The UTF-8 result is decoded by its lead byte as one, two or three bytes. For example, lead
    // 0xC3 followed by 0xA9 gives (0x03 << 6) | 0x29 = 0xE9. A failed conversion leaves 0.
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
  // The marks are control bytes outside the converted range, so each gets its symbol here.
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

  // Empty when the fonts are loaded.
  const std::string& problem() const { return problem_; }

  // Looks up the cache by bold flag, size and byte. On a miss it stores a default Glyph and fills
  // it from the face only when the byte has a character, so unmapped bytes cache an empty glyph.
  const Glyph& glyph(unsigned char macRoman, bool bold, int size) {
    requireFonts();
    std::lock_guard guard(mutex_);
    auto key = std::make_tuple(bold, size, macRoman);
    auto found = glyphs_.find(key);
    // The reference stays valid after the lock is released, because std::map entries do not move
    // when others are added.
    if (found != glyphs_.end()) return found->second;
    Glyph& out = glyphs_[key];
    char32_t character = characters_[macRoman];
    if (character != 0) out = faces_[bold ? 1 : 0]->glyph(character, size);
    return out;
  }

  FontMetrics metrics(bool bold, int size) {
    requireFonts();
    std::lock_guard guard(mutex_);
    return faces_[bold ? 1 : 0]->metrics(size);
  }

 private:
  // On failure the constructor only sets problem_ and leaves the faces null. The bold face is
  // tried only after the regular one loads, so problem_ holds the first failure.
  FontEngine() : characters_(makeCharacterTable()) {
    drawing::Module* module = drawing::drawingModule();
    if (!module) {
      problem_ = "QuickDraw: text cannot be drawn without the drawing module " +
                 drawing::drawingModulePath().string() +
                 ": build it (target platform_drawing) or install it beside the platform library.";
      return;
    }
    faces_[0] = load(*module, kRegularFontFile, problem_);
    if (faces_[0]) faces_[1] = load(*module, kBoldFontFile, problem_);
  }

  // Without the font no text can be drawn: a program that did not ask
  // first (textCannotBeDrawn) stops with the remedy at its first text call.
  void requireFonts() const {
    // Both public entries call this before locking, so a failed load never reaches a null face.
    if (problem_.empty()) return;
    std::fprintf(stderr, "%s\n", problem_.c_str());
    std::abort();
  }

  static std::string withRemedy(const std::string& why) {
    return "QuickDraw: " + why + ". Install the package fonts-dejavu-core (scripts/setup.sh does) or set " +
           "CAMLINK_FONT_DIR to a folder holding " + kRegularFontFile + " and " + kBoldFontFile +
           " that no one but you or the system may write.";
  }

  // A font is loaded as code is: from a folder held to the load rule,
  // through its descriptor. nullptr, with `problem` the words, when it
  // cannot be.
  static std::unique_ptr<drawing::FontFace> load(drawing::Module& module, const char* file, std::string& problem) {
    // The folder is looked up on each load, so CAMLINK_FONT_DIR is read at that moment. An empty
    // path means pathThrough refused and filled in refusal.
    const files::HeldLoadFolder folder(fontDirectory().string());
    std::string refusal;
    const std::string path = folder.pathThrough(file, refusal);
    if (path.empty()) {
      problem = withRemedy(refusal);
      return nullptr;
    }
    std::unique_ptr<drawing::FontFace> face = module.openFont(path.c_str());
    if (!face) problem = withRemedy("cannot load the sans font " + (fontDirectory() / file).string());
    return face;
  }

  std::mutex mutex_;
  std::array<char32_t, 256> characters_;
  std::array<std::unique_ptr<drawing::FontFace>, 2> faces_;
  std::string problem_;
  std::map<std::tuple<bool, int, unsigned char>, Glyph> glyphs_;
};

}  // namespace

std::filesystem::path fontDirectory() {
  const char* configured = std::getenv("CAMLINK_FONT_DIR");
  // An unset or empty variable falls back to the default folder.
  return configured && *configured ? configured : kDefaultFontDirectory;
}

std::string textCannotBeDrawn() { return FontEngine::instance().problem(); }

const Glyph& glyphOf(unsigned char macRoman, bool bold, int pixelSize) {
  return FontEngine::instance().glyph(macRoman, bold, pixelSize);
}

FontMetrics fontMetrics(bool bold, int pixelSize) { return FontEngine::instance().metrics(bold, pixelSize); }

}  // namespace platform::quickdraw
