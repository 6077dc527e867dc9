// The scripted user's steps on dialogs, apart so that programs without the
// Dialog Manager can use the rest.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Dialogs.h"
#include "ScriptedUser.h"
#include "platform/controls/ControlGeometry.h"
#include "platform/events/Input.h"

namespace testsupport {
namespace {

// The middle of item `item` of the front dialog, global; nullopt when the
// front window is no dialog.
std::optional<Point> itemCentre(short item) {
  DialogRef dialog = GetDialogFromWindow(FrontWindow());
  EXPECT_NE(dialog, nullptr) << "the front window is no dialog";
  if (!dialog) return std::nullopt;
  Rect box{};
  GetDialogItem(dialog, item, nullptr, nullptr, &box);
  Rect content;
  GetWindowBounds(GetDialogWindow(dialog), kWindowContentRgn, &content);
  return Point{short(content.top + (box.top + box.bottom) / 2), short(content.left + (box.left + box.right) / 2)};
}

// Where slider item `item` of the front dialog stands for `value`, global.
std::optional<Point> sliderPoint(short item, SInt32 value) {
  DialogRef dialog = GetDialogFromWindow(FrontWindow());
  ControlRef slider = nullptr;
  EXPECT_TRUE(dialog && GetDialogItemAsControl(dialog, item, &slider) == noErr) << "no slider item " << item;
  if (!slider) return std::nullopt;
  Point where = platform::controls::valuePoint(slider, value);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(GetDialogWindow(dialog));
  LocalToGlobal(&where);
  SetPort(saved);
  return where;
}

SInt32 sliderValue(short item) {
  ControlRef slider = nullptr;
  GetDialogItemAsControl(GetDialogFromWindow(FrontWindow()), item, &slider);
  return slider ? GetControl32BitValue(slider) : 0;
}

}  // namespace

ScriptedUser& ScriptedUser::dragItemSlider(short item, SInt32 value) {
  then([item] {
    if (auto at = sliderPoint(item, sliderValue(item))) platform::events::pressButton(*at);
  });
  then([item, value] {
    if (auto at = sliderPoint(item, value)) platform::events::moveMouse(*at);
  });
  return then([item, value] {
    if (auto at = sliderPoint(item, value)) platform::events::releaseButton(*at);
  });
}

ScriptedUser& ScriptedUser::clickItem(short item) {
  auto where = std::make_shared<Point>();
  then([item, where] {
    if (auto centre = itemCentre(item)) {
      *where = *centre;
      platform::events::pressButton(*where);
    }
  });
  return then([where] { platform::events::releaseButton(*where); });
}

}  // namespace testsupport
