// The one screen of the platform: its size is fixed.
#pragma once

namespace platform::quickdraw {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

}  // namespace platform::quickdraw
