// Breakpoints: the table of patched instruction words and the breakpoint
// sub-operation that pauses, then runs the real instruction once.
#include <cstring>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

using BreakpointSlot = CodeState::VM::BreakpointSlot;
using BreakpointTable = CodeState::VM::Breakpoints;

BreakpointTable& Table() { return Code_State().vm.breakpoints; }

uint32_t ReadWord(const uint8_t* p) { return VM_ReadU32(p); }

void WriteWord(uint8_t* p, uint32_t word) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(word >> (8 * i));
}

BreakpointSlot* SlotOf(const uint8_t* address) {
    for (BreakpointSlot& slot : Table().slots)
        if (slot.address != nullptr && slot.address == address) return &slot;
    return nullptr;
}

bool IsBreakpointWord(uint32_t word) { return VM_Opcode(word) == VM_OP_BREAK && VM_SignedImmediate(word) == 0; }

// Step 1 of a break: whether it goes ahead (a condition that evaluates to
// 0.5 or less holds it back; one that fails lets it go ahead).
bool BreakGoesAhead(const uint8_t* address, VMExecFrame* frame) {
    IDebugProvider& debugger = Debug_Provider();
    if (!debugger.ConditionalBreakpoints()) return true;
    const BreakpointSlot* slot = SlotOf(address);
    if (slot == nullptr || slot->condition.empty()) return true;
    RValue value;
    RValue_InitUndefined(&value);
    const bool evaluated = debugger.EvaluateCondition(slot->condition.data(), uint32_t(slot->condition.size()), frame, &value);
    const bool ahead = !evaluated || RValue_ToReal(&value) > 0.5;
    RValue_FreeIfNeeded(&value);
    Error_State().raised = false;
    return ahead;
}

}  // namespace

bool VM_AddBreakpoint(uint8_t* address, uint32_t conditionLength, const uint8_t* condition) {
    if (address == nullptr) return false;
    BreakpointSlot* slot = SlotOf(address);
    if (slot == nullptr) {
        for (BreakpointSlot& free : Table().slots) {
            if (free.address == nullptr) {
                slot = &free;
                break;
            }
        }
        if (slot == nullptr) return false;
        slot->address = address;
        // While armed the word at the address may already be a break word
        // of another slot; a new address is read as it is now.
        slot->savedWord = ReadWord(address);
    }
    slot->condition.assign(condition, condition != nullptr ? condition + conditionLength : condition);
    return true;
}

void VMDebug_ForgetBreakpoint(const uint8_t* address) {
    BreakpointSlot* slot = SlotOf(address);
    if (slot == nullptr) return;
    slot->address = nullptr;
    slot->savedWord = 0;
    slot->condition.clear();
}

void VMDebug_RestoreAllBreakpoints() {
    for (BreakpointSlot& slot : Table().slots)
        if (slot.address != nullptr) WriteWord(slot.address, slot.savedWord);
    Table().armed = false;
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_PATCHED, false);
}

void VM_ArmBreakpoints() {
    BreakpointTable& table = Table();
    if (table.suspended) return;
    for (BreakpointSlot& slot : table.slots)
        if (slot.address != nullptr) {
            WriteWord(slot.address, VM_WORD_BREAKPOINT);
            VM_SetDebugLoopReason(VM_DEBUG_LOOP_PATCHED, true);
        }
    table.armed = true;
}

void VM_SuspendBreakpoints(bool suspended) { Table().suspended = suspended; }

void VM_ClearBreakpoints() {
    // The addresses may point into code that is gone (a new pass of the
    // program): nothing is written back.
    BreakpointTable& table = Table();
    for (BreakpointSlot& slot : table.slots) slot = BreakpointSlot{};
    table.armed = false;
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_PATCHED, false);
}

void VM_Init() {
    VM_ClearBreakpoints();
    Table().polls = 0;
    Table().suspended = false;
}

int32_t VM_BreakpointCount() {
    int32_t count = 0;
    for (const BreakpointSlot& slot : Table().slots)
        if (slot.address != nullptr) ++count;
    return count;
}

bool VM_DoBreak(uint32_t stopWord, const uint8_t*, VMExecFrame* frame) {
    uint8_t* address = const_cast<uint8_t*>(frame->state->code) + frame->state->instruction;
    // A stop the debugging loop made (a step or a break request) always goes ahead.
    const bool ahead = stopWord == VM_WORD_STEP || BreakGoesAhead(address, frame);
    IDebugProvider& debugger = Debug_Provider();
    if (ahead) debugger.Stopped(frame);
    frame->state->pc = frame->state->instruction;
    VMDebug_RestoreAllBreakpoints();
    if (ahead && debugger.Attached()) debugger.Paused(frame);

    bool ok = true;
    const uint32_t word = ReadWord(address);
    const uint32_t size = VM_InstructionSize(word);
    if (IsBreakpointWord(word)) {
        // A breakpoint written into the program itself: nothing more to run.
        frame->state->pc = frame->state->instruction + size;
    } else if (size > frame->state->codeSize - frame->state->instruction) {
        VM_Error(frame, "Truncated instruction at offset %u", frame->state->instruction);
        ok = false;
    } else {
        frame->state->pc = frame->state->instruction + size;
        ok = VM_RunInstruction(word, VM_OperandOf(word, address), frame);
    }
    if (!Table().suspended) VM_ArmBreakpoints();
    return ok;
}
