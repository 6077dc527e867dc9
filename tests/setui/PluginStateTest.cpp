// Two plug-ins loaded in one process, as a host that serves cameras of both
// kinds loads them: each bundle carries its own copy of the code the
// plug-ins share, so the state that code keeps for the process (the
// keep-alive count of the main dialog, the filtered fields' "refused first
// byte" mark) is the bundle's own and never carries over into the other.
#include <algorithm>
#include <string>
#include <vector>

#include "FrontWindow.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"
#include "platform/ResetHook.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

constexpr std::size_t kPassesPerKeepAlive = 400;

const Route& W12() { return kRoutes[0]; }
const Route& R230() { return kRoutes[1]; }

class PluginStateTest : public ReflexSetuiTest {};

// Where the keep-alive reads of the model descriptor fell in one run of the
// main dialog, counted in camera polls (one per pass of the event loop).
struct KeepAlives {
  std::vector<std::size_t> inLoop;  // without the reads at start-up and close
  std::size_t polls = 0;

  // Passes counted towards the next keep-alive when the run ended.
  std::size_t passesSinceLast() const { return polls - inLoop.back(); }
};

// Runs the plug-in's main dialog for `steps` steps of the scripted user
// (each at least one pass) and cancels it.
KeepAlives RunFor(const Route& route, int steps) {
  sim::reflex::reset();
  ScriptedUser user;
  for (int step = 0; step < steps; ++step) user.idle(60);
  user.pressEscape();
  EXPECT_EQ(showSettings(route), 0x01000001u) << route.plugin.name;
  EXPECT_TRUE(user.finished()) << route.plugin.name;
  KeepAlives run;
  std::vector<std::size_t> reads;
  for (const std::string& name : sim::reflex::callNames(route.driver)) {
    if (name == "cameraIdle") ++run.polls;
    if (name == "getModelDescrip") reads.push_back(run.polls);
  }
  if (reads.size() >= 2) run.inLoop.assign(reads.begin() + 1, reads.end() - 1);
  return run;
}

// Each bundle's main dialog counts its own passes: between two runs of
// setui_r230 a run of setui_w12 leaves setui_r230's count where it was.
TEST_F(PluginStateTest, EachPluginKeepsItsOwnKeepAliveCount) {
  KeepAlives r230 = RunFor(R230(), 700);
  ASSERT_FALSE(r230.inLoop.empty());
  KeepAlives w12 = RunFor(W12(), 520);
  ASSERT_FALSE(w12.inLoop.empty());
  ASSERT_NE(r230.passesSinceLast(), w12.passesSinceLast())
      << "the runs must end at different counts to tell them apart";

  KeepAlives r230Again = RunFor(R230(), 450);
  ASSERT_FALSE(r230Again.inLoop.empty());
  EXPECT_EQ(r230Again.inLoop.front(), kPassesPerKeepAlive - r230.passesSinceLast())
      << "setui_r230 went on from its own count, not from setui_w12's";
  KeepAlives w12Again = RunFor(W12(), 450);
  ASSERT_FALSE(w12Again.inLoop.empty());
  EXPECT_EQ(w12Again.inLoop.front(), kPassesPerKeepAlive - w12.passesSinceLast());
}

// The count goes on from one run to the next, so a run's first keep-alive
// comes early after a run that ended between two; the platform's reset hooks
// start it afresh, and the first keep-alive then comes at the 400th poll.
TEST_F(PluginStateTest, TheResetStartsTheKeepAliveCountAfresh) {
  for (const Route* route : {&W12(), &R230()}) {
    SCOPED_TRACE(route->plugin.name);
    platform::runResetHooks();
    KeepAlives first = RunFor(*route, 450);
    ASSERT_FALSE(first.inLoop.empty());
    EXPECT_EQ(first.inLoop.front(), kPassesPerKeepAlive);
    ASSERT_NE(first.passesSinceLast(), 0u);

    KeepAlives goingOn = RunFor(*route, 450);
    ASSERT_FALSE(goingOn.inLoop.empty());
    EXPECT_EQ(goingOn.inLoop.front(), kPassesPerKeepAlive - first.passesSinceLast());

    platform::runResetHooks();
    KeepAlives afresh = RunFor(*route, 450);
    ASSERT_FALSE(afresh.inLoop.empty());
    EXPECT_EQ(afresh.inLoop.front(), kPassesPerKeepAlive);
  }
}

// A first byte refused in setui_w12's owner field marks setui_w12's fields
// only: setui_r230 takes the next character typed, and setui_w12 still
// refuses one (which clears its mark again).
TEST_F(PluginStateTest, EachPluginKeepsItsOwnRefusedFirstByteMark) {
  struct Typing {
    const Route& route;
    std::string typed;
    std::string expected;
  };
  const Typing runs[] = {
      {W12(), "A\x81", "A"},
      {R230(), "Bob", "Bob"},
      {W12(), "xyz", "yz"},
  };
  for (const Typing& run : runs) {
    SCOPED_TRACE(run.route.plugin.name);
    sim::reflex::reset();
    std::string shown;
    ScriptedUser user;
    TypeOwner(user, run.typed).look([&] { shown = Text("Name"); }).pressEscape();
    EXPECT_EQ(showSettings(run.route), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, run.expected);
  }
}

}  // namespace
}  // namespace setuitest
