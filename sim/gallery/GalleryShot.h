// One picture of the galleries: headless, the front window is written as
// <out>/<name>.png once it is drawn and the user is waited for, then Return
// answers it; on X11 (x11 true) the person answers and nothing is written.
#pragma once

#include <filesystem>
#include <string>

namespace gallery {

class Shot {
 public:
  Shot(std::filesystem::path out, bool x11, std::string name);
  ~Shot();
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

 private:
  bool x11_;
  std::filesystem::path file_;
  bool taken_ = false;
};

}  // namespace gallery
