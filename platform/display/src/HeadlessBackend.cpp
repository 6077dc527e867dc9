#include "Backend.h"

namespace platform::display {
namespace {

// Shows nothing: pictures are taken with captureScreen and the PNG writers.
class HeadlessBackend : public Backend {
 public:
  bool showsPictures() const override { return false; }
  void present(const quickdraw::PixelBuffer&) override {}
  bool waitUntilShown(std::chrono::milliseconds) override { return true; }
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::display
