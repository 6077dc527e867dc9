/*
 * Maps class IDs to creator functions so that streamed objects can be built by ID. CreateObject
 * calls the creator registered for the ID with the stream, or throws err_UnknownClass.
 * ResetForTests empties both tables.
 */
#include "URegistrar.h"

#include <map>
#include <set>

#include "LException.h"

// The framework runs on the application's one user-interface thread.
namespace URegistrar {
namespace {

std::map<ClassIDT, ClassCreatorFunc>& Creators() {
  static std::map<ClassIDT, ClassCreatorFunc> creators;
  return creators;
}

std::set<ClassIDT>& Kept() {
  static std::set<ClassIDT> kept;
  return kept;
}

}  // namespace

void RegisterClass(ClassIDT classID, ClassCreatorFunc creator) {
  // A later registration replaces an earlier one. An ID passed to KeepForTests ignores every
  // registration until ResetForTests.
  if (Kept().count(classID) == 0) Creators()[classID] = creator;
}

void KeepForTests(ClassIDT classID) { Kept().insert(classID); }

bool IsRegistered(ClassIDT classID) { return Creators().count(classID) != 0; }

LStreamable* CreateObject(ClassIDT classID, LStream* stream) {
  auto found = Creators().find(classID);
  if (found == Creators().end()) Throw_(err_UnknownClass);
  return found->second(stream);
}

void ResetForTests() {
  Creators().clear();
  Kept().clear();
}

}  // namespace URegistrar
