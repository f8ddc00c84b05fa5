// The run loop of the compact instruction form: direct-threaded dispatch
// (computed goto where the compiler has it, a switch otherwise). Entries
// whose operands are not the plain kinds they expect, and every entry the
// form does not cover, run from the instruction word through the general
// step; the loop picks up again at whatever instruction that leaves next.
// Each operand form's entry runs in a step of its own (Step_*), inlined
// into the loop, which keeps the dispatch and the call and return ways.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_link.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/core_state.h"
#include "engine/core/real_mod.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/gc_barrier_inline.h"
#include "engine/value/object_base.h"
#include "engine/value/slot_layout.h"
#include "engine/value/text.h"
#include "engine/value/variable_names.h"
#include "engine/value/value.h"

#if defined(__GNUC__) && !defined(__clang__)
// Keep one dispatch jump per handler (merged jumps predict badly).
#pragma GCC optimize("no-crossjumping", "no-gcse")
#endif

#if defined(__GNUC__) || defined(__clang__)
#define VM_FAST_THREADED 1
#else
#define VM_FAST_THREADED 0
#endif

#include "engine/code/vm/vm_fast_steps_calls.h"
#include "engine/code/vm/vm_fast_steps_elements.h"
#undef VM_FAST_STEP
#include "engine/code/vm/vm_fast_run_ways.h"

// (Bit 0 of the record's fastFormOff: switched off; bit 1: held.)
void VM_SetFastFormDisabled(bool disabled) {
    uint8_t& off = Code_State().vm.fastFormOff;
    off = static_cast<uint8_t>(disabled ? (off | 1u) : (off & ~1u));
}
void VM_HoldFastForm(bool held) {
    uint8_t& off = Code_State().vm.fastFormOff;
    off = static_cast<uint8_t>(held ? (off | 2u) : (off & ~2u));
}
bool VM_FastFormDisabled() { return Code_State().vm.fastFormOff != 0; }

void VM_BindFastHandlers(VMFastOp* ops, size_t count) {
    for (size_t i = 0; i < count; ++i)
        ops[i].followEntry = uint32_t(ops[i].follow) < count ? ops + ops[i].follow : nullptr;
#if VM_FAST_THREADED
    // (A run without a frame hands out the loop's handler code.)
    const void* const* const& code = Code_State().vm.fastHandlerCode;
    if (code == nullptr) VM_RunFast(nullptr);
    for (size_t i = 0; i < count; ++i)
        ops[i].handler = code[ops[i].run < VM_RUN_COUNT ? ops[i].run : uint8_t(VM_FAST_GENERIC)];
#endif
}

// The run loop: one handler per run (most of them a step of the step headers), and the
// ways between them:
// - resync: (re)enter at the state's pc, after a call, a return, a jump of
//   the general step, or at the start;
// - the call entries, arg_const_call, enter_call and call_general: a script
//   call made with its arguments moved straight into a call record (argument
//   0, when a fused entry computed it, in callArg rather than on the stack),
//   or the general way, after the value a fused entry computed for it is
//   pushed as its own instructions would have;
// - the return entries, arith_returned, return_real and returned: a called
//   script's result (a real argument handed over without passing the stack,
//   or a variable on top of its own items, left where it lies when it is the
//   only one) given to the caller, on at the entry its call kept when that
//   still holds, else after the call instruction found the long way.
VMFastExit VM_RunFast(VMExecFrame* frame) {
#if VM_FAST_THREADED
#define VM_FAST_LABEL_OF(NAME, RUN) &&run_##NAME,
    static void* const kLabels[VM_RUN_COUNT] = {VM_FAST_HANDLERS(VM_FAST_LABEL_OF)};
#undef VM_FAST_LABEL_OF
    static_assert(sizeof kLabels / sizeof kLabels[0] == VM_RUN_COUNT, "one label per handler");
    if (frame == nullptr) {
        // (VM_BindFastHandlers asks for the table.)
        Code_State().vm.fastHandlerCode = kLabels;
        return VMFastExit::Slow;
    }
#endif
    VMStack& stack = frame->stack;
    VMBuffer* buffer = nullptr;
    const VMFastOp* op = nullptr;
    // argument0's variable id, read from memory where a handler needs it:
    // the loop's registers go to values more entries use (the local slots'
    // block among them).
    volatile int32_t arg0 = kNoArgumentZero;
    LocalCache locals;
    // Script tracing and a running rollback frame, read where they are kept.
    const bool* const trace = &Core_State().process.settings.scriptTrace;
    const bool* const rollback = &Core_State().counters.rollbackActive;
    const std::vector<CScript*>& scripts = Script_Table();
    // A script call being entered: its entry and argument 0 a fused entry computed.
    const VMFastOp* call = nullptr;
    double callX = 0;  // argument 0 an argument-and-constant call entry computed
    VMValueHalves callArg{};  // (in the halves the record's argument is written in)
    bool callArgReady = false;
    RValue returnResult;  // the result return_real hands on
    // Where the caller goes on after a return (the entry and its table).
    const VMFastOp* resume = nullptr;
    const VMFastOp* resumeOps = nullptr;

resync:
    CompleteStates(frame);
    locals.Forget();
    // (While profiling, calls are marked the general way: a builtin or a
    // general step that switches the profiler on leaves the compact form.)
    if (frame->failed || Code_State().vm.fastFormOff != 0 || VM_DebugLoopActive() || Profiler_Active())
        return VMFastExit::Slow;
    buffer = frame->state->buffer;
    if (buffer == nullptr || frame->state->code != buffer->m_pCode || frame->state->pc >= frame->state->codeSize)
        return VMFastExit::Slow;
    {
        const VMFastOp* const ops = buffer->FastOps();
        if (ops == nullptr) return VMFastExit::Slow;
        const int32_t index = (frame->state->pc & 3) == 0 ? buffer->m_pOffsetIndex[frame->state->pc / 4] : -1;
        if (index < 0) return VMFastExit::Slow;
        op = ops + index;
    }
    arg0 = ArgumentZeroId();
    if (arg0 < 0) arg0 = kNoArgumentZero;
    DISPATCH();

#if !VM_FAST_THREADED
dispatch:
#define VM_FAST_CASE_OF(NAME, RUN) \
    case RUN: goto run_##NAME;
    switch (op->run) {
        VM_FAST_HANDLERS(VM_FAST_CASE_OF)
        default: goto run_GENERIC;
    }
#undef VM_FAST_CASE_OF
#endif

run_GENERIC: {
    // The entry's first instruction from its word (a safe point of the collector).
    CompleteStates(frame);
    GC_SafePoint();
    frame->state->instruction = op->offset;
    const uint8_t* at = frame->state->code + op->offset;
    const uint32_t word = VM_ReadU32(at);
    frame->state->pc = op->offset + VM_InstructionSize(word);
    bool finished = false;
    if (!VM_StepInstruction(word, VM_OperandOf(word, at), frame, &finished)) return VMFastExit::Failed;
    locals.Forget();
    if (finished) return VMFastExit::Finished;
    if (frame->state->buffer != buffer || frame->state->pc != op->next || frame->failed || VM_DebugLoopActive() ||
        Profiler_Active())
        goto resync;
    // Only the first instruction of a fused run has run: on with the next.
    ++op;
    DISPATCH();
}
run_END:
    CompleteStates(frame);
    frame->state->pc = op->offset;
    return VMFastExit::Slow;
run_B:
    op = OPS() + op->target;
    DISPATCH();
run_BT:
    RUN_STEP(Step_Branch(stack, op));
run_BF:
    RUN_STEP(Step_Branch(stack, op));
run_PUSH_REAL:
    stack.PushReal(op->k);
    op = op->followEntry;
    DISPATCH();
run_CONV_VAR_BOOL:
    RUN_STEP(Step_ConvVarBool(stack, op));
run_POPZ_VARIABLE:
    RUN_STEP(Step_PopzVariable(stack, op));
run_PUSH_TEXT:
    RUN_STEP(Step_PushText(stack, op));
run_PUSH_TEXT_VARIABLE:
    RUN_STEP(Step_PushTextVariable(stack, op));
run_APPEND_CONST_TEXT:
    RUN_STEP(Step_AppendConstText(stack, op));
run_PUSH_REAL_VARIABLE: {
    RValue v;
    RValue_InitReal(&v, op->k);
    stack.PushVariable(v);
    op = op->followEntry;
    DISPATCH();
}
run_PUSH_INT:
    stack.PushInt(op->a);
    op = op->followEntry;
    DISPATCH();
run_PUSH_LOCAL:
    RUN_STEP_OR(Step_PushLocal(frame, &locals, op), push_local_struct);
run_PUSH_ARG:
    RUN_STEP(Step_PushArg(frame, op, arg0));
run_POP_LOCAL:
    RUN_STEP_OR(Step_PopLocal(frame, &locals, op), pop_local_struct);
run_POP_LOCAL_PUSH_AGAIN:
    RUN_STEP_OR(Step_PopLocalPushAgain(frame, &locals, op), run_POP_LOCAL);
run_PUSH_SELF:
    RUN_STEP(Step_PushSelf(frame, op));
run_POP_SELF:
    RUN_STEP_OR(Step_PopSelf(frame, op, *rollback), pop_self_new);
run_SELF_TO_SELF:
    RUN_STEP(Step_SelfToSelf(frame, op, *rollback));
run_SELF_SELF_TO_SELF:
    RUN_STEP(Step_SelfSelfToSelf(frame, op, *rollback));
run_ARITH:
    RUN_STEP(Step_Arith(stack, op));
run_SET:
    RUN_STEP(Step_Set(stack, op));
run_CONV_INT_VAR:
    RUN_STEP(Step_ConvIntVar(stack, op));
run_CONV_VAR_INT:
    RUN_STEP(Step_ConvVarInt(stack, op));
run_PUSH_LOCAL_ELEMENT:
    FOLLOW_STEP(Step_PushLocalElement(frame, &locals, op));
run_POP_LOCAL_ELEMENT:
    FOLLOW_STEP(Step_PopLocalElement(frame, &locals, op));

run_ARG_CONST_CALL: {
    // The operation's result is the call's argument 0.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    callX = Arith(op->op, v->real, op->k);
    goto arg_const_call;
}

run_ARG_ADD_CONST_CALL: {
    // As ARG_CONST_CALL for an add or sub of a number.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_ARG_CONST_CALL;
    ClearIndexError();
    callX = v->real + op->addend;
    {
        // (The build picks this handler only for a call of one argument.)
        const double x = callX;
        call = op + 3;  // the call instruction's own entry
        ANSWER_QUICK_CALL(x);
        // A callee whose entry tests its argument and returns it when the
        // test passes (answered above) goes on where the failed test leads.
        QUICK_CALL_ONE_AT(true, RValue_InitReal(&args[0], x), StartAfterFailedTest(calleeEntry, arg0));
    }
    goto arg_const_call;
}
arg_const_call: {
    const double x = callX;
    call = op + 3;  // the call instruction's own entry
    QUICK_CALL_ONE(RValue_InitReal(&args[0], x));
    callArg = RealHalves(x);
    callArgReady = true;
    goto enter_call;
}

run_LOCAL_CALL: {
    // A local's real or text (one more reference) as the call's argument 0.
    const RValue* v = LocalRealOrText(frame, &locals, op->a);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    // (Copied in the halves a local is written in; the record leaves the locals.)
    const VMValueHalves value = VM_ReadValueHalves(v);
    call = op + 1;  // the call instruction's own entry
    // (Whether the callee's entry can answer is tested first: a local is
    // mostly passed to a callee that does more with it.)
    if (call->b == 1 && RValue_Kind(v) == VALUE_REAL)
        ANSWER_QUICK_CALL_IF(call->calleeAnswers != kAnswersNot, v->real);
    QUICK_CALL_ONE(VM_WriteValueHalves(&args[0], value));
    // Else argument 0 is kept in callArg (owned), the others on the stack.
    callArg = value;
    callArgReady = true;
    goto enter_call;
}
run_CALL_SCRIPT:
    call = op;
    // A call of its callee as last found (while the links stay) whose
    // record takes exactly its arguments inline, no trace: the items are
    // tested and taken in one go, straight into the record, and tell
    // whether they are all reals. Anything else goes on at enter_call.
    if (op->linkGeneration == Code_LinkGeneration() && op->quickArgs == uint32_t(op->b) && !*trace) {
        if (VMCallRecord* const record = VM_OpenQuickCallRecord(frame)) {
            RValue* args = record->inlineArgs;  // (where the state's args point)
            const uint32_t argc = op->quickArgs;
            if (stack.PopTopVariables(argc, args)) [[likely]] {
                record->plainArgs = ArgumentsAreReals(args, argc);
                VM_SaveCaller(record, frame);
                record->callerBuffer = buffer;
                VM_SwitchToQuickCallee(frame, record, argc);
                record->state.pendingCall = op;
                locals.Forget();
                buffer = op->callee;
                op = op->calleeEntry;
                DISPATCH();
            }
            frame->callStack.top = record->outer;
        }
    }
    callArgReady = false;
enter_call: {
    // A built bytecode script with its arguments all variables; anything
    // else goes the general way with its reports (which writes the pending
    // states first).
    const int32_t argc = call->b;
    const uint32_t onStack = uint32_t(argc) - (callArgReady ? 1u : 0u);
    if (call->kind != VM_FAST_CALL_SCRIPT) goto call_general;
    if (call->linkGeneration != Code_LinkGeneration()) {
        // (A pending state's code fields are its call entry's callee: they
        // are written before the entry finds its callee again.)
        CompleteStates(frame);
        if (!FindCallee(call, scripts)) goto call_general;
    }
    const VMFastOp* const calleeEntry = call->calleeEntry;
    const uint32_t total = call->quickArgs;
    // (No record at the depth limit: the call is then entered whole, which reports it.)
    if (VMCallRecord* const record = total <= VMCallRecord::INLINE_ARGS && !*trace ? VM_OpenQuickCallRecord(frame)
                                                                                   : nullptr) {
        // The quick way (as QUICK_CALL_ONE_AT, for any count the record
        // holds inline): the callee's code fields left pending. The items
        // are tested and taken in one go, straight into the record (which
        // is given up again when they are not all variables).
        RValue* args = record->inlineArgs;  // (where the state's args point)
        if (!stack.PopTopVariables(onStack, args + (callArgReady ? 1 : 0))) [[unlikely]] {
            frame->callStack.top = record->outer;
            goto call_general;
        }
        VMBuffer* const callee = call->callee;
        if (callArgReady) WriteHeldArgument(args, callArg);
        for (uint32_t i = uint32_t(argc); i < total; ++i) RValue_InitUndefined(&args[i]);
        record->plainArgs = false;
        VM_SaveCaller(record, frame);
        record->callerBuffer = buffer;
        VM_SwitchToQuickCallee(frame, record, total);
        record->state.pendingCall = call;
        locals.Forget();
        buffer = callee;
        op = calleeEntry;
        DISPATCH();
    }
    if (calleeEntry == nullptr || argc > kInlineArguments || !stack.TopAreVariables(onStack)) goto call_general;
    // A call entered whole sits over whole states only.
    CompleteStates(frame);
    if (*trace || frame->nestedDepth >= frame->callDepthLimit) {
        frame->state->instruction = call->offset;
        frame->state->pc = call->next;
        if (*trace) VM_TraceCall(call->callee->Name());
    }
    if (frame->nestedDepth >= frame->callDepthLimit) {
        FailNestedCall(frame, call, callArgReady, callArg);
        return VMFastExit::Failed;
    }
    OpenScriptCall(frame, call, buffer, callArgReady, callArg);
    locals.Forget();
    // Straight on at the callee's entry (an instruction or the end of its code).
    buffer = call->callee;
    op = calleeEntry;
    DISPATCH();
}
run_CALL_OPERANDS: {
    // A script call whose arguments are reals read straight into its record
    // (none is pushed) when the call can go the quick way (as enter_call's,
    // the callee already found); else the run's first instruction the
    // general way, and on with the entries that follow it.
    double values[VM_MAX_CALL_OPERANDS] = {0, 0, 0};
    if (EXACT_OPERANDS_CALL_HOLDS()) [[likely]] {
        if (!CallOperandReals(frame, &locals, op, arg0, values)) goto run_GENERIC;
        if (op->branchOn == 3) EXACT_OPERANDS_CALL(values, 3u);
        EXACT_OPERANDS_CALL(values, 2u);
    }
    call = op + (op->length - 1);
    if (!OPERANDS_CALL_HOLDS()) goto run_GENERIC;
    KeepExactOperandsCall(op, call);
    if (!CallOperandReals(frame, &locals, op, arg0, values)) goto run_GENERIC;
    OPERANDS_CALL(values);
}
run_CALL_BUILTIN:
    CALL_BUILTIN_ENTRY(uint32_t(op->b));
run_CALL_BUILTIN_ONE:
    // As CALL_BUILTIN for a call of one argument.
    CALL_BUILTIN_ENTRY(1u);
run_CALL_VALUE_TEXT_JOIN:
    // The argument's text joined at once, and on after the add (its entry
    // the call's follow); else the call.
    if (!JoinValueText(stack, op)) goto run_CALL_BUILTIN_ONE;
    op = op->followEntry->followEntry;
    DISPATCH();
run_CALL_BUILTIN_DISCARD:
    CALL_BUILTIN_ENTRY_OF(uint32_t(op->b), true);

call_general:
    if (callArgReady) {
        RValue first;
        VM_WriteValueHalves(&first, callArg);
        stack.PushVariable(first);
    }
    callArgReady = false;
    op = call;
    goto run_GENERIC;

run_ARG_RETURN: {
    // A real argument as the result (the outermost code pushes it and returns).
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    ++op;  // the return's own entry
    if (frame->callStack.top == nullptr) {  // (open calls have records)
        stack.PushVariable(*v);
        goto run_RETURN;
    }
    RETURN_REAL_ARGUMENT(v);
}

run_ARITH_RETURN: {
    // The operation (built for op.v.v only), then the return.
    double x, y;
    if (!stack.PeekRealVariablePair(&x, &y)) goto run_GENERIC;
    stack.ReplaceVariablePairWithReal(Arith(op->op, x, y));
    goto arith_returned;
}

run_CONST_ARITH_RETURN:
    // As CONST_ARITH, then the return (its entry the follow).
    if (!Step_ConstArith(stack, op)) goto run_GENERIC;
    goto result_returned;
run_TOP_LOCAL_ARITH_RETURN:
    if (!Step_TopLocalArith(frame, &locals, op)) goto run_GENERIC;
    goto result_returned;
run_TOP_ARG_ARITH_RETURN:
    if (!Step_TopArgArith(frame, op, arg0)) goto run_GENERIC;
    goto result_returned;
run_TOP_LOCAL_ARITH:
    RUN_STEP(Step_TopLocalArith(frame, &locals, op));
run_TOP_ARG_ARITH:
    RUN_STEP(Step_TopArgArith(frame, op, arg0));

run_ADD_RETURN: {
    // As ARITH_RETURN for an add.
    double x, y;
    if (!stack.PeekRealVariablePair(&x, &y)) goto run_GENERIC;
    stack.ReplaceVariablePairWithReal(x + y);
    goto arith_returned;
}
arith_returned:
    // The operation's result is on top: the return.
    ++op;  // the return's own entry
result_returned: {
    // A result on top, `op` the return's own entry.
    if (frame->nestedDepth > 0) {
        // A called script's result that is the callee's only item stays where it lies.
        VMCallRecord* record = frame->callStack.top;
        if (stack.Depth() == VM_CalleeStackBase(frame) + 1) {
            stack.SetFloor(stack.Depth());
            if (const VMFastOp* const pendingCall = record->state.pendingCall) {
                // A pending call: on after its call entry (as RETURN_REAL_ARGUMENT).
                VM_LeavePendingCallRecord(frame, record, op->offset, op->next);
                locals.Forget();
                buffer = record->callerBuffer;
                op = pendingCall + 1;
                DISPATCH();
            }
            resume = record->resume;
            resumeOps = record->resumeOps;
            VMBuffer* const callerBuffer = record->callerBuffer;
            VM_LeaveCallRecordInline(frame, op->offset, op->next);
            RESUME_AFTER_RETURN(false);
        }
    }
    goto run_RETURN;
}

run_RETURN: {
    if (frame->nestedDepth <= 0) goto run_GENERIC;  // (open calls have records)
    VMCallRecord* record = frame->callStack.top;
    const size_t base = VM_CalleeStackBase(frame);
    if (stack.Depth() <= base || stack.TopVariable() == nullptr) goto run_GENERIC;
    const VMFastOp* const pendingCall = record->state.pendingCall;
    VMBuffer* const callerBuffer = record->callerBuffer;
    if (stack.Depth() == base + 1) {
        // The callee's only item stays where it lies, out of what the leave releases.
        stack.SetFloor(base + 1);
        if (pendingCall != nullptr) {
            // A pending call: on after its call entry (as RETURN_REAL_ARGUMENT).
            VM_LeavePendingCallRecord(frame, record, op->offset, op->next);
            locals.Forget();
            buffer = callerBuffer;
            op = pendingCall + 1;
            DISPATCH();
        }
    }
    frame->state->instruction = op->offset;
    frame->state->pc = op->next;
    const bool pending = pendingCall != nullptr;
    resume = pending ? pendingCall + 1 : record->resume;
    resumeOps = record->resumeOps;
    if (stack.Depth() == VM_CalleeStackBase(frame)) {
        VM_LeaveCallRecord(frame);
    } else {
        RValue result;
        stack.PeekVariable(&result);
        stack.DropTopVariable();
        VM_LeaveCallRecord(frame);
        stack.PushVariable(result);
    }
    RESUME_AFTER_RETURN(pending);
}
run_EXIT: {
    // The exit of a constructor "new" entered in this loop (VM_EnterConstructor):
    // left as the general step leaves it (its context, nesting count, running
    // builtin and depth limit given back, its locals and arguments released),
    // and its struct in the result's place; the caller goes on at the entry
    // after its "new". Any other exit, and one with a try record or items of
    // its own on the stack (a with-block) open, the general way.
    if (frame->nestedDepth <= 0) goto run_GENERIC;
    VMCallRecord* const record = frame->callStack.top;
    if (record->constructed == nullptr || record->profiled || frame->state != &record->state ||
        record->state.pendingCall != nullptr || record->state.tryHead != nullptr ||
        stack.Depth() != VM_CalleeStackBase(frame))
        goto run_GENERIC;
    frame->state->instruction = op->offset;
    frame->state->pc = op->next;
    resume = record->constructedResume;
    resumeOps = record->constructedResumeOps;
    VMBuffer* const callerBuffer = record->callerBuffer;
    VM_LeaveCallRecordInline(frame, op->offset, op->next);
    {
        RValue made;
        made.obj = frame->constructedResult;
        made.flags = 0;
        made.kind = VALUE_OBJECT;
        frame->constructedResult = nullptr;
        stack.PushVariable(made);
    }
    RESUME_AFTER_RETURN(false);
}
returned: {
    if (frame->constructedResult != nullptr) [[unlikely]] VM_TakeConstructedResult(frame);
    CompleteStates(frame);
    const VMFastOp* const ops = buffer != nullptr ? buffer->FastOps() : nullptr;
    if (ops == nullptr || VM_DebugLoopActive() || frame->state->code != buffer->m_pCode ||
        frame->state->pc > frame->state->codeSize || (frame->state->pc & 3) != 0)
        goto resync;
    const int32_t index = buffer->m_pOffsetIndex[frame->state->pc / 4];
    if (index < 0) goto resync;
    op = ops + index;
    DISPATCH();
}
run_LOCAL_CMP_CONST_BRANCH:
    RUN_STEP(Step_LocalCmpConstBranch(frame, &locals, op));
run_ARG_CMP_CONST_BRANCH:
    RUN_STEP(Step_ArgCmpConstBranch(frame, op, arg0));
run_LOCAL_LT_CONST_BRANCH:
    RUN_STEP_OR(Step_LocalLtConstBranch(frame, &locals, op), run_LOCAL_CMP_CONST_BRANCH);
run_ARG_LT_CONST_BRANCH:
    RUN_STEP_OR(Step_ArgLtConstBranch(frame, op, arg0), run_ARG_CMP_CONST_BRANCH);

run_ARG_LT_CONST_BRANCH_RETURN: {
    // As ARG_CMP_CONST_BRANCH_RETURN for "less than" a finite constant.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_ARG_CMP_CONST_BRANCH_RETURN;
    ClearIndexError();
    // (Picked for bf only: the branch is taken when the test fails.)
    if (!(BelowLimit(v->real, op->limit))) {
        op = WayOn(op, false);
        DISPATCH();
    }
    RETURN_TESTED_ARGUMENT(v);
}
return_real_whole: {
    // RETURN_REAL_ARGUMENT of the real returnResult from a call that leaves
    // something to release, or that was made another way or completed since
    // (return_real).
    VMCallRecord* record = frame->callStack.top;
    const VMFastOp* const pendingCall = record->state.pendingCall;
    if (pendingCall == nullptr) goto return_real;
    VM_LeavePendingCallRecord(frame, record, op->offset, op->next);
    locals.Forget();
    buffer = record->callerBuffer;
    op = pendingCall + 1;
    const RValue result = returnResult;
    GIVE_REAL_RESULT(result);
}
return_real: {
    // RETURN_REAL_ARGUMENT of a call made another way or completed since.
    const RValue result = returnResult;
    const VMCallRecord* record = frame->callStack.top;
    resume = record->resume;
    resumeOps = record->resumeOps;
    buffer = record->callerBuffer;
    VM_LeaveCallRecordInline(frame, op->offset, op->next);
    locals.Forget();
    if (RESUME_STILL_HOLDS()) {
        op = resume;
        GIVE_REAL_RESULT(result);
    }
    stack.PushVariable(result);
    goto returned;
}

hand_to_local:
    // A called script's real result (returnResult) for the caller's entry
    // `op`, which combines the variable on top with a local into a local.
    if (Step_RealToLocalToLocal(frame, &locals, op, returnResult.real)) DISPATCH();
    stack.PushVariable(returnResult);
    DISPATCH();

run_ARG_CMP_CONST_BRANCH_RETURN: {
    // As ARG_CMP_CONST_BRANCH; without the branch, the argument is the result.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    if (ArgumentTestPasses(op, v->real, Epsilon()) == (op->branchOn != 0)) {
        op = OPS() + op->target;
        DISPATCH();
    }
    RETURN_TESTED_ARGUMENT(v);
}

run_ARG_ADD_CONST_RETURN: {
    // As ARG_CONST_RETURN for an add or sub of a number.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_ARG_CONST_RETURN;
    ClearIndexError();
    RETURN_COMPUTED_REAL(v->real + op->addend);
}

run_ARG_CONST_RETURN: {
    // As ARG_CONST_PUSH; the real it gives is the result.
    const RValue* v = ArgumentReal(frame, op->a, arg0);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    RETURN_COMPUTED_REAL(Arith(op->op, v->real, op->k));
}
run_LOCAL_CONST_TO_LOCAL:
    RUN_STEP(Step_LocalConstToLocal(frame, &locals, op));
run_LOCAL_STEP_LT_BRANCH:
    RUN_STEP_OR(Step_LocalStepLtBranch(&locals, op), run_LOCAL_CONST_TO_LOCAL_CMP_BRANCH);
run_LOCAL_STEP_ORDER_BRANCH: {
    bool passes = false;
    if (!Step_LocalStepOrderTest(&locals, op, &passes)) goto run_LOCAL_CONST_TO_LOCAL_CMP_BRANCH;
    DISPATCH_WAY(passes);
}
run_LOCAL_ADD_LOCAL_IN_PLACE:
    RUN_STEP_OR(Step_LocalAddLocalInPlace(&locals, op), run_LOCAL_LOCAL_TO_LOCAL);
run_LOCAL_CONST_TO_LOCAL_CMP_BRANCH:
    RUN_STEP(Step_LocalConstToLocalCmpBranch(frame, &locals, op));
run_LOCAL_APPEND_TEXT:
    RUN_STEP(Step_LocalAppendText(frame, &locals, op));
run_LOCAL_LOCAL_TO_LOCAL:
    RUN_STEP(Step_LocalLocalToLocal(frame, &locals, op));
run_LOCAL_CONST_INT:
    RUN_STEP(Step_LocalConstInt(frame, &locals, op));
run_TOP_LOCAL_CMP_BRANCH:
    RUN_STEP(Step_TopLocalCmpBranch(frame, &locals, op));
run_ARG_CONST_TO_LOCAL:
    RUN_STEP(Step_ArgConstToLocal(frame, &locals, op, arg0));
run_CONST_ARITH:
    RUN_STEP(Step_ConstArith(stack, op));
run_ARG_ARG_PUSH:
    RUN_STEP(Step_ArgArgPush(frame, op, arg0));
run_ARG_ARG_ARITH:
    RUN_STEP(Step_ArgArgArith(frame, op, arg0));
run_LOCAL_ARG_ARITH:
    RUN_STEP(Step_LocalArgArith(frame, &locals, op, arg0));
run_ARG_ARG_ARITH_RETURN: {
    // As ARG_ARG_ARITH; the real it gives is the result.
    double x;
    if (!ArgArgArith(frame, op, arg0, &x)) goto run_GENERIC;
    RETURN_COMPUTED_REAL(x);
}
run_ARG_ARG_CMP_BRANCH:
    RUN_STEP(Step_ArgArgCmpBranch(frame, op, arg0));
run_ARG_ARG_LT_BRANCH:
    RUN_STEP_OR(Step_ArgArgLtBranch(frame, op, arg0), run_ARG_ARG_CMP_BRANCH);
run_ARG_ARG_LT_BRANCH_FAIL_RETURN:
    ARG_ARG_LT_BRANCH_RETURN(false);
run_ARG_ARG_LT_BRANCH_PASS_RETURN:
    ARG_ARG_LT_BRANCH_RETURN(true);
run_ARG_TO_LOCAL:
    RUN_STEP(Step_ArgToLocal(frame, &locals, op, arg0));
run_LOCAL_CONST_PUSH:
    RUN_STEP(Step_LocalConstPush(frame, &locals, op));
run_LOCAL_CONST_RETURN: {
    // As LOCAL_CONST_PUSH; the real it gives is the result.
    const RValue* v = LocalReal(frame, &locals, op->a);
    if (v == nullptr) goto run_GENERIC;
    ClearIndexError();
    RETURN_COMPUTED_REAL(Arith(op->op, v->real, op->k));
}
run_ARG_CONST_PUSH:
    RUN_STEP(Step_ArgConstPush(frame, op, arg0));
run_TOP_LOCAL_TO_LOCAL:
    RUN_STEP(Step_TopLocalToLocal<false>(frame, &locals, op));
run_TOP_ADD_LOCAL_TO_LOCAL:
    RUN_STEP(Step_TopLocalToLocal<true>(frame, &locals, op));
run_LOCAL_INDEX_PUSH_ELEMENT:
    RUN_STEP(Step_LocalIndexPushElement(frame, &locals, op));
run_ELEMENT_CMP_LOCAL_BRANCH: {
    bool passes = false;
    if (!Step_ElementCmpLocal(frame, &locals, op, &passes)) goto run_LOCAL_INDEX_PUSH_ELEMENT;
    DISPATCH_WAY(passes);
}
run_ELEMENT_MOVE:
    RUN_STEP_OR(Step_ElementMove(frame, &locals, op), run_LOCAL_INDEX_PUSH_ELEMENT);
run_LOCAL_INDEX_POP_ELEMENT:
    RUN_STEP(Step_LocalIndexPopElement(frame, &locals, op));
run_LOCAL_INDEX_ELEMENT_TO_LOCAL:
    RUN_STEP(Step_LocalIndexElementToLocal(frame, &locals, op));
run_LOCAL_TO_LOCAL_INDEX_ELEMENT:
    RUN_STEP(Step_LocalToLocalIndexElement(frame, &locals, op));
run_CALL_ARG_OPERANDS:
    // As CALL_OPERANDS for operands that are the caller's own arguments
    // (reals, else the run's first instruction the general way).
    CALL_ARG_OPERANDS_ENTRY(false);
run_CALL_ARG_OPERANDS_SUM:
    // The same with the last operand an argument plus a number.
    CALL_ARG_OPERANDS_ENTRY(true);
// Records: negation, structs in locals and on the stack, a struct's new
// members and calls of a script by number.
run_NEG:
    RUN_STEP(Step_Neg(stack, op));
// (The ways of entries whose common case failed.)
push_local_struct:
    RUN_STEP(Step_PushLocalStruct(frame, &locals, op));
pop_local_struct:
    RUN_STEP(Step_PopLocalStruct(frame, &locals, op));
pop_self_new:
    RUN_STEP(Step_PopSelfNew(frame, op, *rollback));
run_PUSH_STACK_MEMBER:
    RUN_STEP(Step_PushStackMember(stack, op));
run_CALLV: {
    // A script named by a number, entered as the general step enters it
    // (the same safe point first), with the self value for self. The one
    // this entry found for the same number, while the links stay, goes the
    // quick way (as enter_call's: its record takes the arguments inline,
    // the callee's code fields left pending, on at its entry); anything
    // else is entered whole and goes on from its entry.
    CompleteStates(frame);
    GC_SafePoint();
    const uint32_t argc = uint32_t(op->b);
    if (!stack.TopAreVariables(argc + 2)) goto run_GENERIC;
    const double named = RValue_Kind(stack.TopVariable()) == VALUE_REAL ? stack.TopVariable()->real : std::nan("");
    if (op->linkGeneration != Code_LinkGeneration() || !(named == op->k)) {
        CScript* const script = VM_QuickCallValueTarget(frame, op->b);
        if (script == nullptr) goto run_GENERIC;
        if (KeepCallee(op, script)) op->k = named;
    }
    VMCallRecord* const record =
        op->linkGeneration == Code_LinkGeneration() && named == op->k && op->quickArgs <= VMCallRecord::INLINE_ARGS &&
                !*trace
            ? VM_OpenQuickCallRecord(frame)
            : nullptr;
    if (record == nullptr) {
        // (At the depth limit too: entered whole, which reports it.)
        CScript* const script = VM_QuickCallValueTarget(frame, op->b);
        if (script == nullptr) goto run_GENERIC;
        frame->state->instruction = op->offset;
        frame->state->pc = op->next;
        if (!VM_QuickCallValue(frame, script, op->b)) return VMFastExit::Failed;
        goto resync;
    }
    RValue head[2];  // the number, then the self value
    stack.PopVariables(2, head);
    RValue* const args = record->inlineArgs;  // (where the state's args point)
    stack.PopVariables(argc, args);
    const uint32_t total = op->quickArgs;
    for (uint32_t i = argc; i < total; ++i) RValue_InitUndefined(&args[i]);
    record->plainArgs = ArgumentsAreReals(args, argc);
    VM_SaveCaller(record, frame);
    record->callerBuffer = buffer;
    VM_SwitchToQuickCallee(frame, record, total);
    record->state.pendingCall = op;
    if (RValue_Kind(&head[1]) == VALUE_OBJECT && head[1].obj != nullptr) record->state.self = head[1].obj;
    RValue_FreeIfNeeded(&head[1]);
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(record->state.self)));
    locals.Forget();
    buffer = op->callee;
    op = op->calleeEntry;
    DISPATCH();
}
}
#undef CALL_BUILTIN_ENTRY
#undef CALL_BUILTIN_ENTRY_OF
#undef CALL_ARG_OPERANDS_ENTRY
#undef CALL_ARG_OPERANDS_OF
#undef ARG_ARG_LT_BRANCH_RETURN
#undef EXACT_OPERANDS_CALL
#undef EXACT_OPERANDS_CALL_HOLDS
#undef OPERANDS_CALL_TO
#undef OPERANDS_CALL_INTO
#undef OPERANDS_CALL
#undef OPERANDS_CALL_HOLDS
#undef RETURN_COMPUTED_REAL
#undef RETURN_TESTED_ARGUMENT
#undef FOLLOW_STEP
#undef RUN_STEP
#undef RUN_STEP_OR
#undef DISPATCH_WAY
#undef ANSWER_QUICK_CALL
#undef ANSWER_QUICK_CALL_IF
#undef QUICK_CALL_ONE_AT
#undef QUICK_CALL_HOLDS
#undef QUICK_CALL_ONE
#undef QUICK_CALL_ONE_IF
#undef RETURN_REAL_ARGUMENT
#undef HAND_TO_LOCAL_TO_LOCAL
#undef GIVE_REAL_RESULT
#undef RESUME_AFTER_RETURN
#undef RESUME_HOLDS
#undef RESUME_STILL_HOLDS
#undef OPS
#undef DISPATCH
#undef VM_FAST_HANDLERS
