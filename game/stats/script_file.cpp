// Binding of a script file's functions to their global names.
#include "game/stats/script_file.h"

#include "engine/code/script.h"
#include "engine/code/script_api.h"

// Resolves each entry's script id to its compiled function and stores a method of it, bound to the
// frame's self, in the entry's global; ids below the script base count as having none.
void ScriptFile_Bind(ScriptFrame& frame, const ScriptFileEntry* entries, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        frame.line(i + 1);
        const int32_t index = entries[i].function->id - script_detail::kScriptIndexBase;
        const CScript* script = index >= 0 ? Script_GetByIndex(index) : nullptr;
        const CompiledScriptFunction function = script ? script->CompiledFunction() : nullptr;
        if (function) Global(*entries[i].global) = Method_New(function, frame.self());
    }
}
