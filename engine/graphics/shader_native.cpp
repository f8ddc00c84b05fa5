// Native shaders: reading the stage blobs, creating the device programs and
// constant buffers, building the sampler, uniform and input lists, and
// releasing and re-creating everything around a device loss.
#include "engine/graphics/shader_native.h"

#include <cstring>
#include <strings.h>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"

namespace {

// Builds device shaders from the stage blobs and keeps them in a list whose positions serve as
// shader numbers. NativeShader_Create parses both blobs into reflections, allocates the constant
// buffer copies and calls CreateDeviceObjects for everything that depends on the device.
// Reflections and buffer copies stay in memory, so NativeShader_ReleaseAll can drop the device
// objects and NativeShader_RestoreAll can build them again under the same numbers. The list
// returned here is shared with the rest of the graphics state.
std::vector<std::unique_ptr<NativeShader>>& List() { return Graphics_State().shaders.natives; }

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// True when `count` records of `recordSize` bytes at `offset` lie inside the blob.
bool TableFits(size_t size, uint32_t offset, uint32_t count, uint32_t recordSize) {
    // An empty table passes with any offset, because no record of it will be read.
    if (count == 0) return true;
    // Computed in 64 bits, as count times record size can exceed 32; the test against the header
    // size keeps tables from overlapping the header.
    const uint64_t end = uint64_t(offset) + uint64_t(count) * recordSize;
    return offset >= SHADER_BLOB_HEADER_SIZE && end <= size;
}

// Copies the zero-terminated text at `offset`; 0 is no name. False when the
// text does not end inside the blob.
bool CopyName(const uint8_t* blob, size_t size, uint32_t offset, std::unique_ptr<char[]>* out) {
    out->reset();
    if (offset == 0) return true;
    if (offset >= size) return false;
    // The search is limited to the bytes left in the blob, so a name without a terminator fails
    // and is not read past the end.
    const void* end = std::memchr(blob + offset, 0, size - offset);
    if (end == nullptr) return false;
    const size_t length = static_cast<const uint8_t*>(end) - (blob + offset);
    out->reset(new char[length + 1]);
    std::memcpy(out->get(), blob + offset, length + 1);
    return true;
}

std::unique_ptr<char[]> CopyText(const char* text) {
    if (text == nullptr) return nullptr;
    const size_t length = std::strlen(text);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

void CreateConstantBuffers(NativeShader& shader) {
    IGpuDevice* device = GR_Gpu_Device();
    for (ShaderConstantBuffer& cb : shader.buffers) {
        cb.buffer = nullptr;
        // The device buffer is created without data, so the CPU copy is marked as not yet
        // uploaded. The copy itself is left alone, which lets uniform values outlive a device
        // loss.
        cb.dirty = 1;
        // Size 0, which also stands for a refused oversized buffer, gets no device buffer.
        if (device == nullptr || cb.size <= 0) continue;
        GpuBufferDesc desc;
        // The device takes constant buffers in whole 16-byte registers.
        desc.byteWidth = (static_cast<uint32_t>(cb.size) + 15u) & ~15u;
        // For the width above, 100 bytes become 112 and 112 stays 112.
        desc.usage = GpuUsage::Default;
        desc.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GR_CHECK_HR(device->CreateBuffer(desc, nullptr, &cb.buffer), "GR_Gpu_Device->CreateBuffer");
    }
}

void BuildSamplers(NativeShader& shader) {
    shader.samplers.clear();
    const ShaderReflection* stages[2] = {&shader.vertexReflection, &shader.pixelReflection};
    // Vertex samplers come first; Shader_CreateNative's search for the base texture relies on this
    // order when both stages have one.
    for (int stage = 0; stage < 2; ++stage) {
        for (const ShaderReflection::Sampler& s : stages[stage]->samplers) {
            ShaderSampler sampler;
            sampler.name = CopyText(s.name.get());
            sampler.slot = static_cast<int32_t>(s.slot);
            sampler.stage = stage;
            shader.samplers.push_back(std::move(sampler));
        }
    }
}

void BuildUniforms(NativeShader& shader) {
    shader.uniforms.clear();
    const ShaderReflection* stages[2] = {&shader.vertexReflection, &shader.pixelReflection};
    const uint64_t vertexBuffers = shader.vertexReflection.buffers.size();
    for (int stage = 0; stage < 2; ++stage) {
        for (const ShaderReflection::Variable& v : stages[stage]->variables) {
            // Variables number buffers within their own stage, while shader.buffers holds the
            // vertex buffers followed by the pixel buffers. With 2 vertex buffers, buffer 0 of the
            // pixel stage is index 2.
            const uint64_t index = v.buffer + (stage == 1 ? vertexBuffers : 0);
            if (index >= shader.buffers.size()) continue;  // no such buffer: no handle
            ShaderConstantBuffer& cb = shader.buffers[index];
            // A variable that does not lie inside its buffer would write
            // outside the CPU copy: it is cut to what fits.
            if (v.offset > static_cast<uint32_t>(cb.size)) continue;
            ShaderUniform u;
            u.name = CopyText(v.name.get());
            u.buffer = static_cast<int32_t>(index);
            u.offset = static_cast<int32_t>(v.offset);
            const uint32_t room = static_cast<uint32_t>(cb.size) - v.offset;
            // In a 64-byte buffer a variable at 48 with 64 bytes is cut to 16; one at exactly 64
            // is kept with size 0.
            u.size = static_cast<int32_t>(v.size < room ? v.size : room);
            u.type = v.type;
            u.columns = static_cast<int32_t>(v.columns);
            u.rows = v.rows;
            u.elements = v.elements;
            // Points into the heap block owned by the buffer, so cb.cpu must not be reallocated
            // while the uniform list exists.
            u.data = cb.cpu.get() + v.offset;
            shader.uniforms.push_back(std::move(u));
        }
    }
}

void BuildInputElements(NativeShader& shader) {
    shader.inputs.clear();
    for (const ShaderReflection::Input& in : shader.vertexReflection.inputs) {
        // The semantic is stored as a usage number, the form BuildElements compares with the
        // elements of a vertex format.
        shader.inputs.push_back({Shader_UsageOfSemantic(in.semantic.get()), static_cast<int32_t>(in.index)});
    }
}

// The device programs, then constant buffers, samplers, uniforms and inputs.
// 0, or -1 / -2 for the program the device rejected.
int32_t CreateDeviceObjects(NativeShader& shader) {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return -1;
    const std::vector<uint8_t>& vs = shader.vertexReflection.code;
    const std::vector<uint8_t>& ps = shader.pixelReflection.code;
    // Empty code counts as rejected. The vertex program goes first, so when both are bad the
    // result is -1.
    if (vs.empty() || Gpu_Failed(device->CreateVertexShader(vs.data(), vs.size(), &shader.vertexShader))) return -1;
    if (ps.empty() || Gpu_Failed(device->CreatePixelShader(ps.data(), ps.size(), &shader.pixelShader))) return -2;
    // An empty text means the pair does not fit the pattern, and no white variant is made.
    const std::string white =
        NativeShader_WhiteColourText(std::string(vs.begin(), vs.end()), std::string(ps.begin(), ps.end()));
    // Without it the program draws white vertices as it is written.
    if (!white.empty() && Gpu_Failed(device->CreatePixelShader(white.data(), white.size(), &shader.whitePixelShader)))
        shader.whitePixelShader = nullptr;
    CreateConstantBuffers(shader);
    BuildSamplers(shader);
    // Reads shader.buffers, which NativeShader_Create fills before it calls this function.
    BuildUniforms(shader);
    BuildInputElements(shader);
    return 0;
}

void ReleaseDeviceObjects(NativeShader& shader) {
    shader.vertexShader = nullptr;
    shader.pixelShader = nullptr;
    shader.whitePixelShader = nullptr;
    // Just the device buffer goes; size, slot and CPU copy remain for CreateConstantBuffers.
    for (ShaderConstantBuffer& cb : shader.buffers) cb.buffer = nullptr;
    shader.samplers.clear();
    shader.uniforms.clear();
    shader.inputs.clear();
    // The layouts belong to the old device, and the remembered position has to be reset along with
    // them.
    shader.layouts.clear();
    shader.lastLayout = -1;
}

}  // namespace

namespace {

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// Where `name` stands as a whole word in `text`.
std::vector<size_t> WordsAt(const std::string& text, const std::string& name) {
    std::vector<size_t> at;
    // Moves on by one character, not by the length of the name, so no occurrence is stepped over.
    for (size_t i = text.find(name); i != std::string::npos; i = text.find(name, i + 1)) {
        const size_t end = i + name.size();
        // The characters on both sides decide: a search for v_colour skips v_colour2, because the
        // 2 could continue the name.
        if ((i == 0 || !IsNameChar(text[i - 1])) && (end == text.size() || !IsNameChar(text[end]))) at.push_back(i);
    }
    return at;
}

}  // namespace

// Makes a pixel program that treats the vertex colour as white, for pairs where the vertex program
// merely hands that colour on. An exact text match is required; any other wording gives an empty
// string.
std::string NativeShader_WhiteColourText(const std::string& vertex, const std::string& pixel) {
    static const std::string kName = "v_colour", kOutput = "out vec4 v_colour;", kHandOn = "v_colour = in_Color;",
                             kInput = "in vec4 v_colour;";
    // Two mentions in the vertex program: its declaration and the one write.
    const std::vector<size_t> written = WordsAt(vertex, kName);
    // The 9 is the length of "out vec4 ", so stepping back from the name reaches the start of the
    // declaration. The size test must come first, since the indexes below need two entries.
    if (written.size() != 2 || written[0] < 9 || vertex.compare(written[0] - 9, kOutput.size(), kOutput) != 0 ||
        vertex.compare(written[1], kHandOn.size(), kHandOn) != 0)
        return {};
    const std::vector<size_t> read = WordsAt(pixel, kName);
    // Here the step back is 8, the length of "in vec4 ".
    if (read.empty() || read[0] < 8 || pixel.compare(read[0] - 8, kInput.size(), kInput) != 0) return {};
    std::string out = pixel;
    // Inserted right behind the declaration, which keeps its name while later uses become
    // vec4(1.0). The leading line break is needed because a directive must start its own line.
    out.insert(read[0] - 8 + kInput.size(), "\n#define v_colour vec4(1.0)\n");
    return out;
}

bool ShaderReflection_Parse(const uint8_t* blob, size_t size, ShaderReflection* out) {
    *out = ShaderReflection();
    if (blob == nullptr || size < SHADER_BLOB_HEADER_SIZE) return false;
    out->header = ReadU32(blob);
    out->bufferCount = ReadU32(blob + 0x04);
    out->variableCount = ReadU32(blob + 0x08);
    out->samplerCount = ReadU32(blob + 0x0C);
    out->fourthCount = ReadU32(blob + 0x10);
    out->inputCount = ReadU32(blob + 0x14);
    out->codeSize = ReadU32(blob + 0x18);
    const uint32_t bufferTable = ReadU32(blob + 0x1C), variableTable = ReadU32(blob + 0x20);
    const uint32_t samplerTable = ReadU32(blob + 0x24), inputTable = ReadU32(blob + 0x2C);
    const uint32_t code = ReadU32(blob + 0x30);
    // The ranges are checked before any record is touched, so the loops below can read without
    // further tests. Names lie elsewhere in the blob and are checked one by one by CopyName.
    if (!TableFits(size, bufferTable, out->bufferCount, 20) || !TableFits(size, variableTable, out->variableCount, 32) ||
        !TableFits(size, samplerTable, out->samplerCount, 12) || !TableFits(size, inputTable, out->inputCount, 20) ||
        uint64_t(code) + out->codeSize > size) {
        return false;
    }
    for (uint32_t i = 0; i < out->bufferCount; ++i) {
        // Records have a fixed size per table: 20 bytes here, 32 for variables, 12 for samplers
        // and 20 for inputs.
        const uint8_t* r = blob + bufferTable + 20 * i;
        ShaderReflection::Buffer b{nullptr, ReadU32(r + 4), ReadU32(r + 0x10)};
        if (!CopyName(blob, size, ReadU32(r), &b.name)) return false;
        out->buffers.push_back(std::move(b));
    }
    for (uint32_t i = 0; i < out->variableCount; ++i) {
        const uint8_t* r = blob + variableTable + 32 * i;
        ShaderReflection::Variable v{nullptr,          ReadU32(r + 4),    ReadU32(r + 8),    ReadU32(r + 0xC),
                                     ReadU32(r + 0x10), ReadU32(r + 0x14), ReadU32(r + 0x18), ReadU32(r + 0x1C)};
        if (!CopyName(blob, size, ReadU32(r), &v.name)) return false;
        out->variables.push_back(std::move(v));
    }
    for (uint32_t i = 0; i < out->samplerCount; ++i) {
        const uint8_t* r = blob + samplerTable + 12 * i;
        ShaderReflection::Sampler s{nullptr, ReadU32(r + 4)};
        if (!CopyName(blob, size, ReadU32(r), &s.name)) return false;
        out->samplers.push_back(std::move(s));
    }
    for (uint32_t i = 0; i < out->inputCount; ++i) {
        const uint8_t* r = blob + inputTable + 20 * i;
        ShaderReflection::Input in{nullptr, ReadU32(r + 4)};
        if (!CopyName(blob, size, ReadU32(r), &in.semantic)) return false;
        out->inputs.push_back(std::move(in));
    }
    // Names and code are copied, so the reflection does not need the blob afterwards and can serve
    // a later restore.
    out->code.assign(blob + code, blob + code + out->codeSize);
    return true;
}

int32_t Shader_UsageOfSemantic(const char* name) {
    static const char* const kNames[] = {"POSITION", "COLOR",    "NORMAL",   "TEXCOORD",   "BLENDWEIGHT", "BLENDINDICES",
                                         "PSIZE",    "TANGENT",  "BINORMAL", "TESSFACTOR", "POSITIONT",   "FOG"};
    if (name != nullptr) {
        for (int32_t i = 0; i < 12; ++i) {
            // Usage numbers start at 1, so "texcoord" in any letter case gives 4. A null or
            // unknown name gives 4 as well and is treated as a texture coordinate.
            if (strcasecmp(name, kNames[i]) == 0) return i + 1;
        }
    }
    return 4;
}

int32_t NativeShader_Create(const uint8_t* vertexBlob, size_t vertexSize, const uint8_t* pixelBlob,
                            size_t pixelSize) {
    // Owned locally until it succeeds, so an early return frees everything and the list keeps its
    // numbering.
    auto shader = std::make_unique<NativeShader>();
    // A blob that cannot be read is a program the device cannot take.
    if (!ShaderReflection_Parse(vertexBlob, vertexSize, &shader->vertexReflection)) return -1;
    if (!ShaderReflection_Parse(pixelBlob, pixelSize, &shader->pixelReflection)) return -2;
    const ShaderReflection* stages[2] = {&shader->vertexReflection, &shader->pixelReflection};
    for (int stage = 0; stage < 2; ++stage) {
        for (const ShaderReflection::Buffer& b : stages[stage]->buffers) {
            ShaderConstantBuffer cb;
            cb.slot = static_cast<int32_t>(b.slot);
            // Sizes beyond the device's 64 KiB constant buffers are refused.
            cb.size = b.size <= 65536 ? static_cast<int32_t>(b.size) : 0;
            cb.stage = stage;
            // The CPU copy covers whole registers, as the device buffer does.
            cb.cpu.reset(new uint8_t[(static_cast<size_t>(cb.size) + 15u) & ~size_t(15)]());
            shader->buffers.push_back(std::move(cb));
        }
    }
    const int32_t result = CreateDeviceObjects(*shader);
    if (result != 0) return result;
    // Appended at the end, so the new number is the old list size and earlier numbers do not move.
    List().push_back(std::move(shader));
    return static_cast<int32_t>(List().size() - 1);
}

NativeShader* NativeShader_Get(int32_t index) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= List().size()) return nullptr;
    return List()[static_cast<size_t>(index)].get();
}

int32_t NativeShader_Count() { return static_cast<int32_t>(List().size()); }

void NativeShader_ReleaseAll() {
    // The list entries stay, so the numbers held in CShader remain valid across a device loss.
    for (auto& shader : List()) ReleaseDeviceObjects(*shader);
}

void NativeShader_RestoreAll() {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return;
    for (auto& s : List()) {
        NativeShader& shader = *s;
        // Releasing first makes this work on shaders that still hold objects, and empties the
        // lists and layout cache before they are built anew.
        ReleaseDeviceObjects(shader);
        CreateDeviceObjects(shader);
    }
}

// Numbers handed out earlier no longer name a shader after this; NativeShader_Get gives null for
// them while the list is empty.
void NativeShader_FreeAll() { List().clear(); }
