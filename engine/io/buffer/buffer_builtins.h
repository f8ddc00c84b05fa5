// Registration of the buffer builtins.
#pragma once

// Buffer_RegisterBuiltins (engine/code/function_table.h) registers every
// buffer_* builtin.
