// The main of every test binary: GoogleTest and GoogleMock, with the check
// that no test leaves tasks, devices, open files or queued events behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LeftoverCheck.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  // Appended after the result printer: end-of-test events reach listeners in
  // reverse order, so the check's failures are in before the test's result
  // is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::LeftoverCheck);
  return RUN_ALL_TESTS();
}
