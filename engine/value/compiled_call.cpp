// Calls of compiled scripts with their arguments given as pointers.
#include "engine/value/compiled_call.h"

#include <vector>

void CompiledScript_CallPointers(CompiledScriptFunction function, ZMObjectBase* self, ZMObjectBase* other,
                                 RValue* result, int argc, RValue* const* vector) {
    constexpr int kBlock = 16;
    if (argc <= kBlock) {
        RValue block[kBlock];
        for (int i = 0; i < argc; ++i) block[i] = *vector[i];
        CompiledScript_Call(function, self, other, result, argc, argc > 0 ? block : nullptr);
        return;
    }
    std::vector<RValue> block(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) block[static_cast<size_t>(i)] = *vector[i];
    CompiledScript_Call(function, self, other, result, argc, block.data());
}
