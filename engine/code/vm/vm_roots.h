// The interpreter's roots for collections at safe points (engine/value/gc.h):
// the running frames' value stacks, locals, arguments and call records.
//
// Main thread only.
#pragma once

// Marks what the running frames hold (a root scanner of the collector).
void VM_MarkRoots();
// Adds VM_MarkRoots to the collector's root scanners (once; the first run of
// the interpreter does it).
void VM_RegisterRoots();
