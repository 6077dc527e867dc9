// The module's one exported name: the entry the platform's loader looks up.
#include "ModuleParts.h"

namespace platform::drawing {
namespace {

// Each method forwards to its part's function declared in ModuleParts.h.
class ModuleParts final : public Module {
 public:
  std::unique_ptr<FontFace> openFont(const char* path) override { return openFreeTypeFace(path); }
  std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height) override {
    return encodeRgbaPng(rgba, width, height);
  }
  bool x11Built() override { return x11WindowBuilt(); }
  std::unique_ptr<PictureWindow> openX11Window(int width, int height, const char* title,
                                               WindowInput& input) override {
    return openX11PictureWindow(width, height, title, input);
  }
};

}  // namespace
}  // namespace platform::drawing

extern "C" __attribute__((visibility("default"))) platform::drawing::Module* platformDrawingModule(
    std::uint32_t version) {
  // One instance, made at the first call and kept for the process.
  static platform::drawing::ModuleParts parts;
  // A caller built against another interface version gets nullptr, which the loader reports as a
  // refused module.
  return version == platform::drawing::kInterfaceVersion ? &parts : nullptr;
}
