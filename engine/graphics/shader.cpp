// The shader table: loading the SHDR chunk, creating each shader's native
// side, and the pending and bound shader with the built-in uniforms uploaded
// at every bind.
#include "engine/graphics/shader.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/error_context.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/vertex_builder.h"

namespace {

using ShaderRecord = GraphicsState::ShaderRecord;
using ShaderModule = GraphicsState::Shaders;

// Keeps the game's shader table and decides which shader the next draws use. Shader_LoadChunk
// walks the chunk's entry offsets, has ReadEntry fill a record from the data file and lets
// Shader_CreateNative build the device side and look up the built-in uniforms. At run time
// Shader_SetPending notes a choice and Shader_Apply makes it the bound shader, after flushing the
// batched vertices and before uploading matrices and lights; Shader_BindForDraw then hands the
// bound shader's objects to a draw. All of them share the state returned here, so a table reload
// also resets the pending and bound pair.
ShaderModule& Module() { return Graphics_State().shaders; }

// Little-endian, whatever the host order, and without any alignment need: the bytes 2C 01 00 00
// give 300.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A view of the file with checked reads.
struct FileView {
    // Not owned. Names, attribute names and blob pointers in the records point straight into this
    // memory, so the data file must stay loaded as long as the table does.
    const uint8_t* data;
    size_t size;

    bool Word(uint64_t offset, uint32_t* out) const {
        // The 64-bit offset keeps entry plus field from wrapping. In a 100-byte file a word at 96
        // passes and one at 97 fails.
        if (offset + 4 > size) return false;
        *out = ReadU32(data + offset);
        return true;
    }
    // Zero-terminated text at `offset` (null for 0); false when it does not
    // end inside the file.
    bool Text(uint32_t offset, const char** out) const {
        *out = nullptr;
        if (offset == 0) return true;
        // The range test must come first, since size - offset would wrap for an offset past the
        // end.
        if (offset >= size || std::memchr(data + offset, 0, size - offset) == nullptr) return false;
        *out = reinterpret_cast<const char*>(data + offset);
        return true;
    }
    // Gives null both for offset 0 and for one outside the file, and checks just the first byte. A
    // caller that must tell the two cases apart has to compare the offset itself, as ReadEntry
    // does for the blobs.
    const uint8_t* Pointer(uint32_t offset) const { return offset != 0 && offset < size ? data + offset : nullptr; }
};

std::unique_ptr<char[]> CopyText(const char* text) {
    const size_t length = std::strlen(text);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

// The record owns the copy and the shader merely points at it, so literals and texts from the data
// file can both be passed. A later call frees the earlier copy, and any pointer kept to it
// dangles.
void SetError(ShaderRecord& record, const char* text, uint8_t stage) {
    record.error = CopyText(text);
    record.shader.errorText = record.error.get();
    record.shader.errorStage = stage;
}

// Reads one entry into `record`; false when a field lies outside the file.
bool ReadEntry(const FileView& file, uint32_t entry, ShaderRecord& record) {
    CShader& s = record.shader;
    uint32_t nameOffset = 0, kindWord = 0, vertexOffset = 0, pixelOffset = 0, attributeCount = 0;
    // Fixed part of an entry: name at 0, kind at 4, six offsets from 8, the two blob offsets at
    // 0x20 and 0x24, the attribute count at 0x28 and the attribute name offsets from 0x2C.
    if (!file.Word(entry, &nameOffset) || !file.Word(uint64_t(entry) + 4, &kindWord) ||
        !file.Word(uint64_t(entry) + 0x20, &vertexOffset) || !file.Word(uint64_t(entry) + 0x24, &pixelOffset) ||
        !file.Word(uint64_t(entry) + 0x28, &attributeCount) || !file.Text(nameOffset, &s.name)) {
        return false;
    }
    s.kind = static_cast<int32_t>(kindWord & 0x7FFFFFFFu);
    for (int i = 0; i < 6; ++i) {
        uint32_t offset = 0;
        if (!file.Word(uint64_t(entry) + 8 + 4 * i, &offset)) return false;
        // An offset outside the file becomes null here and does not reject the entry.
        s.otherTargets[i] = file.Pointer(offset);
    }
    // Checked before the resize, so a damaged count cannot ask for a huge vector. The 64-bit
    // product matters: 0x40000000 names times 4 would wrap to 0 in 32 bits.
    if (uint64_t(entry) + 0x2C + uint64_t(attributeCount) * 4 > file.size) return false;
    record.attributes.resize(attributeCount);
    for (uint32_t i = 0; i < attributeCount; ++i) {
        if (!file.Text(ReadU32(file.data + entry + 0x2C + 4 * i), &record.attributes[i])) return false;
    }
    s.attributeCount = static_cast<int32_t>(attributeCount);
    // Points into the vector's storage, so record.attributes must not be resized afterwards.
    // Moving the owning unique_ptr into the table leaves it valid.
    s.attributeNames = record.attributes.data();
    // The extended part follows the attribute names: an entry at 1000 with 3 attributes has it at
    // 1000 + 44 + 12 = 1056. Bit 31 of the kind word tells whether it exists.
    const uint64_t extended = uint64_t(entry) + 0x2C + uint64_t(attributeCount) * 4;
    if ((kindWord & 0x80000000u) != 0) {
        uint32_t version = 0;
        if (!file.Word(extended, &version)) return false;
        if (version >= 1) {
            // Four offset and length pairs, starting behind the version word and ending at 0x24.
            for (int i = 0; i < 4; ++i) {
                uint32_t offset = 0;
                if (!file.Word(extended + 4 + 8 * i, &offset) ||
                    !file.Word(extended + 8 + 8 * i, &s.extendedLengths[i])) {
                    return false;
                }
                s.extended[i] = file.Pointer(offset);
            }
        }
        if (version >= 2) {
            // Version 2 adds two slots of 8 bytes from 0x24, stored as extended[4] and
            // extended[5]; just the offset in each slot is read.
            for (int i = 0; i < 2; ++i) {
                uint32_t offset = 0;
                if (!file.Word(extended + 0x24 + 8 * i, &offset)) return false;
                s.extended[4 + i] = file.Pointer(offset);
            }
        }
    }
    // A non-zero blob offset must lie inside the file; an error text in its
    // place must end there.
    if ((vertexOffset != 0 && vertexOffset >= file.size) || (pixelOffset != 0 && pixelOffset >= file.size)) return false;
    const char* text = nullptr;
    // One blob without the other is an error text, which Shader_CreateNative copies with strlen,
    // so its terminator has to be proven here.
    if ((vertexOffset != 0) != (pixelOffset != 0) && !file.Text(vertexOffset != 0 ? vertexOffset : pixelOffset, &text)) {
        return false;
    }
    s.vertexBlob = file.Pointer(vertexOffset);
    s.pixelBlob = file.Pointer(pixelOffset);
    // The entry holds no blob length, so the size is an upper bound: offset 4200 in a 5000-byte
    // file gives 800 bytes.
    s.vertexBlobSize = vertexOffset != 0 ? file.size - vertexOffset : 0;
    s.pixelBlobSize = pixelOffset != 0 ? file.size - pixelOffset : 0;
    return true;
}

// Finds the owner by address, because the CShader is embedded in its record. A null pointer or a
// shader outside the table gives null.
ShaderRecord* RecordOf(CShader* shader) {
    for (auto& r : Module().table) {
        if (&r->shader == shader) return r.get();
    }
    return nullptr;
}

}  // namespace

// ReportCompileError sets the reporting shader for the length of its report and then restores it.
// The fragment flag is written on each call, also when the result is null.
const char* Shader_ReportingName(bool* fragment) {
    const CShader* reporting = Module().reporting;
    *fragment = reporting != nullptr && reporting->errorStage == 1;
    return reporting != nullptr ? reporting->name : nullptr;
}

namespace {

// Reports a shader's compile error headed as a shader compilation error; the
// error context and its name hook are put back afterwards.
void ReportCompileError(const CShader* shader) {
    ErrorEventContext saved = Error_Context();
    const CShader* savedShader = Module().reporting;
    Error_Context().eventType = EVENT_SHADER_COMPILE;
    Module().reporting = shader;
    // Passed through %s so that percent signs in a compiler message are not taken as format
    // directives.
    ReportError("%s", shader->errorText);
    Module().reporting = savedShader;
    Error_Context() = saved;
}

void UploadLights(const CShader* s) {
    float direction[32] = {}, colour[32] = {}, posRange[32] = {};
    for (int i = 0; i < 8; ++i) {
        const FixedLight& light = GR_Light_Get(i);
        // Each of the 8 lights has the same four-float slot in every array, so light 2 uses
        // elements 8 to 11. Type 0 fills the direction array and any other type the position
        // array; the slot in the array not chosen stays zero.
        float* d = light.type == 0 ? direction + 4 * i : posRange + 4 * i;
        d[0] = light.position[0];
        d[1] = light.position[1];
        d[2] = light.position[2];
        d[3] = light.type == 0 ? 0.0f : light.range;
        // A disabled light keeps its slot and position but gets a black colour, so it adds nothing
        // in a shader that multiplies by the colour.
        const float factor = light.enabled ? 1.0f : 0.0f;
        for (int c = 0; c < 4; ++c) colour[4 * i + c] = light.colour[c] * factor;
    }
    Shader_SetUniformFArray(s->lightsDirectionHandle, 32, direction);
    Shader_SetUniformFArray(s->lightsColourHandle, 32, colour);
    Shader_SetUniformFArray(s->lightsPosRangeHandle, 32, posRange);
}


void UploadBuiltins(const CShader* s) {
    float matrices[5][16];
    for (int i = 0; i < 5; ++i) GR_Matrix_Get(i, matrices[i]);
    // This goes to the bound shader and not to s, so Shader_Apply has to set the bound pointer
    // before it calls here.
    Shader_UploadMatrices(matrices);
    LightingConstants lighting;
    StateCache_BuildLighting(&lighting);
    Shader_SetUniformFArray(s->ambientColourHandle, 4, lighting.ambientcol);
    UploadLights(s);
    const int32_t enabled = GpuStateCache_LightingCopy() ? 1 : 0;
    Shader_SetUniformIArray(s->lightingEnabledHandle, 1, &enabled);
}

bool LoadChunkForPass(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Shader_LoadChunk(chunk, length, file, fileSize);
}

}  // namespace

bool Shader_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    ShaderModule& m = Module();
    Shader_FreeAll();
    // An empty chunk body counts as a valid empty table, while a missing chunk or one of 1 to 3
    // bytes fails. In each case the old table is already gone.
    if (chunk == nullptr || length < 4) return chunk != nullptr && length == 0;
    const uint32_t count = ReadU32(chunk);
    // Three entries need 4 + 3 * 4 = 16 bytes; the sum is made in 64 bits so a large count cannot
    // wrap.
    if (uint64_t(count) * 4 + 4 > length) {
        DebugConsole->Output("SHDR: %u shader entries do not fit the chunk\n", count);
        return false;
    }
    const FileView view{file, fileSize};
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = ReadU32(chunk + 4 + 4 * i);
        // A zero offset takes no table place, so later shaders move up: with offsets A, 0, B the
        // shader at B gets index 1.
        if (entry == 0) continue;
        auto record = std::make_unique<ShaderRecord>();
        if (!ReadEntry(view, entry, *record)) {
            DebugConsole->Output("SHDR: shader entry %u lies outside the file\n", i);
            Shader_FreeAll();
            return false;
        }
        record->shader.id = static_cast<int32_t>(m.table.size());
        record->shader.nativeIndex = -1;
        // The record must be in the table before Shader_CreateNative runs, since that function
        // finds it through RecordOf.
        m.table.push_back(std::move(record));
        CShader* s = &m.table.back()->shader;
        // A shader that cannot be created does not fail the load; it stays in the table with its
        // error text, which Shader_Apply reports. The general text is used just when no more exact
        // one was set.
        if (!Shader_CreateNative(s) && s->errorText == nullptr) {
            DebugConsole->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                 s->name != nullptr ? s->name : "");
            SetError(*m.table.back(), "Invalid shader", s->errorStage);
        }
    }
    return true;
}

int32_t Shader_Count() { return static_cast<int32_t>(Module().table.size()); }

// Case-sensitive; with duplicate names the lowest index wins, and -1 means not found.
int32_t Shader_FindByName(const char* name) {
    if (name == nullptr) return -1;
    const auto& table = Module().table;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i]->shader.name != nullptr && std::strcmp(table[i]->shader.name, name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const char* Shader_GetName(int32_t index) {
    const CShader* s = Shader_GetByIndex(index);
    return s != nullptr && s->name != nullptr ? s->name : "<undefined>";
}

CShader* Shader_GetByIndex(int32_t index) {
    const auto& table = Module().table;
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<size_t>(index)]->shader;
}

bool Shader_CreateNative(CShader* shader) {
    ShaderRecord* record = RecordOf(shader);
    if (shader == nullptr || record == nullptr) return false;
    shader->nativeIndex = -1;
    // A lone blob is the compile error of that stage, so the text is taken over with stage 0 for
    // vertex or 1 for pixel.
    if (shader->vertexBlob != nullptr && shader->pixelBlob == nullptr) {
        SetError(*record, reinterpret_cast<const char*>(shader->vertexBlob), 0);
        return false;
    }
    if (shader->pixelBlob != nullptr && shader->vertexBlob == nullptr) {
        SetError(*record, reinterpret_cast<const char*>(shader->pixelBlob), 1);
        return false;
    }
    // With neither blob present no text is set here; Shader_LoadChunk then supplies its general
    // one.
    if (shader->vertexBlob == nullptr) return false;
    const int32_t native =
        NativeShader_Create(shader->vertexBlob, shader->vertexBlobSize, shader->pixelBlob, shader->pixelBlobSize);
    if (native == -1) {
        SetError(*record, "Vertex shader not compatible with this device", 0);
        return false;
    }
    // NativeShader_Create answers -1 for the vertex stage, so any other negative value, such as
    // -2, is the pixel stage.
    if (native < 0) {
        SetError(*record, "Pixel shader not compatible with this device", 1);
        return false;
    }
    shader->nativeIndex = native;
    const NativeShader* n = NativeShader_Get(native);
    shader->baseTextureSlot = -1;
    // The first match wins, and vertex samplers come before pixel samplers in the list. The slot
    // stays -1 when neither name occurs.
    for (const ShaderSampler& sampler : n->samplers) {
        const char* name = sampler.name.get();
        if (name != nullptr && (std::strcmp(name, "qx_BaseTexture") == 0 || std::strcmp(name, "sampler__qx_BaseTexture") == 0)) {
            shader->baseTextureSlot = sampler.slot;
            break;
        }
    }
    // Looked up once here, so a bind uploads by handle and needs no search by name.
    shader->matricesHandle = Shader_GetUniform(shader, "qx_Matrices");
    shader->lightsDirectionHandle = Shader_GetUniform(shader, "qx_Lights_Direction");
    shader->lightsPosRangeHandle = Shader_GetUniform(shader, "qx_Lights_PosRange");
    shader->lightsColourHandle = Shader_GetUniform(shader, "qx_Lights_Colour");
    shader->ambientColourHandle = Shader_GetUniform(shader, "qx_AmbientColour");
    shader->lightingEnabledHandle = Shader_GetUniform(shader, "qx_LightingEnabled");
    return true;
}

void Shader_SetPending(CShader* shader) {
    ShaderModule& m = Module();
    if (shader == m.pending) return;
    m.pending = shader;
    // Going back to the bound shader clears the flag: with A bound, choosing B and then A again
    // leaves nothing to apply.
    m.dirty = shader != m.bound;
}

void Shader_Apply() {
    ShaderModule& m = Module();
    // Must run while the old shader is still bound, or the batched vertices would be drawn with
    // the new one.
    VertexBuilder_Flush();
    m.bound = m.pending;
    m.dirty = false;
    CShader* s = m.bound;
    // A broken shader is reported each time it is applied and still becomes the bound one.
    if (s != nullptr && s->errorText != nullptr) ReportCompileError(s);
    if (s == nullptr) {
        m.baseStage = 0;
        return;
    }
    m.baseStage = s->baseTextureSlot;
    UploadBuiltins(s);
}

CShader* Shader_Bound() { return Module().bound; }
CShader* Shader_Pending() { return Module().pending; }
void Shader_Bind(CShader* shader) {
    Shader_SetPending(shader);
    // Binding the shader that is already bound neither breaks the batch nor uploads the uniforms
    // again.
    if (Module().dirty) Shader_Apply();
}

bool Shader_Dirty() { return Module().dirty; }
int32_t Shader_BaseTextureStage() { return Module().baseStage; }

void Shader_FreeAll() {
    ShaderModule& m = Module();
    m.table.clear();
    // Both pointers refer to records destroyed by the clear above, so they must be reset with it.
    m.pending = nullptr;
    m.bound = nullptr;
    m.dirty = false;
    m.baseStage = 0;
}

void Shader_Install() {
    ChunkLoaders_Register(ChunkTag("SHDR"), nullptr, LoadChunkForPass);
}

void Shader_UploadMatrices(const float matrices[5][16]) {
    const CShader* s = Module().bound;
    // The five matrices lie back to back, so the address of the first element stands for all 80
    // floats.
    if (s != nullptr) Shader_SetUniformMatrix(s->matricesHandle, 5, &matrices[0][0]);
}

bool Shader_BindForDraw(int32_t format, NativeShaderBinding* out) {
    const CShader* s = Module().bound;
    NativeShader* native = s != nullptr ? NativeShader_Get(s->nativeIndex) : nullptr;
    // A shader whose creation failed has native index -1, which gives null here; out is then left
    // untouched.
    if (native == nullptr) return false;
    out->vertexShader = native->vertexShader.Get();
    out->pixelShader = native->pixelShader.Get();
    NativeShader_BindConstantBuffers(native);
    // The layout may be null while the function still returns true, so the result alone does not
    // promise a layout.
    out->layout = NativeShader_GetInputLayout(native, format);
    return true;
}
