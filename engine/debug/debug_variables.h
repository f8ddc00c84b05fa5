// Walks of an object's own variables and the counted lists the debugger's
// views write them into.
#pragma once

#include <cstdint>

#include "engine/debug/debug_bytes.h"
#include "engine/memory/hash_map.h"
#include "engine/value/object_base.h"

// The object's own variables in slot order, then its variable map: fn(id,
// value) for each one that is set.
template <class Fn>
void Debug_ForEachOwnVariable(const ZMObjectBase* obj, Fn fn) {
    if (obj == nullptr) return;
    if (obj->m_yyvars != nullptr) {
        for (uint32_t id = 0; id < obj->m_capacity; ++id) {
            if (RValue_Kind(&obj->m_yyvars[id]) != VALUE_UNSET) fn(static_cast<int32_t>(id), &obj->m_yyvars[id]);
        }
    }
    if (obj->m_yyvarsMap != nullptr) {
        obj->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
            if (e.v != nullptr && RValue_Kind(e.v) != VALUE_UNSET) fn(e.k, e.v);
        });
    }
}

// Counted list: a uint32 placeholder patched with the number of entries
// `entries()` wrote and returned; switched off, only the 0.
template <class Fn>
void Debug_CountedList(CDebugWriter& out, bool on, Fn entries) {
    const size_t at = out.Tell();
    out.U32(0);
    if (!on) return;
    const uint32_t n = entries();
    out.PatchU32(at, n);
}
