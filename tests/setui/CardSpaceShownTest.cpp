// Every plug-in's main window shows the card its camera holds. Each emulated
// model's driver reports the card's sizes in the unit its plug-in reads
// them in; the card of 64000 KB with 32000 KB free (what the host's `info`
// says as "31 MB free of 62 MB") must read as 31.25 MB free of 62.5 MB
// in every window, to the digits it shows.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "FrontWindow.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"

namespace setuitest {
namespace {

using testsupport::ScriptedUser;

constexpr double kFreeMegabytes = 32000.0 / 1024;
constexpr double kTotalMegabytes = 64000.0 / 1024;

// A size text as a person reads it ("31.2 MB"): the megabytes it says, and
// how far from the size it may be for the digits shown.
struct ReadSize {
  double megabytes = -1;
  double within = 0;
};

ReadSize readSize(const std::string& text) {
  double value = 0;
  char unit[3] = {};
  if (std::sscanf(text.c_str(), "%lf %2s", &value, unit) != 2) return {};
  const std::size_t point = text.find('.');
  const std::size_t digits = point == std::string::npos ? 0 : text.find(' ') - point - 1;
  double scale = 0;
  if (std::strcmp(unit, "KB") == 0) scale = 1.0 / 1024;
  if (std::strcmp(unit, "MB") == 0) scale = 1;
  if (std::strcmp(unit, "GB") == 0) scale = 1024;
  if (scale == 0) return {};
  return {value * scale, 0.5 * std::pow(10.0, -double(digits)) * scale * (1 + 1e-9)};
}

class CardSpaceShownTest : public ReflexSetuiTest {};

TEST_F(CardSpaceShownTest, EveryWindowShowsTheCardTheCameraHolds) {
  // Each model as it comes, and setui_r220's also with a function
  // information that says kilobytes.
  const struct {
    const Route& route;
    bool sayKilobytes;
  } kRows[] = {
      {kRoutes[0], false}, {kRoutes[1], false}, {kRoutes[2], false},
      {kRoutes[3], false}, {kRoutes[4], false}, {kRoutes[4], true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.route.plugin.name) + (row.sayKilobytes ? ", kilobytes" : ""));
    const bool older = row.route.plugin.ownMainWindow;
    std::string free;
    std::string total;
    ScriptedUser user;
    user.look([&] {
      free = older ? Text("Free") : Text("FreC");
      total = older ? Text("Full") : Text("FulC");
    });
    if (older) {
      clickPane(user, FOUR_CHAR_CODE("Bccl"));
    } else {
      user.pressEscape();
    }
    sim::reflex::Camera camera = routeCamera(row.route);
    if (row.sayKilobytes) sim::reflex::reportSpaceInKilobytes(camera, true);
    showSettings(row.route, std::move(camera));
    EXPECT_TRUE(user.finished());
    const ReadSize shownFree = readSize(free);
    const ReadSize shownTotal = readSize(total);
    EXPECT_NEAR(shownFree.megabytes, kFreeMegabytes, shownFree.within) << free;
    EXPECT_NEAR(shownTotal.megabytes, kTotalMegabytes, shownTotal.within) << total;
    sim::reflex::reset();
  }
}

}  // namespace
}  // namespace setuitest
