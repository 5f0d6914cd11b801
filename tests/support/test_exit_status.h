#pragma once
#include <gtest/gtest.h>

// The exit status of a test program: a run whose cases all passed but some
// skipped, or that ran no case at all (a filter or shard that matches
// nothing), ends with QOVI_SKIP_EXIT_STATUS (cmake/QoviTest.cmake registers
// it as ctest's skip code), so that a check that did not run never reads as
// a pass.
inline int qoviTestExitStatus(int runResult)
{
    if (runResult != 0 || ::testing::GTEST_FLAG(list_tests))
        return runResult;
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    return run.skipped_test_count() > 0 || run.test_to_run_count() == 0 ? QOVI_SKIP_EXIT_STATUS : 0;
}
