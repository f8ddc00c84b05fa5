// The bytecode interpreter: runs one prepared VMBuffer with its own value
// stack and gives back the value left on top.
//
// This slice covers constants, the operator and conversion instructions,
// popz, branches, ret and exit. Instructions that need the variable, call,
// with-block or exception machinery go to the hooks below; until those are
// installed, reaching one ends the run with an error.
//
// Errors stop the running code: the text goes to ReportError (which shows or
// throws it) and, when it returns, the run ends at once with no result.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/vm/vm_stack.h"
#include "engine/value/value.h"

struct VMBuffer;
struct VMTryRecord;
struct VMCallRecord;
class CCode;
class ZMObjectBase;

// The part of a frame's state that belongs to the code it runs. The frame
// points at the state of the code running now: its own base state for the
// code it was started with, and the state a call record holds for each
// script called within the frame (written once when the call is entered;
// leaving the call points the frame back at its caller's state).
// Argument variables a script reads by name (argument0 .. argument15).
constexpr int32_t VM_ARGUMENT_SLOTS = 16;

struct VMFastOp;

struct VMCallState {
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    VMBuffer* buffer = nullptr;
    const uint8_t* code = nullptr;
    RValue* args = nullptr;
    const char* scriptName = "";
    // State of the local, static and try instructions (engine/code/vm/vm_frames.h).
    ZMObjectBase* locals = nullptr;  // made on first use; recycled with the frame unless borrowed
    CCode* codeObject = nullptr;     // the running code object, looked up on first use
    VMTryRecord* tryHead = nullptr;  // innermost try record
    uint32_t codeSize = 0;
    int32_t argCount = 0;
    // (In the order of a compact entry's offset and next, so the pair is
    // copied as one.)
    uint32_t instruction = 0;  // byte offset of the instruction being run
    uint32_t pc = 0;           // byte offset of the next word
    bool localsBorrowed = false;
    bool codeResolved = false;
    // The arguments readable by name: argCount, at most VM_ARGUMENT_SLOTS
    // (VM_ArgumentSlots), so one compare tells whether argumentN is there.
    uint8_t argSlots = 0;
    // A quick call of the compact form leaves the code fields of a called
    // script's state (buffer, code, codeSize, scriptName, codeObject,
    // codeResolved) unwritten: this is then the call entry that holds them,
    // and they are written before anything but the compact form's own
    // entries reads the state. Such states are the innermost open calls'
    // (so none is while the running state is not); the entry's callee
    // stays as it is meanwhile (only a call made after the states are
    // written finds a callee again). Null when the state holds them.
    const VMFastOp* pendingCall = nullptr;
};

// The argSlots of a state holding `argCount` arguments.
inline uint8_t VM_ArgumentSlots(int32_t argCount) {
    return uint8_t(argCount <= 0 ? 0 : argCount < VM_ARGUMENT_SLOTS ? argCount : VM_ARGUMENT_SLOTS);
}

// The records of a frame's calls (engine/code/vm/vm_call_records.h): `top`
// is the innermost open call (null with none), `first` the start of the
// chain. The frame's nestedDepth counts the open ones.
struct VMCallStack {
    VMCallRecord* top = nullptr;
    VMCallRecord* first = nullptr;
    VMCallStack() = default;
    ~VMCallStack();  // frees the records
    VMCallStack(const VMCallStack&) = delete;
    VMCallStack& operator=(const VMCallStack&) = delete;
};

// Calls between bytecode scripts in one frame (they take no native stack).
constexpr int32_t VM_MAX_NESTED_CALLS = 20000;

struct VMExecFrame {
    VMCallState* state = &base;  // the running code's state: `base` or an open call record's
    VMCallState base;            // the state of the code the frame was started with
    VMExecFrame* inner = nullptr;
    VMExecFrame* outer = nullptr;
    VMStack stack;
    int32_t nestedDepth = 0;
    bool failed = false;           // an error stopped the run
    VMCallStack callStack;           // records of the open calls (nestedDepth of them)
    VMCallStack* calls = &callStack;  // the same (never null)
    // Items on top of the stack that are the arguments of the builtin being
    // called, left there while it runs (the compact form's builtin call);
    // a try block opened by the builtin begins under them.
    uint32_t builtinArgsOnStack = 0;
    // Constructors of "new" entered in this frame's loop (VM_EnterConstructor,
    // engine/code/vm/vm_ops_call.h) and not yet left; the struct of the one
    // just left, which takes its result's place once that is pushed; and an
    // error stop inside one, which ends that constructor's call alone
    // (VM_StopRun).
    int32_t openConstructors = 0;
    ZMObjectBase* constructedResult = nullptr;
    bool stoppedInConstructor = false;
    // The depth calls may reach (VM_MAX_NESTED_CALLS), counted from the
    // innermost open constructor of "new" entered in this loop as a nested
    // run counts its own: VM_MAX_NESTED_CALLS past that constructor's call;
    // and the records in callStack's chain, open or kept.
    int32_t callDepthLimit = VM_MAX_NESTED_CALLS;
    int32_t callRecords = 0;
    VMExecFrame() = default;
    ~VMExecFrame();  // frees the try records and an owned locals object
    VMExecFrame(const VMExecFrame&) = delete;
    VMExecFrame& operator=(const VMExecFrame&) = delete;
};

// The text push.s reads for string-table entry `index`, from the string
// table provider (engine/code/string_table_provider.h: the data file's
// table); null when there is none.
const char* VM_StringText(uint32_t index);

// The debugger's string table (push.ds): the texts of code the debugger
// supplies, set for one run and cleared with null (not copied).
void VM_SetDebugStrings(const std::vector<std::string>* strings);
// Text `index` of the debugger's string table; null when there is none.
const char* VM_DebugStringText(uint32_t index);

// The frame running now (innermost), or null.
VMExecFrame* VM_CurrentFrame();
// Self of the current frame; null when no code runs.
ZMObjectBase* VM_CurrentSelf();
// Statics of the current frame's code, the scope of variable reads that miss
// an object's own variables and prototypes; null when no code runs.
ZMObjectBase* VM_CurrentStatics();

// Runs `buffer` (prepared here when it is not yet) with self, other and the
// arguments. `result` (may be null) receives the value left on top of the
// stack; when nothing is left it stays as it was. Returns false when the run
// was stopped by an error or the code could not be prepared. `locals` (may
// be null: made on first use, recycled at the end) is the run's locals
// object, borrowed: the caller keeps it.
bool VM_Execute(VMBuffer* buffer, ZMObjectBase* self, ZMObjectBase* other, RValue* result, int32_t argc,
                RValue* args, ZMObjectBase* locals = nullptr);

// Runs one instruction of `frame` whose pc already points past it (the
// breakpoint handler re-runs a patched instruction this way); a return or
// exit moves pc to the end of the code. False when an error stopped the run.
bool VM_RunInstruction(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// Runs one instruction of `frame` whose pc already points past it, as the
// run loop does: `finished` is set when a ret or exit ends the outermost
// code (its result on top). False when an error stopped the run.
bool VM_StepInstruction(uint32_t word, const uint8_t* operand, VMExecFrame* frame, bool* finished);

// Stops the run of `frame` with an error: the text goes to ReportError.
void VM_Error(VMExecFrame* frame, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Stops the run of `frame` without a report (one was made, or a thrown
// script error found no taker): the loop ends with nothing for a result.
void VM_StopRun(VMExecFrame* frame);

// Operator and conversion handlers: pop their operands from the frame's
// stack and push the result; false when an error stopped the run.
bool VM_DoBinary(uint32_t word, VMExecFrame* frame);
bool VM_DoUnary(uint32_t word, VMExecFrame* frame);
bool VM_DoSet(uint32_t word, VMExecFrame* frame);
bool VM_DoConv(uint32_t word, VMExecFrame* frame);

// Pops the top item of the frame, checking it has `type` (a variable item is
// accepted only as type 5). False (reported) on underflow or a mismatch.
bool VM_PopTypedSlow(VMExecFrame* frame, uint32_t type, VMItem* item);
inline bool VM_PopTyped(VMExecFrame* frame, uint32_t type, VMItem* item) {
    return frame->stack.PopType(type, item) || VM_PopTypedSlow(frame, type, item);
}
