// The body number as the newer plug-ins show it: ten unsigned digits, also
// from 2^31 on, where a signed conversion would turn negative.
#include <string>

#include "FrontWindow.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"

namespace setuitest {
namespace {

class BodyNumberTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    useReflexDrivers();
    platform::clock::useManualTime();
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }
};

TEST_F(BodyNumberTest, TheBodyNumberIsShownUnsigned) {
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

}  // namespace
}  // namespace setuitest
