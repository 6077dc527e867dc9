// What one read of a layout may build: a bounded number of objects, the
// panels read while it lasts included, and layouts nested a bounded depth,
// so that a small layout whose panels multiply at every level, or a long
// chain of panels, is refused as a bad layout instead of keeping the reader
// busy for minutes or running the stack short.
#include <gtest/gtest.h>

#include <string>

#include "LException.h"
#include "LWindow.h"
#include "PowerPlantFixture.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "rezc/Compiler.h"

namespace powerplanttest {
namespace {

// The bounds the framework documents for one read: the objects it builds,
// and the layouts read inside one another.
constexpr int kMostObjectsInOneRead = 4096;
constexpr int kMostNestedLayouts = 32;

constexpr ResIDT kBoundWindowID = 800;
constexpr ResIDT kFirstPanelID = 801;

std::string PPob(ResIDT id, const std::string& root) {
  return "resource 'PPob' (" + std::to_string(id) + ") { " + root + " }\n";
}
std::string MultiPanelViewShowing(ResIDT panel) {
  return "object 'mpvw' { pane 'MPVW' frame {0, 0, 60, 300}; view image 300, 60; word 1, " + std::to_string(panel) +
         "; word 1; ostype 'PCTL'; }";
}
// The window: one object, and its multi-panel view showing the first panel.
std::string WindowShowingFirstPanel() {
  return PPob(kBoundWindowID, "object 'wind' { window 'BIGW' bounds {50, 50, 150, 350}; subs { " +
                                  MultiPanelViewShowing(kFirstPanelID) + " } }");
}

// Each panel a view holding two multi-panel views that both show the next
// panel, `levels` times: 4 × 2^levels - 1 objects with the window.
std::string DoublingPanels(int levels) {
  std::string source = WindowShowingFirstPanel();
  for (int k = 0; k < levels; ++k) {
    const ResIDT next = ResIDT(kFirstPanelID + k + 1);
    source += PPob(ResIDT(kFirstPanelID + k), "object 'view' { pane 'dubl' frame {0, 0, 60, 300}; view; subs { " +
                                                  MultiPanelViewShowing(next) + " " + MultiPanelViewShowing(next) +
                                                  " } }");
  }
  return source + PPob(ResIDT(kFirstPanelID + levels), "object 'view' { pane 'last' frame {0, 0, 60, 300}; view; }");
}

// Layouts read inside one another: the window, then `panels` panels, each
// the next one's multi-panel view (the last a plain view).
std::string ChainOfPanels(int panels) {
  std::string source = WindowShowingFirstPanel();
  for (int k = 0; k + 1 < panels; ++k) {
    source += PPob(ResIDT(kFirstPanelID + k), MultiPanelViewShowing(ResIDT(kFirstPanelID + k + 1)));
  }
  return source + PPob(ResIDT(kFirstPanelID + panels - 1), "object 'view' { pane 'last' frame {0, 0, 60, 300}; view; }");
}

// The window, its multi-panel view and one panel holding `panes` panes:
// 3 + panes objects, most of them read as the panel.
std::string PanelOfPanes(int panes) {
  std::string subs;
  for (int k = 0; k < panes; ++k) subs += "object 'pane' { pane 'pane' frame {0, 0, 1, 1}; } ";
  return WindowShowingFirstPanel() +
         PPob(kFirstPanelID, "object 'view' { pane 'many' frame {0, 0, 60, 300}; view; subs { " + subs + "} }");
}

using LayoutBoundTest = PowerPlantTest;

TEST_F(LayoutBoundTest, AReadBuildsAtMostTheBoundsCountingItsPanels) {
  struct Row {
    const char* what;
    std::string layouts;
    bool built;
  };
  const Row rows[] = {
      {"panels doubling at each of 11 levels (8191 objects)", DoublingPanels(11), false},
      {"a panel that brings the read to the bound", PanelOfPanes(kMostObjectsInOneRead - 3), true},
      {"a panel that brings the read one past the bound", PanelOfPanes(kMostObjectsInOneRead - 2), false},
      {"panels doubling at each of 9 levels (2047 objects)", DoublingPanels(9), true},
      {"a window and 31 panels read inside one another", ChainOfPanels(kMostNestedLayouts - 1), true},
      {"a window and 32 panels read inside one another", ChainOfPanels(kMostNestedLayouts), false},
      {"a window and 4000 panels read inside one another", ChainOfPanels(4000), false},
  };
  TestApplication app;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    rezc::CompileResult compiled = rezc::compile(row.layouts);
    ASSERT_FALSE(compiled.error) << "line " << compiled.error->line << ": " << compiled.error->message;
    platform::resources::setSystemResources(compiled.resources);
    const std::size_t windowsBefore = platform::leftoversForTests().windows;
    LWindow* window = nullptr;
    ExceptionCode refusal = 0;
    try {
      window = LWindow::CreateWindow(kBoundWindowID, &app);
    } catch (const LException& e) {
      refusal = e.GetErrorCode();
    }
    EXPECT_EQ(window != nullptr, row.built);
    EXPECT_EQ(refusal, row.built ? 0 : err_BadStream);
    delete window;
    // A refused layout leaves no window behind.
    EXPECT_EQ(platform::leftoversForTests().windows, windowsBefore);
  }
}

}  // namespace
}  // namespace powerplanttest
