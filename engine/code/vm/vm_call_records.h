// Call records of the calls between bytecode scripts that run in one frame
// (engine/code/vm/vm_frames.h), shared by the general call path and the compact
// form's call and return entries, which enter and leave calls inline.
//
// Records form a chain from the outermost call inwards and are kept for
// reuse once left, so their addresses never change while a call is open:
// the frame's state pointer points at the innermost open record's state, and
// a callee's argument pointer (its state's args) may point into its record.
// A record keeps few arguments inline and more in its own vector; neither
// is given back between calls.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/value/value.h"

struct VMFastOp;
struct RFunction;

// Marker every call record carries; walkers of the frame chain check it.
constexpr uint32_t VM_CALL_RECORD_MARKER = 0xAABBCCDDu;

// The callee's state of a call, the way back to its caller's, and the
// callee's own arguments.
struct VMCallRecord {
    static constexpr uint32_t INLINE_ARGS = 4;

    uint32_t marker = VM_CALL_RECORD_MARKER;

    VMCallRecord* outer = nullptr;  // the record of the enclosing call; null for the outermost
    VMCallRecord* inner = nullptr;  // the next record of the chain (open or kept for reuse)
    VMCallState state;              // the callee's state while the call is open
    // The caller's state: the outer record's, or the frame's base for the
    // outermost (fixed when the record is made: a record keeps its place in
    // its frame's chain).
    VMCallState* caller = nullptr;
    // The caller's stack floor. While the call is the innermost open one,
    // the stack's floor is the callee's: the items under its own.
    size_t callerFloor = 0;
    // Where the compact form goes on in the caller when the call returns,
    // with the entry table that entry belongs to (a quick call's are
    // written when its state is: VMCallState::pendingCall, whose entry's
    // next is the one to go on at); null when the call was made another way.
    const VMFastOp* resume = nullptr;
    const VMFastOp* resumeOps = nullptr;
    // Set by the compact form's quick entries (VMCallState::pendingCall):
    // the arguments own nothing (reals, or undefined padding), which holds
    // while the call stays pending (no entry of the compact form writes an
    // argument), so VM_LeavePendingCallRecord frees none. Read only there.
    bool plainArgs = false;
    // The buffer the caller runs (where the entry `resume` belongs).
    VMBuffer* callerBuffer = nullptr;
    // The call opened a profiler marker, closed when it is left. Such calls
    // are entered and left only the general way (engine/code/vm/vm_frames.cpp).
    bool profiled = false;
    // A constructor entered for "new" (VM_EnterConstructor): the struct it
    // makes, which the caller gets instead of the result, and the collector
    // context depth under the struct's context; null for other calls.
    ZMObjectBase* constructed = nullptr;
    int32_t constructedContextDepth = 0;
    int32_t constructedDepthLimit = 0;  // the frame's depth limit before "new"
    const RFunction* constructedPreviousBuiltin = nullptr;  // the running builtin before "new"
    // Where the compact form goes on in the caller after the constructor's
    // exit (the entry after its "new", and that entry's table); the other
    // returns go on the long way, which puts the struct in the result's place.
    const VMFastOp* constructedResume = nullptr;
    const VMFastOp* constructedResumeOps = nullptr;
    // The callee's arguments (owned while the call is open): the state's
    // argCount values at its args, which point at inlineArgs or into
    // heapArgs. Whenever the call is not open they point at inlineArgs (the
    // place a quick call uses), as a new record's do.
    RValue inlineArgs[INLINE_ARGS];
    std::vector<RValue> heapArgs;

    VMCallRecord() { state.args = inlineArgs; }
    VMCallRecord(const VMCallRecord&) = delete;
    VMCallRecord& operator=(const VMCallRecord&) = delete;

    // Room for `count` argument values, which the state's args then name
    // (not yet owned: the state's argCount is set when the call is entered).
    RValue* ArgumentRoom(size_t count) {
        if (count <= INLINE_ARGS) return state.args = inlineArgs;
        if (heapArgs.size() < count) heapArgs.resize(count);
        return state.args = heapArgs.data();
    }
};

// Makes a new record at the end of the frame's chain and opens it (the rare
// part of VM_OpenCallRecord).
VMCallRecord* VM_OpenNewCallRecord(VMExecFrame* frame);

// Opens the next record of the frame's chain for a call.
inline VMCallRecord* VM_OpenCallRecord(VMExecFrame* frame) {
    VMCallStack& calls = frame->callStack;
    VMCallRecord* record = calls.top != nullptr ? calls.top->inner : calls.first;
    if (record != nullptr) {
        calls.top = record;
        return record;
    }
    return VM_OpenNewCallRecord(frame);
}

// The same for a quick call of the compact form, or null when calls nest
// as deep as they may (then the general way reports it). The chain never
// holds more records than that depth (every way into a call tests it
// first, and leaving a constructor that took the limit further drops the
// records past the limit it gives back), so the innermost open call then
// has no record after it.
[[gnu::always_inline]] inline VMCallRecord* VM_OpenQuickCallRecord(VMExecFrame* frame) {
    VMCallStack& calls = frame->callStack;
    VMCallRecord* record = calls.top != nullptr ? calls.top->inner : calls.first;
    if (record != nullptr) [[likely]] {
        calls.top = record;
        return record;
    }
    return frame->nestedDepth < frame->callDepthLimit ? VM_OpenNewCallRecord(frame) : nullptr;
}

// Keeps the way back to the frame's running state in `record`, after the
// callee's arguments were taken off the stack: the items left are the
// caller's, under the callee's floor. The caller's state itself stays where
// it is (its place, pc and instruction, is the caller's to set; the record
// names it already).
inline void VM_SaveCaller(VMCallRecord* record, VMExecFrame* frame) {
    record->callerFloor = frame->stack.Floor();
    frame->stack.SetFloor(frame->stack.Depth());
}

// The items under the callee's own, while `record` is the innermost open call.
inline size_t VM_CalleeStackBase(const VMExecFrame* frame) { return frame->stack.Floor(); }

// Switches the frame to the callee whose arguments the record now owns,
// starting at `entryOffset`: the record's state becomes the frame's running
// state, with self and other the caller's, but without its code fields
// (VM_WriteCalleeCode). A record's state holds no locals object and no try
// record whenever its call is not open (a new record has none, and leaving a
// call releases them), so those are not written here; localsBorrowed counts
// only while there is a locals object, and whoever sets one sets it too.
// VM_SwitchToCallee is that switch, given where the arguments lie and how
// many are readable; the two forms below choose those.
// (The arguments lie where the state's args point: the room the record
// gave them, or inlineArgs for the quick form below, where a record that is
// not open keeps them.)
[[gnu::always_inline]] inline void VM_SwitchToCalleeFrom(VMExecFrame* frame, VMCallRecord* record,
                                                         uint32_t argCount, uint8_t argSlots) {
    ++frame->nestedDepth;
    VMCallState* const caller = record->caller;
    VMCallState* const state = &record->state;
    state->self = caller->self;
    state->other = caller->other;
    state->argCount = int32_t(argCount);
    state->argSlots = argSlots;
    frame->state = state;
}
// The callee's `argCount` arguments lie in the room the record gave them.
[[gnu::always_inline]] inline void VM_SwitchToCalleeArguments(VMExecFrame* frame, VMCallRecord* record,
                                                              uint32_t entryOffset, uint32_t argCount) {
    VM_SwitchToCalleeFrom(frame, record, argCount, VM_ArgumentSlots(int32_t(argCount)));
    VMCallState* const state = &record->state;
    state->pc = entryOffset;
    state->instruction = entryOffset;
}
// The same for a quick call of the compact form (VMCallState::pendingCall)
// of `argCount` arguments (no more than a record holds inline) that the
// record holds inline. The callee's place (its entry offset) is left to the
// writing of the pending state, as its code fields are.
[[gnu::always_inline]] inline void VM_SwitchToQuickCallee(VMExecFrame* frame, VMCallRecord* record,
                                                          uint32_t argCount) {
    static_assert(VMCallRecord::INLINE_ARGS <= VM_ARGUMENT_SLOTS, "an inline count is its readable count");
    VM_SwitchToCalleeFrom(frame, record, argCount, uint8_t(argCount));
}

// Writes the code fields of a callee's state: the callee (a prepared
// buffer), its words, size and name, and its code object.
inline void VM_WriteCalleeCode(VMCallState* state, VMBuffer* callee, CCode* code, const char* calleeName,
                               const uint8_t* calleeCode, uint32_t calleeSize) {
    state->buffer = callee;
    state->code = calleeCode;
    state->codeSize = calleeSize;
    state->scriptName = calleeName;
    state->codeObject = code;
    state->codeResolved = code != nullptr;
}

// Switches the frame to the callee (a prepared buffer) whose `argCount`
// arguments the record now owns (in the room it gave them), the state
// written whole.
inline void VM_SwitchToCallee(VMExecFrame* frame, VMCallRecord* record, uint32_t argCount, VMBuffer* callee,
                              CCode* code, const char* calleeName, uint32_t entryOffset, const uint8_t* calleeCode,
                              uint32_t calleeSize) {
    VM_SwitchToCalleeArguments(frame, record, entryOffset, argCount);
    VM_WriteCalleeCode(&record->state, callee, code, calleeName, calleeCode, calleeSize);
    record->state.pendingCall = nullptr;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(record->state.self)));
}

// Frees what the running call left besides its arguments: try records, an
// owned locals object and items over the callee's stack base (the floor).
void VM_ReleaseCallLeftovers(VMExecFrame* frame);

// Frees what the callee's arguments own.
[[gnu::always_inline]] inline void VM_FreeCalleeArguments(VMCallRecord* record) {
    // (The count and place read once: releasing a value runs no code of this frame.)
    RValue* const args = record->state.args;
    const uint32_t argCount = uint32_t(record->state.argCount);
    // (Arguments mostly are reals, whose kind words are zero: the words of
    // the counts a record holds inline are tested together first, and only
    // other kinds are looked at one by one.)
    uint32_t kinds = 0;
    if (argCount == 1) {
        kinds = args[0].kind;  // (the usual count, without the switch)
    } else {
        switch (argCount) {
            case 4: kinds |= args[3].kind; [[fallthrough]];
            case 3: kinds |= args[2].kind; [[fallthrough]];
            case 2: kinds |= args[1].kind | args[0].kind; break;
            case 0: break;
            default: kinds = KIND_MASK;
        }
    }
    if ((kinds & KIND_MASK) != 0) [[unlikely]] {
        for (uint32_t i = 0; i < argCount; ++i) RValue_FreeIfNeeded(&args[i]);
    }
}

// Leaving a constructor's call: its context and nesting count are given
// back, and its struct waits in the frame for the result's place.
void VM_LeaveConstructor(VMExecFrame* frame, VMCallRecord* record);
// The last step of every leave: the caller's stack floor, state and array
// owner back.
[[gnu::always_inline]] inline void VM_ResumeCaller(VMExecFrame* frame, VMCallRecord* record) {
    if (record->constructed != nullptr) [[unlikely]] VM_LeaveConstructor(frame, record);
    frame->stack.SetFloor(record->callerFloor);
    VMCallState* const caller = record->caller;
    frame->state = caller;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(caller->self)));
}
// Gives the running call's own state up and restores its caller's.
// (VM_LeaveCallRecordInline: the same, always inlined, for the hottest
// returns, which give the place of their return instruction: the frame is
// set there only when leftovers are released, as the caller's place is
// restored right after.)
[[gnu::always_inline]] inline void VM_LeaveCallRecordInline(VMExecFrame* frame, uint32_t instruction,
                                                            uint32_t pc) {
    VMCallStack& calls = frame->callStack;
    VMCallRecord* record = calls.top;
    calls.top = record->outer;
    if (frame->nestedDepth > 0) --frame->nestedDepth;
    // (Both pointers tested at once.)
    VMCallState* const state = frame->state;
    const uintptr_t owned = reinterpret_cast<uintptr_t>(state->tryHead) | reinterpret_cast<uintptr_t>(state->locals);
    const size_t base = VM_CalleeStackBase(frame);
    if (owned != 0 || frame->stack.Depth() > base) {
        // The usual leftover, a kept locals object holding reals, goes back
        // here; anything else the long way (with the frame at the return).
        ZMObjectBase* const locals = state->locals;
        if (state->tryHead == nullptr && frame->stack.Depth() == base && !state->localsBorrowed &&
            VM_GiveBackKeptLocalsQuick(locals)) {
            state->locals = nullptr;
        } else {
            state->instruction = instruction;
            state->pc = pc;
            VM_ReleaseCallLeftovers(frame);
        }
    }
    VM_FreeCalleeArguments(record);
    // (The arguments' place back where a record that is not open keeps it.)
    record->state.args = record->inlineArgs;
    VM_ResumeCaller(frame, record);
}
// VM_LeaveCallRecordInline for the innermost call while it is still pending
// (VMCallState::pendingCall, read from `record`, the innermost record): the
// compact form opened it and has run only its own entries since, as every
// other way completes the pending states first. So the call is open and its
// state holds no try record: neither is tested. Arguments are freed only
// when the entry found them not plain (VMCallRecord::plainArgs).
[[gnu::always_inline]] inline void VM_LeavePendingCallRecord(VMExecFrame* frame, VMCallRecord* record,
                                                             uint32_t instruction, uint32_t pc) {
    frame->callStack.top = record->outer;
    --frame->nestedDepth;
    VMCallState* const state = &record->state;
    ZMObjectBase* const locals = state->locals;
    const size_t depth = frame->stack.Depth();
    const size_t base = VM_CalleeStackBase(frame);
    if (locals != nullptr || depth > base) {
        if (depth == base && !state->localsBorrowed && VM_GiveBackKeptLocalsQuick(locals)) {
            state->locals = nullptr;
        } else {
            state->instruction = instruction;
            state->pc = pc;
            VM_ReleaseCallLeftovers(frame);
        }
    }
    // (A pending call's arguments lie inline, where they stay.)
    if (!record->plainArgs) VM_FreeCalleeArguments(record);
    VM_ResumeCaller(frame, record);
}
// VM_LeavePendingCallRecord when the call leaves nothing to release the
// long way (plain arguments, no items over its base, and no locals object
// or a kept one that goes back at once): the same leave, calling no
// function, so what the caller holds stays in its registers. False, nothing
// done, otherwise.
[[gnu::always_inline]] inline bool VM_LeavePendingCallRecordQuick(VMExecFrame* frame, VMCallRecord* record) {
    if (!record->plainArgs || frame->stack.Depth() != VM_CalleeStackBase(frame)) return false;
    VMCallState* const state = &record->state;
    if (ZMObjectBase* const locals = state->locals) {
        if (state->localsBorrowed || !VM_GiveBackKeptLocalsQuick(locals)) return false;
        state->locals = nullptr;
    }
    frame->callStack.top = record->outer;
    --frame->nestedDepth;
    VM_ResumeCaller(frame, record);
    return true;
}
inline void VM_LeaveCallRecord(VMExecFrame* frame) {
    VM_LeaveCallRecordInline(frame, frame->state->instruction, frame->state->pc);
}
