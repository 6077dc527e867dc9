// The settings tour: a headless walk through every window a settings call
// opens. Each window is drawn to a PNG file as it first shows, then each of
// its pages and sub-pages; each push button that may open another window is
// clicked in turn, and a window it opens is toured the same way and
// cancelled; last the window itself is cancelled with its own Cancel or
// Close button. Nothing names a window or a button: the tour reads the
// windows' own pages and buttons (TourWindow.h), so a window or page a
// plug-in adds joins it as it is. Buttons that commit (the default button
// and those titled like OK, Apply or Register) and the answers of a
// question are never clicked, so the camera is not written to.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sim::host {

class SettingsTour {
 public:
  // Files go to `folder` as <prefix>-<window>[-<page>].png; the prefix is
  // the running settings plug-in's name ("setui_w12"), else `ownPrefix`.
  SettingsTour(std::filesystem::path folder, std::string ownPrefix);
  // Stops driving the windows.
  ~SettingsTour();
  SettingsTour(const SettingsTour&) = delete;
  SettingsTour& operator=(const SettingsTour&) = delete;

  // The files written, in order.
  const std::vector<std::filesystem::path>& files() const;
  // What could not be written.
  const std::vector<std::string>& failures() const;
  // A stopping signal (Ctrl-C, ...) ended the tour part-way: the windows
  // were closed, the rest of them not drawn.
  bool stopped() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace sim::host
