// GLSL programs of the OpenGL back end: compiling, the vertex inputs, and the
// linked pairs with their blocks and samplers bound to Direct3D-style slots.
#include <cstring>
#include <string>

#include "platform/gpu/gl/gl_objects.h"
#include "platform/gpu/gpu_glsl_names.h"
#include "platform/gpu/gpu_glsl_scan.h"

namespace {
// The text must open (after blanks and comments) with a #version line.
bool LooksLikeGlsl(const char* text, size_t size) {
    size_t i = 0;
    while (i < size) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '/' && i + 1 < size && text[i + 1] == '/') {
            while (i < size && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < size && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            i += 2;
        } else {
            break;
        }
    }
    // The length test comes first so that the compare reads no byte past the text.
    return i + 8 <= size && std::memcmp(text + i, "#version", 8) == 0;
}

// The components of a block member a twin may carry and their kind: 'f'
// floats, 'i' ints, 'u' uints (count 0: not carried).
void CarriedKind(GLenum type, GLint* count, char* kind) {
    // A type that is not in the table, a matrix or a bool for instance, keeps count 0, which the
    // link step takes as "do not record".
    static const struct {
        GLenum type;
        GLint count;
        char kind;
    } kKinds[] = {{GL_FLOAT, 1, 'f'},        {GL_FLOAT_VEC2, 2, 'f'},        {GL_FLOAT_VEC3, 3, 'f'},
                  {GL_FLOAT_VEC4, 4, 'f'},   {GL_INT, 1, 'i'},                {GL_INT_VEC2, 2, 'i'},
                  {GL_INT_VEC3, 3, 'i'},     {GL_INT_VEC4, 4, 'i'},           {GL_UNSIGNED_INT, 1, 'u'},
                  {GL_UNSIGNED_INT_VEC2, 2, 'u'}, {GL_UNSIGNED_INT_VEC3, 3, 'u'}, {GL_UNSIGNED_INT_VEC4, 4, 'u'}};
    *count = 0;
    *kind = 'f';
    for (const auto& k : kKinds)
        if (k.type == type) {
            *count = k.count;
            *kind = k.kind;
        }
}

bool IsSamplerType(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_INT_SAMPLER_2D || type == GL_UNSIGNED_INT_SAMPLER_2D ||
           type == GL_SAMPLER_2D_SHADOW;
}
}  // namespace

// Leaves `*out` at 0 on every failure and deletes the shader object it made, so a caller has
// something to delete only when the name is not 0. On success the caller owns the shader.
bool GlShader_Compile(CGlShared& shared, GLenum stage, const void* code, size_t size, GLuint* out) {
    *out = 0;
    // The limit of 16 MiB also keeps the later cast of the length to GLint exact.
    if (code == nullptr || size == 0 || size > (1u << 24)) return false;
    const char* text = static_cast<const char*>(code);
    // The text ends at the first NUL or at `size`, whichever comes first, so a buffer may include
    // its terminator or have none.
    size_t length = 0;
    while (length < size && text[length] != '\0') ++length;
    if (!LooksLikeGlsl(text, length)) return false;
    const GlFunctions& gl = shared.gl;
    GLuint shader = gl.CreateShader(stage);
    if (shader == 0) return false;
    GLint glLength = static_cast<GLint>(length);
    gl.ShaderSource(shader, 1, &text, &glLength);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        gl.DeleteShader(shader);
        return false;
    }
    *out = shader;
    return true;
}

// The order of `inputs` matters: GlProgram_Link gives the entry at index i the attribute location
// i. When a name yields no semantic the entries before it stay in the vector, so the result is of
// use only on true.
bool GlShader_DeclaredInputs(const void* code, size_t size, std::vector<GlVertexInput>* inputs) {
    inputs->clear();
    std::vector<GpuGlslInput> declared;
    if (code == nullptr || !GpuGlsl_ScanVertexInputs(static_cast<const char*>(code), size, &declared)) return false;
    for (const GpuGlslInput& d : declared) {
        GlVertexInput input;
        input.name = d.name;
        char semantic[64];
        if (!GpuGlsl_InputSemantic(d.name.c_str(), semantic, sizeof semantic, &input.index)) return false;
        input.semantic = semantic;
        const std::string& t = d.type;
        // Integer inputs are told by type name: `int`, `uint`, `ivec2` and `uvec4` count, `float`
        // and `vec4` do not.
        input.integer = t == "int" || t == "uint" || t.compare(0, 4, "ivec") == 0 || t.compare(0, 4, "uvec") == 0;
        inputs->push_back(std::move(input));
    }
    return true;
}

// Links two compiled shaders into `program` and fills its binding lists. The GL name is stored
// before the link is checked, so a program that failed still holds one. `zeroMask`,
// `carriesBlocks` and `pixelBlocks` must be set before the call, as they steer what is recorded
// and bound.
bool GlProgram_Link(CGlShared& shared, GlProgram* program, GLuint vsName, GLuint psName,
              const std::vector<GlVertexInput>& inputs) {
    const GlFunctions& gl = shared.gl;
    GLuint name = gl.CreateProgram();
    if (name == 0) return false;
    program->name = name;
    gl.AttachShader(name, vsName);
    gl.AttachShader(name, psName);
    // Attribute locations take effect only at the next link, so they are bound before LinkProgram.
    for (size_t i = 0; i < inputs.size(); ++i) gl.BindAttribLocation(name, static_cast<GLuint>(i), inputs[i].name.c_str());
    gl.LinkProgram(name);
    // Once detached, the shaders can be deleted at once by their owner; the linked program does
    // not need them.
    gl.DetachShader(name, vsName);
    gl.DetachShader(name, psName);
    GLint ok = 0;
    gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    program->inputs = inputs;

    GLint blocks = 0;
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint b = 0; b < blocks; ++b) {
        char blockName[256];
        GLsizei length = 0;
        gl.GetActiveUniformBlockName(name, static_cast<GLuint>(b), sizeof blockName, &length, blockName);
        uint32_t slot = 0;
        GpuGlsl_SlotSuffix(blockName, 'b', &slot);
        // Each stage has 14 block slots, 0 to 13, so a suffix of 20 ends up at 13.
        if (slot > 13) slot = 13;
        GLint byVertex = 0, dataSize = 0;
        gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER,
                                   &byVertex);
        gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_DATA_SIZE, &dataSize);
        bool pixelBlock = false;  // carried for the pixel stage by a twin's vertex program
        for (const std::string& carried : program->pixelBlocks) pixelBlock = pixelBlock || carried == blockName;
        // A block the vertex stage reads takes a vertex binding even if the pixel stage reads it
        // too. A twin's vertex program reads the pixel stage's blocks, so those named in
        // `pixelBlocks` keep their pixel binding: slot 3 is 16 + 3 = 19, not 3.
        GLuint binding = GlProgram_BlockBinding(byVertex && !pixelBlock ? 0 : 1, slot);
        gl.UniformBlockBinding(name, static_cast<GLuint>(b), binding);
        // Appended for every block in GL's index order, so `blocks[b]` is GL's block b; the
        // uniform loop below indexes it that way.
        program->blocks.push_back({binding, dataSize});
    }

    GLint uniforms = 0;
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniforms);
    GLint previous = 0;
    // Uniform1i writes to the current program, so this one is made current for the loop and the
    // caller's is put back after it.
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(name);
    for (GLint u = 0; u < uniforms; ++u) {
        char uniformName[256];
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        gl.GetActiveUniform(name, static_cast<GLuint>(u), sizeof uniformName, &length, &arraySize, &type,
                            uniformName);
        const GLuint index = static_cast<GLuint>(u);
        // Only the program as written records its block members; the draw code reads these lists
        // from that base program when it chooses a twin.
        const bool asWritten = program->zeroMask == 0 && !program->carriesBlocks;
        GLint floats = 0;
        char kind = 'f';
        CarriedKind(type, &floats, &kind);
        // A dot or bracket in the name marks a member of a struct, an array or a block with an
        // instance name; these are left out.
        if (floats > 0 && arraySize == 1 && asWritten && std::strpbrk(uniformName, ".[") == nullptr) {
            // A scalar or vector member of a block the pixel program reads.
            GLint block = -1, offset = -1, byPixel = 0;
            gl.GetActiveUniformsiv(name, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            gl.GetActiveUniformsiv(name, 1, &index, GL_UNIFORM_OFFSET, &offset);
            // A uniform outside any block reports block index -1, which leaves `byPixel` at 0 and
            // the uniform unrecorded.
            if (block >= 0 && block < blocks)
                gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(block),
                                           GL_UNIFORM_BLOCK_REFERENCED_BY_FRAGMENT_SHADER, &byPixel);
            if (byPixel && offset >= 0)
                program->blockFloats.push_back(
                    {program->blocks[static_cast<size_t>(block)].binding, offset, floats, kind});
        }
        // Bit i of a twin's 32-bit `zeroMask` stands for entry i here, hence the limit of 32 and
        // the need to keep the order. A float that qualifies goes into `blockFloats` as well.
        if (type == GL_FLOAT && arraySize == 1 && asWritten && program->zeroInputs.size() < 32 &&
            std::strpbrk(uniformName, ".[") == nullptr) {
            // A single float of a block the pixel program reads.
            GLint block = -1, offset = -1;
            gl.GetActiveUniformsiv(name, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            gl.GetActiveUniformsiv(name, 1, &index, GL_UNIFORM_OFFSET, &offset);
            GLint byPixel = 0;
            if (block >= 0 && block < blocks)
                gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(block),
                                           GL_UNIFORM_BLOCK_REFERENCED_BY_FRAGMENT_SHADER, &byPixel);
            if (byPixel && offset >= 0)
                program->zeroInputs.push_back({uniformName, program->blocks[static_cast<size_t>(block)].binding, offset});
        }
        if (!IsSamplerType(type)) continue;
        uint32_t slot = 0;
        GpuGlsl_SlotSuffix(uniformName, 's', &slot);
        // Samplers of both stages share units 0 to 7, so a suffix of 9 ends up at unit 7. The unit
        // is program state and lasts, so setting it once at link time is enough.
        if (slot > 7) slot = 7;
        GLint location = gl.GetUniformLocation(name, uniformName);
        if (location >= 0) gl.Uniform1i(location, static_cast<GLint>(slot));
    }
    gl.UseProgram(static_cast<GLuint>(previous));
    program->linked = true;
    return true;
}

// Finds or makes the plain program of a shader pair; null means the pair does not link. The list
// in `shared` owns the result.
GlProgram* GlProgram_Get(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps) {
    for (GlProgram* program : shared.programs) {
        // Twins and pair programs sit in the same list and can carry the same serials, so the
        // match must also rule them out.
        if (program->vertexSerial == vs.serial && program->pixelSerial == ps.serial && program->zeroMask == 0 &&
            !program->carriesBlocks && program->pairFirst == nullptr)
            return program->linked ? program : nullptr;
    }
    auto* program = new GlProgram;
    program->vertexSerial = vs.serial;
    program->pixelSerial = ps.serial;
    // The texts are copied, so later rewrites can start from the program itself.
    program->vertexText = vs.source;
    program->pixelText = ps.source;
    shared.programs.push_back(program);  // a pair that fails to link is remembered as such
    if (!GlProgram_Link(shared, program, vs.name, ps.name, vs.inputs)) return nullptr;
    // Folding zero inputs rewrites the pixel text, so without a text there is nothing to fold and
    // the list is dropped.
    if (ps.source.empty()) program->zeroInputs.clear();
    return program;
}
