// Uniform and sampler look-ups by name, the uniform setters writing into the
// constant buffers' CPU copies, and the per-draw upload and binding of those
// buffers.
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/device.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"

namespace {

// Size of the stack buffers for prefixed names, terminator included. A longer prefixed name is
// skipped, not truncated, so it cannot match a wrong entry.
constexpr size_t kNameBufferSize = 1024;

// Null for a null shader and for a negative native index, which is how the look-ups below turn a
// shader without native data into -1.
NativeShader* NativeOf(const CShader* shader) {
    return shader != nullptr && shader->nativeIndex >= 0 ? NativeShader_Get(shader->nativeIndex) : nullptr;
}

// "prefix" + name in `buffer`; false when it does not fit (only the plain
// name is then compared).
bool Compose(char (&buffer)[kNameBufferSize], const char* prefix, const char* name) {
    const size_t p = std::strlen(prefix), n = std::strlen(name);
    // The extra 1 is the terminator. With the one-character prefix "_" a name of up to 1022
    // characters fits, with "sampler__" one of up to 1014.
    if (p + n + 1 > kNameBufferSize) return false;
    std::memcpy(buffer, prefix, p);
    std::memcpy(buffer + p, name, n + 1);
    return true;
}

// `composed` may be null when the prefixed form did not fit. A stored name of null never matches.
bool NameIs(const char* stored, const char* name, const char* composed) {
    if (stored == nullptr) return false;
    return std::strcmp(stored, name) == 0 || (composed != nullptr && std::strcmp(stored, composed) == 0);
}

// The bound shader's native shader and uniform for `handle`, or null.
ShaderUniform* BoundUniform(int32_t handle, NativeShader** native) {
    // A handle is just an index into the uniform list of whichever shader is bound now, so it must
    // come from Shader_GetUniform on that same shader. Handle -1, the result of a failed look-up,
    // ends here.
    if (handle < 0) return nullptr;
    NativeShader* n = NativeOf(Shader_Bound());
    if (n == nullptr || static_cast<size_t>(handle) >= n->uniforms.size()) return nullptr;
    *native = n;
    return &n->uniforms[static_cast<size_t>(handle)];
}

// Raises the flag NativeShader_BindConstantBuffers looks at. Without it the new bytes would stay
// in the CPU copy and not reach the GPU buffer.
void MarkDirty(NativeShader* native, const ShaderUniform& u) {
    if (u.buffer >= 0 && static_cast<size_t>(u.buffer) < native->buffers.size()) {
        native->buffers[static_cast<size_t>(u.buffer)].dirty = 1;
    }
}

// Copies `bytes` into the uniform's CPU storage in the layout the buffer expects, and marks the
// buffer dirty. The two early returns leave both the data and the flag as they were, yet the
// setters above it still report true, since their result only tells whether the handle resolved.
void SetUniformData(NativeShader* native, ShaderUniform& u, const void* data, size_t bytes) {
    const size_t size = u.size > 0 ? static_cast<size_t>(u.size) : 0;
    const uint8_t* src = static_cast<const uint8_t*>(data);
    if (u.elements != 0 && u.rows == 1 && u.columns >= 1 && u.columns <= 3) {
        // Arrays of short vectors: one 16-byte register per element.
        const size_t elementSize = 4 * static_cast<size_t>(u.columns);
        // Source elements are tightly packed, destination elements start 16 bytes apart. Five
        // floats for a three-column array are 20 bytes: one whole element of 12, with 8 bytes left
        // over.
        const size_t count = bytes / elementSize;
        if (count < 1) {
            ReleaseConsole->Output("Trying to set too little data for shader uniform %s...\n", u.name ? u.name.get() : "");
            return;
        }
        // The last element needs only its own bytes, not a full register: four three-column
        // elements take 16 * 4 - 16 + 12 = 60 bytes.
        if (16 * count - 16 + elementSize > size) {
            ReleaseConsole->Output("Trying to set too much data for shader uniform %s...\n", u.name ? u.name.get() : "");
            return;
        }
        for (size_t k = 0; k < count; ++k) std::memcpy(u.data + 16 * k, src + elementSize * k, elementSize);
        const size_t rest = bytes - count * elementSize;
        // A partial last element goes to the start of the next register, cut to the room left
        // there.
        if (rest > 0 && 16 * count < size) {
            const size_t room = size - 16 * count;
            std::memcpy(u.data + 16 * count, src + elementSize * count, rest < room ? rest : room);
        }
    } else if (Shader_Bound()->kind == 1 && u.columns == 4 && u.rows == 4 && u.type == SHADER_TYPE_FLOAT_MATRIX) {
        // Whole matrices only, capped at what the uniform holds. Shader_Bound() is not null here,
        // because BoundUniform has already resolved the uniform through it.
        size_t matrices = bytes / 64;
        if (matrices > size / 64) matrices = size / 64;
        for (size_t m = 0; m < matrices; ++m) {
            float in[16], out[16];
            std::memcpy(in, src + 64 * m, 64);
            for (int r = 0; r < 4; ++r) {
                // Transposes rows and columns: in[3] (row 0, column 3) lands in out[12].
                for (int c = 0; c < 4; ++c) out[c * 4 + r] = in[r * 4 + c];
            }
            std::memcpy(u.data + 64 * m, out, 64);
        }
    } else {
        const size_t n = bytes < size ? bytes : size;
        // The guard keeps memcpy from being called with the null source that SetArray and
        // Shader_SetUniformMatrix may pass along with zero bytes.
        if (n > 0) std::memcpy(u.data, src, n);
    }
    MarkDirty(native, u);
}

// T has to be a 4-byte type, since the byte count below is 4 per value. Values beyond the fourth
// are ignored.
template <typename T>
bool SetScalars(int32_t handle, int32_t count, const double values[4]) {
    NativeShader* native = nullptr;
    ShaderUniform* u = BoundUniform(handle, &native);
    if (u == nullptr) return false;
    if (count < 0) count = 0;
    if (count > 4) count = 4;
    T data[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < count; ++i) data[i] = static_cast<T>(values[i]);
    SetUniformData(native, *u, data, 4 * static_cast<size_t>(count));
    return true;
}

bool SetArray(int32_t handle, int32_t count, const void* values, const char* tooLarge) {
    NativeShader* native = nullptr;
    ShaderUniform* u = BoundUniform(handle, &native);
    if (u == nullptr) return false;
    // Null values become an empty write, so SetUniformData gets zero bytes and does not read the
    // pointer.
    if (count < 0 || values == nullptr) count = 0;
    // Capacity in 4-byte components: three columns, one row and four elements give 12. An element
    // count of 0 or 1 both mean a single value. The 64-bit product avoids overflow.
    const uint64_t capacity = uint64_t(u->columns > 0 ? u->columns : 0) * u->rows * (u->elements > 1 ? u->elements : 1);
    if (static_cast<uint64_t>(count) > capacity) ReportError("%s", tooLarge);
    SetUniformData(native, *u, values, 4 * static_cast<size_t>(count));
    return true;
}

}  // namespace

// Returns the sampler's slot, not its position in the list, unlike Shader_GetUniform.
int32_t Shader_GetSamplerIndex(const CShader* shader, const char* name) {
    NativeShader* native = NativeOf(shader);
    if (native == nullptr || name == nullptr) return -1;
    char buffer[kNameBufferSize];
    const char* composed = Compose(buffer, "sampler__", name) ? buffer : nullptr;
    for (const ShaderSampler& s : native->samplers) {
        if (NameIs(s.name.get(), name, composed)) return s.slot;
    }
    return -1;
}

int32_t Shader_GetUniform(const CShader* shader, const char* name) {
    NativeShader* native = NativeOf(shader);
    if (native == nullptr || name == nullptr) return -1;
    char buffer[kNameBufferSize];
    const char* composed = Compose(buffer, "_", name) ? buffer : nullptr;
    // The first entry matching either the plain or the "_" form wins, and its index becomes the
    // handle.
    for (size_t i = 0; i < native->uniforms.size(); ++i) {
        if (NameIs(native->uniforms[i].name.get(), name, composed)) return static_cast<int32_t>(i);
    }
    return -1;
}

bool Shader_SetUniformI(int32_t handle, int32_t count, const double values[4]) {
    return SetScalars<int32_t>(handle, count, values);
}

bool Shader_SetUniformF(int32_t handle, int32_t count, const double values[4]) {
    return SetScalars<float>(handle, count, values);
}

bool Shader_SetUniformFArray(int32_t handle, int32_t count, const float* values) {
    return SetArray(handle, count, values, "shader_set_uniform_f_array: Array too large for shader");
}

bool Shader_SetUniformIArray(int32_t handle, int32_t count, const int32_t* values) {
    return SetArray(handle, count, values, "shader_set_uniform_i_array: Array too large for shader");
}

bool Shader_SetUniformMatrix(int32_t handle, int32_t count, const float* values) {
    NativeShader* native = nullptr;
    ShaderUniform* u = BoundUniform(handle, &native);
    if (u == nullptr) return false;
    if (count < 0 || values == nullptr) count = 0;
    // `count` is in matrices of 16 floats here, not in floats. Surplus ones are cut off in
    // SetUniformData without a report.
    SetUniformData(native, *u, values, 64 * static_cast<size_t>(count));
    return true;
}

void NativeShader_BindConstantBuffers(NativeShader* shader) {
    IGpuContext* context = GR_Gpu_Context();
    if (shader == nullptr || context == nullptr) return;
    for (ShaderConstantBuffer& cb : shader->buffers) {
        IGpuBuffer* buffer = cb.buffer.Get();
        // Uploads only after a change. A buffer without a device object keeps its flag, so its
        // contents go up once the object exists.
        if (cb.dirty && buffer != nullptr) {
            context->UpdateSubresource(buffer, 0, nullptr, cb.cpu.get(), 0, 0);
            cb.dirty = 0;
        }
        // Binding is limited to slots 0 to 13. The upload above has already happened for a buffer
        // skipped here.
        if (cb.slot < 0 || cb.slot > 13) continue;
        const uint32_t slot = static_cast<uint32_t>(cb.slot);
        if (cb.stage == 1) {
            context->PSSetConstantBuffers(slot, 1, &buffer);
        } else {
            context->VSSetConstantBuffers(slot, 1, &buffer);
        }
    }
}
