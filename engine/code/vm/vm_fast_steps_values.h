// The compact form's steps on the stack, locals, arguments and self's
// reals: pushes, pops, arithmetic, conversions and compare-and-branch.
// Part of the compact form's run loop: included by vm_fast_run.cpp only,
// after its optimisation settings, so its steps inline into the loop.
#pragma once

#include "engine/code/vm/vm_fast_run_helpers.h"

namespace {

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

// Step_PushLocal's way when the local holds no real or text: its struct
// (LocalToPush), else the general way.
VM_FAST_STEP bool Step_PushLocalStruct(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* v = LocalToPush(f, locals, op->a);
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

// A real stored into a member self does not have yet, when self is a
// struct (not an instance, whose stores teach its object's layout) without
// a layout or block: the member made and the real stored as the general
// store makes and stores them (Variable_SetOnObject: unless an accessor the
// prototype holds under the name takes the store). The general store makes
// the struct the collector's context meanwhile; nothing here reads it (no
// barrier for a real, no safe point), so it is left out. A member self has
// that holds a real (the store's kept entry did not hold it:
// SelfOwnRealForStore) is stored over as Step_PopSelf stores it. The entry
// is kept for the instruction's next run. False, nothing done, otherwise.
[[gnu::noinline]] bool StoreNewSelfReal(VMStack& stack, ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self == nullptr || self->m_kind == OBJECT_KIND_INSTANCE || self->m_slotLayout != nullptr ||
        self->m_slotBlock != nullptr)
        return false;
    if (self->m_prototype != nullptr) {
        const RValue* inherited = self->m_prototype->FindOwnVar(id);
        if (inherited != nullptr && RValue_Kind(inherited) == VALUE_OBJECT && inherited->obj != nullptr &&
            inherited->obj->m_kind == OBJECT_KIND_PROPERTY)
            return false;
    }
    RValue value;
    if (!PopRealOrText(stack, op, false, &value)) return false;
    bool made = false;
    uint32_t entry = op->blockIndex;
    RValue* slot = self->FindOrAddOwnVar(id, &made, &entry);
    if (slot != nullptr && !made && RValue_Kind(slot) == VALUE_REAL) {
        op->blockIndex = entry;
        ClearIndexError();
        *slot = value;
        return true;
    }
    if (slot == nullptr || !made) {
        // (A member self has, or no room for the slot: the general store
        // stores or reports it.)
        if (op->type2 == VM_TYPE_DOUBLE) stack.PushReal(value.real);
        else stack.PushVariable(value);
        return false;
    }
    op->blockIndex = entry;
    ClearIndexError();
    // (The new slot owns nothing, so the real is stored as the assignment
    // would store it.)
    if (RValue_NeedsRelease(slot->kind)) RValue_Assign(slot, &value);
    else *slot = value;
    return true;
}

// A struct (instance, method: any object) stored over a local holding a
// plain value, a text or an object that is no accessor property, or a real
// or a text stored over such an object: as the general store into the
// locals stores it (the old value released, the object passed through the
// collector's barrier with the locals object for its holder). False,
// nothing done, for anything else.
[[gnu::noinline]] bool StoreInObjectLocal(VMExecFrame* f, RValue* slot, const VMFastOp* op) {
    const uint32_t oldKind = RValue_Kind(slot);
    const bool oldObject = oldKind == VALUE_OBJECT;
    if (oldObject ? slot->obj != nullptr && slot->obj->m_kind == OBJECT_KIND_PROPERTY
                  : oldKind != VALUE_STRING && RValue_NeedsRelease(slot->kind))
        return false;
    RValue value;
    if (op->type2 == VM_TYPE_VARIABLE && f->stack.PeekVariable(&value) && RValue_Kind(&value) == VALUE_OBJECT) {
        f->stack.DropTopVariable();
    } else if (!oldObject || !PopRealOrText(f->stack, op, true, &value)) {
        return false;
    }
    ClearIndexError();
    RValue old = *slot;
    *slot = value;
    if (RValue_Kind(&value) == VALUE_OBJECT && value.obj != nullptr)
        if (ZMObjectBase* locals = VM_FrameLocals(f)) GC_WriteBarrierInline(locals, value.obj);
    // (An object the local held is the collector's: its release would do
    // nothing, so it is not called for.)
    if (!oldObject) RValue_FreeIfNeeded(&old);
    return true;
}

// The local of `op` when it holds a plain value or a text, which a real or
// a text may be stored over (`releaseOld`: a text, released after the
// store); null for anything else.
VM_FAST_STEP RValue* StorableLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp* op, bool* releaseOld) {
    RValue* slot = LocalSlot(f, locals, op->c);
    if (slot == nullptr) return nullptr;
    *releaseOld = RValue_Kind(slot) == VALUE_STRING;
    if (!*releaseOld && RValue_NeedsRelease(slot->kind)) return nullptr;
    return slot;
}

// A real or a text stored over a local holding a plain value or a text
// (released after the store, as an assignment does).
VM_FAST_STEP bool Step_PopLocal(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    bool releaseOld = false;
    RValue* slot = StorableLocal(f, locals, op, &releaseOld);
    if (slot == nullptr) return false;
    RValue value;
    if (!PopRealOrText(f->stack, op, true, &value)) return false;
    ClearIndexError();
    RValue old = *slot;
    *slot = value;
    if (releaseOld) RValue_FreeIfNeeded(&old);
    op = op->followEntry;
    return true;
}

// pop.v.v of a variable holding a real or a text into a local holding a
// plain value or a text, then push.v of that local (`x = ...; f(x)`): the
// variable stays on the stack and the local takes a copy of it (one more
// reference for a text), the old value released after the store, as the
// pop and the push leave them. False, nothing done, for anything else.
VM_FAST_STEP bool Step_PopLocalPushAgain(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    bool releaseOld = false;
    RValue* slot = StorableLocal(f, locals, op, &releaseOld);
    if (slot == nullptr) return false;
    RValue value;
    if (!f->stack.PeekVariable(&value)) return false;
    const uint32_t kind = RValue_Kind(&value);
    if (kind == VALUE_STRING) {
        if (value.str != nullptr) value.str->AddRef();
    } else if (kind != VALUE_REAL) {
        return false;
    }
    ClearIndexError();
    RValue old = *slot;
    *slot = value;
    if (releaseOld) RValue_FreeIfNeeded(&old);
    op = op->followEntry->followEntry;  // past the push's entry
    return true;
}

// Step_PopLocal's way for structs, and values stored over them
// (StoreInObjectLocal), else the general way.
VM_FAST_STEP bool Step_PopLocalStruct(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    RValue* slot = LocalSlot(f, locals, op->c);
    if (slot == nullptr || !StoreInObjectLocal(f, slot, op)) return false;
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

// A real member of the struct (or instance) a variable item holds, read as
// self's are (SelfOwnReal), in place of that item and of the stack-top code
// above it when the instruction pops one (type1 1).
VM_FAST_STEP bool Step_PushStackMember(VMStack& stack, const VMFastOp*& op) {
    const uint32_t under = op->type1;
    if (under != 0) {
        int32_t code = 0;
        if (!stack.PeekInt(&code) || code != VM_INSTANCE_STACKTOP) return false;
    }
    RValue target;
    if (!stack.PeekVariableUnder(under, &target) || RValue_Kind(&target) != VALUE_OBJECT || target.obj == nullptr)
        return false;
    const RValue* v = SelfOwnReal(target.obj, op, op->a);
    if (v == nullptr) return false;
    const RValue member = *v;
    if (under != 0) stack.DropTop();  // (the code, and the struct: neither owns anything)
    stack.DropTop();
    ClearIndexError();
    stack.PushVariable(member);
    op = op->followEntry;
    return true;
}

// A real stored over a real of self's own in its slot: nothing to release,
// retain or pass through the barrier. Rollback's guard of managed
// instances (`rollback`: a rollback frame runs) is left to the general way.
VM_FAST_STEP bool Step_PopSelf(VMExecFrame* f, const VMFastOp*& op, bool rollback) {
    if (rollback) return false;
    RValue* slot = SelfOwnRealForStore(f->state->self, op, op->c);
    if (slot == nullptr) return false;
    RValue value;
    if (!PopRealOrText(f->stack, op, false, &value)) return false;
    ClearIndexError();
    *slot = value;
    op = op->followEntry;
    return true;
}

// Step_PopSelf's way for a member self does not have yet (StoreNewSelfReal),
// else the general way.
VM_FAST_STEP bool Step_PopSelfNew(VMExecFrame* f, const VMFastOp*& op, bool rollback) {
    if (rollback || !StoreNewSelfReal(f->stack, f->state->self, op, op->c)) return false;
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

// The length and bytes of a text operand (a null record or text reads as empty).
inline size_t TextLength(const RefString* s) { return s != nullptr ? s->Length() : 0; }
inline const char* TextBytes(const RefString* s) { return s != nullptr && s->Text() != nullptr ? s->Text() : ""; }

// add of two texts: one new record holding both, the operands' references
// released (the right one first) as the general rules release them; a
// variable result when either operand was one.
inline bool AddTexts(VMStack& stack, const VMFastOp* op) {
    RefString *left = nullptr, *right = nullptr;
    bool variable = false;
    if (!stack.PeekTextPair(op->type2, op->type1, &left, &right, &variable)) return false;
    RefString* joined = RefString::Join(TextBytes(left), TextLength(left), TextBytes(right), TextLength(right));
    if (joined == nullptr) return false;
    stack.ReplacePairWithText(joined, variable);
    if (right != nullptr) RefString::Release(right);
    if (left != nullptr) RefString::Release(left);
    return true;
}

// A call of the builtin that gives its one argument's text, then the add
// of the text under that argument and the call's result (`call string 1;
// add`): the argument's text written straight into the joined record, with
// no record of its own and no call, while the builtin called is that
// routine, the argument renders alone (a number, a truth, undefined, ...:
// it owns nothing) and the item under it is a text. The text's reference is
// released as the add releases it; the result is a variable, as the call's
// is. No collection may be due (the call is the safe point it would run
// at) nor a profile be taken (it marks the call). False, nothing done,
// otherwise: the call goes its own way.
inline bool JoinValueText(VMStack& stack, const VMFastOp* call) {
    const RFunction* const entry = Function_DirectEntry(call->a, 1);
    const BuiltinRoutine valueText = Function_CallState().valueTextRoutine;
    if (entry == nullptr || valueText == nullptr || entry->routine != valueText || GC_SafePointDue() ||
        Profiler_Active())
        return false;
    const VMFastOp* const add = call + 1;
    RValue argument;
    RefString* left = nullptr;
    if (!stack.PeekVariableOverText(add->type2, &argument, &left) || RValue_NeedsRelease(argument.kind))
        return false;
    char text[NUMBER_ENGINE_TEXT_MAX];
    const int length = Value_ScalarText(text, &argument);
    if (length < 0) return false;
    RefString* joined = RefString::Join(TextBytes(left), TextLength(left), text, size_t(length));
    if (joined == nullptr) return false;
    stack.ReplacePairWithText(joined, true);
    if (left != nullptr) RefString::Release(left);
    return true;
}

VM_FAST_STEP bool Step_Arith(VMStack& stack, const VMFastOp*& op) {
    double x, y;
    bool variable = false;
    if (!stack.PeekRealPair(op->type2, op->type1, &x, &y, &variable)) {
        if (op->op != VM_OP_ADD || !AddTexts(stack, op)) return false;
        op = op->followEntry;
        return true;
    }
    // A divisor this near zero is the general rules' error.
    if (op->op == VM_OP_MOD && std::fabs(y) < kModZeroDivisor) return false;
    stack.ReplacePairWithReal(Arith(op->op, x, y), variable);
    op = op->followEntry;
    return true;
}

// neg.v of a variable holding a real: negated where it lies.
VM_FAST_STEP bool Step_Neg(VMStack& stack, const VMFastOp*& op) {
    if (!stack.NegateTopRealVariable()) return false;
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

// push.s k: a new record of the constant text, as the general push makes.
VM_FAST_STEP bool Step_PushText(VMStack& stack, const VMFastOp*& op) {
    const char* text = VM_StringText(uint32_t(op->b));
    if (text == nullptr) return false;
    stack.PushText(RefString::Create(text));
    op = op->followEntry;
    return true;
}

// push.s k; conv.s.v: the constant's new record pushed as a variable
// holding it (undefined for no record, as the conversion gives).
VM_FAST_STEP bool Step_PushTextVariable(VMStack& stack, const VMFastOp*& op) {
    const char* text = VM_StringText(uint32_t(op->b));
    if (text == nullptr) return false;
    RValue v;
    v.str = RefString::Create(text);
    v.flags = 0;
    v.kind = VALUE_STRING;
    if (v.str == nullptr) RValue_InitUndefined(&v);
    stack.PushVariable(v);
    op = op->followEntry;
    return true;
}

// push.s k; add.s.v of a variable holding a text: the text and the constant
// joined into one new record in the variable's place (the constant needs
// no record of its own), the variable's reference released.
VM_FAST_STEP bool Step_AppendConstText(VMStack& stack, const VMFastOp*& op) {
    RValue* top = stack.TopVariable();
    if (top == nullptr || RValue_Kind(top) != VALUE_STRING) return false;
    const char* text = VM_StringText(uint32_t(op->b));
    if (text == nullptr) return false;
    RefString* left = top->str;
    RefString* joined = RefString::Join(TextBytes(left), TextLength(left), text, std::strlen(text));
    if (joined == nullptr) return false;
    top->str = joined;
    top->flags = 0;
    top->kind = VALUE_STRING;
    if (left != nullptr) RefString::Release(left);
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

// conv.v.b of a variable holding a real (true above a half) or a truth
// (true unless zero), as the general conversion reads them.
VM_FAST_STEP bool Step_ConvVarBool(VMStack& stack, const VMFastOp*& op) {
    RValue top;
    if (!stack.PeekVariable(&top)) return false;
    bool truth;
    if (top.kind == VALUE_REAL) truth = top.real > 0.5;
    else if (top.kind == VALUE_BOOL) truth = top.real != 0.0;
    else return false;
    stack.DropTopVariable();
    VMItem item;
    item.type = VM_TYPE_BOOL;
    item.i = truth ? 1 : 0;
    stack.Push(item);
    op = op->followEntry;
    return true;
}

// popz.v: the variable on top dropped and released.
VM_FAST_STEP bool Step_PopzVariable(VMStack& stack, const VMFastOp*& op) {
    VMItem item;
    if (!stack.PopType(VM_TYPE_VARIABLE, &item)) return false;
    VMItem_Release(&item);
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
    const RValue* element = PlainElement(f, locals, op->a, index);
    if (element == nullptr) element = TextElement(f, locals, op->a, index);
    if (element != nullptr) {
        // A copy of the plain or text element, as the element read gives.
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
        // A plain value, or a text whose reference moves from the stack
        // into the element.
        const bool text = RValue_Kind(&plain) == VALUE_STRING;
        if ((text || !RValue_NeedsRelease(plain.kind)) &&
            StoreElementInPlace(f, locals, op->c, index, plain, true)) {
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

}  // namespace
