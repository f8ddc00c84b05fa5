// Calls of compiled scripts from engine code that holds a result slot.
#pragma once

#include "engine/value/object_base.h"  // CompiledScriptFunction
#include "engine/value/value.h"

// Runs `function` with `argc` values of the block `args` (the caller keeps
// them) and stores its result in `result`, releasing what that held; with
// no `result` the value is released. A script exception leaves `result` as
// it was.
inline void CompiledScript_Call(CompiledScriptFunction function, ZMObjectBase* self, ZMObjectBase* other,
                                RValue* result, int argc, const RValue* args) {
    RValue value = function(self, other, argc, args);
    if (result == nullptr) {
        RValue_FreeIfNeeded(&value);
        return;
    }
    RValue_FreeIfNeeded(result);
    *result = value;
}
// The same with the arguments given as pointers: they are passed as byte
// copies in one block.
void CompiledScript_CallPointers(CompiledScriptFunction function, ZMObjectBase* self, ZMObjectBase* other,
                                 RValue* result, int argc, RValue* const* vector);
