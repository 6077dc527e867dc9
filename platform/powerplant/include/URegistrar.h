// The class registrar: which class builds a stream object of each class ID.
// Register with RegisterClass_(T) where T has a static `class_ID` and a
// constructor from LStream*.
#pragma once

#include "LStream.h"
#include "LStreamable.h"
#include "PowerPlantTypes.h"

namespace URegistrar {

using ClassCreatorFunc = LStreamable* (*)(LStream* stream);

// Registering a class ID again replaces its creator.
void RegisterClass(ClassIDT classID, ClassCreatorFunc creator);
bool IsRegistered(ClassIDT classID);
// The new object, read from the stream; err_UnknownClass when none is
// registered.
LStreamable* CreateObject(ClassIDT classID, LStream* stream);
// Forgets every class (tests).
void ResetForTests();
// Later registrations of the class ID change nothing until ResetForTests
// (tests: a stand-in class outlives the registrations of the code under test).
void KeepForTests(ClassIDT classID);

template <typename T>
void RegisterClassOf() {
  RegisterClass(T::class_ID, [](LStream* stream) -> LStreamable* { return new T(stream); });
}

}  // namespace URegistrar

#define RegisterClass_(T) URegistrar::RegisterClassOf<T>()
