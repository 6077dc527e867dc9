/*
 * Two demo steps that show and change the camera's identity and clock. Both read the query answer
 * into a raw buffer, then view it as the library's query record, with the owner name at a fixed
 * offset inside it. setClockAndOwner writes the computer's time and a new owner name, then queries
 * again so the report shows what the camera now holds.
 */
#include <string>

#include "DateTimeUtils.h"
#include "DemoRun.h"
#include "DemoSteps.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"

namespace sim::demo {
namespace {

using namespace camlink;

// The buffer is sized for the whole answer, including the owner name that lies past the
// QLQueryInfo fields.
struct QueryAnswer {
  UInt8 buffer[kQLQueryInfoBufferBytes] = {};
  const QLQueryInfo& info() const { return *reinterpret_cast<const QLQueryInfo*>(buffer); }
  const char* owner() const { return reinterpret_cast<const char*>(buffer + kQLQueryOwnerNameOffset); }
};

bool query(Report& report, QueryAnswer& answer) {
  return report.check("query", APIQuery(reinterpret_cast<QLQueryInfo*>(answer.buffer), sizeof answer.buffer));
}

}  // namespace

bool showCamera(Report& report) {
  QueryAnswer answer;
  QLTimeInfo time{};
  if (!query(report, answer) || !report.check("clock", APIGetCameraTime(&time))) return false;
  // The firmware version is packed one part per byte, most significant first: 0x01020304 prints as
  // 1.2.3.4.
  UInt32 fw = answer.info().firmwareVersion;
  report.say("  model     %s, firmware %u.%u.%u.%u\n", answer.info().modelName, fw >> 24, (fw >> 16) & 0xFF,
             (fw >> 8) & 0xFF, fw & 0xFF);
  // Both formats consume the owner argument; when the owner is empty, its %s prints nothing after
  // "(none)".
  report.say(*answer.owner() ? "  owner     \"%s\"\n" : "  owner     (none)%s\n", answer.owner());
  report.say("  clock     %s\n", cameraTimeText(time.cameraTime).c_str());
  return true;
}

bool setClockAndOwner(Report& report) {
  UInt32 now = 0;
  GetDateTime(&now);
  // The host clock's seconds are converted to the camera's epoch before they are sent.
  QLTimeInfo time{ChangeToolBoxToDateTimeDE(now), 0, 0};
  report.say("Setting the clock to this computer's and the owner to \"%s\"...\n", kNewOwnerName);
  if (!report.check("setting the clock", APISetCameraTime(&time)) ||
      !report.check("setting the owner", APISetOwnerName(kNewOwnerName)))
    return false;
  QueryAnswer answer;
  // The new query and clock read show what the camera actually stored, not what was sent.
  if (!query(report, answer) || !report.check("clock", APIGetCameraTime(&time))) return false;
  report.say("  the camera now says \"%s\", %s\n", answer.owner(), cameraTimeText(time.cameraTime).c_str());
  return true;
}

}  // namespace sim::demo
