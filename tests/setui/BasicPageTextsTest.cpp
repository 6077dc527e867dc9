// What the newer plug-ins' basic settings show of what the driver fills in:
// the body number in ten unsigned digits, also from 2^31 on, where a signed
// conversion would turn negative; and texts that fill their buffers. A
// driver writes at most the buffer's size and leaves the text unterminated
// when it fills it, so the plug-ins read into a zeroed buffer and end the
// text at its last byte: an owner name of 40 bytes shows 39 characters at
// most, a model name of 32 bytes 31.
#include <cstring>
#include <string>

#include "FrontWindow.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"

namespace setuitest {
namespace {

class BasicPageTextsTest : public ReflexSetuiTest {};

TEST_F(BasicPageTextsTest, TheBodyNumberIsShownUnsigned) {
  const struct {
    UInt32 id;
    const char* shown;
  } cases[] = {
      {4711, "0000004711"},
      {0x7FFFFFFF, "2147483647"},
      {0x80000000, "2147483648"},
      {0xFFFFFFFF, "4294967295"},
  };
  for (const Route* route : {&kRoutes[0], &kRoutes[1], &kRoutes[2]}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(route->plugin.name) + " " + c.shown);
      sim::reflex::reset();
      sim::reflex::Camera camera = routeCamera(*route);
      camera.bodyID = c.id;
      std::string shown;
      testsupport::ScriptedUser user;
      user.look([&] { shown = Text("Body"); }).pressEscape();
      EXPECT_EQ(showSettings(*route, camera), 0x01000001u);
      EXPECT_EQ(shown, c.shown);
    }
  }
}

TEST_F(BasicPageTextsTest, NamesFillingTheirBuffersAreCutAtTheLastByte) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const struct {
    std::string owner;
    std::string model;  // up to 32 bytes; 32 leaves it unterminated
    std::string shownOwner;
    std::string shownModel;
  } cases[] = {
      {"Studio Kiri", "Vorel Reflex", "Studio Kiri", "Vorel Reflex"},
      {letters.substr(0, 39), letters.substr(0, 31), letters.substr(0, 39), letters.substr(0, 31)},
      {letters.substr(0, 40), letters.substr(0, 32), letters.substr(0, 39), letters.substr(0, 31)},
      {letters, letters.substr(0, 32), letters.substr(0, 39), letters.substr(0, 31)},
  };
  for (const Route* route : {&kRoutes[0], &kRoutes[1], &kRoutes[2]}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(route->plugin.name) + " owner of " + std::to_string(c.owner.size()));
      sim::reflex::reset();
      sim::reflex::Camera camera = routeCamera(*route);
      camera.owner = c.owner;
      std::memset(camera.model.NameStr, 0, sizeof camera.model.NameStr);
      std::memcpy(camera.model.NameStr, c.model.data(), c.model.size());
      std::string owner;
      std::string model;
      testsupport::ScriptedUser user;
      user.look([&] {
            owner = Text("Name");
            model = Text("Cmdl");
          })
          .pressEscape();
      EXPECT_EQ(showSettings(*route, camera), 0x01000001u);
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(owner, c.shownOwner);
      EXPECT_EQ(model, c.shownModel);
    }
  }
}

}  // namespace
}  // namespace setuitest
