// Loads the OpenGL entry point table.
#include "platform/gpu/gl/gl_functions.h"

// Fills the table one member at a time by expanding the header's two function lists with macros
// that ask the loader for "gl" plus the member's name. An entry such as X(PFNGLENABLEPROC, Enable)
// becomes a lookup of "glEnable", cast to PFNGLENABLEPROC and stored in gl->Enable. A null result
// from the core list makes the return value false, while a null from the optional list is simply
// stored for callers to test.
bool GlFunctions_Load(GlFunctions* gl, GlProcLoader loader) {
    bool complete = true;
// A missing entry clears the flag but does not stop the load, so the rest of the table is filled
// even when the result is false. The macro expands to two statements, so it suits only a plain
// statement list like the one below.
#define VANTOR_GL_LOAD_REQUIRED(type, name)                                 \
    gl->name = reinterpret_cast<type>(loader("gl" #name));                  \
    if (gl->name == nullptr) complete = false;
#define VANTOR_GL_LOAD_OPTIONAL(type, name) gl->name = reinterpret_cast<type>(loader("gl" #name));
    VANTOR_GL_CORE_FUNCTIONS(VANTOR_GL_LOAD_REQUIRED)
    VANTOR_GL_OPTIONAL_FUNCTIONS(VANTOR_GL_LOAD_OPTIONAL)
#undef VANTOR_GL_LOAD_REQUIRED
#undef VANTOR_GL_LOAD_OPTIONAL
    return complete;
}
