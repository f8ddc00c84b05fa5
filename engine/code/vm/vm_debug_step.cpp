// The debugging loop's checks: stepping, the debugger's break request, the
// periodic poll of an attached debugger and the instruction budget of a watch.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/debug_provider.h"
#include "engine/core/console.h"

uint8_t g_vmDebugLoop = 0;

namespace {

VMStepState g_step;
uint32_t g_sincePoll = 0;

struct InstructionBudget {
    bool on = false;
    uint32_t left = 0;
    bool exceeded = false;
} g_budget;

void NoteStepReason() {
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_STEP, g_step.mode != VM_STEP_NONE || g_step.breakRequested);
}

// Whether a pending step stops at the instruction `frame` is about to run.
bool StepStopsHere(const VMExecFrame* frame) {
    const VMBuffer* buffer = frame->buffer;
    if (buffer == nullptr || buffer->m_pSource == nullptr) return false;
    const int32_t line = VM_FrameLine(frame);
    const bool sourceDiffers = buffer->m_pSource != g_step.source;
    if (line == g_step.line && !sourceDiffers) return false;
    if (g_step.mode == VM_STEP_INTO) return true;
    if (VM_CallDepth() > g_step.depth) return false;
    return g_step.mode != VM_STEP_OUT || sourceDiffers;
}

}  // namespace

void VM_SetDebugLoopReason(uint8_t reason, bool on) {
    if (on) g_vmDebugLoop = uint8_t(g_vmDebugLoop | reason);
    else g_vmDebugLoop = uint8_t(g_vmDebugLoop & ~reason);
}

const VMStepState& VM_GetStepState() { return g_step; }

void VM_SetStepState(const VMStepState& state) {
    g_step = state;
    NoteStepReason();
}

void VM_BeginStep(int32_t mode, VMExecFrame* frame) {
    if (mode < VM_STEP_INTO || mode > VM_STEP_OUT) {
        VM_EndStep();
        return;
    }
    g_step.mode = mode;
    g_step.line = frame != nullptr ? VM_FrameLine(frame) : -1;
    g_step.source = frame != nullptr && frame->buffer != nullptr ? frame->buffer->m_pSource : nullptr;
    // From outside any code every depth counts as "not above": the step
    // stops in the first code that runs, whatever its mode.
    g_step.depth = frame != nullptr ? VM_CallDepth() : INT32_MAX;
    g_step.target = frame != nullptr && frame->calls != nullptr ? frame->calls->top : nullptr;
    NoteStepReason();
}

void VM_EndStep() {
    g_step.mode = VM_STEP_NONE;
    g_step.line = -1;
    g_step.source = nullptr;
    g_step.depth = 0;
    g_step.target = nullptr;
    NoteStepReason();
}

void VM_RequestBreak() {
    g_step.breakRequested = true;
    NoteStepReason();
}

void VM_ClearBreakRequest() {
    g_step.breakRequested = false;
    NoteStepReason();
}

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
    std::fflush(nullptr);
    std::_Exit(1);
}

bool VMDebug_HasActiveStep() {
    if (g_step.target == nullptr) {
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
            if (r == g_step.target) found = true;
        }
    }
    return found;
}

bool VMDebug_BeforeInstruction(VMExecFrame* frame, uint32_t* word) {
    if ((g_vmDebugLoop & VM_DEBUG_LOOP_WATCH) != 0 && g_budget.on) {
        if (g_budget.left == 0) {
            g_budget.exceeded = true;
            VM_Error(frame, "Debugger watch stopped: it ran more instructions than a watch may");
            return false;
        }
        --g_budget.left;
    } else if ((g_vmDebugLoop & VM_DEBUG_LOOP_ATTACHED) != 0 && ++g_sincePoll >= VM_DEBUG_POLL_INTERVAL) {
        g_sincePoll = 0;
        Debug_Provider().InterpreterPoll();
    }
    if ((g_vmDebugLoop & VM_DEBUG_LOOP_STEP) == 0) return true;
    if (g_step.breakRequested || (g_step.mode != VM_STEP_NONE && StepStopsHere(frame))) {
        g_step.breakRequested = false;
        VM_EndStep();
        *word = VM_WORD_STEP;
    }
    return true;
}

void VM_BeginInstructionBudget(uint32_t count) {
    g_budget = InstructionBudget{true, count, false};
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_WATCH, true);
}

void VM_EndInstructionBudget() {
    g_budget = InstructionBudget{};
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_WATCH, false);
}

bool VM_InstructionBudgetExceeded() { return g_budget.exceeded; }
