#include "DemoCamera.h"
#include "DemoRun.h"
#include "DemoSteps.h"
#include "remote/RemoteAPI.h"
#include "tools/CameraCatalogueData.h"

namespace sim::demo {
namespace {

using namespace camlink;

// The steps with the session open, in order; the first failure ends them.
bool runSteps(Report& report, const std::string& imageFolder, std::string* saved) {
  std::vector<UInt8> picture;
  return showCamera(report) && setClockAndOwner(report) && showVolumes(report) && listFolder(report, kDemoFolder) &&
         downloadPicture(report, picture) && uploadPicture(report, picture) && deletePicture(report) &&
         captureImage(report, imageFolder, saved);
}

}  // namespace

DemoOutcome runDemoSession(std::FILE* out, const std::string& imageFolder) {
  Report report(out);
  DemoOutcome outcome;
  if (!report.check("starting the remote-API layer", InitAPI())) {
    FreeAPI();  // what the start did allocate
    return outcome;
  }
  report.say("Opening the camera (wake-up, query, function information)...\n");
  // The first camera of the product, wherever it is plugged.
  if (report.check("opening", OpenRemoteAPI_X(kProductIDQuill300)))
    outcome.ok = runSteps(report, imageFolder, &outcome.savedImage);
  report.say("Closing...\n");
  SInt16 closed = CloseRemoteAPI_X();
  outcome.ok = report.check("closing", closed) && outcome.ok;
  FreeAPI();
  return outcome;
}

}  // namespace sim::demo
