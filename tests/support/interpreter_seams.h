// Test helper: the process-wide seams that installing the interpreter's
// instructions fills (the runner's provider with the handler search of
// thrown values), saved and put back so a test leaves them as it found them.
#pragma once

#include "engine/value/runner_provider.h"

struct InterpreterSeams {
    IRunnerProvider* runner = nullptr;

    void Save() {
        runner = &Runner_Provider();
    }
    void Restore() const {
        Runner_SetProvider(runner);
    }
};
