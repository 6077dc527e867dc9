// Layouts without a pane, for the tests of what a window does when its PPob
// lacks one: the pane's ID is changed, in the open resources' copy of the
// layout, to one no window looks up.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "LException.h"
#include "LView.h"

namespace setuitest {

// While it lives, pane `pane` is renamed in every one of `layouts` (PPob IDs
// of the open resources) that holds it.
class HiddenPane {
 public:
  HiddenPane(std::initializer_list<ResIDT> layouts, PaneIDT pane);
  ~HiddenPane();
  HiddenPane(const HiddenPane&) = delete;
  HiddenPane& operator=(const HiddenPane&) = delete;
  // Whether a layout held the pane.
  bool Found() const { return mFound; }

 private:
  std::vector<ResIDT> mLayouts;
  PaneIDT mPane;
  bool mFound;
};

// The framework exception code `step` throws; 0 when it throws none.
ExceptionCode ThrownBy(const std::function<void()>& step);

// For each of `panes`, hidden from `layouts` on its own, `step` must throw
// 'nilP'.
void ExpectEachMissingPaneThrows(std::initializer_list<ResIDT> layouts, std::initializer_list<PaneIDT> panes,
                                 const std::function<void()>& step);

}  // namespace setuitest
