// The compact form's steps on array elements held by locals, and the
// fused order tests of a stepped local or an element.
// Part of the compact form's run loop: included by vm_fast_run.cpp only,
// after its optimisation settings, so its steps inline into the loop.
#pragma once

#include "engine/code/vm/vm_fast_steps_values.h"

namespace {

// The index local holding a real, and a plain or text element at the int
// it converts to (a text with one more reference for the copy).
VM_FAST_STEP bool Step_LocalIndexPushElement(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    const int32_t index = RealToInt32(i->real);
    const RValue* element = PlainElement(f, locals, op->c, index);
    if (element == nullptr) element = TextElement(f, locals, op->c, index);
    if (element == nullptr) return false;
    ClearIndexError();
    f->stack.PushVariable(*element);
    op = op->followEntry;
    return true;
}

// A plain value or a text on top stored at the int the index local converts
// to, when the in-place store covers it (a text's reference moves from the
// stack into the element, over a plain value or a text).
VM_FAST_STEP bool Step_LocalIndexPopElement(VMExecFrame* f, LocalCache* locals, const VMFastOp*& op) {
    const RValue* i = LocalReal(f, locals, op->a);
    if (i == nullptr) return false;
    RValue plain;
    if (!f->stack.PeekVariable(&plain)) return false;
    if (RValue_Kind(&plain) != VALUE_STRING && RValue_NeedsRelease(plain.kind)) return false;
    if (!StoreElementInPlace(f, locals, op->c, RealToInt32(i->real), plain, true)) return false;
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

}  // namespace
