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
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/core_state.h"
#include "engine/core/real_mod.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/slot_layout.h"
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

namespace {

constexpr int32_t kInlineArguments = 16;  // arguments a fast call moves without the general path

// Stands for argument0 while the builtin table has none.
constexpr int32_t kNoArgumentZero = INT32_MIN;

// The builtin id of argument0, kept while the builtin table is unchanged.
int32_t ArgumentZeroId() { return Code_State().vm.builtinIds.argument0.Of("argument0"); }

// The direct slots of the frame's locals object, kept while the loop runs
// entries that cannot change which object that is. `count` 0: not known.
struct LocalCache {
    RValue* vars = nullptr;
    uint32_t count = 0;
    void Forget() { count = 0; }
    // The direct slots `locals` has now (none known without it).
    void Load(const ZMObjectBase* locals) {
        if (locals == nullptr) {
            count = 0;
            return;
        }
        vars = locals->m_yyvars;
        count = vars != nullptr ? locals->m_capacity : 0;
    }
};

// Writes what the frame's quick calls left out of their records
// (VMCallState::pendingCall): the code fields of each callee's state, the
// innermost callee's place (its entry), each caller's place (at its call)
// and the entry and entry table each record goes on at in its caller. Such
// states are the innermost open calls': every other way of entering a call
// writes them first, and since the first of them was made only the compact
// form's own entries have run, so each caller's table is the one its call
// was made from and each caller's place is still at its call (a call's
// return goes on at the entry after it, without writing the place). The
// array owner the quick calls left is set as well.
[[gnu::noinline, gnu::cold]] void WritePendingStates(VMExecFrame* frame) {
    VMCallRecord* const top = frame->callStack.top;
    for (VMCallRecord* record = top; record != nullptr && record->state.pendingCall != nullptr;
         record = record->outer) {
        const VMFastOp* const call = record->state.pendingCall;
        record->state.pendingCall = nullptr;
        record->resume = call + 1;
        record->resumeOps = record->callerBuffer->BuiltFastOps();
        record->caller->instruction = call->offset;
        record->caller->pc = call->next;
        if (record == top) {
            // (An outer callee's place is at the call its inner record was made from.)
            record->state.instruction = call->calleeEntry->offset;
            record->state.pc = call->calleeEntry->offset;
        }
        VMBuffer* const callee = call->callee;
        VM_WriteCalleeCode(&record->state, callee, call->calleeCode, callee->Name(), callee->m_pCode,
                           callee->m_size);
    }
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(frame->state->self)));
}

// The frame's states whole, before anything but the compact form's own
// entries reads them.
inline void CompleteStates(VMExecFrame* frame) {
    if (frame->state->pendingCall != nullptr) [[unlikely]]
        WritePendingStates(frame);
}

// The slot of a local (the locals object made on first use, as the general
// path does).
RValue* LocalSlotSlow(VMExecFrame* f, LocalCache* cache, int32_t id) {
    ZMObjectBase* locals = f->state->locals;
    if (locals == nullptr) {
        // Sized for the running code (a pending call's callee, when its state does not name it yet).
        const VMFastOp* const pending = f->state->pendingCall;
        const VMBuffer* const code = pending != nullptr ? pending->callee : f->state->buffer;
        locals = code != nullptr ? VM_TakeKeptLocalsQuick(code->m_localsCount) : nullptr;
        if (locals != nullptr) {
            f->state->locals = locals;
            f->state->localsBorrowed = false;
        } else {
            locals = VM_FrameLocalsOf(f, code);
        }
    }
    if (locals == nullptr) return nullptr;
    cache->Load(locals);
    if (uint32_t(id) < cache->count) return &cache->vars[id];
    return locals->GetOrCreateVar(id);
}

inline RValue* LocalSlot(VMExecFrame* f, LocalCache* cache, int32_t id) {
    if (uint32_t(id) < cache->count) {
        RValue* const slot = &cache->vars[id];
#if defined(__GNUC__) || defined(__clang__)
        // (A known count has its slots: the callers' null tests fold away.)
        if (slot == nullptr) __builtin_unreachable();
#endif
        return slot;
    }
    return LocalSlotSlow(f, cache, id);
}

// Local `id` when it holds a real or a text, with one more reference taken
// for the text's copy; else null (the entry goes the general way).
inline const RValue* LocalRealOrText(VMExecFrame* f, LocalCache* cache, int32_t id) {
    const RValue* v = LocalSlot(f, cache, id);
    if (v == nullptr) return nullptr;
    const uint32_t kind = RValue_Kind(v);
    if (kind == VALUE_STRING) {
        if (v->str != nullptr) v->str->AddRef();
    } else if (kind != VALUE_REAL) {
        return nullptr;
    }
    return v;
}

// Self's own variable `id` found the long way when it holds a real, else
// null: its slot block's index from the layout (kept in the entry when the
// block has it), then the variable map.
[[gnu::noinline]] RValue* SelfOwnRealFound(ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self->m_slotBlockCount != 0) {
        const int32_t found = self->m_slotLayout->IndexOf(id);
        if (found >= 0 && static_cast<uint32_t>(found) < self->m_slotBlockCount) op->blockIndex = uint32_t(found);
    }
    RValue* slot = self->FindOwnVar(id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_REAL ? slot : nullptr;
}

// Self's own variable `id` when it holds a real, else null: from self's
// slot block when it is set there, else through its variable map. The slot
// found is the variable itself (a set block slot is in the map too), so
// reading or overwriting it is what the general way does for a real (which
// stores into the slot it finds the same way). The entries name user
// variables only (the build leaves the instance's built-in variables to the
// general way). The entry remembers the block index, which every layout
// learned from the same code shares; a block has a layout.
inline RValue* SelfOwnReal(ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self == nullptr) return nullptr;
    const uint32_t index = op->blockIndex;
    if (index < self->m_slotBlockCount && self->m_slotLayout->HoldsInBlock(index, id)) {
        RValue* slot = &self->m_slotBlock[index];
        if (RValue_Kind(slot) == VALUE_REAL) return slot;
    }
    return SelfOwnRealFound(self, op, id);
}

// A local holding a real, else null.
inline const RValue* LocalReal(VMExecFrame* f, LocalCache* cache, int32_t id) {
    const RValue* slot = LocalSlot(f, cache, id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_REAL ? slot : nullptr;
}

// A local holding a text record, else null.
inline RValue* LocalText(VMExecFrame* f, LocalCache* cache, int32_t id) {
    RValue* slot = LocalSlot(f, cache, id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_STRING && slot->str != nullptr ? slot : nullptr;
}

// An argument (argument0..15) holding a real, else null.
inline const RValue* ArgumentReal(VMExecFrame* f, int32_t id, int32_t arg0) {
    // One unsigned test against the state's readable count (at most 16)
    // covers ids under argument0, past argument15, past the arguments held
    // and, with `arg0` at kNoArgumentZero, every id (variable ids are not
    // negative). A state with arguments has their block (VM_Execute and the
    // call records keep no count without one).
    const uint32_t slot = uint32_t(id) - uint32_t(arg0);
    const VMCallState* const state = f->state;
    if (slot >= state->argSlots) return nullptr;
    const RValue* v = &state->args[slot];
    return RValue_Kind(v) == VALUE_REAL ? v : nullptr;
}

// A local slot a real can be stored into without releasing anything.
inline RValue* StorableLocal(VMExecFrame* f, LocalCache* cache, int32_t id) {
    RValue* slot = LocalSlot(f, cache, id);
    if (slot == nullptr || RValue_NeedsRelease(slot->kind) || RValue_Kind(slot) == VALUE_OBJECT) return nullptr;
    return slot;
}

inline double Arith(uint8_t op, double x, double y) {
    switch (op) {
        case VM_OP_ADD: return x + y;
        case VM_OP_SUB: return x - y;
        case VM_OP_MUL: return x * y;
        case VM_OP_MOD: return Real_Mod(x, y);  // (single entries only: see Step_Arith)
        default: return x / y;
    }
}

inline int32_t RealToInt32(double d) {
    if (d > -2147483649.0 && d < 2147483648.0) return int32_t(d);
    return int32_t(Double_TruncToInt64(d));
}

// A call entry's quickArgs when the call cannot go the quick way.
constexpr uint32_t kNoQuickArgs = UINT32_MAX;

// How a callee's entry answers argument 0 at the call (VMFastOp::calleeAnswers):
// not at all, after its "less than" test passes, as argument 0 plus a
// number, or as argument 0 itself.
constexpr uint8_t kAnswersNot = 0;
constexpr uint8_t kAnswersTested = 1;
constexpr uint8_t kAnswersSum = 2;
constexpr uint8_t kAnswersArgument = 3;

// Finds the callee of a script call entry in the script table and keeps it
// in the entry with the entry of its compact form it starts at: a bytecode
// script whose compact form is (or can now be) built. False (nothing kept)
// for anything else - a compiled or missing script, a buffer not prepared
// yet - which the general call handles with its reports.
bool FindCallee(const VMFastOp* call, const std::vector<CScript*>& scripts) {
    const CScript* script = uint32_t(call->a) < scripts.size() ? scripts[size_t(call->a)] : nullptr;
    CCode* code = script != nullptr ? script->GetCode() : nullptr;
    VMBuffer* callee = code != nullptr ? code->m_pVM.Get() : nullptr;
    if (callee == nullptr || !callee->IsPrepared() || callee->FastOps() == nullptr) return false;
    // The entry starting at the callee's entry offset (an instruction or the
    // end of its code); none when no instruction starts there.
    const VMFastOp* entry = nullptr;
    const uint32_t offset = callee->EntryOffset();
    if (offset <= callee->m_size && offset % 4 == 0) {
        const int32_t index = callee->m_pOffsetIndex[offset / 4];
        if (index >= 0) entry = callee->BuiltFastOps() + index;
    }
    call->linkGeneration = Code_LinkGeneration();
    call->callee = callee;
    call->calleeCode = code;
    call->calleeEntry = entry;
    call->quickEntry = callee->ArgCount() <= 1 ? entry : nullptr;
    const uint32_t argc = uint32_t(call->b);
    const uint32_t total = argc < callee->ArgCount() ? callee->ArgCount() : argc;
    call->quickArgs = entry != nullptr && total <= VMCallRecord::INLINE_ARGS ? total : kNoQuickArgs;
    const uint8_t run = call->quickEntry != nullptr ? entry->run : uint8_t(VM_FAST_GENERIC);
    call->calleeAnswers = run == VM_RUN_ARG_LT_CONST_BRANCH_RETURN ? kAnswersTested
                          : run == VM_RUN_ARG_ADD_CONST_RETURN     ? kAnswersSum
                          : run == VM_FAST_ARG_RETURN              ? kAnswersArgument
                                                                   : kAnswersNot;
    return true;
}

// Comparison `kind` of two reals: "less than" without the general
// comparison's choices when the difference is a number (what
// VM_CompareReals gives then).
inline bool RealTestPasses(uint32_t kind, double x, double y, double eps) {
    const double d = x - y;
    return kind == VM_CMP_LT && !std::isnan(d) ? d < -eps : VM_CompareReals(kind, x, y, eps);
}

// The comparison of an argument compare-and-branch entry.
inline bool ArgumentTestPasses(const VMFastOp* op, double x, double eps) {
    return RealTestPasses(op->op, x, op->k, eps);
}

// The comparison epsilon as it is now. It is read where a test needs it
// (one load, as a kept copy would be): a builtin or a general step may
// change it.
inline double Epsilon() { return Value_State().epsilon; }

// "x less than a finite limit" as the narrow tests make it: x - limit <
// -epsilon, written limit - x > epsilon (the same for every x: negating a
// difference or a comparison's sides is exact, and NaN fails both).
inline bool BelowLimit(double x, double limit) { return limit - x > Epsilon(); }

// Runs builtin `index` with the arguments at `args` for the code whose
// state is `state` (its self and other). A registered routine allowed now
// and given the arguments it takes runs straight from its table entry, as
// compiled code runs it; any other call takes the full path with its
// reports and padding.
[[gnu::always_inline]] inline void RunBuiltin(const VMCallState* state, int32_t index, int argc, RValue* args,
                                              RValue* result) {
    if (const RFunction* entry = Function_DirectEntry(index, argc)) {
        const RunningBuiltinScope running(entry);
        entry->routine(result, state->self, state->other, argc, args);
    } else {
        Code_CallBuiltinValues(state->self, state->other, result, argc, index, args);
    }
}

// RunBuiltin within a profiler marker of the builtin (closed on every way
// out, a thrown exception included).
[[gnu::noinline]] void RunBuiltinProfiled(const VMCallState* state, int32_t index, int argc, RValue* args,
                                          RValue* result) {
    const ProfilerScope marker(kProfileKindBuiltin, index);
    RunBuiltin(state, index, argc, args, result);
}

inline void ClearIndexError() { Value_State().indexError.set = false; }

// The entry a conditional entry goes on at when its test `passes` or fails
// (the ways it keeps).
inline const VMFastOp* WayOn(const VMFastOp* op, bool passes) {
    const int32_t distance = passes ? op->passDistance : op->failDistance;
    return reinterpret_cast<const VMFastOp*>(reinterpret_cast<const uint8_t*>(op) + distance);
}

// The result a called script whose compact form starts at `entry` gives for
// argument 0 holding the real `x`, when that entry returns at once running
// nothing else: it returns argument 0 (a test on it passing first, for a
// test-and-return entry) or argument 0 plus a number, as `answers` (its
// call entry's calleeAnswers, not kAnswersNot) tells. False otherwise (the
// call is entered). `arg0` is argument0's variable id.
inline bool AnswerAtEntry(const VMFastOp* entry, uint8_t answers, int32_t arg0, double x, double* answer) {
    if (entry->a != arg0) return false;
    switch (answers) {
        case kAnswersTested:
            if (!BelowLimit(x, entry->limit)) return false;
            *answer = x;
            return true;
        case kAnswersSum: *answer = x + entry->addend; return true;
        case kAnswersArgument: *answer = x; return true;
        default: return false;
    }
}

// Where a callee goes on from its `entry` after AnswerAtEntry found that it
// does not answer argument 0 at once: a test-and-return entry of argument 0
// goes where its failed test leads (argument 0 is a real, and the test's
// reading of it clears the pending index error, which the caller's entry
// reading its own argument already did); any other starts at `entry`.
inline const VMFastOp* StartAfterFailedTest(const VMFastOp* entry, int32_t arg0) {
    return entry->run == VM_RUN_ARG_LT_CONST_BRANCH_RETURN && entry->a == arg0 ? WayOn(entry, false) : entry;
}

// Appends to the text of a local that is its text's only holder, in place so
// no other holder sees a change; false when the append must go the general way.
inline bool AppendToLocalText(RValue* slot, const char* text, size_t length) {
    if (!slot->str->AppendInPlace(text, length)) return false;
    slot->flags = 0;
    slot->kind = VALUE_STRING;
    ClearIndexError();
    return true;
}

// Element `index` of the array a local holds, when the element read would
// give a copy of a plain value without doing anything else: an owned array,
// the index in range, the element set and owning nothing. Null otherwise.
inline const RValue* PlainElement(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index) {
    const RValue* slot = LocalSlot(f, cache, id);
    const RefArray* array = slot != nullptr && RValue_Kind(slot) == VALUE_ARRAY ? slot->arr : nullptr;
    if (array == nullptr || array->m_owner == 0 || index < 0 || index >= array->m_length) return nullptr;
    const RValue* element = &array->m_elements[index];
    if (RValue_NeedsRelease(element->kind) || RValue_Kind(element) == VALUE_UNSET) return nullptr;
    return element;
}

// Stores a plain value (one that owns nothing) into element `index` of the
// array a local holds, when the general store would do no more than that:
// the local holds a writable array that needs no copy first (the locals
// object owns it, it has one holder, or copy-on-write is off), the index is
// not negative and lies within the block's room, and the element it
// replaces owns nothing (so no setter runs and the collector has nothing to
// learn). Growing within the room clears the slots that come into use, as
// the general resize does. False (nothing changed) otherwise.
inline bool StorePlainElement(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index, const RValue& value) {
    RValue* slot = LocalSlot(f, cache, id);
    if (slot == nullptr || RValue_Kind(slot) != VALUE_ARRAY || slot->arr == nullptr || f->state->locals == nullptr)
        return false;
    RefArray* array = slot->arr;
    const int64_t owner = int64_t(reinterpret_cast<intptr_t>(f->state->locals));
    const ValueState& vs = Value_State();
    if ((array->m_flags & ARRAY_FLAG_IMMUTABLE) != 0 || index < 0) return false;
    if (vs.copyOnWrite && array->m_owner != owner && array->m_refCount != 1) return false;
    const int32_t length = array->m_length;
    if (index >= length) {
        if (array->m_elements == nullptr || index >= array->m_capacity || array->m_capacity < length) return false;
        for (RValue* fresh = array->m_elements + length; fresh != array->m_elements + index; ++fresh) {
            fresh->v64 = 0;
            fresh->flags = 0;
            fresh->kind = VALUE_REAL;
        }
        array->m_length = index + 1;
    } else if (RValue_NeedsRelease(array->m_elements[index].kind)) {
        return false;
    }
    if (array->m_owner == 0) array->m_owner = owner;
    array->m_elements[index] = value;
    return true;
}


// One step per operand form of the compact form. Each runs entry `op` and
// moves `op` on to the entry to go on at; false (`op` as it was) when the
// entry goes the general way (or, where a step says so, the way of the
// wider form it narrows). They are inlined into the run loop, which keeps
// the dispatch.
#define VM_FAST_STEP [[gnu::always_inline]] inline

// bt / bf: the truth on top picks the way.
VM_FAST_STEP bool Step_Branch(VMStack& stack, const VMFastOp*& op) {
    bool truth = false;
    if (!stack.PopTruth(&truth)) return false;
    op = WayOn(op, truth);
    return true;
}

// A local's real, or its text (one more reference for the copy on the stack).
VM_FAST_STEP bool Step_PushLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalRealOrText(f, locals, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    f->stack.PushVariable(*v);
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_PushArg(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    ClearIndexError();
    f->stack.PushVariable(*v);
    op = op->followEntry;
    return true;
}

// The value a pop of a real (pop.v.d, or pop.v.v of a real or, with
// `text`, a text) takes off the stack into `value`; false (nothing taken)
// for anything else.
VM_FAST_STEP bool PopRealOrText(VMStack& stack, const VMFastOp* op, bool text, RValue* value) {
    if (op->type2 == VM_TYPE_DOUBLE) {
        VMItem item;
        if (!stack.PopType(VM_TYPE_DOUBLE, &item)) return false;
        RValue_InitReal(value, item.d);
        return true;
    }
    if (!stack.PeekVariable(value)) return false;
    const uint32_t kind = RValue_Kind(value);
    if (kind != VALUE_REAL && !(text && kind == VALUE_STRING)) return false;
    stack.DropTopVariable();
    return true;
}

// A real or a text stored over a local holding a plain value or a text
// (released after the store, as an assignment does).
VM_FAST_STEP bool Step_PopLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    RValue* slot = LocalSlot(f, locals, op->c);
    if (slot == nullptr) return false;
    const bool releaseOld = RValue_Kind(slot) == VALUE_STRING;
    if (!releaseOld && RValue_NeedsRelease(slot->kind)) return false;
    RValue value;
    if (!PopRealOrText(f->stack, op, true, &value)) return false;
    ClearIndexError();
    RValue old = *slot;
    *slot = value;
    if (releaseOld) RValue_FreeIfNeeded(&old);
    op = op->followEntry;
    return true;
}

// A real of self's own, read straight from its slot (SelfOwnReal).
VM_FAST_STEP bool Step_PushSelf(VMExecFrame* f, const VMFastOp*& op) {
    const RValue* v = SelfOwnReal(f->state->self, op, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    f->stack.PushVariable(*v);
    op = op->followEntry;
    return true;
}

// A real stored over a real of self's own in its slot: nothing to release,
// retain or pass through the barrier. Rollback's guard of managed
// instances (`rollback`: a rollback frame runs) is left to the general way.
VM_FAST_STEP bool Step_PopSelf(VMExecFrame* f, const VMFastOp*& op, bool rollback) {
    if (rollback) return false;
    RValue* slot = SelfOwnReal(f->state->self, op, op->c);
    if (slot == nullptr) return false;
    RValue value;
    if (!PopRealOrText(f->stack, op, false, &value)) return false;
    ClearIndexError();
    *slot = value;
    op = op->followEntry;
    return true;
}

// A real of self's own stored over another of its reals (as PUSH_SELF then
// POP_SELF, without the stack). The destination's block index is kept in
// the pop's own entry.
VM_FAST_STEP bool Step_SelfToSelf(VMExecFrame* f, const VMFastOp*& op, bool rollback) {
    if (rollback) return false;
    const RValue* v = SelfOwnReal(f->state->self, op, op->a);
    if (v == nullptr) return false;
    RValue* slot = SelfOwnReal(f->state->self, op + 1, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    *slot = *v;
    op = op->followEntry;
    return true;
}

// Two reals of self's own combined into a third (as two PUSH_SELF, ARITH
// and POP_SELF, without the stack); every operand is checked before
// anything is stored. Each variable's block index is kept in the entry of
// the instruction naming it.
VM_FAST_STEP bool Step_SelfSelfToSelf(VMExecFrame* f, const VMFastOp*& op, bool rollback) {
    if (rollback) return false;
    ZMObjectBase* const self = f->state->self;
    const RValue* v = SelfOwnReal(self, op, op->a);
    if (v == nullptr) return false;
    const RValue* w = SelfOwnReal(self, op + 1, op->b);
    if (w == nullptr) return false;
    RValue* slot = SelfOwnReal(self, op + 3, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, Arith(op->op, v->real, w->real));
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_Arith(VMStack& stack, const VMFastOp*& op) {
    double x, y;
    bool variable = false;
    if (!stack.PeekRealPair(op->type2, op->type1, &x, &y, &variable)) return false;
    // A divisor this near zero is the general rules' error.
    if (op->op == VM_OP_MOD && std::fabs(y) < kModZeroDivisor) return false;
    stack.ReplacePairWithReal(Arith(op->op, x, y), variable);
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_Set(VMStack& stack, const VMFastOp*& op) {
    double x, y;
    bool variable = false;
    if (!stack.PeekRealPair(op->type2, op->type1, &x, &y, &variable)) return false;
    stack.ReplacePairWithBool(VM_CompareReals(op->op, x, y, Epsilon()));
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_ConvIntVar(VMStack& stack, const VMFastOp*& op) {
    int32_t i = 0;
    if (!stack.PopInt(&i)) return false;
    RValue v;
    RValue_InitReal(&v, double(i));
    stack.PushVariable(v);
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_ConvVarInt(VMStack& stack, const VMFastOp*& op) {
    RValue top;
    if (!stack.PeekVariable(&top) || RValue_Kind(&top) != VALUE_REAL) return false;
    const int32_t i = RealToInt32(top.real);
    stack.DropTopVariable();
    stack.PushInt(i);
    op = op->followEntry;
    return true;
}

// How an entry whose slow way runs the element access itself goes on.
enum class StepWay : uint8_t {
    Next,     // at op->followEntry
    General,  // the entry the general way
    Resync,   // at the state's pc, found again
    Failed,   // the code failed
};

// push.v local.x[]: the index as the instruction pops it; the read and its
// reports as the instruction makes them.
VM_FAST_STEP StepWay Step_PushLocalElement(VMExecFrame* f, LocalCache* locals, const VMFastOp* op) {
    int32_t index = 0;
    if (!f->stack.PopInt(&index)) return StepWay::General;
    if (const RValue* element = PlainElement(f, locals, op->a, index)) {
        // A copy of the plain element, as the element read gives.
        ClearIndexError();
        f->stack.PushVariable(*element);
        return StepWay::Next;
    }
    CompleteStates(f);
    f->state->instruction = op->offset;
    f->state->pc = op->next;
    if (!VM_PushLocalElement(f, op->a, index)) return StepWay::Failed;
    locals->Forget();
    // An array property's accessor may have run script code.
    return VM_DebugLoopActive() ? StepWay::Resync : StepWay::Next;
}

// pop.v.v local.x[]: a plain value stored in place when the plain store
// covers it, else the store and its reports as the instruction makes them.
VM_FAST_STEP StepWay Step_PopLocalElement(VMExecFrame* f, LocalCache* locals, const VMFastOp* op) {
    VMStack& stack = f->stack;
    uint32_t top = 0, under = 0;
    if (!stack.TopTwoTypes(&top, &under) || top != VM_TYPE_INT || under != VM_TYPE_VARIABLE)
        return StepWay::General;
    int32_t index = 0;
    stack.PopInt(&index);
    {
        RValue plain;
        stack.PeekVariable(&plain);
        if (!RValue_NeedsRelease(plain.kind) && StorePlainElement(f, locals, op->c, index, plain)) {
            stack.DropTopVariable();
            ClearIndexError();
            return StepWay::Next;
        }
    }
    VMItem value;
    stack.PopType(VM_TYPE_VARIABLE, &value);
    CompleteStates(f);
    f->state->instruction = op->offset;
    f->state->pc = op->next;
    if (!VM_StoreLocalElement(f, op->c, index, &value.v)) return StepWay::Failed;
    locals->Forget();
    // An array property's accessor may have run script code.
    return VM_DebugLoopActive() ? StepWay::Resync : StepWay::Next;
}

VM_FAST_STEP bool Step_LocalCmpConstBranch(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    op = WayOn(op, RealTestPasses(op->op, v->real, op->k, Epsilon()));
    return true;
}

VM_FAST_STEP bool Step_ArgCmpConstBranch(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    ClearIndexError();
    op = WayOn(op, ArgumentTestPasses(op, v->real, Epsilon()));
    return true;
}

// As LOCAL_CMP_CONST_BRANCH for "less than" a finite constant: the
// difference decides (NaN fails as the general comparison fails it). False:
// the wider form's way.
VM_FAST_STEP bool Step_LocalLtConstBranch(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    op = WayOn(op, BelowLimit(v->real, op->limit));
    return true;
}

// As ARG_CMP_CONST_BRANCH for "less than" a finite constant. False: the
// wider form's way.
VM_FAST_STEP bool Step_ArgLtConstBranch(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    ClearIndexError();
    op = WayOn(op, BelowLimit(v->real, op->limit));
    return true;
}

VM_FAST_STEP bool Step_LocalConstToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    const double r = Arith(op->op, v->real, op->k);
    RValue* slot = StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = op->followEntry;
    return true;
}

// As LOCAL_CONST_TO_LOCAL_CMP_BRANCH for a local holding a real stepped in
// place by a number and tested with "less than" a finite constant. A local
// the cache does not hold yet goes the wider form's way (false).
VM_FAST_STEP bool Step_LocalStepLtBranch(LocalCache* locals, const VMFastOp*& op) {
    if (uint32_t(op->a) >= locals->count) return false;
    RValue* slot = &locals->vars[op->a];
    if (RValue_Kind(slot) != VALUE_REAL) return false;
    const double r = slot->real + op->addend;
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = WayOn(op, BelowLimit(r, op->limit));
    return true;
}

// As LOCAL_LOCAL_TO_LOCAL adding a real local into another that holds a
// real, both held by the cache (no look-up can make a local and move the
// slots); anything else goes the wider form's way (false).
VM_FAST_STEP bool Step_LocalAddLocalInPlace(LocalCache* locals, const VMFastOp*& op) {
    const uint32_t count = locals->count;
    if (uint32_t(op->a) >= count || uint32_t(op->b) >= count) return false;
    RValue* slot = &locals->vars[op->a];
    const RValue* w = &locals->vars[op->b];
    static_assert(VALUE_REAL == 0, "one test covers both kinds");
    if (((slot->kind | w->kind) & KIND_MASK) != VALUE_REAL) return false;
    ClearIndexError();
    RValue_InitReal(slot, slot->real + w->real);
    op = op->followEntry;
    return true;
}

// As LOCAL_CONST_TO_LOCAL, then the compare-and-branch entry it leads to,
// on the real just stored into the local that entry reads.
VM_FAST_STEP bool Step_LocalConstToLocalCmpBranch(VMExecFrame* f, LocalCache* locals,
                                                            const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    const double r = Arith(op->op, v->real, op->k);
    // A local stepped in place holds a real: nothing to release.
    RValue* slot = op->c == op->a ? const_cast<RValue*>(v) : StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    // (The test's kind, constant and ways are kept in this entry.)
    op = WayOn(op, RealTestPasses(op->type1, r, op->limit, Epsilon()));
    return true;
}

// A constant text appended to the text of a local that is its only holder:
// in place, so no other holder sees a change.
VM_FAST_STEP bool Step_LocalAppendText(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    RValue* slot = LocalText(f, locals, op->c);
    if (slot == nullptr) return false;
    const char* text = VM_StringText(uint32_t(op->b));
    if (text == nullptr || !AppendToLocalText(slot, text, std::strlen(text))) return false;
    op = op->followEntry;
    return true;
}

// A local text joined with another local's text into the first local:
// appended in place as above when the first local is its text's only holder
// (the other may hold the same text: it is read before it moves).
VM_FAST_STEP bool Step_LocalLocalText(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    if (op->op != VM_OP_ADD || op->c != op->a) return false;
    // The second local first: looking it up may make it, moving the slots.
    const RValue* right = LocalText(f, locals, op->b);
    if (right == nullptr) return false;
    const RefString* add = right->str;
    RValue* slot = LocalText(f, locals, op->a);
    if (slot == nullptr) return false;
    if (!AppendToLocalText(slot, add->Text() != nullptr ? add->Text() : "", add->Length())) return false;
    op = op->followEntry;
    return true;
}

// Two locals holding reals combined into a local (texts joined the way
// above).
VM_FAST_STEP bool Step_LocalLocalToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return Step_LocalLocalText(f, locals, op);
    const double x = v->real;
    const RValue* w = LocalReal(f, locals, op->b);
    if (w == nullptr) return false;
    const double r = Arith(op->op, x, w->real);
    // A local combined in place holds a real: nothing to release.
    RValue* slot = op->c == op->a ? LocalSlot(f, locals, op->a) : StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = op->followEntry;
    return true;
}

// A real pushed as a variable, and on to the entry after `op`'s run.
VM_FAST_STEP bool PushRealAndGoOn(VMExecFrame* f, const VMFastOp*& op, double x) {
    RValue v;
    RValue_InitReal(&v, x);
    f->stack.PushVariable(v);
    op = op->followEntry;
    return true;
}

VM_FAST_STEP bool Step_ArgConstPush(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    ClearIndexError();
    return PushRealAndGoOn(f, op, Arith(op->op, v->real, op->k));
}

// A variable holding a real on top combined with `right` (the right
// operand), in place; false (nothing changed) when the top is not one.
inline bool CombineTop(VMStack& stack, uint8_t opcode, double right) {
    RValue* top = stack.TopVariable();
    if (top == nullptr) return false;
    uint32_t kind;
    std::memcpy(&kind, reinterpret_cast<const uint8_t*>(top) + offsetof(RValue, kind), 4);
    if ((kind & KIND_MASK) != VALUE_REAL) return false;
    double x;
    std::memcpy(&x, top, 8);  // (items may lie unaligned)
    RValue v;
    RValue_InitReal(&v, Arith(opcode, x, right));
    std::memcpy(static_cast<void*>(top), &v, 16);
    return true;
}

// An argument holding a real combined with a constant into a local that
// holds nothing to release.
VM_FAST_STEP bool Step_ArgConstToLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr) return false;
    const double r = Arith(op->op, v->real, op->k);
    RValue* slot = StorableLocal(f, locals, op->c);
    if (slot == nullptr) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    op = op->followEntry;
    return true;
}

// A variable holding a real on top combined with a constant, in place.
VM_FAST_STEP bool Step_ConstArith(VMStack& stack, const VMFastOp*& op) {
    if (!CombineTop(stack, op->op, op->k)) return false;
    op = op->followEntry;
    return true;
}

// The item on top combined with a local or an argument holding a real.
VM_FAST_STEP bool Step_TopLocalArith(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr || !CombineTop(f->stack, op->op, v->real)) return false;
    ClearIndexError();
    op = op->followEntry;
    return true;
}
VM_FAST_STEP bool Step_TopArgArith(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* v = ArgumentReal(f, op->a, arg0);
    if (v == nullptr || !CombineTop(f->stack, op->op, v->real)) return false;
    ClearIndexError();
    op = op->followEntry;
    return true;
}

// A local holding a real combined with a constant, pushed as the int
// conv.v.i makes of the result.
VM_FAST_STEP bool Step_LocalConstInt(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    ClearIndexError();
    f->stack.PushInt(RealToInt32(Arith(op->op, v->real, op->k)));
    op = op->followEntry;
    return true;
}

// A variable holding a real on top compared with a local holding a real
// (the right operand), popped, then the branch.
VM_FAST_STEP bool Step_TopLocalCmpBranch(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    RValue left;
    if (!f->stack.PeekVariable(&left) || RValue_Kind(&left) != VALUE_REAL) return false;
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    f->stack.DropTopVariable();
    ClearIndexError();
    op = WayOn(op, RealTestPasses(op->op, left.real, v->real, Epsilon()));
    return true;
}

// Two arguments holding reals pushed.
VM_FAST_STEP bool Step_ArgArgPush(VMExecFrame* f, const VMFastOp*& op, int32_t arg0) {
    const RValue* x = ArgumentReal(f, op->a, arg0);
    if (x == nullptr) return false;
    const RValue* y = ArgumentReal(f, op->b, arg0);
    if (y == nullptr) return false;
    ClearIndexError();
    const RValue first = *x, second = *y;
    f->stack.PushVariablePair(first, second);
    op = op->followEntry;
    return true;
}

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

// The index local holding a real, and a plain element at the int it
// converts to.
VM_FAST_STEP bool Step_LocalIndexPushElement(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    const RValue* element = PlainElement(f, locals, op->c, RealToInt32(i->real));
    if (element == nullptr) return false;
    ClearIndexError();
    f->stack.PushVariable(*element);
    op = op->followEntry;
    return true;
}

// A plain value on top stored at the int the index local converts to, when
// the plain store covers it.
VM_FAST_STEP bool Step_LocalIndexPopElement(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    RValue plain;
    if (!f->stack.PeekVariable(&plain) || RValue_NeedsRelease(plain.kind)) return false;
    if (!StorePlainElement(f, locals, op->c, RealToInt32(i->real), plain)) return false;
    f->stack.DropTopVariable();
    ClearIndexError();
    op = op->followEntry;
    return true;
}

// A real on top combined with a real element into a local that holds
// nothing to release.
VM_FAST_STEP bool Step_LocalIndexElementToLocal(VMExecFrame* f, LocalCache* locals,
                                                          const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    const RValue* element = PlainElement(f, locals, op->c, RealToInt32(i->real));
    if (element == nullptr || RValue_Kind(element) != VALUE_REAL) return false;
    const double y = element->real;
    RValue left;
    if (!f->stack.PeekVariable(&left) || RValue_Kind(&left) != VALUE_REAL) return false;
    RValue* slot = StorableLocal(f, locals, op->b);
    if (slot == nullptr) return false;
    f->stack.DropTopVariable();
    ClearIndexError();
    RValue_InitReal(slot, Arith(op->op, left.real, y));
    op = op->followEntry;
    return true;
}

// A local holding a real stored at the int the index local converts to,
// when the plain store covers it.
VM_FAST_STEP bool Step_LocalToLocalIndexElement(VMExecFrame* f, LocalCache* locals,
                                                          const VMFastOp*& op) {
    const RValue* v = LocalReal(f, locals, op->a);
    if (v == nullptr) return false;
    const RValue value = *v;
    const RValue* i = LocalReal(f, locals, op->b);
    if (i == nullptr) return false;
    if (!StorePlainElement(f, locals, op->c, RealToInt32(i->real), value)) return false;
    ClearIndexError();
    op = op->followEntry;
    return true;
}

// Whether the order test of a narrower handler (VMFastRun: the bits in
// `bits`) passes for x against y; false with nothing decided (`*decided`
// false) when the difference is NaN, which the general comparison's rules
// decide.
VM_FAST_STEP bool OrderTestPasses(uint8_t bits, double x, double y, bool* decided) {
    const double d = (bits & 1u) != 0 ? y - x : x - y;
    *decided = !std::isnan(d);
    return (d < -Epsilon()) != ((bits & 2u) != 0);
}

// As LOCAL_CONST_TO_LOCAL_CMP_BRANCH for a local holding a real stepped in
// place by a number and tested with an order test against a finite
// constant, the test's outcome in `passes` (the difference is NaN only for a
// NaN local, which goes the wider form's way, as does a local the cache
// does not hold yet: false, nothing done).
VM_FAST_STEP bool Step_LocalStepOrderTest(LocalCache* locals, const VMFastOp* op, bool* passes) {
    if (uint32_t(op->a) >= locals->count) return false;
    RValue* slot = &locals->vars[op->a];
    if (RValue_Kind(slot) != VALUE_REAL) return false;
    const double r = slot->real + op->addend;
    bool decided = false;
    *passes = OrderTestPasses(op->type2, r, op->limit, &decided);
    if (!decided) return false;
    ClearIndexError();
    RValue_InitReal(slot, r);
    return true;
}

// A real element at the int the index local converts to compared with a
// local holding a real (as LOCAL_INDEX_PUSH_ELEMENT and the
// TOP_LOCAL_CMP_BRANCH entry it leads to), the outcome in `passes`. False,
// nothing done: the wider form's way.
VM_FAST_STEP bool Step_ElementCmpLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp* op, bool* passes) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    const RValue* element = PlainElement(f, locals, op->c, RealToInt32(i->real));
    if (element == nullptr || RValue_Kind(element) != VALUE_REAL) return false;
    const double x = element->real;
    const RValue* v = LocalReal(f, locals, op->b);
    if (v == nullptr) return false;
    bool decided = false;
    *passes = OrderTestPasses(op->type2, x, v->real, &decided);
    if (!decided) return false;
    ClearIndexError();
    return true;
}

// A plain element copied to another place of its array (as
// LOCAL_INDEX_PUSH_ELEMENT, LOCAL_CONST_INT and POP_LOCAL_ELEMENT): read at
// the int the index local converts to as PlainElement reads it, stored at
// the int a local plus a number converts to as StorePlainElement stores it,
// both places within the array (the array found once: a read it owns is one
// the store needs no owner for). False, nothing done: the wider form's way.
VM_FAST_STEP bool Step_ElementMove(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    // (Read before the next look-up, which may make a local and move the slots.)
    const int32_t from = RealToInt32(i->real);
    const RValue* j = LocalReal(f, locals, op->b);
    if (j == nullptr) return false;
    const int32_t to = RealToInt32(j->real + op->addend);
    const RValue* slot = LocalSlot(f, locals, op->c);
    if (slot == nullptr || RValue_Kind(slot) != VALUE_ARRAY || slot->arr == nullptr) return false;
    RefArray* const array = slot->arr;
    const ZMObjectBase* const owner = f->state->locals;
    if (owner == nullptr || array->m_owner == 0 || (array->m_flags & ARRAY_FLAG_IMMUTABLE) != 0) return false;
    const uint32_t length = uint32_t(array->m_length);
    if (uint32_t(from) >= length || uint32_t(to) >= length) return false;
    if (Value_State().copyOnWrite && array->m_owner != int64_t(reinterpret_cast<intptr_t>(owner)) &&
        array->m_refCount != 1)
        return false;
    RValue* const elements = array->m_elements;
    const RValue value = elements[from];
    if (RValue_NeedsRelease(value.kind) || RValue_Kind(&value) == VALUE_UNSET || RValue_NeedsRelease(elements[to].kind))
        return false;
    elements[to] = value;
    ClearIndexError();
    op = WayOn(op, true);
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

#undef VM_FAST_STEP
}  // namespace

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

// Every handler of the run loop in the order of VMFastRun: its label's name
// and its run.
#define VM_FAST_HANDLERS(X)                                                                                 \
    X(GENERIC, VM_FAST_GENERIC) X(END, VM_FAST_END) X(B, VM_FAST_B) X(BT, VM_FAST_BT) X(BF, VM_FAST_BF)    \
    X(PUSH_REAL, VM_FAST_PUSH_REAL) X(PUSH_INT, VM_FAST_PUSH_INT) X(PUSH_LOCAL, VM_FAST_PUSH_LOCAL)         \
    X(PUSH_ARG, VM_FAST_PUSH_ARG) X(POP_LOCAL, VM_FAST_POP_LOCAL) X(ARITH, VM_FAST_ARITH)                    \
    X(SET, VM_FAST_SET) X(CONV_INT_VAR, VM_FAST_CONV_INT_VAR) X(CONV_VAR_INT, VM_FAST_CONV_VAR_INT)         \
    X(PUSH_LOCAL_ELEMENT, VM_FAST_PUSH_LOCAL_ELEMENT) X(POP_LOCAL_ELEMENT, VM_FAST_POP_LOCAL_ELEMENT)       \
    X(CALL_SCRIPT, VM_FAST_CALL_SCRIPT) X(CALL_BUILTIN, VM_FAST_CALL_BUILTIN) X(RETURN, VM_FAST_RETURN)     \
    X(LOCAL_CMP_CONST_BRANCH, VM_FAST_LOCAL_CMP_CONST_BRANCH)                                               \
    X(ARG_CMP_CONST_BRANCH, VM_FAST_ARG_CMP_CONST_BRANCH)                                                   \
    X(LOCAL_CONST_TO_LOCAL, VM_FAST_LOCAL_CONST_TO_LOCAL)                                                   \
    X(LOCAL_LOCAL_TO_LOCAL, VM_FAST_LOCAL_LOCAL_TO_LOCAL) X(ARG_CONST_PUSH, VM_FAST_ARG_CONST_PUSH)         \
    X(LOCAL_INDEX_PUSH_ELEMENT, VM_FAST_LOCAL_INDEX_PUSH_ELEMENT)                                           \
    X(LOCAL_INDEX_POP_ELEMENT, VM_FAST_LOCAL_INDEX_POP_ELEMENT)                                             \
    X(LOCAL_INDEX_ELEMENT_TO_LOCAL, VM_FAST_LOCAL_INDEX_ELEMENT_TO_LOCAL)                                   \
    X(LOCAL_TO_LOCAL_INDEX_ELEMENT, VM_FAST_LOCAL_TO_LOCAL_INDEX_ELEMENT)                                   \
    X(ARG_CONST_CALL, VM_FAST_ARG_CONST_CALL) X(LOCAL_CALL, VM_FAST_LOCAL_CALL)                             \
    X(ARG_RETURN, VM_FAST_ARG_RETURN) X(ARITH_RETURN, VM_FAST_ARITH_RETURN)                                 \
    X(LOCAL_APPEND_TEXT, VM_FAST_LOCAL_APPEND_TEXT)                                                         \
    X(LOCAL_CONST_TO_LOCAL_CMP_BRANCH, VM_FAST_LOCAL_CONST_TO_LOCAL_CMP_BRANCH)                             \
    X(ARG_CMP_CONST_BRANCH_RETURN, VM_FAST_ARG_CMP_CONST_BRANCH_RETURN)                                     \
    X(ARG_CONST_RETURN, VM_FAST_ARG_CONST_RETURN) X(PUSH_SELF, VM_FAST_PUSH_SELF)                           \
    X(POP_SELF, VM_FAST_POP_SELF) X(SELF_TO_SELF, VM_FAST_SELF_TO_SELF)                                     \
    X(SELF_SELF_TO_SELF, VM_FAST_SELF_SELF_TO_SELF) X(TOP_LOCAL_TO_LOCAL, VM_FAST_TOP_LOCAL_TO_LOCAL)       \
    X(PUSH_REAL_VARIABLE, VM_FAST_PUSH_REAL_VARIABLE) X(ARG_TO_LOCAL, VM_FAST_ARG_TO_LOCAL)                 \
    X(LOCAL_CONST_PUSH, VM_FAST_LOCAL_CONST_PUSH) X(LOCAL_CONST_RETURN, VM_FAST_LOCAL_CONST_RETURN)         \
    X(ARG_ARG_PUSH, VM_FAST_ARG_ARG_PUSH) X(ARG_ARG_CMP_BRANCH, VM_FAST_ARG_ARG_CMP_BRANCH)                 \
    X(ARG_CONST_TO_LOCAL, VM_FAST_ARG_CONST_TO_LOCAL) X(CONST_ARITH, VM_FAST_CONST_ARITH)                   \
    X(LOCAL_CONST_INT, VM_FAST_LOCAL_CONST_INT) X(TOP_LOCAL_CMP_BRANCH, VM_FAST_TOP_LOCAL_CMP_BRANCH)       \
    X(CONST_ARITH_RETURN, VM_FAST_CONST_ARITH_RETURN) X(TOP_LOCAL_ARITH, VM_FAST_TOP_LOCAL_ARITH)           \
    X(TOP_ARG_ARITH, VM_FAST_TOP_ARG_ARITH) X(TOP_LOCAL_ARITH_RETURN, VM_FAST_TOP_LOCAL_ARITH_RETURN)       \
    X(TOP_ARG_ARITH_RETURN, VM_FAST_TOP_ARG_ARITH_RETURN) X(ARG_ARG_ARITH, VM_FAST_ARG_ARG_ARITH)          \
    X(ARG_ARG_ARITH_RETURN, VM_FAST_ARG_ARG_ARITH_RETURN) X(CALL_OPERANDS, VM_FAST_CALL_OPERANDS)          \
    X(LOCAL_ARG_ARITH, VM_FAST_LOCAL_ARG_ARITH)                                                             \
    X(LOCAL_LT_CONST_BRANCH, VM_RUN_LOCAL_LT_CONST_BRANCH) X(ARG_LT_CONST_BRANCH, VM_RUN_ARG_LT_CONST_BRANCH) \
    X(ARG_LT_CONST_BRANCH_RETURN, VM_RUN_ARG_LT_CONST_BRANCH_RETURN)                                        \
    X(LOCAL_STEP_LT_BRANCH, VM_RUN_LOCAL_STEP_LT_BRANCH)                                                    \
    X(LOCAL_ADD_LOCAL_IN_PLACE, VM_RUN_LOCAL_ADD_LOCAL_IN_PLACE)                                            \
    X(ARG_ADD_CONST_CALL, VM_RUN_ARG_ADD_CONST_CALL) X(ARG_ADD_CONST_RETURN, VM_RUN_ARG_ADD_CONST_RETURN)   \
    X(ADD_RETURN, VM_RUN_ADD_RETURN) X(CALL_BUILTIN_ONE, VM_RUN_CALL_BUILTIN_ONE)                           \
    X(TOP_ADD_LOCAL_TO_LOCAL, VM_RUN_TOP_ADD_LOCAL_TO_LOCAL) X(CALL_ARG_OPERANDS, VM_RUN_CALL_ARG_OPERANDS)     \
    X(CALL_ARG_OPERANDS_SUM, VM_RUN_CALL_ARG_OPERANDS_SUM) X(ARG_ARG_LT_BRANCH, VM_RUN_ARG_ARG_LT_BRANCH)      \
    X(ARG_ARG_LT_BRANCH_FAIL_RETURN, VM_RUN_ARG_ARG_LT_BRANCH_FAIL_RETURN)                                  \
    X(ARG_ARG_LT_BRANCH_PASS_RETURN, VM_RUN_ARG_ARG_LT_BRANCH_PASS_RETURN)                                  \
    X(LOCAL_STEP_ORDER_BRANCH, VM_RUN_LOCAL_STEP_ORDER_BRANCH)                                              \
    X(ELEMENT_CMP_LOCAL_BRANCH, VM_RUN_ELEMENT_CMP_LOCAL_BRANCH) X(ELEMENT_MOVE, VM_RUN_ELEMENT_MOVE)

#if VM_FAST_THREADED
// Every entry of a built form has its handler bound (VM_BindFastHandlers).
#define DISPATCH() goto* const_cast<void*>(op->handler)
#else
#define DISPATCH() goto dispatch
#endif
// An entry run by its step (Step_*): on at the entry it moved to, else the
// general way (RUN_STEP) or the wider form's handler (RUN_STEP_OR).
#define RUN_STEP_OR(STEP, WIDER)                                                                            \
    do {                                                                                                    \
        if (!(STEP)) goto WIDER;                                                                            \
        DISPATCH();                                                                                         \
    } while (false)
#define RUN_STEP(STEP) RUN_STEP_OR(STEP, run_GENERIC)
// On at the way a test's outcome picks, each way with a jump of its own (the
// way is not computed from the outcome, which would make the next entry wait
// for the test).
#define DISPATCH_WAY(PASSES)                                                                                \
    do {                                                                                                    \
        if (PASSES) {                                                                                       \
            op = WayOn(op, true);                                                                           \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        op = WayOn(op, false);                                                                              \
        DISPATCH();                                                                                         \
    } while (false)
// An entry run by a step that tells its way (StepWay).
#define FOLLOW_STEP(STEP)                                                                                   \
    do {                                                                                                    \
        switch (STEP) {                                                                                     \
            case StepWay::Next: op = op->followEntry; DISPATCH();                                           \
            case StepWay::General: goto run_GENERIC;                                                        \
            case StepWay::Resync: goto resync;                                                              \
            case StepWay::Failed: return VMFastExit::Failed;                                                \
        }                                                                                                   \
        return VMFastExit::Failed;                                                                          \
    } while (false)
// The argument `v` a test-and-return entry just tested handed on as the
// called script's result, its return entry being its follow.
#define RETURN_TESTED_ARGUMENT(v)                                                                           \
    do {                                                                                                    \
        op = op->followEntry; /* the argument's return entry */                                             \
        if (frame->nestedDepth <= 0) goto run_ARG_RETURN;                                                   \
        ++op; /* the return's own entry */                                                                  \
        RETURN_REAL_ARGUMENT(v);                                                                            \
    } while (false)
// A real `X` of an argument-and-constant entry handed on as the called
// script's result (the outermost code pushes it and returns as the return
// instruction does), the entry's return entry being its follow.
#define RETURN_COMPUTED_REAL(X)                                                                             \
    do {                                                                                                    \
        RValue computed;                                                                                    \
        RValue_InitReal(&computed, (X));                                                                    \
        op = op->followEntry; /* the return's own entry */                                                  \
        if (frame->nestedDepth <= 0) {                                                                      \
            stack.PushVariable(computed);                                                                   \
            goto run_RETURN;                                                                                \
        }                                                                                                   \
        RETURN_REAL_ARGUMENT(&computed);                                                                    \
    } while (false)
// The entries of the running buffer's compact form (the running entry is
// one of them: every way into the loop's entries sets `buffer` first, and a
// built form stays while its entries run).
#define OPS() (buffer->BuiltFastOps())
// The entry a call kept to go on at after its return still holds: the
// caller's built entries are those the call left, and no debugger loop is
// stepping. (A state's code is always its buffer's words: both are set
// together, and a buffer's words never move.)
#define RESUME_STILL_HOLDS()                                                                                \
    (resume != nullptr && buffer->BuiltFastOps() == resumeOps && !VM_DebugLoopActive())
// The same for the return of a call whose state was still pending
// (`PENDING`, read from its record before the leave): such a call was made
// by the compact form and has run nothing but its own entries since (every
// other way completes the pending states first), so the entry it kept holds.
#define RESUME_HOLDS(PENDING) ((PENDING) || RESUME_STILL_HOLDS())
// Back in the caller after a return (the result on top of its items): on
// at the entry its call kept when that still holds, else the long way. Each
// return entry has its own copy, so each dispatch learns its own targets.
#define RESUME_AFTER_RETURN(PENDING)                                                                        \
    do {                                                                                                    \
        locals.Forget();                                                                                    \
        buffer = callerBuffer;                                                                              \
        if (RESUME_HOLDS(PENDING)) {                                                                        \
            op = resume;                                                                                    \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        goto returned;                                                                                      \
    } while (false)
// A real result (`R`, an RValue) handed to the entry `op` the caller goes
// on at, when that entry combines the variable on top with a local into a
// local: on at hand_to_local (one place for every return, which takes it
// without the stack where it can). Falls through otherwise.
#define HAND_TO_LOCAL_TO_LOCAL(R)                                                                           \
    do {                                                                                                    \
        if (op->kind == VM_FAST_TOP_LOCAL_TO_LOCAL) {                                                       \
            returnResult = (R);                                                                             \
            goto hand_to_local;                                                                             \
        }                                                                                                   \
    } while (false)
// A real result (`R`, an RValue) given to the caller's entry `op`: added
// in place when that entry adds it to a real variable and returns the sum
// (ADD_RETURN), handed to a local-combining entry, else pushed; then on at
// `op`.
#define GIVE_REAL_RESULT(R)                                                                                 \
    do {                                                                                                    \
        if (op->run == VM_RUN_ADD_RETURN && stack.AddToTopRealVariable((R).real)) goto arith_returned;      \
        HAND_TO_LOCAL_TO_LOCAL(R);                                                                          \
        stack.PushVariable(R);                                                                              \
        DISPATCH();                                                                                         \
    } while (false)
// A real argument `v` of the running called script handed to its caller as
// the result of the return entry `op` (without passing the stack), then on
// in the caller. When the caller goes on at an entry that adds the result to
// a variable holding a real under it and returns the sum (ADD_RETURN), the
// sum takes that variable's place at once and the return follows, as that
// entry would have left them after the result's push; one that combines
// the result with a local into a local takes it without the stack
// (HAND_TO_LOCAL_TO_LOCAL). The return of a call
// still pending goes on at the entry it kept (RESUME_HOLDS), read after the
// leave: such a leave releases texts at most, which leaves the record's way
// back as it was. Any other return goes on at return_real.
#define RETURN_REAL_ARGUMENT(v)                                                                             \
    do {                                                                                                    \
        VMCallRecord* record = frame->callStack.top;                                                        \
        const VMFastOp* const pendingCall = record->state.pendingCall;                                      \
        if (pendingCall == nullptr || !VM_LeavePendingCallRecordQuick(frame, record)) [[unlikely]] {        \
            returnResult = *(v); /* a real: the leave releases nothing it needs */                          \
            goto return_real_whole;                                                                         \
        }                                                                                                   \
        const RValue result = *(v); /* (read after a leave that runs nothing) */                           \
        locals.Forget();                                                                                    \
        buffer = record->callerBuffer;                                                                      \
        op = pendingCall + 1;                                                                               \
        GIVE_REAL_RESULT(result);                                                                           \
    } while (false)
// The usual case of a call whose argument 0 a fused entry computed, straight:
// a one-argument call of a callee already found (while the links stay) that
// declares no more than that one argument, its entry kept, no trace, the
// depth below the limit. The same steps as the general entry (enter_call),
// without its choices; `STORE_ARG` stores argument 0 into args[0] of the
// record. Falls through when the case does not hold.
#define QUICK_CALL_ONE(STORE_ARG) QUICK_CALL_ONE_IF(call->b == 1, STORE_ARG)
// The same for a call whose argument count the build found to be 1 (`ONE`
// true) or that tests it (`ONE` call->b == 1).
#define QUICK_CALL_ONE_IF(ONE, STORE_ARG) QUICK_CALL_ONE_AT(ONE, STORE_ARG, calleeEntry)
// Whether the call entry `call` can be made the quick way (QUICK_CALL_ONE).
#define QUICK_CALL_HOLDS()                                                                                  \
    (call->linkGeneration == Code_LinkGeneration() && !*trace && frame->nestedDepth < VM_MAX_NESTED_CALLS && \
     call->quickEntry != nullptr)
// The same, going on in the callee at START (an entry of the callee's form,
// found from its entry `calleeEntry`: where that entry goes on when the
// caller already knows what it would do).
#define QUICK_CALL_ONE_AT(ONE, STORE_ARG, START)                                                            \
    do {                                                                                                    \
        if ((ONE) && QUICK_CALL_HOLDS()) {                                                                  \
            const VMFastOp* const calleeEntry = call->quickEntry;                                           \
            {                                                                                               \
                VMBuffer* const callee = call->callee;                                                      \
                VMCallRecord* record = VM_OpenCallRecord(frame);                                            \
                RValue* args = record->inlineArgs; /* (where the state's args point) */                    \
                STORE_ARG;                                                                                  \
                record->plainArgs = RValue_Kind(&args[0]) == VALUE_REAL;                                    \
                VM_SaveCaller(record, frame);                                                               \
                record->callerBuffer = buffer;                                                              \
                /* The callee's code fields and place, the caller's place and the way back are left to      \
                   CompleteStates. */                                                                       \
                VM_SwitchToQuickCallee(frame, record, 1);                                                   \
                record->state.pendingCall = call;                                                           \
                locals.Forget();                                                                            \
                buffer = callee;                                                                            \
                op = (START);                                                                               \
                DISPATCH();                                                                                 \
            }                                                                                               \
        }                                                                                                   \
    } while (false)
// A quick call (QUICK_CALL_HOLDS) of a callee whose entry answers argument
// 0, the real `X`, at once (AnswerAtEntry), answered without entering it:
// the caller is left as the call's return leaves it (its place at the call,
// the array owner its self's) with the answer on top, and goes on after the
// call (as RETURN_REAL_ARGUMENT goes on). Falls through otherwise.
#define ANSWER_QUICK_CALL_IF(GATE, X)                                                                       \
    do {                                                                                                    \
        double answer = 0;                                                                                  \
        if (QUICK_CALL_HOLDS() && (GATE) &&                                                                 \
            AnswerAtEntry(call->quickEntry, call->calleeAnswers, arg0, (X), &answer)) {                     \
            VMCallState* const state = frame->state;                                                        \
            state->instruction = call->offset;                                                              \
            state->pc = call->next;                                                                         \
            ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(state->self)));                               \
            op = call + 1;                                                                                  \
            if (op->run == VM_RUN_ADD_RETURN && stack.AddToTopRealVariable(answer)) goto arith_returned;    \
            RValue answered;                                                                                \
            RValue_InitReal(&answered, answer);                                                             \
            stack.PushVariable(answered);                                                                   \
            DISPATCH();                                                                                     \
        }                                                                                                   \
    } while (false)
// The same for a call whose callee mostly answers (its entry is tested in
// AnswerAtEntry alone).
#define ANSWER_QUICK_CALL(X) ANSWER_QUICK_CALL_IF(true, X)

// Whether the call of a CALL_OPERANDS entry (`call` its call's own entry)
// can go the quick way: its callee found while the links stay, a record
// holding its arguments inline, no trace (the depth is tested when its
// record is opened).
#define OPERANDS_CALL_HOLDS()                                                                               \
    (call->linkGeneration == Code_LinkGeneration() && call->quickArgs <= VMCallRecord::INLINE_ARGS && !*trace)
// Whether a CALL_OPERANDS entry `op` can go the quick way with exactly its
// operands for arguments (KeepExactOperandsCall, while the links stay) and
// no trace.
#define EXACT_OPERANDS_CALL_HOLDS() (op->linkGeneration == Code_LinkGeneration() && !*trace)
// The quick call of a CALL_OPERANDS entry `op` (OPERANDS_CALL_HOLDS, `call`
// its call's entry) given the reals of its ARGC operands (VALUES, operand j
// read as [j] once the record is open; the last pushed is argument 0),
// padded to TOTAL arguments, on at
// the callee's entry START with its code fields pending; at the depth
// limit, the run's first instruction the general way.
#define OPERANDS_CALL_TO(VALUES, ARGC, TOTAL, CALLEE, START)                                                \
    do {                                                                                                    \
        VMCallRecord* const opened = VM_OpenQuickCallRecord(frame);                                         \
        if (opened == nullptr) goto run_GENERIC;                                                            \
        OPERANDS_CALL_INTO(opened, VALUES, ARGC, TOTAL, CALLEE, START);                                     \
    } while (false)
// The same in the record RECORD, opened for the call.
#define OPERANDS_CALL_INTO(RECORD, VALUES, ARGC, TOTAL, CALLEE, START)                                      \
    do {                                                                                                    \
        const uint32_t argc = (ARGC);                                                                       \
        const uint32_t total = (TOTAL);                                                                     \
        VMCallRecord* const record = (RECORD);                                                              \
        ClearIndexError();                                                                                  \
        RValue* args = record->inlineArgs; /* (where the state's args point) */                            \
        if (argc == 3) {                                                                                    \
            RValue_InitReal(&args[0], (VALUES)[2]);                                                         \
            RValue_InitReal(&args[1], (VALUES)[1]);                                                         \
            RValue_InitReal(&args[2], (VALUES)[0]);                                                         \
        } else {                                                                                            \
            RValue_InitReal(&args[0], (VALUES)[1]);                                                         \
            RValue_InitReal(&args[1], (VALUES)[0]);                                                         \
        }                                                                                                   \
        for (uint32_t i = argc; i < total; ++i) RValue_InitUndefined(&args[i]);                             \
        record->plainArgs = true; /* reals and undefined padding */                                         \
        VM_SaveCaller(record, frame);                                                                       \
        record->callerBuffer = buffer;                                                                      \
        VM_SwitchToQuickCallee(frame, record, total);                                                       \
        record->state.pendingCall = call;                                                                   \
        locals.Forget();                                                                                    \
        buffer = (CALLEE);                                                                                  \
        op = (START);                                                                                       \
        DISPATCH();                                                                                         \
    } while (false)
#define OPERANDS_CALL(VALUES) OPERANDS_CALL_TO(VALUES, op->branchOn, call->quickArgs, call->callee, call->calleeEntry)
// The same when EXACT_OPERANDS_CALL_HOLDS, for ARGC (2 or 3, the entry's
// count) operands.
#define EXACT_OPERANDS_CALL(VALUES, ARGC)                                                                   \
    do {                                                                                                    \
        call = op->quickEntry;                                                                              \
        OPERANDS_CALL_TO(VALUES, ARGC, ARGC, op->callee, op->calleeEntry);                                  \
    } while (false)

// The quick call of a CALL_ARG_OPERANDS(_SUM) run of COUNT operands
// (SUM_LAST: the last operand an argument plus a number), else the run's
// first instruction the general way.
#define CALL_ARG_OPERANDS_OF(SUM_LAST, COUNT)                                                               \
    do {                                                                                                    \
        if (EXACT_OPERANDS_CALL_HOLDS()) [[likely]] {                                                       \
            /* The record opened first and the operands found in it after: nothing but the loop's own     \
               values lives across the opening (which may make a record). Operands that are not all       \
               reals give the record up again. */                                                          \
            VMCallRecord* const opened = VM_OpenQuickCallRecord(frame);                                     \
            if (opened == nullptr) goto run_GENERIC;                                                        \
            const RValue* at[3];                                                                            \
            if (!FindArgumentSlots<COUNT>(frame, op, arg0, at)) [[unlikely]] {                              \
                frame->callStack.top = opened->outer;                                                       \
                goto run_GENERIC;                                                                           \
            }                                                                                               \
            const double addend = COUNT == 3 ? op->limit : op->addend;                                      \
            const double last = (SUM_LAST) ? at[COUNT - 1]->real + addend : at[COUNT - 1]->real;            \
            const double exact[3] = {at[0]->real, COUNT == 3 ? at[1]->real : last, last};                   \
            call = op->quickEntry;                                                                          \
            OPERANDS_CALL_INTO(opened, exact, COUNT##u, COUNT##u, op->callee, op->calleeEntry);             \
        }                                                                                                   \
        ArgumentOperands<SUM_LAST, COUNT> operands;                                                         \
        if (!FindArgumentOperands(frame, op, arg0, &operands)) goto run_GENERIC;                            \
        call = op + (op->length - 1);                                                                       \
        if (!OPERANDS_CALL_HOLDS()) goto run_GENERIC;                                                       \
        KeepExactOperandsCall(op, call);                                                                    \
        OPERANDS_CALL(operands);                                                                            \
    } while (false)

// The entry of a CALL_ARG_OPERANDS(_SUM) run: three operands or two.
#define CALL_ARG_OPERANDS_ENTRY(SUM_LAST)                                                                   \
    do {                                                                                                    \
        if (op->branchOn == 3) CALL_ARG_OPERANDS_OF(SUM_LAST, 3);                                           \
        CALL_ARG_OPERANDS_OF(SUM_LAST, 2);                                                                  \
    } while (false)

// The entry of an ARG_ARG_LT_BRANCH_*_RETURN run (RETURN_ON_PASS: the way
// the test takes when it passes is the ARG_RETURN entry): as
// ARG_ARG_LT_BRANCH, and on that way a real argument it returns (c) is
// handed to the caller at once, as that entry hands it (read from the same
// look at the state). The outermost code, and an argument that is not a
// real or not there, go on at that entry.
#define ARG_ARG_LT_BRANCH_RETURN(RETURN_ON_PASS)                                                            \
    do {                                                                                                    \
        const VMCallState* const state = frame->state;                                                      \
        const uint32_t slots = state->argSlots;                                                             \
        const uint32_t first = uint32_t(arg0); /* (one read of it) */                                       \
        const uint32_t s0 = uint32_t(op->a) - first;                                                        \
        const uint32_t s1 = uint32_t(op->b) - first;                                                        \
        if (s0 >= slots || s1 >= slots) goto run_ARG_ARG_CMP_BRANCH;                                        \
        const RValue* const in = state->args;                                                               \
        static_assert(VALUE_REAL == 0, "reals have kind 0");                                                \
        if (((in[s0].kind | in[s1].kind) & KIND_MASK) != 0) goto run_ARG_ARG_CMP_BRANCH;                    \
        const double d = in[s1].real - in[s0].real;                                                         \
        if (std::isnan(d)) goto run_ARG_ARG_CMP_BRANCH;                                                     \
        ClearIndexError();                                                                                  \
        if ((d > Epsilon()) != (RETURN_ON_PASS)) {                                                          \
            op = WayOn(op, !(RETURN_ON_PASS));                                                              \
            DISPATCH();                                                                                     \
        }                                                                                                   \
        const uint32_t returned = uint32_t(op->c) - first;                                                  \
        op = WayOn(op, (RETURN_ON_PASS)); /* the ARG_RETURN entry */                                        \
        if (returned >= slots || RValue_Kind(&in[returned]) != VALUE_REAL || frame->callStack.top == nullptr) \
            DISPATCH();                                                                                     \
        ++op; /* the return's own entry */                                                                  \
        RETURN_REAL_ARGUMENT(&in[returned]);                                                                \
    } while (false)

// The call of a builtin entry `op` with ARGC arguments (its own count, or
// a count its narrower handler was picked for). A builtin with its
// arguments all variables (argument 0 on top): they stay on the stack, where
// the collector and an exception's unwinding find them, while the builtin
// reads aligned copies; then they are released and replaced by the result,
// as the general call does.
#define CALL_BUILTIN_ENTRY(ARGC)                                                                            \
    do {                                                                                                    \
        const uint32_t argc = (ARGC);                                                                       \
        if (argc > uint32_t(kInlineArguments) || !stack.TopAreVariables(argc)) goto run_GENERIC;            \
        CompleteStates(frame);                                                                              \
        GC_SafePoint();                                                                                     \
        frame->state->instruction = op->offset;                                                             \
        frame->state->pc = op->next;                                                                        \
        RValue args[kInlineArguments];                                                                      \
        stack.CopyTopVariables(argc, args);                                                                 \
        RValue result;                                                                                      \
        RValue_InitUndefined(&result);                                                                      \
        frame->builtinArgsOnStack = argc;                                                                   \
        {                                                                                                   \
            RValue* const passed = argc > 0 ? args : nullptr;                                               \
            /* (While profiling, the call is marked as a run of the builtin.) */                            \
            if (Profiler_Active()) [[unlikely]]                                                             \
                RunBuiltinProfiled(frame->state, op->a, int(argc), passed, &result);                        \
            else                                                                                            \
                RunBuiltin(frame->state, op->a, int(argc), passed, &result);                                \
        }                                                                                                   \
        frame->builtinArgsOnStack = 0;                                                                      \
        if (argc == 0) {                                                                                    \
            stack.PushVariable(result); /* (the stack takes over what the result owns) */                   \
        } else {                                                                                            \
            /* The arguments released; the result takes the place of the last. */                           \
            for (uint32_t i = 1; i < argc; ++i) stack.PopVariableReleasing();                               \
            stack.ReplaceTopVariableReleasing(result);                                                      \
        }                                                                                                   \
        if (frame->state->buffer != buffer || frame->state->pc != op->next || frame->failed ||              \
            VM_DebugLoopActive() || Profiler_Active())                                                      \
            goto resync;                                                                                    \
        /* The builtin may have grown or replaced the locals object: its slots are read again at once       \
           (the next entry mostly reads a local). */                                                        \
        locals.Load(frame->state->locals);                                                                  \
        op = op->followEntry;                                                                               \
        DISPATCH();                                                                                         \
    } while (false)

// The run loop: one handler per run (most of them a step above), and the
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
    RUN_STEP(Step_PushLocal(frame, &locals, op));
run_PUSH_ARG:
    RUN_STEP(Step_PushArg(frame, op, arg0));
run_POP_LOCAL:
    RUN_STEP(Step_PopLocal(frame, &locals, op));
run_PUSH_SELF:
    RUN_STEP(Step_PushSelf(frame, op));
run_POP_SELF:
    RUN_STEP(Step_PopSelf(frame, op, *rollback));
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
    if (*trace || frame->nestedDepth >= VM_MAX_NESTED_CALLS) {
        frame->state->instruction = call->offset;
        frame->state->pc = call->next;
        if (*trace) VM_TraceCall(call->callee->Name());
    }
    if (frame->nestedDepth >= VM_MAX_NESTED_CALLS) {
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
returned: {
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
}
#undef CALL_BUILTIN_ENTRY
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
