/*
 * Keeps its own list of disposal observers, separate from WindowManager's. addDisposalObserver
 * ignores duplicates, and noticeDisposal calls each observer once, in the order they were added.
 */
#include "platform/windows/WindowDisposal.h"

#include <algorithm>
#include <vector>

#include "WindowDisposalNotice.h"

namespace platform::windows {
namespace {

std::vector<void (*)(WindowRef)>& observers() {
  static std::vector<void (*)(WindowRef)> list;
  return list;
}

}  // namespace

void addDisposalObserver(void (*observer)(WindowRef window)) {
  auto& list = observers();
  if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void noticeDisposal(WindowRef window) {
  for (auto* observer : observers()) observer(window);
}

}  // namespace platform::windows
