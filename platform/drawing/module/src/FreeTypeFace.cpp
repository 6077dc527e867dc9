// Font files read and rendered by FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>

#include "ModuleParts.h"

namespace platform::drawing {
namespace {

// One FreeType library for every face, made at the first face and kept.
FT_Library freeType() {
  // Made once in a static initialiser; if FreeType fails to start, null is kept and every later
  // open returns nullptr.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// Faces of one library must not be made or dropped at once from two threads.
std::mutex& facesMutex() {
  static std::mutex mutex;
  return mutex;
}

class FreeTypeFace final : public FontFace {
 public:
  explicit FreeTypeFace(FT_Face face) : face_(face) {}
  ~FreeTypeFace() override {
    std::lock_guard guard(facesMutex());
    FT_Done_Face(face_);
  }

  Glyph glyph(char32_t character, int pixelSize) override {
    Glyph out;
    // The pixel size is set on every call because the face's size is shared by glyph and metrics.
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    if (FT_Load_Char(face_, character, FT_LOAD_RENDER) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    // Advances are 26.6 fixed point; adding 32 rounds to nearest: 600 gives 632 >> 6 = 9 pixels.
    out.advance = int((slot->advance.x + 32) >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(slot->bitmap.width);
    out.height = int(slot->bitmap.rows);
    out.coverage.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
      std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, out.width,
                  out.coverage.begin() + std::ptrdiff_t(y) * out.width);
    return out;
  }

  FontMetrics metrics(int pixelSize) override {
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    const FT_Size_Metrics& m = face_->size->metrics;
    // Adding 63 before the shift rounds up to whole pixels.
    int ascent = int((m.ascender + 63) >> 6);
    int descent = int((-m.descender + 63) >> 6);
    int height = int((m.height + 63) >> 6);
    // Leading is line height less ascent and descent, never negative: ascender 768, descender
    // -192, height 1024 give 12, 3, 16 and leading 1.
    return {ascent, descent, std::max(0, height - ascent - descent), int((m.max_advance + 63) >> 6)};
  }

 private:
  FT_Face face_;
};

}  // namespace

std::unique_ptr<FontFace> openFreeTypeFace(const char* path) {
  // Held across library start-up and face creation, which must not run on two threads at once.
  std::lock_guard guard(facesMutex());
  FT_Library library = freeType();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, path, 0, &face) != 0) return nullptr;
  return std::make_unique<FreeTypeFace>(face);
}

}  // namespace platform::drawing
