// A view: a pane that holds sub-panes in an image that may be larger than
// its frame and scroll within it. It owns its sub-panes.
#pragma once

#include <vector>

#include "LPane.h"

// The image: its size, the scroll position (the image point at the frame's
// top left) and the unit of one scroll step.
struct SViewInfo {
  SInt32 imageWidth = 0;
  SInt32 imageHeight = 0;
  SInt32 scrollPosH = 0;
  SInt32 scrollPosV = 0;
  SInt32 scrollUnitH = 1;
  SInt32 scrollUnitV = 1;
  bool reconcileOverhang = false;

  // imageWidth s32, imageHeight s32, scrollPos h/v s32, scrollUnit h/v s32,
  // reconcileOverhang u8 (25 bytes), after the pane's record.
  static SViewInfo Read(LStream& stream);
};

class LView : public LPane {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("view");

  LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit LView(LStream* stream);
  ~LView() override;

  const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }
  // The view itself or the first pane below it with that ID (depth first),
  // or NULL.
  virtual LPane* FindPaneByID(PaneIDT paneID);
  // The visible, deepest pane whose frame holds the port point, or NULL.
  LPane* FindDeepSubPaneContaining(SInt32 h, SInt32 v);
  LPane* FindSubPaneHitBy(SInt32 h, SInt32 v) const;

  // The port coordinates of the image's top left.
  void GetPortOrigin(SInt32& h, SInt32& v) const;
  void GetImageSize(SInt32& width, SInt32& height) const;
  void GetScrollPosition(SInt32& h, SInt32& v) const;
  void GetScrollUnit(SInt32& h, SInt32& v) const;
  virtual void ResizeImageTo(SInt32 width, SInt32 height, bool refresh);
  // Scrolls by whole pixels; the pinned form stays within the image.
  virtual void ScrollImageBy(SInt32 dh, SInt32 dv, bool refresh);
  void ScrollPinnedImageBy(SInt32 dh, SInt32 dv, bool refresh);
  void ScrollImageTo(SInt32 h, SInt32 v, bool refresh);

  void Draw(RgnHandle region) override;
  void Click(SMouseDownEvent& event) override;
  void ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) override;
  void FinishCreate() override;

  void Show() override;
  void Hide() override;
  void Enable() override;
  void Disable() override;
  void Activate() override;
  void Deactivate() override;
  void SuperShow() override;
  void SuperHide() override;
  void SuperEnable() override;
  void SuperDisable() override;
  void SuperActivate() override;
  void SuperDeactivate() override;

 protected:
  friend class LPane;
  void AddSubPane(LPane* pane);
  void RemoveSubPane(LPane* pane);
  // Called after the image moved in the frame.
  virtual void ScrollBits(SInt32 dh, SInt32 dv) { static_cast<void>(dh), static_cast<void>(dv); }

 private:
  template <typename Call>
  void ForEachSubPane(Call call) const;

  std::vector<LPane*> mSubPanes;
  SViewInfo mImage;
};
