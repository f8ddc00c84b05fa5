// The compact form's steps around script calls: a call's operands, the
// argument steps that feed it, its arguments moved into the call record and
// the record opened.
// Part of the compact form's run loop: included by vm_fast_run.cpp only,
// after its optimisation settings, so its steps inline into the loop.
#pragma once

#include "engine/code/vm/vm_fast_steps_values.h"

namespace {

// The real of operand J of a CALL_OPERANDS entry (engine/code/vm/vm_fast.h)
// in `value`; false when it is not a real. (Arguments first: calls mostly
// pass on what they were given.)
template <uint32_t J>
VM_FAST_STEP bool CallOperandReal(VMExecFrame* f, LocalCache* locals, const VMFastOp* op, int32_t arg0,
                                  double* value) {
    const int32_t id = J == 0 ? op->a : J == 1 ? op->b : op->c;
    const double k = J == 0 ? op->k : J == 1 ? op->addend : op->limit;
    const uint32_t kind = (op->type1 >> (2 * J)) & 3u;
    if (kind == VM_CALL_OPERAND_ARG || kind == VM_CALL_OPERAND_ARG_ARITH) {
        const RValue* v = ArgumentReal(f, id, arg0);
        if (v == nullptr) return false;
        if (kind == VM_CALL_OPERAND_ARG) {
            *value = v->real;
            return true;
        }
        switch ((op->type2 >> (2 * J)) & 3u) {
            case VM_CALL_OPERAND_ADD: *value = v->real + k; break;
            case VM_CALL_OPERAND_SUB: *value = v->real - k; break;
            case VM_CALL_OPERAND_MUL: *value = v->real * k; break;
            default: *value = v->real / k; break;
        }
        return true;
    }
    if (kind == VM_CALL_OPERAND_CONST) {
        *value = k;
        return true;
    }
    const RValue* v = LocalReal(f, locals, id);
    if (v == nullptr) return false;
    *value = v->real;
    return true;
}

// The reals of a CALL_OPERANDS entry's operands, operand j in values[j];
// false (nothing else done) when one is not a real.
VM_FAST_STEP bool CallOperandReals(VMExecFrame* f, LocalCache* locals, const VMFastOp* op, int32_t arg0,
                                   double* values) {
    static_assert(VM_MAX_CALL_OPERANDS == 3, "one read per operand");
    return CallOperandReal<0>(f, locals, op, arg0, &values[0]) && CallOperandReal<1>(f, locals, op, arg0, &values[1]) &&
           (op->branchOn < 3 || CallOperandReal<2>(f, locals, op, arg0, &values[2]));
}

// The operands of a CALL_OPERANDS entry whose operands are the running
// code's arguments (VM_RUN_CALL_ARG_OPERANDS), N of them (its count): where
// each lies, found to hold a real, so operand j reads as at[j]'s real as it
// is (NaN bits and all), the last (argument 0) plus `addend` with
// `SUM_LAST`. (Read where the call's record takes them: the reals are not
// held across the record's opening.)
template <bool SUM_LAST, uint32_t N>
struct ArgumentOperands {
    static_assert(N == 2 || N == 3, "two or three operands");
    const RValue* at[N];
    double addend;
    double operator[](uint32_t j) const { return SUM_LAST && j == N - 1 ? at[j]->real + addend : at[j]->real; }
};
// The places of the N (2 or 3) operands of such an entry, operand j at
// at[j]; false when one is not a real or not there.
template <uint32_t N>
VM_FAST_STEP bool FindArgumentSlots(const VMExecFrame* f, const VMFastOp* op, int32_t arg0, const RValue** at) {
    static_assert(N == 2 || N == 3, "two or three operands");
    const VMCallState* const state = f->state;
    const RValue* const in = state->args;
    const uint32_t slots = state->argSlots;
    const uint32_t s0 = uint32_t(op->a) - uint32_t(arg0);
    const uint32_t s1 = uint32_t(op->b) - uint32_t(arg0);
    if (s0 >= slots || s1 >= slots) return false;
    // (A real's kind word is zero: the kinds are tested together.)
    static_assert(VALUE_REAL == 0, "reals have kind 0");
    uint32_t kinds = in[s0].kind | in[s1].kind;
    at[0] = &in[s0];
    at[1] = &in[s1];
    if constexpr (N == 3) {
        const uint32_t s2 = uint32_t(op->c) - uint32_t(arg0);
        if (s2 >= slots) return false;
        kinds |= in[s2].kind;
        at[2] = &in[s2];
    }
    return (kinds & KIND_MASK) == 0;
}
// Finds the operands of such an entry; false (nothing else done) when one
// is not a real or not there.
template <bool SUM_LAST, uint32_t N>
VM_FAST_STEP bool FindArgumentOperands(const VMExecFrame* f, const VMFastOp* op, int32_t arg0,
                                       ArgumentOperands<SUM_LAST, N>* operands) {
    operands->addend = N == 3 ? op->limit : op->addend;
    return FindArgumentSlots<N>(f, op, arg0, operands->at);
}

// Keeps in a CALL_OPERANDS entry `op` that its call (`call`, the run's last
// entry, its callee found while the links stay) goes the quick way with
// exactly its operands for arguments, when it does: the callee, its entry
// and the call's entry copied into `op`'s own (otherwise unused) fields and
// the link generation they hold for. One test of that generation then
// stands for the callee's, the count's and the padding's.
inline void KeepExactOperandsCall(const VMFastOp* op, const VMFastOp* call) {
    if (call->quickArgs != op->branchOn) return;
    op->callee = call->callee;
    op->calleeEntry = call->calleeEntry;
    op->quickEntry = call;
    op->linkGeneration = call->linkGeneration;
}

// Two arguments holding reals combined: the real the operation gives, in
// `x`; false (nothing read) for other kinds.
VM_FAST_STEP bool ArgArgArith(VMExecFrame* f, const VMFastOp* op, int32_t arg0, double* x) {
    const RValue* left = ArgumentReal(f, op->a, arg0);
    if (left == nullptr) return false;
    const RValue* right = ArgumentReal(f, op->b, arg0);
    if (right == nullptr) return false;
    ClearIndexError();
    *x = Arith(op->op, left->real, right->real);
    return true;
}

// A local and an argument holding reals combined, pushed as a variable.
VM_FAST_STEP bool Step_LocalArgArith(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op, int32_t arg0) {
    const RValue* left = LocalReal(f, locals, op->a);
    if (left == nullptr) return false;
    const RValue* right = ArgumentReal(f, op->b, arg0);
    if (right == nullptr) return false;
    ClearIndexError();
    return PushRealAndGoOn(f, op, Arith(op->op, left->real, right->real));
}

// The same pushed as a variable.
VM_FAST_STEP bool Step_ArgArgArith(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    double x;
    if (!ArgArgArith(f, op, arg0, &x)) return false;
    return PushRealAndGoOn(f, op, x);
}

// Two arguments holding reals compared, then the branch.
VM_FAST_STEP bool Step_ArgArgCmpBranch(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* x = ArgumentReal(f, op->a, arg0);
    if (x == nullptr) return false;
    const RValue* y = ArgumentReal(f, op->b, arg0);
    if (y == nullptr) return false;
    ClearIndexError();
    op = WayOn(op, RealTestPasses(op->op, x->real, y->real, Epsilon()));
    return true;
}

// As Step_ArgArgCmpBranch for "less than": x - y < -epsilon, written
// y - x > epsilon (negating a difference or a comparison's sides is exact),
// with the two arguments read from one look at the state. A difference that
// is NaN (infinities of one sign, or a NaN) has the general comparison's
// rules, which the wider handler keeps (false: nothing done).
VM_FAST_STEP bool Step_ArgArgLtBranch(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const VMCallState* const state = f->state;
    const uint32_t slots = state->argSlots;
    const uint32_t s0 = uint32_t(op->a) - uint32_t(arg0);
    const uint32_t s1 = uint32_t(op->b) - uint32_t(arg0);
    if (s0 >= slots || s1 >= slots) return false;
    const RValue* const in = state->args;
    static_assert(VALUE_REAL == 0, "reals have kind 0");
    if (((in[s0].kind | in[s1].kind) & KIND_MASK) != 0) return false;
    const double d = in[s1].real - in[s0].real;
    if (std::isnan(d)) return false;
    ClearIndexError();
    op = WayOn(op, d > Epsilon());
    return true;
}

// An argument holding a real stored into a local that holds nothing to release.
VM_FAST_STEP bool Step_ArgToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    RValue* slot = StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, v->real);
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_LocalConstPush(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    return PushRealAndGoOn(f, op, Arith(op->op, v->real, op->k));
}

// A variable holding a real on top combined with a local holding a real
// (the right operand) into a local that holds nothing to release: the
// entry's operation, or an add (`kAdd`, the narrower form).
template <bool kAdd>
VM_FAST_STEP bool Step_TopLocalToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    VMStack& stack = f->stack;
    RValue left;
    if (!stack.PeekVariable(&left) || RValue_Kind(&left) != VALUE_REAL) return false;
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    const double x = left.real, y = v->real;
    const double r = kAdd ? x + y : Arith(op->op, x, y);
    // A local combined in place holds a real: nothing to release (and its
    // slot is the one just read).
    RValue* slot = op->c == op->a ? const_cast<RValue*>(v) : StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    stack.DropTopVariable();
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = op->followEntry;
    return true;
}

// A real `x` (a called script's result) handed to the caller's
// TOP_LOCAL_TO_LOCAL entry `op` (of either run) as the variable it would
// find on top: combined with the local and stored as that entry does,
// without passing the stack. False (nothing done) when the entry would not
// run its plain way; the result is then pushed for it.
VM_FAST_STEP bool Step_RealToLocalToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op, double x) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    const double y = v->real;
    const double r = op->run == VM_RUN_TOP_ADD_LOCAL_TO_LOCAL ? x + y : Arith(op->op, x, y);
    RValue* slot = op->c == op->a ? const_cast<RValue*>(v) : StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = op->followEntry;
    return true;
}

// A real as the two halves a value is copied in.
inline VMValueHalves RealHalves(double x) {
    VMValueHalves halves;
    std::memcpy(&halves.payload, &x, 8);
    static_assert(offsetof(RValue, kind) == 12 && offsetof(RValue, flags) == 8, "flags, then kind, in the tag half");
    halves.tag = uint64_t(VALUE_REAL) << 32;
    return halves;
}

// Whether the `count` arguments at `args` (no more than a record holds
// inline) are all reals (kind words of zero).
VM_FAST_STEP bool ArgumentsAreReals(const RValue* args, uint32_t count) {
    static_assert(VALUE_REAL == 0 && VMCallRecord::INLINE_ARGS == 4, "reals have kind 0; four held inline");
    uint32_t kinds = 0;
    switch (count) {
        case 4: kinds |= args[3].kind; [[fallthrough]];
        case 3: kinds |= args[2].kind; [[fallthrough]];
        case 2: kinds |= args[1].kind; [[fallthrough]];
        case 1: kinds |= args[0].kind; break;
        default: break;
    }
    return (kinds & KIND_MASK) == 0;
}

// Writes argument 0 a fused entry computed (`callArg`) into args[0].
VM_FAST_STEP void WriteHeldArgument(RValue* args, const VMValueHalves& callArg) {
    // (Read back in the halves it was written in: callArg mostly lies in
    // the loop's spill area, written half by half just before, and one
    // whole read of it would wait for both writes to reach the cache.)
    VMValueHalves halves = callArg;
#if defined(__GNUC__) || defined(__clang__)
    __asm__("" : "+r"(halves.payload), "+r"(halves.tag));
#endif
    VM_WriteValueHalves(&args[0], halves);
}

// Moves a script call's arguments into the record's room `args`: argument 0
// from `callArg` when `callArgReady`, the others (variables) off the stack,
// then undefined up to `total`.
VM_FAST_STEP void MoveCallArguments(VMStack& stack, RValue* args, int32_t argc, uint32_t total, bool callArgReady,
                                    const VMValueHalves& callArg) {
    int32_t passed = 0;
    if (callArgReady) WriteHeldArgument(&args[passed++], callArg);
    stack.PopVariables(uint32_t(argc - passed), args + passed);
    for (uint32_t i = uint32_t(argc); i < total; ++i) RValue_InitUndefined(&args[i]);
}

// The script call `call` entered from the stack's items (and argument 0 in
// `callArg` when `callArgReady`), its callee found and below the depth
// limit: the arguments moved straight into a new call record, which keeps
// the entry to go on at when the call returns, and the callee's state
// switched to. `buffer` is the caller's running buffer.
VM_FAST_STEP void OpenScriptCall(VMExecFrame* f, const VMFastOp* call, VMBuffer* buffer, bool callArgReady,
                                 const VMValueHalves& callArg) {
    VMBuffer* const callee = call->callee;
    const int32_t argc = call->b;
    VMCallRecord* record = VM_OpenCallRecord(f);
    const uint32_t declared = callee->ArgCount();
    const uint32_t total = uint32_t(argc) < declared ? declared : uint32_t(argc);
    MoveCallArguments(f->stack, record->ArgumentRoom(total), argc, total, callArgReady, callArg);
    VM_SaveCaller(record, f);
    // The caller's place, in its own state.
    record->caller->instruction = call->offset;
    record->caller->pc = call->next;
    record->resume = call + 1;
    record->resumeOps = buffer->BuiltFastOps();
    record->callerBuffer = buffer;
    VM_SwitchToCallee(f, record, total, callee, call->calleeCode, callee->Name(), call->calleeEntry->offset,
                      callee->m_pCode, callee->m_size);
}

// A script call past the depth limit: reported (and its arguments released)
// the general way.
[[gnu::noinline, gnu::cold]] void FailNestedCall(VMExecFrame* f, const VMFastOp* call, bool callArgReady,
                                                 const VMValueHalves& callArg) {
    if (callArgReady) {
        RValue first;
        VM_WriteValueHalves(&first, callArg);
        f->stack.PushVariable(first);
    }
    const int32_t argc = call->b;
    RValue args[kInlineArguments];
    for (int32_t i = 0; i < argc; ++i) f->stack.PopVariable(&args[i]);
    VM_EnterCallValues(f, call->callee, args, size_t(argc), call->calleeCode);
}

}  // namespace
