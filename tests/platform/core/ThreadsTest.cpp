/*
 * Checks that a thread-entry UPP calls its procedure with the given parameter and returns its
 * result, and that a UPP made from null calls nothing and returns null.
 */
#include "Threads.h"

#include <gtest/gtest.h>

namespace {

void* doubleTheValue(void* param) {
  int* value = static_cast<int*>(param);
  *value *= 2;
  // Returns value + 1, so the test can tell the result apart from the parameter.
  return value + 1;
}

TEST(ThreadsTest, InvokeCallsTheProcedureWithItsParameterAndReturnsItsResult) {
  ThreadEntryUPP upp = NewThreadEntryUPP(doubleTheValue);
  int values[2] = {21, 0};
  EXPECT_EQ(InvokeThreadEntryUPP(values, upp), values + 1);
  EXPECT_EQ(values[0], 42);
  DisposeThreadEntryUPP(upp);
}

TEST(ThreadsTest, InvokingANullProcedureCallsNothing) {
  EXPECT_EQ(InvokeThreadEntryUPP(nullptr, NewThreadEntryUPP(nullptr)), nullptr);
}

}  // namespace
