// Icon suites: the icons of one ID in two sizes, drawn by ID.
//
// A suite is the resources of one ID of types kLargeIconResourceType (about
// 32 x 32 pixels) and kSmallIconResourceType (about 16 x 16); either may be
// missing. Both use the RGBA icon layout of 'cicn' (docs/platform-quickdraw.md).
#pragma once

#include "MacTypes.h"
#include "QuickDraw.h"

constexpr ResType kLargeIconResourceType = FOUR_CHAR_CODE("iclR");
constexpr ResType kSmallIconResourceType = FOUR_CHAR_CODE("icsR");

typedef SInt16 IconAlignmentType;
enum : IconAlignmentType {
  kAlignNone = 0x00,  // centred both ways
  kAlignVerticalCenter = 0x01,
  kAlignTop = 0x02,
  kAlignBottom = 0x03,
  kAlignHorizontalCenter = 0x04,
  kAlignAbsoluteCenter = kAlignVerticalCenter | kAlignHorizontalCenter,
  kAlignLeft = 0x08,
  kAlignRight = 0x0C,
};

typedef SInt16 IconTransformType;
enum : IconTransformType {
  kTransformNone = 0x00,
  // Faded halfway to the back colour.
  kTransformDisabled = 0x01,
  // Darkened, as a pressed or selected icon.
  kTransformSelected = 0x4000,
};

// Draws the member that fits theRect best (the small one when the rectangle
// is less than 32 pixels in either direction and the suite has one) at its own
// size, aligned in theRect; a member larger than theRect is scaled down to fit.
// resNotFound when the suite has no member, paramErr when the member it would
// draw is malformed.
OSErr PlotIconID(const Rect* theRect, IconAlignmentType align, IconTransformType transform, SInt16 theResID);
