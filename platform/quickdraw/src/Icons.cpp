// Colour icons and icon suites from resources.
#include "Icons.h"

#include <algorithm>

#include "IconImage.h"
#include "MacErrors.h"
#include "MacMemory.h"
#include "Resources.h"

using namespace platform::quickdraw;

namespace {

constexpr ResType kColourIconType = FOUR_CHAR_CODE("cicn");
// A rectangle narrower or shorter than this prefers the small icon resource.
constexpr int kLargeIconThreshold = 32;

// A missing resource, or a handle with no block, gives nullopt, as does a block that fails to
// decode.
std::optional<IconImage> loadIcon(ResType type, SInt16 id) {
  Handle h = GetResource(type, id);
  if (!h || !*h) return std::nullopt;
  return decodeIcon({reinterpret_cast<const std::uint8_t*>(*h), std::size_t(GetHandleSize(h))});
}

// A CIconHandle here points at a heap IconImage made by GetCIcon, not at a memory-manager block,
// and DisposeCIcon deletes it as such.
IconImage* iconOf(CIconHandle icon) { return reinterpret_cast<IconImage*>(icon); }

// The icon's place in `area`: its own size, or scaled down to fit; aligned as asked.
Box placeIcon(const IconImage& icon, const Box& area, IconAlignmentType align) {
  int areaWidth = area.right - area.left;
  int areaHeight = area.bottom - area.top;
  int width = icon.width, height = icon.height;
  // Only shrinks, and keeps the aspect ratio by the smaller factor. For example, a 32×32 icon in a
  // 16×24 area scales by 0.5 to 16×16. Neither side drops below 1.
  if (width > areaWidth || height > areaHeight) {
    double scale = std::min(double(areaWidth) / width, double(areaHeight) / height);
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
  }
  // The low two bits choose the vertical placement and the next two the horizontal. Any value that
  // is not top or bottom (or left or right) centres.
  int vertical = align & 0x03;
  int horizontal = align & 0x0C;
  int top = vertical == kAlignTop      ? area.top
            : vertical == kAlignBottom ? area.bottom - height
                                       : area.top + (areaHeight - height) / 2;
  int left = horizontal == kAlignLeft    ? area.left
             : horizontal == kAlignRight ? area.right - width
                                         : area.left + (areaWidth - width) / 2;
  return {top, left, top + height, left + width};
}

}  // namespace

CIconHandle GetCIcon(short iconID) {
  std::optional<IconImage> icon = loadIcon(kColourIconType, iconID);
  // The caller owns the returned icon until DisposeCIcon.
  return icon ? reinterpret_cast<CIconHandle>(new IconImage(std::move(*icon))) : nullptr;
}

void PlotCIcon(const Rect* theRect, CIconHandle theIcon) {
  Port* port = currentPort();
  if (port && theIcon && theRect) drawIcon(*port, *iconOf(theIcon), Box::of(*theRect));
}

void DisposeCIcon(CIconHandle theIcon) { delete iconOf(theIcon); }

OSErr PlotIconID(const Rect* theRect, IconAlignmentType align, IconTransformType transform, SInt16 theResID) {
  Port* port = currentPort();
  if (!port || !theRect) return paramErr;
  Box area = Box::of(*theRect);
  // If either side is under 32, the small resource is tried first, else the large. The other size
  // is the fallback when the preferred one is missing.
  bool wantSmall = area.right - area.left < kLargeIconThreshold || area.bottom - area.top < kLargeIconThreshold;
  ResType first = wantSmall ? kSmallIconResourceType : kLargeIconResourceType;
  ResType second = wantSmall ? kLargeIconResourceType : kSmallIconResourceType;
  ResType chosen = GetResource(first, theResID) ? first : second;
  // resNotFound only when neither size exists. A resource that exists but does not decode gives
  // paramErr below.
  if (!GetResource(chosen, theResID)) return resNotFound;
  std::optional<IconImage> icon = loadIcon(chosen, theResID);
  if (!icon) return paramErr;
  // A disabled transform fades the icon, a selected one darkens it, and both may apply together.
  drawIcon(*port, *icon, placeIcon(*icon, area, align), (transform & kTransformDisabled) != 0,
           (transform & kTransformSelected) != 0);
  return noErr;
}
