// Test helper: the process-wide seams that installing the interpreter's
// instructions fills (try-block builtins, the handler search of thrown
// values), saved and put back so a test leaves them as it found them.
#pragma once

#include "engine/code/internal_builtins.h"
#include "engine/value/js_call.h"

struct InterpreterSeams {
    InternalBuiltinServices builtins;
    JSExceptionHooks exceptions;

    void Save() {
        builtins = InternalBuiltin_Services();
        exceptions = JS_ExceptionHooks();
    }
    void Restore() const {
        InternalBuiltin_Services() = builtins;
        JS_ExceptionHooks() = exceptions;
    }
};
