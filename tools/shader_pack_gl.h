// The GL side of the shader packing tool: an OpenGL 3.3 core context on EGL
// surfaceless, and the reading of a linked program's uniform blocks back from
// the compiler, so that the blob's variable table holds the offsets the GL
// program really reads. Header-only: the tool and its tests include it (the
// data-file library itself stays free of GL).
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/datafile/shader_blob.h"

namespace shader_pack {

// Makes an OpenGL 3.3 core context current without a surface for its
// lifetime; the context current before is made current again afterwards.
class EglContextScope {
public:
    // Every way out before a context is current leaves m_context at EGL_NO_CONTEXT, so Ok()
    // answers false and the destructor does nothing.
    EglContextScope() {
        // The caller's state is read first, because eglBindAPI and eglMakeCurrent below replace
        // it.
        m_oldDisplay = eglGetCurrentDisplay();
        m_oldContext = eglGetCurrentContext();
        m_oldDraw = eglGetCurrentSurface(EGL_DRAW);
        m_oldRead = eglGetCurrentSurface(EGL_READ);
        m_oldApi = eglQueryAPI();
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) return;
        m_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API)) {
            m_display = EGL_NO_DISPLAY;
            return;
        }
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        // No config and no surface are needed, as the context only compiles, links and answers
        // queries; nothing is drawn.
        m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        // A context that cannot be made current is destroyed at once, so that Ok() means both
        // created and current.
        if (m_context != EGL_NO_CONTEXT && !eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
        }
    }
    ~EglContextScope() {
        if (m_context == EGL_NO_CONTEXT) return;
        // The old context, or none, is made current before ours is destroyed, since EGL puts off
        // destroying a context that is still current.
        if (m_oldContext != EGL_NO_CONTEXT) {
            eglBindAPI(m_oldApi);
            eglMakeCurrent(m_oldDisplay, m_oldDraw, m_oldRead, m_oldContext);
        } else {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        // The display is shared with anything else in the process that uses
        // EGL: it is left initialised.
        eglDestroyContext(m_display, m_context);
    }
    // A copy would destroy the same context a second time.
    EglContextScope(const EglContextScope&) = delete;
    EglContextScope& operator=(const EglContextScope&) = delete;
    bool Ok() const { return m_context != EGL_NO_CONTEXT; }

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    // What was current before the constructor ran, kept only for the destructor to bring back.
    EGLDisplay m_oldDisplay = EGL_NO_DISPLAY;
    EGLContext m_oldContext = EGL_NO_CONTEXT;
    EGLSurface m_oldDraw = EGL_NO_SURFACE, m_oldRead = EGL_NO_SURFACE;
    EGLenum m_oldApi = EGL_OPENGL_API;
};

// The GL entry points the reflection uses.
struct GlFunctions {
    // The pointers are null until Load has run with a context available; Compile and Pack call
    // them without checking.
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKIVPROC GetActiveUniformBlockiv = nullptr;
    PFNGLGETACTIVEUNIFORMBLOCKNAMEPROC GetActiveUniformBlockName = nullptr;
    PFNGLGETACTIVEUNIFORMSIVPROC GetActiveUniformsiv = nullptr;
    PFNGLGETACTIVEUNIFORMNAMEPROC GetActiveUniformName = nullptr;

    // Looks up every name even after one is missing, and returns true only if all were found.
    bool Load() {
        bool ok = true;
        // Taking the pointer by reference lets one lambda fill members of different types. The
        // reference has to be stripped from decltype(fn) to name the pointer type for the cast.
        auto get = [&ok](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(eglGetProcAddress(name));
            ok = ok && fn != nullptr;
        };
        get(CreateShader, "glCreateShader");
        get(ShaderSource, "glShaderSource");
        get(CompileShader, "glCompileShader");
        get(GetShaderiv, "glGetShaderiv");
        get(GetShaderInfoLog, "glGetShaderInfoLog");
        get(DeleteShader, "glDeleteShader");
        get(CreateProgram, "glCreateProgram");
        get(AttachShader, "glAttachShader");
        get(LinkProgram, "glLinkProgram");
        get(GetProgramiv, "glGetProgramiv");
        get(GetProgramInfoLog, "glGetProgramInfoLog");
        get(DeleteProgram, "glDeleteProgram");
        get(GetActiveUniformBlockiv, "glGetActiveUniformBlockiv");
        get(GetActiveUniformBlockName, "glGetActiveUniformBlockName");
        get(GetActiveUniformsiv, "glGetActiveUniformsiv");
        get(GetActiveUniformName, "glGetActiveUniformName");
        return ok;
    }
};

// With ok false, failedStage and log tell what went wrong and the blobs are left unfilled. With ok
// true, failedStage stays -1.
struct PackResult {
    bool ok = false;
    int failedStage = -1;  // 0 vertex, 1 pixel, 2 link
    std::string log;
    datafile::ShaderBlob vertex, pixel;
};

// Type code, columns and rows of a GL uniform type; false for types a
// constant buffer cannot hold (samplers).
inline bool TypeOf(GLenum type, uint32_t* code, uint32_t* columns, uint32_t* rows) {
    struct Entry {
        GLenum type;
        uint32_t code, columns, rows;
    };
    // Vectors count as one row, so GL_FLOAT_VEC3 is 3 columns by 1 row. For matrices GL names
    // columns first: GL_FLOAT_MAT2x3 has 2 columns and 3 rows.
    static const Entry kEntries[] = {
        {GL_FLOAT, datafile::kShaderTypeFloat, 1, 1},        {GL_FLOAT_VEC2, datafile::kShaderTypeFloat, 2, 1},
        {GL_FLOAT_VEC3, datafile::kShaderTypeFloat, 3, 1},   {GL_FLOAT_VEC4, datafile::kShaderTypeFloat, 4, 1},
        {GL_INT, datafile::kShaderTypeInt, 1, 1},            {GL_INT_VEC2, datafile::kShaderTypeInt, 2, 1},
        {GL_INT_VEC3, datafile::kShaderTypeInt, 3, 1},       {GL_INT_VEC4, datafile::kShaderTypeInt, 4, 1},
        {GL_UNSIGNED_INT, datafile::kShaderTypeUint, 1, 1},  {GL_UNSIGNED_INT_VEC2, datafile::kShaderTypeUint, 2, 1},
        {GL_UNSIGNED_INT_VEC3, datafile::kShaderTypeUint, 3, 1}, {GL_UNSIGNED_INT_VEC4, datafile::kShaderTypeUint, 4, 1},
        {GL_BOOL, datafile::kShaderTypeBool, 1, 1},          {GL_BOOL_VEC2, datafile::kShaderTypeBool, 2, 1},
        {GL_BOOL_VEC3, datafile::kShaderTypeBool, 3, 1},     {GL_BOOL_VEC4, datafile::kShaderTypeBool, 4, 1},
        {GL_FLOAT_MAT2, datafile::kShaderTypeFloatMatrix, 2, 2}, {GL_FLOAT_MAT3, datafile::kShaderTypeFloatMatrix, 3, 3},
        {GL_FLOAT_MAT4, datafile::kShaderTypeFloatMatrix, 4, 4}, {GL_FLOAT_MAT2x3, datafile::kShaderTypeFloatMatrix, 2, 3},
        {GL_FLOAT_MAT2x4, datafile::kShaderTypeFloatMatrix, 2, 4}, {GL_FLOAT_MAT3x2, datafile::kShaderTypeFloatMatrix, 3, 2},
        {GL_FLOAT_MAT3x4, datafile::kShaderTypeFloatMatrix, 3, 4}, {GL_FLOAT_MAT4x2, datafile::kShaderTypeFloatMatrix, 4, 2},
        {GL_FLOAT_MAT4x3, datafile::kShaderTypeFloatMatrix, 4, 3},
    };
    // The outputs are written only on a match; for a type not in the table they keep their old
    // values.
    for (const Entry& e : kEntries) {
        if (e.type == type) {
            *code = e.code;
            *columns = e.columns;
            *rows = e.rows;
            return true;
        }
    }
    return false;
}

// Covers just the kinds listed. Pack leaves out a uniform outside the blocks whose type is not
// among them.
inline bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE || type == GL_INT_SAMPLER_2D ||
           type == GL_UNSIGNED_INT_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY;
}

// "Block.member[0]" -> "member".
inline std::string MemberName(std::string name) {
    // The index is cut off first, then everything up to the last dot: "Lights.colour[0]" becomes
    // "Lights.colour" and then "colour". A name without a dot, such as a sampler's, comes back
    // whole.
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) name.resize(bracket);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Returns a shader the caller must delete, or 0 with the compiler's text in log, in which case the
// shader is already deleted.
inline GLuint Compile(const GlFunctions& gl, GLenum kind, const std::string& source, std::string* log) {
    GLuint shader = gl.CreateShader(kind);
    const GLchar* text = source.c_str();
    // Passing the length means GL does not look for a terminating zero.
    const GLint length = static_cast<GLint>(source.size());
    gl.ShaderSource(shader, 1, &text, &length);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE, logLength = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (ok == GL_TRUE) return shader;
    // At least one byte is reserved, so an empty log still has room for its terminator. Assigning
    // through c_str() below cuts the text at the first zero, so the terminator does not end up in
    // log.
    std::string text2(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(text2.size()), nullptr, text2.data());
    *log = text2.c_str();
    gl.DeleteShader(shader);
    return 0;
}

// Compiles and links the pair and fills both stage blobs: the blocks each
// stage reads (a block read by both goes to the vertex stage), their members
// with the compiler's offsets, the pixel stage's samplers and the vertex
// inputs. On a compile or link failure `log` holds the compiler's text.
inline PackResult Pack(const GlFunctions& gl, const std::string& vertexSource, const std::string& pixelSource) {
    PackResult r;
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertexSource, &r.log);
    if (vs == 0) {
        r.failedStage = 0;
        return r;
    }
    GLuint ps = Compile(gl, GL_FRAGMENT_SHADER, pixelSource, &r.log);
    if (ps == 0) {
        // The vertex shader compiled, but no program holds it yet, so it is released here.
        gl.DeleteShader(vs);
        r.failedStage = 1;
        return r;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, ps);
    gl.LinkProgram(program);
    // Deleting attached shaders only marks them; GL frees them with the program. Doing it before
    // the link check means no later way out has to care for them.
    gl.DeleteShader(vs);
    gl.DeleteShader(ps);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint logLength = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string text(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        r.log = text.c_str();
        r.failedStage = 2;
        gl.DeleteProgram(program);
        return r;
    }
    // Blocks: stage and index within that stage's table.
    GLint blockCount = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    // These two map GL's program-wide block number to a stage and a place in that stage's buffers.
    // If block 0 is read by the vertex program and blocks 1 and 2 only by the pixel program, the
    // stages are 0, 1, 1 and the indices 0, 0, 1.
    std::vector<int> blockStage(static_cast<size_t>(blockCount)), blockIndex(static_cast<size_t>(blockCount));
    for (GLint b = 0; b < blockCount; ++b) {
        char name[256] = {};
        gl.GetActiveUniformBlockName(program, static_cast<GLuint>(b), sizeof name, nullptr, name);
        GLint size = 0, byVertex = 0;
        gl.GetActiveUniformBlockiv(program, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        gl.GetActiveUniformBlockiv(program, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER, &byVertex);
        datafile::ShaderBlob& stage = byVertex ? r.vertex : r.pixel;
        datafile::ShaderBlobBuffer buffer;
        datafile::ShaderBlob_SplitSlot(name, 'b', &buffer.name, &buffer.slot);
        buffer.size = static_cast<uint32_t>(size);
        blockStage[static_cast<size_t>(b)] = byVertex ? 0 : 1;
        // Taken before the push, so the current size is the index the new buffer will get.
        blockIndex[static_cast<size_t>(b)] = static_cast<int>(stage.buffers.size());
        stage.buffers.push_back(buffer);
    }
    GLint uniformCount = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint u = 0; u < uniformCount; ++u) {
        const GLuint index = static_cast<GLuint>(u);
        GLint block = -1, offset = 0, type = 0, arraySize = 0, arrayStride = 0, matrixStride = 0;
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_TYPE, &type);
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_SIZE, &arraySize);
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &arrayStride);
        gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_MATRIX_STRIDE, &matrixStride);
        char rawName[256] = {};
        gl.GetActiveUniformName(program, index, sizeof rawName, nullptr, rawName);
        const std::string name = MemberName(rawName);
        // GL answers -1 for a uniform outside any named block. Samplers can only be found here,
        // and they go to the pixel blob whichever program reads them.
        if (block < 0) {
            if (IsSampler(static_cast<GLenum>(type))) {
                datafile::ShaderBlobSampler sampler;
                datafile::ShaderBlob_SplitSlot(name, 's', &sampler.name, &sampler.slot);
                r.pixel.samplers.push_back(sampler);
            }
            continue;  // other uniforms outside blocks are not supported
        }
        datafile::ShaderBlobVariable v;
        // A type without an entry in the table is left out of the blob rather than stored with a
        // made-up layout.
        if (!TypeOf(static_cast<GLenum>(type), &v.type, &v.columns, &v.rows)) continue;
        v.name = name;
        v.buffer = static_cast<uint32_t>(blockIndex[static_cast<size_t>(block)]);
        v.offset = static_cast<uint32_t>(offset);
        // The last row counts without its padding. With a matrix stride of 16, a mat4 takes 16 * 3
        // + 16 = 64 bytes and a mat3 takes 16 * 2 + 12 = 44; a vec3 is simply 12.
        const uint32_t element = v.rows > 1 ? static_cast<uint32_t>(matrixStride) * (v.rows - 1) + 4 * v.columns
                                            : 4 * v.columns;
        // GL reports size 1 both for a plain member and for an array of one, so the bracket in the
        // raw name decides. A plain member is stored with 0 elements.
        const bool isArray = std::strchr(rawName, '[') != nullptr;
        v.elements = isArray ? static_cast<uint32_t>(arraySize) : 0;
        // Again the last element has no padding: a float array of 3 with stride 16 takes 16 * 2 +
        // 4 = 36 bytes.
        v.size = isArray && arraySize > 1 ? static_cast<uint32_t>(arrayStride) * static_cast<uint32_t>(arraySize - 1) + element
                                          : element;
        (blockStage[static_cast<size_t>(block)] == 0 ? r.vertex : r.pixel).variables.push_back(v);
    }
    // All queries are done by now; what follows works from the source text alone.
    gl.DeleteProgram(program);
    r.vertex.inputs = datafile::ShaderBlob_ScanVertexInputs(vertexSource);
    r.vertex.code = vertexSource;
    r.pixel.code = pixelSource;
    // Set last, so each earlier return reports failure.
    r.ok = true;
    return r;
}

}  // namespace shader_pack
