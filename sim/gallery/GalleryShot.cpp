/*
 * Headless, the constructor hooks the event input so that its first poll captures the front window
 * and presses Return; the destructor unhooks it.
 */
#include "GalleryShot.h"

#include <cstdio>

#include "MacWindows.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"

namespace gallery {

Shot::Shot(std::filesystem::path out, bool x11, std::string name)
    : x11_(x11), file_(std::move(out) / (std::move(name) + ".png")) {
  if (x11_) return;
  platform::events::setInputSource([this] {
    // Later polls that come before the window closes write nothing and press nothing.
    if (taken_) return;
    taken_ = true;
    if (!platform::display::writeWindowPng(FrontWindow(), file_)) {
      std::fprintf(stderr, "cannot write %s\n", file_.c_str());
    }
    std::printf("%s\n", file_.c_str());
    platform::events::pressKey(13, 0x24);
  });
}

Shot::~Shot() {
  if (!x11_) platform::events::setInputSource({});
}

}  // namespace gallery
