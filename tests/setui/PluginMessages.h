// The messages of the newer plug-ins as a person must read them: setui_w12
// and setui_r230 number their STR# 300 one way, setui_r250 another. Tests
// compare what a window shows with these words, never with the resource.
#pragma once

#include <string>
#include <vector>

#include "SetuiFixture.h"

namespace setuitest {

struct MessageItem {
  SInt16 item;
  const char* text;
};

// Every item of the plug-in's STR# 300 in order (items no window shows are
// empty); none for the older plug-ins.
const std::vector<MessageItem>& expectedMessages(const Plugin& plugin);
// The words of one item.
std::string expectedMessage(const Plugin& plugin, SInt16 item);

}  // namespace setuitest
