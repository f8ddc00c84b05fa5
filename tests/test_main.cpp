// The test programs' entry: the calls up into the program that its start-up
// makes (the error display, the builtin registration a data file's load runs)
// are made here for tests that run engine code without that start-up, the
// network is kept to loopback, then every test runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/code/error_display.h"
#include "engine/code/registration_provider.h"
#include "engine/core/error.h"
#include "engine/host/builtin_registry.h"
#include "tests/support/net_guard_support.h"

int main(int argc, char** argv) {
    // The software GL driver's shader cache keeps a writer thread alive for
    // as long as its display (kept for the whole process) once any test has
    // drawn: later tests would run beside a thread an earlier one started.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ErrorDisplay_SetProvider(&ErrorDisplay_EngineProvider());
    Registration_SetProvider(&Registration_EngineProvider());
    TestNet_GuardLoopback();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
