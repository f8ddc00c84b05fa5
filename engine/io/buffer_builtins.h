// Registration of the buffer builtins, and the buffer views other areas read.
#pragma once

// Registers every buffer_* builtin.
void BufferBuiltins_Register();
// Fills the graphics layer's view of buffers (vertex buffers, shader uniforms)
// and the extension runner interface's services.
void Buffers_Install();
