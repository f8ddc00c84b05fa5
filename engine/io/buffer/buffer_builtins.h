// Registration of the buffer builtins, and the buffer views other areas read.
#pragma once

// Buffer_RegisterBuiltins (engine/code/function_table.h) registers every
// buffer_* builtin.
// Fills the graphics layer's view of buffers (vertex buffers, shader uniforms)
// and the extension runner interface's services.
void Buffers_Install();
