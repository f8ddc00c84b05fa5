// Test helper: the process-wide seams that installing the interpreter's
// instructions fills (try-block builtins, the handler search of thrown
// values, the statics fallback of variable reads), saved and put back so a
// test leaves them as it found them.
#pragma once

#include "engine/code/builtin_variables.h"
#include "engine/code/internal_builtins.h"
#include "engine/value/js_call.h"

struct InterpreterSeams {
    JSExceptionHooks exceptions;
    ZMObjectBase* (*currentStatics)() = nullptr;

    void Save() {
        exceptions = JS_ExceptionHooks();
        currentStatics = Variable_AccessServices().currentStatics;
    }
    void Restore() const {
        JS_ExceptionHooks() = exceptions;
        Variable_AccessServices().currentStatics = currentStatics;
    }
};
