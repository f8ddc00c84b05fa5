// The stack scan: every pointer-sized word of the calling thread's stack in
// use, for a collector that must find the values native frames hold.
//
// Design principles
// - The scan reads words only; it never follows them. The caller decides
//   what a word means (most are not pointers at all).
// - The registers the caller may still keep values in are written to the
//   stack before the scan, so a value held only in a register is seen too.
// - Under an address sanitizer, frames it moved to its fake stack are read
//   as well, from the words of the real stack that point into them.
// - Errors come back as false (the stack's bounds could not be had), never
//   as exceptions or console lines. A back end never calls upward.
#pragma once

#include <cstdint>

using NativeStackVisitor = void (*)(uintptr_t word, void* user);

// Calls visit(word, user) for each aligned word from the caller's frame to
// the start of the calling thread's stack. False (nothing visited) when the
// thread's stack bounds are unknown.
bool NativeStack_Scan(NativeStackVisitor visit, void* user);
