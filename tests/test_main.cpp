// The test programs' entry: the calls up into the program that its start-up
// makes (the error display) are made here for tests that run engine code
// without that start-up, then every test runs.
#include <gtest/gtest.h>

#include "engine/code/error_display.h"

int main(int argc, char** argv) {
    Error_SetDisplay(Error_Show);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
