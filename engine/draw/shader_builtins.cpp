// The shader builtins: binding, look-ups, uniform setters and the texture
// stage helpers. Anything that changes uniforms first draws the pending batch
// and binds a pending shader.
#include <cstring>
#include <vector>

#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/io_provider.h"
#include "engine/core/error.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Valid handles run from 0 to Shader_Count() - 1. The value -1 fails this test, so SetShader has
// to let it through separately.
bool InTable(int32_t id) { return id >= 0 && id < Shader_Count(); }

// Flush, then bind a pending shader.
void UniformPrologue() {
    // The flush comes first so that vertices already batched are drawn with the uniform values
    // they were queued under, not with the ones about to be written.
    VertexBuilder_Flush();
    if (Shader_Dirty()) Shader_Apply();
}

void SetShader(int32_t id) {
    // -1 is the accepted way to ask for no shader and becomes a null bind below. Other values
    // outside the table are reported and leave the binding as it was.
    if (id != -1 && !InTable(id)) {
        ReportError("Illegal shader handle");
        return;
    }
    Shader_Bind(id == -1 ? nullptr : Shader_GetByIndex(id));
}

BUILTIN(F_ShaderSet) { SetShader(Arg_GetInt32(args, 0)); }

BUILTIN(F_ShaderGetName) {
    // Set before the check, so an illegal index returns undefined after the report.
    RValue_InitUndefined(result);
    const int32_t id = Arg_GetInt32(args, 0);
    if (!InTable(id)) {
        ReportError("Illegal shader index %d", id);
        return;
    }
    RValue_NewString(result, Shader_GetName(id));
}

BUILTIN(F_ShaderReset) {
    // Draws what is queued before the shader is dropped.
    VertexBuilder_Flush();
    Shader_Bind(nullptr);
}

BUILTIN(F_ShaderCurrent) {
    RValue_InitReal(result, -1.0);
    // Looks at the pending shader, which may not have been applied yet, so a script sees its own
    // shader_set at once. The index is recovered by comparing pointers along the table; with no
    // match the result stays -1.
    const CShader* pending = Shader_Pending();
    if (pending == nullptr) return;
    for (int32_t i = 0; i < Shader_Count(); ++i) {
        if (Shader_GetByIndex(i) == pending) {
            RValue_InitReal(result, i);
            return;
        }
    }
}

// The shader of argument 0, or null after "Illegal shader handle".
CShader* ShaderArg(RValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    // An index inside the table whose entry is null ends in the same report as one outside it, so
    // callers have a single null case to handle.
    CShader* shader = InTable(id) ? Shader_GetByIndex(id) : nullptr;
    if (shader == nullptr) ReportError("Illegal shader handle");
    return shader;
}

BUILTIN(F_ShaderGetUniform) {
    RValue_InitReal(result, -1.0);
    // The name argument is read only for a valid shader. After an illegal handle the -1 set above
    // stands.
    if (CShader* shader = ShaderArg(args)) RValue_InitReal(result, Shader_GetUniform(shader, Arg_GetString(args, 1)));
}

BUILTIN(F_ShaderGetSamplerIndex) {
    RValue_InitReal(result, -1.0);
    if (CShader* shader = ShaderArg(args)) RValue_InitReal(result, Shader_GetSamplerIndex(shader, Arg_GetString(args, 1)));
}

BUILTIN(F_ShaderIsCompiled) {
    RValue_InitBool(result, 0);
    // A shader counts as compiled when it carries no error text. An illegal handle is reported and
    // gives false.
    if (CShader* shader = ShaderArg(args)) RValue_InitBool(result, shader->errorText == nullptr ? 1 : 0);
}

BUILTIN(F_ShadersAreSupported) { RValue_InitBool(result, 1); }

// --- uniform setters -----------------------------------------------------------------

// Handle and up to four values; false (after a report) without a handle.
bool ReadScalars(const char* name, int argc, RValue* args, int32_t* handle, int32_t* count, double values[4]) {
    // The scalar setters are registered with a free argument count, so the handle's presence has
    // to be checked here. With argc 3 the count becomes 2; with argc 7 it is capped at 4; with
    // only a handle it is 0.
    if (argc < 1) {
        ReportError("%s() - Illegal argument count", name);
        return false;
    }
    *handle = Arg_GetInt32(args, 0);
    *count = argc - 1 > 4 ? 4 : argc - 1;
    // Slots past the count are set to zero, so the whole array is defined for the caller.
    for (int i = 0; i < 4; ++i) values[i] = i < *count ? Arg_GetReal(args, i + 1) : 0.0;
    return true;
}

BUILTIN(F_ShaderSetUniformI) {
    // Runs ahead of the argument check, so the batch is flushed even when ReadScalars then reports
    // an error.
    UniformPrologue();
    int32_t handle = 0, count = 0;
    double values[4];
    if (ReadScalars("shader_set_uniform_i", argc, args, &handle, &count, values)) Shader_SetUniformI(handle, count, values);
}

BUILTIN(F_ShaderSetUniformF) {
    UniformPrologue();
    int32_t handle = 0, count = 0;
    double values[4];
    // Same path as the integer setter: the values travel as doubles, and the setter called decides
    // the uniform's type.
    if (ReadScalars("shader_set_uniform_f", argc, args, &handle, &count, values)) Shader_SetUniformF(handle, count, values);
}

// The array of argument 1, or null after "Illegal argument type".
RefArray* ArrayArg(RValue* args) {
    // The kind is tested before the arr member is read, because arr is meaningful only for an
    // array value.
    if (RValue_Kind(&args[1]) != VALUE_ARRAY || args[1].arr == nullptr) {
        ReportError("Illegal argument type");
        return nullptr;
    }
    // Callers borrow this pointer from the argument and do not release it.
    return args[1].arr;
}

BUILTIN(F_ShaderSetUniformIArray) {
    RefArray* array = ArrayArg(args);
    if (array == nullptr) return;
    // Comes after the type check but before the length check, so a wrong type leaves the batch
    // alone while an empty array still flushes it.
    UniformPrologue();
    if (array->m_length <= 0) {
        ReportError("Illegal array count");
        return;
    }
    // Four zero values follow the data, as for the float arrays.
    std::vector<int32_t> values(static_cast<size_t>(array->m_length) + 4, 0);
    for (int32_t i = 0; i < array->m_length; ++i) values[static_cast<size_t>(i)] = Arg_GetInt32(array->m_elements, i);
    // The count passed is the array's own length, without the padding: three elements give a
    // seven-entry vector and a count of 3.
    Shader_SetUniformIArray(Arg_GetInt32(args, 0), array->m_length, values.data());
}

BUILTIN(F_ShaderSetUniformFArray) {
    RefArray* array = ArrayArg(args);
    if (array == nullptr) return;
    UniformPrologue();
    if (array->m_length <= 0) {
        ReportError("Illegal array count");
        return;
    }
    // Padded by four zeros that are not included in the count handed to the setter.
    std::vector<float> values(static_cast<size_t>(array->m_length) + 4, 0.0f);
    for (int32_t i = 0; i < array->m_length; ++i) values[static_cast<size_t>(i)] = Arg_GetFloat(array->m_elements, i);
    Shader_SetUniformFArray(Arg_GetInt32(args, 0), array->m_length, values.data());
}

BUILTIN(F_ShaderSetUniformFBuffer) {
    const int32_t handle = Arg_GetInt32(args, 0);
    const int32_t id = Arg_GetInt32(args, 1);
    const int32_t offset = Arg_GetInt32(args, 2);
    const int32_t count = Arg_GetInt32(args, 3);
    ByteBufferView view;
    // Fills the view with the buffer's data pointer and size, which the range checks below depend
    // on.
    if (!Io_Provider().BufferView(id, &view)) {
        ReportError("Illegal Buffer Index %d", id);
        return;
    }
    if (offset < 0) {
        ReportError("Illegal Buffer Offset %d", offset);
        return;
    }
    // The offset is in bytes and the count in floats. For a 64-byte buffer and offset 48, a count
    // of 4 ends exactly at 64 and passes, while 5 would need 68 and is refused. The 64-bit sums
    // keep a huge count from wrapping round to a small number.
    if (count <= 0 || static_cast<int64_t>(view.size) < static_cast<int64_t>(offset) + 4 * static_cast<int64_t>(count)) {
        ReportError("Illegal Buffer Count %d. Trying to read outside of the buffer.", count);
        return;
    }
    // Placed after the checks, so a refused call neither draws the batch nor applies a shader.
    UniformPrologue();
    std::vector<float> values(static_cast<size_t>(count) + 4, 0.0f);
    // A byte copy works for offsets that are not multiples of four, where reading through a float
    // pointer would be misaligned.
    std::memcpy(values.data(), view.data + offset, 4 * static_cast<size_t>(count));
    Shader_SetUniformFArray(handle, count, values.data());
}

BUILTIN(F_ShaderSetUniformMatrix) {
    UniformPrologue();
    float world[16];
    // The script passes only a handle; the matrix sent is the world matrix current at this moment.
    GR_Matrix_Get(MATRIX_WORLD, world);
    Shader_SetUniformMatrix(Arg_GetInt32(args, 0), 1, world);
}

BUILTIN(F_ShaderSetUniformMatrixArray) {
    RefArray* array = ArrayArg(args);
    if (array == nullptr) return;
    UniformPrologue();
    if (array->m_length < 16) {
        ReportError("Illegal array count");
        return;
    }
    // Whole matrices only: 40 elements give 2 matrices, and the last 8 elements are ignored. The
    // length check above guarantees at least one.
    const int32_t matrices = array->m_length / 16;
    std::vector<float> values(static_cast<size_t>(matrices) * 16);
    for (size_t i = 0; i < values.size(); ++i) values[i] = Arg_GetFloat(array->m_elements, static_cast<int>(i));
    Shader_SetUniformMatrix(Arg_GetInt32(args, 0), matrices, values.data());
}

// --- textures -------------------------------------------------------------------------

enum class TextureArg { Ready, Unavailable, NotReady };

// What a texture argument names: a ready texture (its entry), a plain id or
// value that is not available, or a page entry whose texture is not ready.
TextureArg ResolveTexture(RValue* args, int position, TextureEntry** out) {
    *out = nullptr;
    const int64_t value = Arg_GetPointerOrInt(args, position);
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    // Sorts the value into one of three kinds and supplies the id used by the preparation and the
    // final lookup.
    switch (Texture_ResolveValue(value, &id, &entry)) {
        case TextureValueKind::TextureId:
            if (!GR_Texture_Prepare(id, false, false, false, false)) return TextureArg::Unavailable;
            break;
        case TextureValueKind::PageEntry:
            // Failure is kept apart from the plain id case because F_TextureSetStage treats the
            // two differently.
            if (!GR_Texture_Prepare(id, false, false, false, false)) return TextureArg::NotReady;
            break;
        case TextureValueKind::None: return TextureArg::Unavailable;
    }
    *out = GR_Texture_Find(id);
    // The lookup can still come back empty after a successful preparation, so Ready is returned
    // only together with a non-null entry.
    return *out != nullptr ? TextureArg::Ready : TextureArg::Unavailable;
}

BUILTIN(F_TextureSetStage) {
    // Queued vertices must be drawn with the stage's present texture before it is replaced.
    VertexBuilder_Flush();
    const int32_t stage = Arg_GetInt32(args, 0);
    TextureEntry* entry = nullptr;
    const TextureArg kind = ResolveTexture(args, 1, &entry);
    // A page texture that is not ready leaves the stage as it is, whereas an unavailable one falls
    // through and clears the stage with null.
    if (kind == TextureArg::NotReady) return;
    GR_Gpu_SetTexture(stage, kind == TextureArg::Ready ? entry->texture : nullptr);
}

BUILTIN(F_TextureGetTexelWidth) {
    // 1.0 is the answer for a texture that cannot be resolved.
    RValue_InitReal(result, 1.0);
    TextureEntry* entry = nullptr;
    if (ResolveTexture(args, 0, &entry) == TextureArg::Ready) RValue_InitReal(result, entry->texelWidth);
}

BUILTIN(F_TextureGetTexelHeight) {
    RValue_InitReal(result, 1.0);
    TextureEntry* entry = nullptr;
    if (ResolveTexture(args, 0, &entry) == TextureArg::Ready) RValue_InitReal(result, entry->texelHeight);
}

}  // namespace

// --- fast paths for compiled code -------------------------------------------------------

void F_ShaderSet_Direct(int32_t id) { SetShader(id); }

// Takes pointers to the values rather than an argument array: values[0] is the handle and up to
// four numbers follow. Unlike the builtin, it returns without a report when no handle is given.
void F_ShaderSetUniformF_Direct(int argc, RValue** values) {
    UniformPrologue();
    if (argc < 1 || values == nullptr) return;
    const int32_t handle = RValue_ToInt32(values[0]);
    const int32_t count = argc - 1 > 4 ? 4 : argc - 1;
    double reals[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const RValue* v = values[i + 1];
        // A value that is already a real is read directly; other kinds go through the conversion.
        reals[i] = RValue_Kind(v) == VALUE_REAL ? v->real : RValue_ToReal(v);
    }
    Shader_SetUniformF(handle, count, reals);
}

void Shader_RegisterBuiltins() {
    // The number in each entry is its argument count. The two scalar setters take any number,
    // which is why ReadScalars checks argc itself.
    static const BuiltinEntry kEntries[] = {
        {"shader_set", F_ShaderSet, 1},
        {"shader_get_name", F_ShaderGetName, 1},
        // Registered with one argument; none is read.
        {"shader_reset", F_ShaderReset, 1},
        {"shader_current", F_ShaderCurrent, 0},
        {"shader_get_uniform", F_ShaderGetUniform, 2},
        {"shader_get_sampler_index", F_ShaderGetSamplerIndex, 2},
        {"shader_set_uniform_i", F_ShaderSetUniformI, FUNCTION_ARGS_ANY},
        {"shader_set_uniform_i_array", F_ShaderSetUniformIArray, 2},
        {"shader_set_uniform_f", F_ShaderSetUniformF, FUNCTION_ARGS_ANY},
        {"shader_set_uniform_f_array", F_ShaderSetUniformFArray, 2},
        {"shader_set_uniform_f_buffer", F_ShaderSetUniformFBuffer, 4},
        {"shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1},
        {"shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2},
        {"shader_is_compiled", F_ShaderIsCompiled, 1},
        {"shaders_are_supported", F_ShadersAreSupported, 0},
        {"texture_set_stage", F_TextureSetStage, 2},
        {"texture_get_texel_width", F_TextureGetTexelWidth, 1},
        {"texture_get_texel_height", F_TextureGetTexelHeight, 1},
    };
    RegisterBuiltins(kEntries);
}
