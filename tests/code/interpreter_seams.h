// Test helper: the process-wide seams that installing the interpreter's
// instructions fills (the runner's provider with the handler search of
// thrown values, the statics fallback of variable reads), saved and put back
// so a test leaves them as it found them.
#pragma once

#include "engine/code/builtin_variables.h"
#include "engine/value/runner_provider.h"

struct InterpreterSeams {
    IRunnerProvider* runner = nullptr;
    ZMObjectBase* (*currentStatics)() = nullptr;

    void Save() {
        runner = &Runner_Provider();
        currentStatics = Variable_AccessServices().currentStatics;
    }
    void Restore() const {
        Runner_SetProvider(runner);
        Variable_AccessServices().currentStatics = currentStatics;
    }
};
