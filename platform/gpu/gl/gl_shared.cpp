// The OpenGL back end's shared native state, format table and the release
// of native objects.
#include "platform/gpu/gl/gl_objects.h"
#include "platform/gpu/gl/gl_run.h"

#ifndef GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
// Only the DXT1 name is tested, so a GL header that defines it must define the DXT3 and DXT5 names
// too.
#define GL_COMPRESSED_RGBA_S3TC_DXT1_EXT 0x83F1
#define GL_COMPRESSED_RGBA_S3TC_DXT3_EXT 0x83F2
#define GL_COMPRESSED_RGBA_S3TC_DXT5_EXT 0x83F3
#endif

// Writes *out only when it returns true; for a format not listed the caller's struct keeps what it
// held.
bool GlFormat_Info(GpuFormat format, GlFormatInfo* out) {
    GlFormatInfo i;
    switch (format) {
        case GpuFormat::R8G8B8A8_Unorm: i = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; break;
        // Stored like R8G8B8A8_Unorm; only the byte order of transfers differs.
        case GpuFormat::B8G8R8A8_Unorm: i = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE}; break;
        // An integer texture must be transferred with GL_RGBA_INTEGER; GL rejects plain GL_RGBA
        // for it.
        case GpuFormat::R8G8B8A8_Uint: i = {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, false, true}; break;
        case GpuFormat::R32_Float: i = {GL_R32F, GL_RED, GL_FLOAT}; break;
        case GpuFormat::R16_Float: i = {GL_R16F, GL_RED, GL_HALF_FLOAT}; break;
        case GpuFormat::R8_Unorm: i = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; break;
        case GpuFormat::R8G8_Unorm: i = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE}; break;
        case GpuFormat::R16G16B16A16_Float: i = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}; break;
        case GpuFormat::R32G32B32A32_Float: i = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; break;
        case GpuFormat::R32G32_Float: i = {GL_RG32F, GL_RG, GL_FLOAT}; break;
        // With the REV type the first component, blue, sits in the lowest four bits: 0xF00F is
        // opaque blue.
        case GpuFormat::B4G4R4A4_Unorm: i = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV}; break;
        // Block-compressed data is uploaded by its internal format alone, so the transfer format
        // and type stay 0.
        case GpuFormat::BC1_Unorm: i = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true}; break;
        case GpuFormat::BC2_Unorm: i = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true}; break;
        case GpuFormat::BC3_Unorm: i = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true}; break;
        case GpuFormat::D24_Unorm_S8_Uint:
            i = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false, false, true};
            break;
        default: return false;
    }
    *out = i;
    return true;
}

void CGlShared::Shutdown() {
    // Taken while alive is still true, since MakeCurrent fails once it is cleared. This also
    // issues a held draw while its programs still exist.
    const bool current = alive && MakeCurrent();
    GlRun_Forget(*this, 0, current);
    if (current) {
        for (GlProgram* program : programs) {
            if (program->name != 0) gl.DeleteProgram(program->name);
        }
        if (readFbo != 0) gl.DeleteFramebuffers(1, &readFbo);
        if (drawFbo != 0) gl.DeleteFramebuffers(1, &drawFbo);
        if (zeroBuffer != 0) gl.DeleteBuffers(1, &zeroBuffer);
    }
    // The records are ours and are freed even when the context could not be made current.
    for (GlProgram* program : programs) delete program;
    programs.clear();
    // Objects may outlive this call through their shared pointer. From here their destructors get
    // false from MakeCurrent and make no GL calls.
    alive = false;
    native.reset();
}

bool CGlShared::MakeCurrent() {
    if (!MakeCurrentKeepingHeld()) return false;
    if (IGlHeldDraw* held = heldDraw) {
        // Cleared before drawing, so that a MakeCurrent call made inside DrawHeld does not start
        // the same draw again.
        heldDraw = nullptr;
        held->DrawHeld();
    }
    return true;
}

bool CGlShared::MakeCurrentKeepingHeld() { return alive && native != nullptr && native->MakeCurrent(); }

void CGlShared::DrainErrors() {
    // Capped at 16 reads, because a context that keeps reporting an error would otherwise loop for
    // ever.
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

// Drops each linked program that uses the shader in either stage. With programs (vertex 3, pixel
// 7) and (4, 8), forgetting 3 leaves only (4, 8).
void CGlShared::ForgetShader(uint64_t serial) {
    bool current = MakeCurrent();
    GlRun_Forget(*this, serial, current);
    std::vector<GlProgram*> kept;
    for (GlProgram* program : programs) {
        if (program->vertexSerial != serial && program->pixelSerial != serial) {
            kept.push_back(program);
            continue;
        }
        if (current && program->name != 0) gl.DeleteProgram(program->name);
        delete program;
    }
    programs.swap(kept);
}

// Makes a level's CPU copy on first use, filled with zeros; later calls return the same bytes. The
// level must be below mipLevels.
std::vector<uint8_t>& CGlTexture::Cpu(uint32_t level) {
    if (cpu.size() < m_desc.mipLevels) cpu.resize(m_desc.mipLevels);
    std::vector<uint8_t>& bytes = cpu[level];
    if (bytes.empty())
        bytes.assign(static_cast<size_t>(RowPitch(level)) * GpuFormat_RowCount(m_desc.format, MipHeight(level)), 0);
    return bytes;
}

CGlTexture::~CGlTexture() {
    if (name != 0 && m_shared->MakeCurrent()) m_shared->gl.DeleteTextures(1, &name);
}

CGlBuffer::~CGlBuffer() {
    // A held draw or clear keeps what it reads alive, so it is kept as it is.
    if (name != 0 && m_shared->MakeCurrentKeepingHeld()) {
        if (mapped) {
            // The copy-write target is used so that the vertex and index buffer bindings stay as
            // they are.
            m_shared->gl.BindBuffer(GL_COPY_WRITE_BUFFER, name);
            m_shared->gl.UnmapBuffer(GL_COPY_WRITE_BUFFER);
        }
        m_shared->gl.DeleteBuffers(1, &name);
    }
}

void CGlShared::DropDeferredCopy() {
    IGpuTexture2D* target = deferredTarget;
    IGpuTexture2D* source = deferredSource;
    // Cleared before the releases: the last Release can run a texture's destructor, which comes
    // back into this shared state through MakeCurrent. A caller that still needs the source must
    // take its own reference first.
    deferredTarget = deferredSource = nullptr;
    if (target != nullptr) target->Release();
    if (source != nullptr) source->Release();
}

CGlSamplerState::~CGlSamplerState() {
    if (!m_shared->MakeCurrent()) return;
    if (name != 0) m_shared->gl.DeleteSamplers(1, &name);
    if (singleLevelName != 0) m_shared->gl.DeleteSamplers(1, &singleLevelName);
}

CGlVertexShader::~CGlVertexShader() {
    // Runs even when name is 0 or the context is gone, so no program record is left with this
    // serial.
    m_shared->ForgetShader(serial);
    if (name != 0 && m_shared->MakeCurrent()) m_shared->gl.DeleteShader(name);
}

CGlPixelShader::~CGlPixelShader() {
    m_shared->ForgetShader(serial);
    if (name != 0 && m_shared->MakeCurrent()) m_shared->gl.DeleteShader(name);
}
