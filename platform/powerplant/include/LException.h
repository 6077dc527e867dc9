// The framework's exception: one code, often a four-character one. Missing
// objects are thrown as err_NilPointer ('nilP').
#pragma once

#include <exception>

#include "PowerPlantTypes.h"

constexpr ExceptionCode err_NilPointer = FOUR_CHAR_CODE("nilP");
// A stream read past its end, or a stream object of an unregistered class.
constexpr ExceptionCode err_StreamEnd = FOUR_CHAR_CODE("strE");
constexpr ExceptionCode err_UnknownClass = FOUR_CHAR_CODE("clsU");
constexpr ExceptionCode err_BadStream = FOUR_CHAR_CODE("strB");

class LException : public std::exception {
 public:
  explicit LException(ExceptionCode code) : mCode(code) {}
  ExceptionCode GetErrorCode() const { return mCode; }
  const char* what() const noexcept override { return "framework exception"; }

 private:
  ExceptionCode mCode;
};

[[noreturn]] inline void Throw_(ExceptionCode code) { throw LException(code); }

template <typename T>
T* ThrowIfNil_(T* pointer) {
  if (pointer == nullptr) Throw_(err_NilPointer);
  return pointer;
}

// A pointer of class T, or err_NilPointer when it is NULL or of another class.
template <typename T, typename From>
T* ThrowIfNotA_(From* object) {
  return ThrowIfNil_(dynamic_cast<T*>(object));
}
