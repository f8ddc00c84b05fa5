// The debugging loop's checks: stepping, the debugger's break request, the
// periodic poll of an attached debugger and the instruction budget of a watch.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/code/bytecode.h"
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/debug_provider.h"
#include "engine/core/console.h"

namespace {

using InstructionBudget = CodeState::VM::InstructionBudget;

VMStepState& Step() { return Code_State().vm.step; }

// Must follow every change of the mode or the break request: the run loops enter the debugging
// checks by the reason bits, so a step without its bit would go unnoticed.
void NoteStepReason() {
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_STEP, Step().mode != VM_STEP_NONE || Step().breakRequested);
}

// Whether a pending step stops at the instruction `frame` is about to run.
bool StepStopsHere(const VMExecFrame* frame) {
    const VMBuffer* buffer = frame->state->buffer;
    // Code without source text has no line to show, so a step runs through it.
    if (buffer == nullptr || buffer->m_pSource == nullptr) return false;
    const int32_t line = VM_FrameLine(frame);
    const bool sourceDiffers = buffer->m_pSource != Step().source;
    if (line == Step().line && !sourceDiffers) return false;
    if (Step().mode == VM_STEP_INTO) return true;
    // Deeper calls are passed over. A step begun at depth 2 ignores a called script at depth 3 and
    // can stop again once the depth is back to 2 or less; stepping out also needs a different
    // source text.
    if (VM_CallDepth() > Step().depth) return false;
    return Step().mode != VM_STEP_OUT || sourceDiffers;
}

}  // namespace

// Each reason owns its bits, so turning one off leaves the loop active while another still holds.
void VM_SetDebugLoopReason(uint8_t reason, bool on) {
    uint8_t& loop = Code_State().vm.debugLoop;
    loop = uint8_t(on ? (loop | reason) : (loop & ~reason));
}

// This refers to the live state, so a caller that means to put it back with VM_SetStepState must
// take a copy first.
const VMStepState& VM_GetStepState() { return Step(); }

void VM_SetStepState(const VMStepState& state) {
    Step() = state;
    NoteStepReason();
}

void VM_BeginStep(int32_t mode, VMExecFrame* frame) {
    if (mode < VM_STEP_INTO || mode > VM_STEP_OUT) {
        VM_EndStep();
        return;
    }
    Step().mode = mode;
    Step().line = frame != nullptr ? VM_FrameLine(frame) : -1;
    Step().source = frame != nullptr && frame->state->buffer != nullptr ? frame->state->buffer->m_pSource : nullptr;
    // From outside any code every depth counts as "not above": the step
    // stops in the first code that runs, whatever its mode.
    Step().depth = frame != nullptr ? VM_CallDepth() : INT32_MAX;
    // Remembered so that VMDebug_HasActiveStep can tell whether the call the step began in is
    // still on the chain.
    Step().target = frame != nullptr && frame->calls != nullptr ? frame->calls->top : nullptr;
    NoteStepReason();
}

// Leaves breakRequested alone, so a pending break request keeps the step reason on.
void VM_EndStep() {
    Step().mode = VM_STEP_NONE;
    Step().line = -1;
    Step().source = nullptr;
    Step().depth = 0;
    Step().target = nullptr;
    NoteStepReason();
}

void VM_RequestBreak() {
    Step().breakRequested = true;
    NoteStepReason();
}

void VM_ClearBreakRequest() {
    Step().breakRequested = false;
    NoteStepReason();
}

// Calls run inside one frame are counted by nestedDepth, and each frame adds itself: frames with
// nestedDepth 2 and 0 give 3 + 1 = 4.
int32_t VM_CallDepth() {
    int32_t depth = 0;
    for (const VMExecFrame* f = VM_CurrentFrame(); f != nullptr; f = f->outer) depth += f->nestedDepth + 1;
    return depth;
}

void VMDebug_CheckCallRecord(const VMCallRecord* record) {
    if (record == nullptr || record->marker == VM_CALL_RECORD_MARKER) return;
    ReleaseConsole->Output("FATAL: interpreter call record damaged (marker 0x%08X where 0x%08X belongs); "
                           "the frame chain is corrupt\n",
                           record->marker, VM_CALL_RECORD_MARKER);
    // std::_Exit runs no exit handlers and need not flush streams, so the message is pushed out
    // first.
    std::fflush(nullptr);
    std::_Exit(1);
}

bool VMDebug_HasActiveStep() {
    if (Step().target == nullptr) {
        // Still walk the chain: a damaged record stops the program either way.
        for (const VMExecFrame* f = VM_CurrentFrame(); f != nullptr; f = f->outer)
            for (const VMCallRecord* r = f->calls != nullptr ? f->calls->top : nullptr; r != nullptr; r = r->outer)
                VMDebug_CheckCallRecord(r);
        return false;
    }
    bool found = false;
    for (const VMExecFrame* f = VM_CurrentFrame(); f != nullptr; f = f->outer) {
        for (const VMCallRecord* r = f->calls != nullptr ? f->calls->top : nullptr; r != nullptr; r = r->outer) {
            VMDebug_CheckCallRecord(r);
            // No early return on a match: the records further out still have to be checked for
            // damage. The target is compared by address and not read, as its record may be gone.
            if (r == Step().target) found = true;
        }
    }
    return found;
}

bool VMDebug_BeforeInstruction(VMExecFrame* frame, uint32_t* word) {
    CodeState::VM& vm = Code_State().vm;
    if ((vm.debugLoop & VM_DEBUG_LOOP_WATCH) != 0 && vm.budget.on) {
        // A budget of 2 lets two instructions through and fails at the third. While a watch is
        // counted, the poll below is skipped.
        if (vm.budget.left == 0) {
            vm.budget.exceeded = true;
            VM_Error(frame, "Debugger watch stopped: it ran more instructions than a watch may");
            return false;
        }
        --vm.budget.left;
    } else if ((vm.debugLoop & VM_DEBUG_LOOP_ATTACHED) != 0 && ++vm.sincePoll >= VM_DEBUG_POLL_INTERVAL) {
        vm.sincePoll = 0;
        Debug_Provider().InterpreterPoll();
    }
    // Read after the poll, so a step or break request made during it already counts for this
    // instruction.
    if ((vm.debugLoop & VM_DEBUG_LOOP_STEP) == 0) return true;
    if (vm.step.breakRequested || (vm.step.mode != VM_STEP_NONE && StepStopsHere(frame))) {
        // Cleared before VM_EndStep, which recomputes the step reason from it; the other way round
        // the bit would stay set. The word handed back makes VM_DoBreak stop without asking any
        // breakpoint condition.
        vm.step.breakRequested = false;
        VM_EndStep();
        *word = VM_WORD_STEP;
    }
    return true;
}

void VM_BeginInstructionBudget(uint32_t count) {
    Code_State().vm.budget = InstructionBudget{true, count, false};
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_WATCH, true);
}

// Replaces the whole record, so VM_InstructionBudgetExceeded has to be asked before this call.
void VM_EndInstructionBudget() {
    Code_State().vm.budget = InstructionBudget{};
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_WATCH, false);
}

bool VM_InstructionBudgetExceeded() { return Code_State().vm.budget.exceeded; }
