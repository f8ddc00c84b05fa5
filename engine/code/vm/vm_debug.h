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

#include "engine/code/function_table.h"

struct ErrorInterpreterPosition;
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
// The interpreter's position for the error texts (script name, line and
// source line of the running instruction); false when it is not running.
bool VM_ErrorPosition(ErrorInterpreterPosition* out);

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
// ---- the debugging loop ------------------------------------------------------------------
// Reasons for the interpreter to run word by word through the debugging
// checks (bits of the code state record's vm.debugLoop,
// engine/code/vm/vm_debug_loop.h). While any is set the compact form steps
// aside, so one well-predicted test of this byte is all a run pays otherwise.
constexpr uint8_t VM_DEBUG_LOOP_PATCHED = 1;   // armed breakpoints may have patched instruction words
constexpr uint8_t VM_DEBUG_LOOP_ATTACHED = 2;  // a debugger is attached (the loop polls it)
constexpr uint8_t VM_DEBUG_LOOP_STEP = 4;      // a step or a break request is pending
constexpr uint8_t VM_DEBUG_LOOP_WATCH = 8;     // a debugger watch runs under an instruction budget
void VM_SetDebugLoopReason(uint8_t reason, bool on);

// What a break asks of the debugger goes through the debug provider
// (engine/core/debug_provider.h): a condition is evaluated there, a break
// that goes ahead is reported and, with a client attached, pauses; the
// debugging loop polls it every VM_DEBUG_POLL_INTERVAL instructions.
constexpr uint32_t VM_DEBUG_POLL_INTERVAL = 20000;

// The breakpoint sub-operation (0xFF with immediate 0): decides whether the
// break goes ahead (the step word of the debugging loop always does),
// restores the real words, pauses, runs the real instruction at the patched
// address once and arms the breakpoints again.
// False when the real instruction stopped the run.
bool VM_DoBreak(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// ---- stepping ------------------------------------------------------------------------------
// The step the debugger asked for: the loop stops at the first instruction
// of code with source text whose line or source differs from where the step
// began; stepping over (1) and out (2) stop only at a call depth not above
// the one they began at, and out only once the source differs as well.
// Depth is the sum over all interpreter frames of (open calls + 1).
constexpr int32_t VM_STEP_NONE = -1;
constexpr int32_t VM_STEP_INTO = 0;
constexpr int32_t VM_STEP_OVER = 1;
constexpr int32_t VM_STEP_OUT = 2;

struct VMCallRecord;
struct VMStepState {
    int32_t mode = VM_STEP_NONE;
    int32_t line = -1;                   // line where the step began; -1 none
    const char* source = nullptr;        // source text where it began; null none
    int32_t depth = 0;                   // call depth where it began
    const VMCallRecord* target = nullptr;  // innermost open call where it began; null none
    bool breakRequested = false;         // stop at the next instruction
};
const VMStepState& VM_GetStepState();
// Replaces the whole step state (a watch saves and restores it).
void VM_SetStepState(const VMStepState& state);
// Starts a step of `mode` (0 into, 1 over, 2 out; other values end any
// step) from where `frame` stands; null: from outside any code (line -1, no
// source, and no depth limit, so every mode stops in the first code that
// runs).
void VM_BeginStep(int32_t mode, VMExecFrame* frame);
// Ends any step (mode -1, no line, no source).
void VM_EndStep();
// The debugger asks the loop to stop at the next instruction it runs.
void VM_RequestBreak();
void VM_ClearBreakRequest();
// Sum over the interpreter's frames of (open calls + 1); 0 with no frame.
int32_t VM_CallDepth();
// True when a frame of the chain, from the current frame outwards, still
// has open the call a step began in. Every record walked is checked for its
// marker: a damaged one stops the program with a fatal message.
bool VMDebug_HasActiveStep();
// Checks a call record's marker; a damaged record ends the program at once
// with a message on the release console (the frame chain is corrupt).
void VMDebug_CheckCallRecord(const VMCallRecord* record);

// The debugging loop's checks before an instruction: the instruction budget
// of a watch, the periodic debugger poll, and the break request or a step
// that stops here, which turn `*word` into the step word (VM_WORD_STEP).
// False when the run was stopped (the budget ran out; reported).
bool VMDebug_BeforeInstruction(VMExecFrame* frame, uint32_t* word);

// Instruction budget of a debugger watch: the debugging loop counts every
// instruction it runs, and once `count` have run it stops each run with an
// error. Ending the budget also ends the counting.
void VM_BeginInstructionBudget(uint32_t count);
void VM_EndInstructionBudget();
bool VM_InstructionBudgetExceeded();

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
BUILTIN(F_DebugGetCallstack);
void VMDebug_RegisterBuiltins();
