/*
 * Keeps two process-wide lists of periodical objects, one for idle time and one for repeated time,
 * each holding a pointer at most once. Start and Stop add and remove this object, the destructor
 * takes it out of both, and the DevoteTime entry points call SpendTime on each listed object.
 * forgetPeriodicals empties both lists without destroying anything in them.
 */
#include "LPeriodical.h"

#include <algorithm>
#include <vector>

#include "FrameworkState.h"

// Both lists live on the application's one user-interface thread.
namespace {

std::vector<LPeriodical*>& Idlers() {
  // A function-local static is built on first use, so no other file's static initialization can
  // reach it before it exists.
  static std::vector<LPeriodical*> idlers;
  return idlers;
}

std::vector<LPeriodical*>& Repeaters() {
  static std::vector<LPeriodical*> repeaters;
  return repeaters;
}

bool Contains(const std::vector<LPeriodical*>& list, const LPeriodical* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void Add(std::vector<LPeriodical*>& list, LPeriodical* item) {
  // Adding an object already in the list does nothing.
  if (!Contains(list, item)) list.push_back(item);
}

void Remove(std::vector<LPeriodical*>& list, const LPeriodical* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

// Each periodical of the list as it was, while it is still in it.
void DevoteTime(std::vector<LPeriodical*>& list, const EventRecord& event) {
  // Iterating a copy lets SpendTime start or stop periodicals, itself included, without breaking
  // the loop; the Contains check skips any removed earlier in the same pass, and ones added during
  // it wait for the next pass.
  for (LPeriodical* periodical : std::vector<LPeriodical*>(list)) {
    if (Contains(list, periodical)) periodical->SpendTime(event);
  }
}

}  // namespace

void platform::powerplant::state::forgetPeriodicals() {
  Idlers().clear();
  Repeaters().clear();
}

LPeriodical::~LPeriodical() {
  Remove(Idlers(), this);
  Remove(Repeaters(), this);
}

void LPeriodical::StartIdling() { Add(Idlers(), this); }
void LPeriodical::StopIdling() { Remove(Idlers(), this); }
bool LPeriodical::IsIdling() const { return Contains(Idlers(), this); }
void LPeriodical::StartRepeating() { Add(Repeaters(), this); }
void LPeriodical::StopRepeating() { Remove(Repeaters(), this); }
bool LPeriodical::IsRepeating() const { return Contains(Repeaters(), this); }

void LPeriodical::DevoteTimeToIdlers(const EventRecord& event) { DevoteTime(Idlers(), event); }
void LPeriodical::DevoteTimeToRepeaters(const EventRecord& event) { DevoteTime(Repeaters(), event); }
