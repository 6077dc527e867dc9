/*
 * Hides a pane from PPob layouts by rewriting its pane ID in the loaded resource bytes, so lookups
 * by the old ID find nothing. HiddenPane renames the pane when constructed and renames it back
 * when destroyed. ExpectEachMissingPaneThrows hides each listed pane in turn and expects the step
 * to throw err_NilPointer.
 */
#include "MissingPane.h"

#include <gtest/gtest.h>

#include "MacMemory.h"
#include "Resources.h"
#include "UReanimator.h"

namespace setuitest {
namespace {

constexpr FourCharCode kTagObject = FOUR_CHAR_CODE("objd");
constexpr FourCharCode kTagEnd = FOUR_CHAR_CODE("end.");
constexpr PaneIDT kHiddenID = FOUR_CHAR_CODE("~~~~");

UInt32 BigEndianAt(const UInt8* bytes) {
  return UInt32(bytes[0]) << 24 | UInt32(bytes[1]) << 16 | UInt32(bytes[2]) << 8 | bytes[3];
}

// Each object's record starts, after its class ID, with its pane ID.
bool RenameIn(Handle layout, PaneIDT pane, PaneIDT newID) {
  auto* bytes = reinterpret_cast<UInt8*>(*layout);
  const std::size_t size = std::size_t(GetHandleSize(layout));
  bool renamed = false;
  std::size_t at = 2;  // past the version
  while (at + 4 <= size) {
    const UInt32 tag = BigEndianAt(bytes + at);
    at += 4;
    if (tag == kTagEnd) break;
    // A tag other than an object or the end is skipped four bytes at a time, with no length read.
    if (tag != kTagObject || at + 4 > size) continue;
    const std::size_t length = BigEndianAt(bytes + at);
    const std::size_t record = at + 4;
    // The pane ID is the record's second big-endian word, after the class ID.
    if (record + 8 <= size && PaneIDT(BigEndianAt(bytes + record + 4)) == pane) {
      for (int i = 0; i < 4; ++i) bytes[record + 4 + std::size_t(i)] = UInt8(UInt32(newID) >> (24 - 8 * i));
      renamed = true;
    }
    // The next tag starts right after the record's length bytes.
    at = record + length;
  }
  return renamed;
}

bool RenameInAll(const std::vector<ResIDT>& layouts, PaneIDT pane, PaneIDT newID) {
  bool renamed = false;
  for (ResIDT id : layouts) {
    // RenameIn comes first so every layout is rewritten; `renamed || RenameIn(...)` would
    // short-circuit.
    if (Handle layout = GetResource(ResType_PPob, id)) renamed = RenameIn(layout, pane, newID) || renamed;
  }
  return renamed;
}

}  // namespace

HiddenPane::HiddenPane(std::initializer_list<ResIDT> layouts, PaneIDT pane)
    : mLayouts(layouts), mPane(pane), mFound(RenameInAll(mLayouts, pane, kHiddenID)) {}

// Any pane already carrying kHiddenID in these layouts is renamed to mPane too.
HiddenPane::~HiddenPane() { RenameInAll(mLayouts, kHiddenID, mPane); }

ExceptionCode ThrownBy(const std::function<void()>& step) {
  try {
    step();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  // Exceptions other than LException pass through uncaught.
  return 0;
}

void ExpectEachMissingPaneThrows(std::initializer_list<ResIDT> layouts, std::initializer_list<PaneIDT> panes,
                                 const std::function<void()>& step) {
  for (PaneIDT pane : panes) {
    SCOPED_TRACE(pane);
    HiddenPane hidden(layouts, pane);
    // Stops here if no layout held the pane, so the test cannot pass without hiding anything.
    ASSERT_TRUE(hidden.Found());
    EXPECT_EQ(ThrownBy(step), err_NilPointer);
  }
}

}  // namespace setuitest
