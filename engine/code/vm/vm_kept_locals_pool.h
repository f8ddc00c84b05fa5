// The pool of locals objects the interpreter keeps for reuse: its layout,
// held by the code area's state record (engine/code/code_state.h).
#pragma once

#include <cstdint>

class ZMObjectBase;

constexpr uint32_t VM_MAX_KEPT_LOCALS = 256;

struct VMKeptLocals {
    ZMObjectBase* idle[VM_MAX_KEPT_LOCALS] = {};
    uint32_t idleCount = 0;
    uint32_t made = 0;  // idle and in use
};
