// Binding of a script file's functions: the file's top-level code stores, in
// the global named after each function, a method of that function bound to
// the global scope, in declaration order.
#pragma once

#include <cstdint>

class ScriptFrame;
struct NameSlot;

// One declared function: the global of its name and the function's own slot.
struct ScriptFileEntry {
    const NameSlot* global;
    const NameSlot* function;
};

// Binds each entry in order, the stack-trace line set to its place in the file.
// A function without compiled code leaves its global as it was.
void ScriptFile_Bind(ScriptFrame& frame, const ScriptFileEntry* entries, int32_t count);
