#pragma once
#include <gtest/gtest.h>

// The exit status of a test program: a run whose cases all passed but some
// skipped ends with QOVI_SKIP_EXIT_STATUS (cmake/QoviTest.cmake registers it
// as ctest's skip code), so that a skipped check never reads as a pass.
inline int qoviTestExitStatus(int runResult)
{
    if (runResult != 0)
        return runResult;
    return ::testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? QOVI_SKIP_EXIT_STATUS : 0;
}
