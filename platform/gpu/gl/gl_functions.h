// The OpenGL entry points the back end uses, loaded per native context into
// a table of our own (internal to platform/gpu/gl).
#pragma once

#include <GL/glcorearb.h>

// Core 3.3 entry points (required).
#define VANTOR_GL_CORE_FUNCTIONS(X)                                                \
    X(PFNGLGETERRORPROC, GetError)                                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                               \
    X(PFNGLGETSTRINGIPROC, GetStringi)                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                           \
    X(PFNGLENABLEPROC, Enable)                                                     \
    X(PFNGLDISABLEPROC, Disable)                                                   \
    X(PFNGLFLUSHPROC, Flush)                                                       \
    X(PFNGLFINISHPROC, Finish)                                                     \
    X(PFNGLFENCESYNCPROC, FenceSync)                                               \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                     \
    X(PFNGLDELETESYNCPROC, DeleteSync)                                             \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                                 \
    X(PFNGLDEPTHRANGEPROC, DepthRange)                                             \
    X(PFNGLSCISSORPROC, Scissor)                                                   \
    X(PFNGLCOLORMASKPROC, ColorMask)                                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                               \
    X(PFNGLSTENCILFUNCSEPARATEPROC, StencilFuncSeparate)                           \
    X(PFNGLSTENCILOPSEPARATEPROC, StencilOpSeparate)                               \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                               \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)                       \
    X(PFNGLBLENDCOLORPROC, BlendColor)                                             \
    X(PFNGLCULLFACEPROC, CullFace)                                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                                               \
    X(PFNGLPOLYGONMODEPROC, PolygonMode)                                           \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                       \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)                         \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, CompressedTexSubImage2D)                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                       \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                           \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                     \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                           \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                               \
    X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)                               \
    X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv)                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                             \
    X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                                     \
    X(PFNGLBUFFERDATAPROC, BufferData)                                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                       \
    X(PFNGLGETBUFFERSUBDATAPROC, GetBufferSubData)                                 \
    X(PFNGLCOPYBUFFERSUBDATAPROC, CopyBufferSubData)                               \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                                     \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                           \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, VertexAttribIPointer)                         \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                             \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                     \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                           \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                             \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                             \
    X(PFNGLCLEARBUFFERFVPROC, ClearBufferfv)                                       \
    X(PFNGLCLEARBUFFERIVPROC, ClearBufferiv)                                       \
    X(PFNGLCLEARBUFFERUIVPROC, ClearBufferuiv)                                     \
    X(PFNGLCLEARBUFFERFIPROC, ClearBufferfi)                                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                                         \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                         \
    X(PFNGLDETACHSHADERPROC, DetachShader)                                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                             \
    X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)                         \
    X(PFNGLGETACTIVEATTRIBPROC, GetActiveAttrib)                                   \
    X(PFNGLGETATTRIBLOCATIONPROC, GetAttribLocation)                               \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                               \
    X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, GetActiveUniformBlockiv)                   \
    X(PFNGLGETACTIVEUNIFORMSIVPROC, GetActiveUniformsiv)                           \
    X(PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC, GetActiveUniformBlockName)               \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)

// Entry points used when present (null otherwise).
#define VANTOR_GL_OPTIONAL_FUNCTIONS(X)                                            \
    X(PFNGLCLIPCONTROLPROC, ClipControl)                                           \
    X(PFNGLVIEWPORTINDEXEDFPROC, ViewportIndexedf)

// One function pointer for each entry of the two lists above, named without the "gl" prefix, so a
// call reads gl.Enable(...). The same lists drive GlFunctions_Load, so adding an X(type, name)
// line both declares the member and loads it, and the two cannot drift apart. The type must be the
// one that belongs to the function: the loader's void pointer is cast to it unchecked, and a wrong
// signature would only show when the call is made. A name may stand in one list only, since a
// second entry would declare the same member twice and fail to compile.
struct GlFunctions {
// Every pointer starts as null, so a table that has not been loaded reads as having no functions,
// and a call through it before GlFunctions_Load has no target. For example, X(PFNGLFLUSHPROC,
// Flush) expands to PFNGLFLUSHPROC Flush = nullptr. The macro is undefined again after the lists
// so that it does not leak into files that include this header.
#define VANTOR_GL_DECLARE(type, name) type name = nullptr;
    // Both lists are declared alike, so nothing in a member's type tells required from optional.
    // Core members are non-null after a load that returned true; ClipControl and ViewportIndexedf
    // may still be null then and need a test before use. Moving an entry between the lists
    // therefore changes what callers may assume and whether its absence fails the load.
    VANTOR_GL_CORE_FUNCTIONS(VANTOR_GL_DECLARE)
    VANTOR_GL_OPTIONAL_FUNCTIONS(VANTOR_GL_DECLARE)
#undef VANTOR_GL_DECLARE
};

using GlProcLoader = void* (*)(const char* name);
// Fills the table; false when a required entry point is missing.
bool GlFunctions_Load(GlFunctions* gl, GlProcLoader loader);
