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
    VMCallState* caller = nullptr;  // the caller's state (the outer record's or the frame's base)
    uint32_t stackBase = 0;   // items under the callee's own
    size_t callerFloor = 0;   // the caller's stack floor
    // Where the compact form goes on in the caller when the call returns,
    // with the entry table that entry belongs to (a quick call's table is
    // written when its state is: VMCallState::pendingCall); null when the
    // call was made another way.
    const VMFastOp* resume = nullptr;
    const VMFastOp* resumeOps = nullptr;
    // The callee's arguments (owned): calleeArgCount values at calleeArgs,
    // which points at inlineArgs or into heapArgs.
    RValue* calleeArgs = nullptr;
    uint32_t calleeArgCount = 0;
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
    RValue inlineArgs[INLINE_ARGS];
    std::vector<RValue> heapArgs;

    // Room for `count` argument values (not yet owned: calleeArgCount stays
    // as it is until the caller sets it).
    RValue* ArgumentRoom(size_t count) {
        if (count <= INLINE_ARGS) return calleeArgs = inlineArgs;
        if (heapArgs.size() < count) heapArgs.resize(count);
        return calleeArgs = heapArgs.data();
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

// Keeps the way back to the frame's running state in `record`, after the
// callee's arguments were taken off the stack: the items left are the
// caller's, under the callee's floor. The caller's state itself stays where
// it is (its place, pc and instruction, is the caller's to set).
inline void VM_SaveCaller(VMCallRecord* record, VMExecFrame* frame) {
    const size_t depth = frame->stack.Depth();
    record->caller = frame->state;
    record->stackBase = uint32_t(depth);
    record->callerFloor = frame->stack.Floor();
    frame->stack.SetFloor(depth);
}

// Switches the frame to the callee whose arguments the record now owns,
// starting at `entryOffset`: the record's state becomes the frame's running
// state, with self and other the caller's, but without its code fields
// (VM_WriteCalleeCode). A record's state holds no locals object and no try
// record whenever its call is not open (a new record has none, and leaving a
// call releases them), so those are not written here; localsBorrowed counts
// only while there is a locals object, and whoever sets one sets it too.
// VM_SwitchToCallee is that switch, given where the arguments lie and how
// many are readable; the two forms below choose those.
[[gnu::always_inline]] inline void VM_SwitchToCallee(VMExecFrame* frame, VMCallRecord* record, uint32_t entryOffset,
                                                     RValue* args, uint32_t argCount, uint8_t argSlots) {
    ++frame->nestedDepth;
    VMCallState* const caller = record->caller;
    VMCallState* const state = &record->state;
    state->self = caller->self;
    state->other = caller->other;
    state->pc = entryOffset;
    state->instruction = entryOffset;
    state->args = args;
    state->argCount = int32_t(argCount);
    state->argSlots = argSlots;
    frame->state = state;
}
[[gnu::always_inline]] inline void VM_SwitchToCalleeArguments(VMExecFrame* frame, VMCallRecord* record,
                                                              uint32_t entryOffset) {
    const uint32_t argCount = record->calleeArgCount;
    VM_SwitchToCallee(frame, record, entryOffset, argCount != 0 ? record->calleeArgs : nullptr, argCount,
                      VM_ArgumentSlots(int32_t(argCount)));
}
// The same for a call of `argCount` arguments (at least one, no more than
// a record holds inline) that the record holds inline: the count is the
// record's calleeArgCount, set by the caller.
[[gnu::always_inline]] inline void VM_SwitchToCalleeArguments(VMExecFrame* frame, VMCallRecord* record,
                                                              uint32_t entryOffset, uint32_t argCount) {
    static_assert(VMCallRecord::INLINE_ARGS <= VM_ARGUMENT_SLOTS, "an inline count is its readable count");
    VM_SwitchToCallee(frame, record, entryOffset, record->inlineArgs, argCount, uint8_t(argCount));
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

// Switches the frame to the callee (a prepared buffer) whose arguments the
// record now owns, the state written whole.
inline void VM_SwitchToCallee(VMExecFrame* frame, VMCallRecord* record, VMBuffer* callee, CCode* code,
                              const char* calleeName, uint32_t entryOffset, const uint8_t* calleeCode,
                              uint32_t calleeSize) {
    VM_SwitchToCalleeArguments(frame, record, entryOffset);
    VM_WriteCalleeCode(&record->state, callee, code, calleeName, calleeCode, calleeSize);
    record->state.pendingCall = nullptr;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(record->state.self)));
}

// Frees what the running call left besides its arguments: try records, an
// owned locals object and items over the record's stack base.
void VM_ReleaseCallLeftovers(VMExecFrame* frame, const VMCallRecord* record);

// Frees what the callee's arguments own (their count is left to the caller).
[[gnu::always_inline]] inline void VM_FreeCalleeArguments(VMCallRecord* record) {
    // (The count and place read once: releasing a value runs no code of this frame.)
    RValue* const args = record->calleeArgs;
    const uint32_t argCount = record->calleeArgCount;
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
    if (owned != 0 || frame->stack.Depth() > record->stackBase) {
        // The usual leftover, a kept locals object holding reals, goes back
        // here; anything else the long way (with the frame at the return).
        ZMObjectBase* const locals = state->locals;
        if (state->tryHead == nullptr && frame->stack.Depth() == record->stackBase && !state->localsBorrowed &&
            VM_GiveBackKeptLocalsQuick(locals)) {
            state->locals = nullptr;
        } else {
            state->instruction = instruction;
            state->pc = pc;
            VM_ReleaseCallLeftovers(frame, record);
        }
    }
    VM_FreeCalleeArguments(record);
    record->calleeArgCount = 0;
    frame->stack.SetFloor(record->callerFloor);
    VMCallState* const caller = record->caller;
    frame->state = caller;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(caller->self)));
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
    if (locals != nullptr || depth > record->stackBase) {
        if (depth == record->stackBase && !state->localsBorrowed && VM_GiveBackKeptLocalsQuick(locals)) {
            state->locals = nullptr;
        } else {
            state->instruction = instruction;
            state->pc = pc;
            VM_ReleaseCallLeftovers(frame, record);
        }
    }
    if (!record->plainArgs) VM_FreeCalleeArguments(record);
    record->calleeArgCount = 0;
    frame->stack.SetFloor(record->callerFloor);
    VMCallState* const caller = record->caller;
    frame->state = caller;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(caller->self)));
}
inline void VM_LeaveCallRecord(VMExecFrame* frame) {
    VM_LeaveCallRecordInline(frame, frame->state->instruction, frame->state->pc);
}
