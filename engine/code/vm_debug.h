// The interpreter's diagnostics: source lines of bytecode offsets, the
// breakpoint table that patches instruction words, the breakpoint
// sub-operation, trace lines, listings to a console and the callstack
// builtin.
//
// Line information of a code buffer is a second VMBuffer whose words are
// pairs {bytecode offset, character position in the source text}, ascending
// by offset. A source text's line table is built on first use and kept
// (keyed by the text's address) until VMDebug_ForgetSources().
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct RValue;
struct VMBuffer;
struct VMExecFrame;
struct tagIConsole;
class ZMObjectBase;

// ---- line information ----------------------------------------------------------------
// One entry of a line-information buffer.
struct VMDebugEntry {
    int32_t offset;    // bytecode offset
    int32_t position;  // character (code point) position in the source text
};

// The last entry whose offset is not above `offset`; null when there is no
// buffer, it is empty, or its first entry is already above.
const VMDebugEntry* DebugInfo_FindEntry(const VMBuffer* debugInfo, uint32_t offset);
// Line number (from 1) of the entry's position in `source`; -1 without an
// entry or a source. `fileName`, when given, receives the name a "#line "
// directive set for that line ("" when none).
int32_t DebugInfo_GetLine(const VMDebugEntry* entry, const char* source, std::string* fileName = nullptr);
// The text of the line holding the entry's position (at most 255 bytes, in a
// buffer reused by the next call); "<unknown source line>" without an entry
// or a source.
const char* Source_GetLineText(const VMDebugEntry* entry, const char* source);

// A source text's line table: entry 0 is {0, 1, none}; one entry per newline
// (its character position, the number of the line after it and the file name
// in force); a final sentinel.
struct SourceLineEntry {
    int32_t position;
    int32_t line;
    const char* file;  // null: the code's own source
};
struct SourceLineTable;
// The cached table of `source` (built on first use); null for a null source.
const SourceLineTable* SourceLineTable_Build(const char* source);
int32_t SourceLineTable_Count(const SourceLineTable* table);
const SourceLineEntry* SourceLineTable_Entries(const SourceLineTable* table);
// Drops every cached table (the texts they were built from are going away).
void VMDebug_ForgetSources();

// Line of the instruction the frame is running (-1 without line information).
int32_t VM_FrameLine(const VMExecFrame* frame);
// Installs the interpreter's position into the error texts (script name,
// line and source line of the running instruction).
void VMDebug_InstallErrorPosition();

// ---- breakpoints ----------------------------------------------------------------------
constexpr int32_t VM_BREAKPOINT_SLOTS = 256;

// Adds a breakpoint at an instruction word (an address already in the table
// keeps its slot; the condition is copied). False when every slot is taken
// or the address is null. The word is not patched until VM_ArmBreakpoints.
bool VM_AddBreakpoint(uint8_t* address, uint32_t conditionLength, const uint8_t* condition);
// Frees the slot of `address` without touching the code.
void VMDebug_ForgetBreakpoint(const uint8_t* address);
// Writes every saved word back to its address.
void VMDebug_RestoreAllBreakpoints();
// Unless arming is suspended, writes the break word to every used address.
void VM_ArmBreakpoints();
// Suspends or resumes arming.
void VM_SuspendBreakpoints(bool suspended);
// Frees every slot without touching the code (restore first to unpatch).
void VM_ClearBreakpoints();
// Frees every slot and zeroes the poll counter (start-up).
void VM_Init();
int32_t VM_BreakpointCount();
// True while armed breakpoints may have patched instruction words (from
// arming until the words are restored, or the slots are freed with the code
// they patched). The interpreter's compact form is not used meanwhile.
extern bool g_vmBreakpointsPatched;
inline bool VM_BreakpointsPatched() { return g_vmBreakpointsPatched; }

// What a break asks of the debugger. `evaluate` runs a condition's bytecode
// and stores its value; it returns false when the evaluation raised an error.
// `paused` is entered when a break goes ahead with a debugger attached and
// returns when it resumes. Unset: conditions always break and nothing pauses.
struct VMDebuggerHooks {
    bool (*attached)() = nullptr;
    bool (*conditionalBreakpoints)() = nullptr;
    bool (*evaluate)(const uint8_t* code, uint32_t length, VMExecFrame* frame, RValue* value) = nullptr;
    void (*stopped)(VMExecFrame* frame) = nullptr;
    void (*paused)(VMExecFrame* frame) = nullptr;
};
VMDebuggerHooks& VM_DebuggerHooks();

// The breakpoint sub-operation (0xFF with immediate 0): decides whether the
// break goes ahead, restores the real words, pauses, runs the real
// instruction at the patched address once and arms the breakpoints again.
// False when the real instruction stopped the run.
bool VM_DoBreak(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// ---- trace and listing ------------------------------------------------------------------
// Trace lines on the debug console ("script = %s\n" on entry,
// "script call = %s\n" for a call), when the trace switch is on.
void VM_TraceEntry(const char* name);
void VM_TraceCall(const char* name);
// The listing switch of VM_Execute (off unless a debug option sets it).
void VM_SetDisassemble(bool on);
bool VM_DisassembleOn();
// Lists every instruction of `buffer` to `console`, names resolved through
// the loaded tables (variables, builtins, strings).
void VM_Disassemble(const char* name, const VMBuffer* buffer, tagIConsole* console);
// Lists the instruction at `offset`; returns the offset of the next one.
uint32_t VM_DisassembleInstruction(const char* name, const VMBuffer* buffer, uint32_t offset, tagIConsole* console);

// ---- builtin ----------------------------------------------------------------------------
// debug_get_callstack([maximum depth]).
void F_DebugGetCallstack(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void VMDebug_RegisterBuiltins();
