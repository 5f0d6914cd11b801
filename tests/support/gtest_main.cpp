// Test entry for the design-time side: GoogleTest's own, with the skip status.
#include <gtest/gtest.h>

#include "test_exit_status.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return qoviTestExitStatus(RUN_ALL_TESTS());
}
