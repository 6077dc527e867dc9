// Each newer plug-in's messages by the item numbers its windows show them
// with: setui_w12 and setui_r230 share one numbering, setui_r250 has its own
// (its item 1 asks before a card is formatted).
#include "PluginMessages.h"

namespace setuitest {
namespace {

class PluginMessagesTest : public SetuiTest {};

TEST_F(PluginMessagesTest, EachNewerPluginHasTheMessagesItsWindowsNumber) {
  for (const Plugin& plugin : kPlugins) {
    SCOPED_TRACE(plugin.name);
    const std::vector<MessageItem>& messages = expectedMessages(plugin);
    if (messages.empty()) continue;
    for (const MessageItem& message : messages) {
      EXPECT_EQ(pluginString(plugin, 300, message.item), message.text) << "item " << message.item;
    }
    EXPECT_EQ(pluginString(plugin, 300, SInt16(messages.size() + 1)), "") << "no item past the last";
  }
}

}  // namespace
}  // namespace setuitest
