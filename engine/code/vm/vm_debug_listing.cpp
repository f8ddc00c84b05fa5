// Trace lines, listings of code buffers to a console, and the
// debug_get_callstack builtin.
#include <algorithm>
#include <string>

#include "engine/code/array_builtins.h"
#include "engine/code/bytecode_disasm.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {


std::string VariableName(int32_t, int32_t id) {
    const char* name = Variable_GetName(nullptr, id);
    return name != nullptr ? name : "";
}

// Falls back to the index as text, so a listing still shows which builtin is meant when no name is
// found.
std::string BuiltinName(int32_t index) {
    const char* name = nullptr;
    if (!Function_GetInfo(index, &name, nullptr, nullptr) || name == nullptr) return std::to_string(index);
    return name;
}

std::string StringText(uint32_t index) {
    const char* text = VM_StringText(index);
    return text != nullptr ? text : "";
}

const VMDisasmNames& LoadedNames() {
    static const VMDisasmNames names{VariableName, BuiltinName, StringText, nullptr};
    return names;
}

}  // namespace

void VM_TraceEntry(const char* name) {
    // A null name is printed as empty text, because passing null for %s is undefined.
    if (Process_Settings().scriptTrace) DebugConsole->Output("script = %s\n", name != nullptr ? name : "");
}

void VM_TraceCall(const char* name) {
    if (Process_Settings().scriptTrace) DebugConsole->Output("script call = %s\n", name != nullptr ? name : "");
}

void VM_SetDisassemble(bool on) { Code_State().vm.disassemble = on; }
bool VM_DisassembleOn() { return Code_State().vm.disassemble; }

// Returns the offset of the next instruction, or the given offset unchanged when there is no
// buffer or console.
uint32_t VM_DisassembleInstruction(const char*, const VMBuffer* buffer, uint32_t offset, tagIConsole* console) {
    if (buffer == nullptr || console == nullptr) return offset;
    std::string line;
    const uint32_t next = VM_DisassembleInstruction(buffer->m_pCode, buffer->m_size, offset, LoadedNames(), &line);
    // The line goes through "%s" because names and string constants in it may hold percent signs,
    // which would be taken as formats.
    if (!line.empty()) console->Output("%s", line.c_str());
    return next;
}

void VM_Disassemble(const char* name, const VMBuffer* buffer, tagIConsole* console) {
    if (buffer == nullptr || console == nullptr) return;
    for (uint32_t offset = 0; offset < buffer->m_size;) {
        const uint32_t next = VM_DisassembleInstruction(name, buffer, offset, console);
        // An offset that does not move forward ends the listing; without this test the loop would
        // repeat the same place forever.
        if (next <= offset) break;
        offset = next;
    }
}

BUILTIN(F_DebugGetCallstack) {
    int32_t depth = argc > 0 ? RValue_ToInt32(&args[0]) : 0;
    // No argument, zero and a negative depth all mean 100 frames at most.
    if (depth <= 0) depth = 100;
    int32_t count = 0;
    // A first walk only counts, so that the array can be given its full size before any text is
    // stored. With five frames and a depth of 2, count is 2 and the array gets three elements: two
    // texts and the closing 0.
    for (StackTraceWalk walk; walk.frame() != nullptr && count < depth; walk.next()) ++count;
    RefArray* array = ArrayResult_New(result);
    RValue zero;
    RValue_InitReal(&zero, 0.0);
    // Elements start as the number 0; the last one stays so.
    Array_StoreAt(array, count, &zero, self);
    int32_t i = 0;
    StackTraceWalk walk;
    // Walks again from the innermost end; the test on i keeps the texts below the closing element
    // at index count.
    for (const StackTraceFrame* f = walk.frame(); f != nullptr && i < count; walk.next(), f = walk.frame(), ++i) {
        const char* name = StackTrace_Name(f);
        std::string text = name != nullptr ? name : "";
        // A negative line means none is known, and the element is then the name alone. Otherwise a
        // line of 4 is written as ":5"; the sum is done in 64 bits so that the largest int32_t
        // cannot overflow.
        if (const int32_t line = StackTrace_Line(f); line >= 0) {
            text += ':';
            text += std::to_string(int64_t(line) + 1);
        }
        RValue element;
        RValue_InitUndefined(&element);
        RValue_SetString(&element, text.c_str());
        Array_StoreAt(array, i, &element, self);
        RValue_FreeIfNeeded(&element);
    }
}

void VMDebug_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"debug_get_callstack", F_DebugGetCallstack, 0},
    };
    RegisterBuiltins(kEntries);
}
