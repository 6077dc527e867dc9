// A view showing one of several panels, each built from a PPob of its own
// when first shown (or all at once by CreateAllPanels). It switches panels
// when it hears its switch message with a pointer to the new index (from 1).
#pragma once

#include <vector>

#include "LListener.h"
#include "LView.h"

class LMultiPanelView : public LView, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("mpvw");

  // LView's records, then panel count u16, each panel's PPob ID s16, the
  // initial panel u16 (from 1), the switch message s32.
  explicit LMultiPanelView(LStream* stream);

  UInt16 GetPanelCount() const { return UInt16(mPanelIDs.size()); }
  UInt16 GetCurrentIndex() const { return mCurrentIndex; }
  // The panel, or NULL when it is not built (or the index is outside 1...count).
  LView* GetPanel(UInt16 index) const;
  LView* GetCurrentPanel() const { return GetPanel(mCurrentIndex); }
  // Builds the panel if needed; throws what the reanimator throws.
  LView* CreatePanel(UInt16 index);
  void CreateAllPanels();
  // Shows panel `index` and hides the one before; an index outside the
  // panels is ignored.
  void SwitchToPanel(UInt16 index);

  void ListenToMessage(MessageT message, void* ioParam) override;

 protected:
  void FinishCreateSelf() override;

 private:
  std::vector<ResIDT> mPanelIDs;
  std::vector<LView*> mPanels;  // owned as sub-panes
  UInt16 mCurrentIndex = 0;
  UInt16 mInitialIndex = 1;
  MessageT mSwitchMessage = msg_Nothing;
};
