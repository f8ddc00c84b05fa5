// The locals objects kept for reuse by frames and calls: the pool itself and
// the quick halves of taking one and giving one back, inlined into the
// interpreter's call and return ways (engine/code/vm/vm_frames.cpp has the
// rest: making one, growing one, and those a quick half leaves).
//
// A frame or call that made its own locals object hands it back when it
// ends (its slots released and unset, no parent link), and the next frame or
// call that needs one takes it again: a call with locals allocates nothing.
// These objects are not tracked by the collector. One in use is reachable
// only from the state running with it, which the interpreter's roots mark
// (marking follows an untracked object's slots as any other's; the write
// barrier treats it as a holder outside every range); an idle one holds
// nothing. Kept objects are known by their class pointer;
// at most VM_MAX_KEPT_LOCALS exist at once.
//
// The pool lives in the code area's state record (the reset frees its idle
// objects). Main thread only.
#pragma once

#include <cstdint>

#include "engine/code/code_state.h"
#include "engine/code/vm/vm_kept_locals_pool.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

// The class every kept locals object has (compared by address).
extern const char VM_KEPT_LOCALS_CLASS[];

// The idle kept object taken last, when it has room for `count` direct
// slots (all unset), taken; else null (VM_FrameLocalsOf takes the long way).
[[gnu::always_inline]] inline ZMObjectBase* VM_TakeKeptLocalsQuick(uint32_t count) {
    VMKeptLocals& pool = Code_State().vm.keptLocals;
    if (pool.idleCount == 0) return nullptr;
    ZMObjectBase* const locals = pool.idle[pool.idleCount - 1];
    if (count > locals->m_capacity) return nullptr;
    --pool.idleCount;
    locals->m_nvars = count;
    return locals;
}

// Gives a kept object holding reals, unset slots or nothing back, its slots
// unset; false (nothing done) for any other object, or a kept one that
// holds anything else or grew beyond its direct slots.
[[gnu::always_inline]] inline bool VM_GiveBackKeptLocalsQuick(ZMObjectBase* locals) {
    VMKeptLocals& pool = Code_State().vm.keptLocals;
    if (locals->m_class != VM_KEPT_LOCALS_CLASS || pool.idleCount >= VM_MAX_KEPT_LOCALS) return false;
    if (locals->m_yyvarsMap != nullptr || locals->m_numWeakRefs != 0 || locals->m_slotBlock != nullptr ||
        locals->m_prototype != nullptr)
        return false;
    RValue* const slots = locals->m_yyvars;
    const uint32_t n = locals->m_capacity;
    if (n == 1) {
        // (The usual count, without the loops.)
        if (RValue_NeedsRelease(slots[0].kind)) return false;
        RValue_InitUnset(&slots[0]);
    } else {
        uint32_t kinds = 0;
        for (uint32_t i = 0; i < n; ++i) kinds |= 1u << (slots[i].kind & 31);
        if ((kinds & RELEASE_MASK) != 0) return false;
        for (uint32_t i = 0; i < n; ++i) RValue_InitUnset(&slots[i]);
    }
    pool.idle[pool.idleCount++] = locals;
    return true;
}
