// The OpenGL back end's device: creation of textures, buffers, views, state
// objects, shaders and input layouts, checked as Direct3D 11 checks them.
#include "platform/gpu/gl/gl_device.h"

#include <SDL.h>

#include <cstring>

#include "platform/gpu/gpu_glsl_names.h"
#include "platform/gpu/gpu_validate.h"

namespace {
// Upper-cases a to z and leaves other bytes alone, independent of locale: "TexCoord1" gives
// "TEXCOORD1". CreateInputLayout stores semantic names in this form. The text must not be null,
// since it goes straight into a std::string.
std::string Upper(const char* text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Clamp has no case of its own: it and any unlisted value fall to the default, clamp to edge.
GLenum GlAddress(GpuTextureAddress a) {
    switch (a) {
        case GpuTextureAddress::Wrap: return GL_REPEAT;
        case GpuTextureAddress::Mirror: return GL_MIRRORED_REPEAT;
        case GpuTextureAddress::Border: return GL_CLAMP_TO_BORDER;
        case GpuTextureAddress::MirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
        default: return GL_CLAMP_TO_EDGE;
    }
}

// Always is covered by the default, so an unlisted value also compares as GL_ALWAYS.
GLenum GlCompare(GpuComparison c) {
    switch (c) {
        case GpuComparison::Never: return GL_NEVER;
        case GpuComparison::Less: return GL_LESS;
        case GpuComparison::Equal: return GL_EQUAL;
        case GpuComparison::LessEqual: return GL_LEQUAL;
        case GpuComparison::Greater: return GL_GREATER;
        case GpuComparison::NotEqual: return GL_NOTEQUAL;
        case GpuComparison::GreaterEqual: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// Casts an interface pointer to this back end's class. Null stays null and an object of another
// class gives null, so one null test in the caller rejects both.
template <class T>
T* Gl(IGpuObject* object) {
    return object != nullptr ? dynamic_cast<T*>(object) : nullptr;
}
}  // namespace

// Picks a feature level from the largest texture side alone. The tests run from largest to
// smallest and the first that holds wins: 8192 gives Level_10_1, while 8191 falls through to
// Level_9_3.
GpuFeatureLevel GlDevice_LevelFor(GLint maxTextureSize) {
    if (maxTextureSize >= 16384) return GpuFeatureLevel::Level_11_1;
    if (maxTextureSize >= 8192) return GpuFeatureLevel::Level_10_1;
    if (maxTextureSize >= 4096) return GpuFeatureLevel::Level_9_3;
    return GpuFeatureLevel::Level_9_1;
}

// The GL context must already be current here, because GetString is called at once. The renderer
// name it returns sets driver-dependent flags in the shared state, which CreateTexture2D and
// ShadesVerticesOnCpu read later.
CGlDevice::CGlDevice(GlSharedPtr shared, GpuDriverType type, GpuFeatureLevel level)
    : CGlObject(std::move(shared)), m_type(type), m_level(level) {
    const char* renderer = reinterpret_cast<const char*>(m_shared->gl.GetString(GL_RENDERER));
    m_name = std::string("opengl: ") + (renderer != nullptr ? renderer : "?");
    // With no renderer string, softwareRenderer keeps the value it already had.
    if (renderer != nullptr)
        m_shared->softwareRenderer = std::strstr(renderer, "llvmpipe") != nullptr ||
                                     std::strstr(renderer, "softpipe") != nullptr ||
                                     std::strstr(renderer, "swrast") != nullptr;
    // Narrower than softwareRenderer: softpipe and swrast set that flag but not this one.
    m_shared->blendsLikeLlvmpipe = renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
}

CGlDevice::~CGlDevice() {
    // The device gives up its reference before Shutdown, so a context that dies here still has a
    // working shared state while it cleans up. m_context is null if Init was never called.
    if (m_context != nullptr) m_context->Release();
    // Objects that outlive the device keep the shared state but free nothing.
    m_shared->Shutdown();
}

// Call this once after construction and before using the device: GetImmediateContext and one
// upload path of CreateTexture2D need m_context. If the context fails to start, the pointer stays
// set and the destructor releases it.
bool CGlDevice::Init() {
    m_context = new CGlContext(m_shared);
    return m_context->Init();
}

// The caller gets a reference of its own; the device keeps the one that its destructor releases.
void CGlDevice::GetImmediateContext(GpuRef<IGpuContext>* out) { *out = GpuRef<IGpuContext>(m_context); }

// Builds a texture in up to three steps: GL storage with its mip levels, a row-by-row upload for
// levels whose pitch GL could not take, and a CPU copy. Staging textures get just the CPU copy,
// Dynamic ones get both it and the GL texture, and other usages get just the GL texture. On
// failure *out stays empty and the local reference drops the half-built object.
GpuResult CGlDevice::CreateTexture2D(const GpuTexture2DDesc& in, const GpuSubresourceData* initial,
                                     GpuRef<IGpuTexture2D>* out) {
    out->Reset();
    // A working copy, because the validator takes a pointer and may change the description. The
    // code below must read desc, not in.
    GpuTexture2DDesc desc = in;
    GlFormatInfo info;
    // Multisampled textures are not offered.
    if (!GlFormat_Info(desc.format, &info) || desc.sampleCount != 1 || !GpuValidate_Texture2D(&desc, initial))
        return GPU_E_INVALIDARG;
    // Relies on the test above having filled in info. Block-compressed formats are refused when
    // the driver lacks S3TC.
    if (static_cast<GLint>(desc.width) > m_shared->maxTextureSize ||
        static_cast<GLint>(desc.height) > m_shared->maxTextureSize || (info.compressed && !m_shared->hasS3tc))
        return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;

    GpuRef<CGlTexture> texture = GpuRef<CGlTexture>::Adopt(new CGlTexture(m_shared, desc));
    texture->info = info;
    // Serials for textures, buffers, samplers, shaders and layouts come from this one counter. GL
    // may hand out a deleted object's name again, so the name alone does not identify an object
    // over time.
    texture->serial = m_shared->nextShaderSerial++;
    if (desc.usage != GpuUsage::Staging) {
        const GlFunctions& gl = m_shared->gl;
        // Clears errors left by earlier calls, so that the GetError after the uploads reports on
        // this texture and not on something before it.
        m_shared->DrainErrors();
        gl.GenTextures(1, &texture->name);
        // Creation works on unit 15, so the bindings of the other units are untouched. Unit 15
        // loses whatever it had bound and remains the active unit afterwards.
        gl.ActiveTexture(GL_TEXTURE0 + 15);
        gl.BindTexture(GL_TEXTURE_2D, texture->name);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // Without this limit GL expects a chain down to 1x1 and treats a shorter one as
        // incomplete. With mipLevels 3 the last level is 2.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(desc.mipLevels - 1));
        // GL's default alignment of 4 would assume padding at the end of rows whose byte length is
        // not a multiple of 4.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        for (uint32_t level = 0; level < desc.mipLevels; ++level) {
            GLsizei w = static_cast<GLsizei>(texture->MipWidth(level));
            GLsizei h = static_cast<GLsizei>(texture->MipHeight(level));
            if (info.compressed) {
                GLsizei size = static_cast<GLsizei>(texture->RowPitch(level) *
                                                    GpuFormat_RowCount(desc.format, static_cast<uint32_t>(h)));
                // Compressed images take their data packed; repack when the pitch differs.
                std::vector<uint8_t> packed;
                const void* data = nullptr;
                if (initial != nullptr) {
                    uint32_t pitch = texture->RowPitch(level);
                    uint32_t rows = GpuFormat_RowCount(desc.format, static_cast<uint32_t>(h));
                    packed.resize(static_cast<size_t>(pitch) * rows);
                    // Copies block rows from the caller's pitch to a tight one. With a tight pitch
                    // of 128 and a caller's pitch of 256, row 3 is read from byte 768 and written
                    // at byte 384. Padding after each source row is dropped.
                    for (uint32_t r = 0; r < rows; ++r)
                        std::memcpy(packed.data() + static_cast<size_t>(r) * pitch,
                                    static_cast<const uint8_t*>(initial[level].data) +
                                        static_cast<size_t>(r) * initial[level].rowPitch,
                                    pitch);
                    data = packed.data();
                } else {
                    // With no initial data the level is uploaded as zero bytes, so its contents
                    // are defined from the start.
                    packed.assign(static_cast<size_t>(size), 0);
                    data = packed.data();
                }
                gl.CompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), info.internalFormat, w, h, 0, size,
                                        data);
            } else {
                const void* data = nullptr;
                if (initial != nullptr) {
                    uint32_t bpp = GpuFormat_BytesPerPixel(desc.format);
                    // GL counts the row length in pixels, so the byte pitch must divide evenly. At
                    // 4 bytes a pixel, a pitch of 260 becomes a row length of 65. A pitch of 258
                    // cannot be expressed: data stays null, the call below just allocates the
                    // level, and the loop after the error check fills it.
                    if (initial[level].rowPitch % bpp == 0) {
                        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(initial[level].rowPitch / bpp));
                        data = initial[level].data;
                    }
                }
                // An empty RGBA render target on a CPU rasteriser is stored in
                // B, G, R, A byte order, the order frames are read back in for
                // the window: the readback is then a plain copy. (Mesa stores an
                // unsized RGBA texture in the byte order of its upload.) Eight
                // bits a channel either way; sampling, drawing and reading it
                // give the same values as before.
                GLint internalFormat = static_cast<GLint>(info.internalFormat);
                GLenum uploadFormat = info.format;
                // Restricted to textures without initial data, because the caller's bytes are in
                // R, G, B, A order and would have red and blue swapped if they were uploaded as
                // GL_BGRA.
                if (initial == nullptr && m_shared->softwareRenderer && desc.format == GpuFormat::R8G8B8A8_Unorm &&
                    (desc.bindFlags & GPU_BIND_RENDER_TARGET) != 0) {
                    internalFormat = GL_RGBA;
                    uploadFormat = GL_BGRA;
                }
                gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), internalFormat, w, h, 0, uploadFormat,
                              info.type, data);
                // The row length is global unpack state. Left set, it would skew the next level or
                // a later upload that expects packed rows.
                gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            }
        }
        gl.BindTexture(GL_TEXTURE_2D, 0);
        // GetError returns one recorded error, and the drain after it removes any others so they
        // are not blamed on a later call.
        GLenum error = gl.GetError();
        m_shared->DrainErrors();
        if (error == GL_OUT_OF_MEMORY) return GPU_E_OUTOFMEMORY;
        if (error != GL_NO_ERROR) return GPU_E_INVALIDARG;
        // A pitch the unpacker cannot express: upload row by row.
        if (initial != nullptr && !info.compressed) {
            uint32_t bpp = GpuFormat_BytesPerPixel(desc.format);
            for (uint32_t level = 0; level < desc.mipLevels; ++level) {
                // Levels with a divisible pitch were already filled by TexImage2D; the rest go
                // through the context, which takes the pitch in bytes. This has to follow the
                // allocation of the levels above.
                if (initial[level].rowPitch % bpp == 0) continue;
                GpuRef<IGpuContext> context;
                GetImmediateContext(&context);
                context->UpdateSubresource(texture.Get(), level, nullptr, initial[level].data,
                                           initial[level].rowPitch, 0);
            }
        }
    }
    // The CPU copy is packed at RowPitch(level), whatever pitch the caller used, so code that
    // reads it must step by RowPitch and not by the initial data's pitch.
    if (desc.usage == GpuUsage::Staging || desc.usage == GpuUsage::Dynamic) {
        for (uint32_t level = 0; level < desc.mipLevels; ++level) {
            std::vector<uint8_t>& bytes = texture->Cpu(level);
            if (initial == nullptr) continue;
            uint32_t pitch = texture->RowPitch(level);
            uint32_t rows = GpuFormat_RowCount(desc.format, texture->MipHeight(level));
            for (uint32_t r = 0; r < rows; ++r)
                std::memcpy(bytes.data() + static_cast<size_t>(r) * pitch,
                            static_cast<const uint8_t*>(initial[level].data) +
                                static_cast<size_t>(r) * initial[level].rowPitch,
                            pitch);
        }
    }
    *out = GpuRef<IGpuTexture2D>(texture.Get());
    return GPU_OK;
}

// Staging buffers live in CPU memory alone and get no GL name. Other usages get a GL buffer, and
// constant buffers also keep a CPU copy of their contents. Without initial data the bytes start as
// zero in either case.
GpuResult CGlDevice::CreateBuffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial,
                                  GpuRef<IGpuBuffer>* out) {
    out->Reset();
    if (!GpuValidate_Buffer(desc, initial)) return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    GpuRef<CGlBuffer> buffer = GpuRef<CGlBuffer>::Adopt(new CGlBuffer(m_shared, desc));
    buffer->serial = m_shared->nextShaderSerial++;
    if (desc.usage == GpuUsage::Staging) {
        buffer->cpu.assign(desc.byteWidth, 0);
        if (initial != nullptr) std::memcpy(buffer->cpu.data(), initial->data, desc.byteWidth);
    } else {
        const GlFunctions& gl = m_shared->gl;
        m_shared->DrainErrors();
        gl.GenBuffers(1, &buffer->name);
        // The copy-write target is used because binding there disturbs no vertex, index or uniform
        // binding; an index buffer binding, for instance, would change the current vertex array
        // object.
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, buffer->name);
        GLenum usage = desc.usage == GpuUsage::Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        if (initial != nullptr) {
            gl.BufferData(GL_COPY_WRITE_BUFFER, desc.byteWidth, initial->data, usage);
        } else {
            std::vector<uint8_t> zero(desc.byteWidth, 0);
            gl.BufferData(GL_COPY_WRITE_BUFFER, desc.byteWidth, zero.data(), usage);
        }
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
        // A CPU mirror of what was just uploaded. Both start from the same initial data or from
        // zeros, which is why constantsKnown can be set at once. Code that changes one must change
        // the other or clear the flag.
        if ((desc.bindFlags & GPU_BIND_CONSTANT_BUFFER) != 0) {
            buffer->constants.assign(desc.byteWidth, 0);
            if (initial != nullptr) std::memcpy(buffer->constants.data(), initial->data, desc.byteWidth);
            buffer->constantsKnown = true;
        }
        GLenum error = gl.GetError();
        m_shared->DrainErrors();
        if (error == GL_OUT_OF_MEMORY) return GPU_E_OUTOFMEMORY;
        if (error != GL_NO_ERROR) return GPU_E_INVALIDARG;
    }
    *out = GpuRef<IGpuBuffer>(buffer.Get());
    return GPU_OK;
}

// A null description selects mip 0. Otherwise the dimension, format and mip must fit the texture.
// The three view functions share this pattern and differ in the bind flag they demand.
GpuResult CGlDevice::CreateShaderResourceView(IGpuTexture2D* texture, const GpuShaderResourceViewDesc* desc,
                                              GpuRef<IGpuShaderResourceView>* out) {
    out->Reset();
    auto* gl = Gl<CGlTexture>(texture);
    // Rejects null, a texture of another back end, and a texture with a different shared GL state,
    // whose name would mean nothing here. The order matters: gl is tested for null before it is
    // used.
    if (gl == nullptr || gl->Shared() != m_shared || (gl->Desc().bindFlags & GPU_BIND_SHADER_RESOURCE) == 0)
        return GPU_E_INVALIDARG;
    uint32_t mip = 0;
    if (desc != nullptr) {
        if (!GpuView_Fits(gl->Desc(), desc->dimension, desc->format, desc->mostDetailedMip)) return GPU_E_INVALIDARG;
        mip = desc->mostDetailedMip;
    }
    *out = GpuRef<IGpuShaderResourceView>::Adopt(new CGlShaderResourceView(m_shared, gl, mip));
    return GPU_OK;
}

GpuResult CGlDevice::CreateRenderTargetView(IGpuTexture2D* texture, const GpuRenderTargetViewDesc* desc,
                                            GpuRef<IGpuRenderTargetView>* out) {
    out->Reset();
    auto* gl = Gl<CGlTexture>(texture);
    if (gl == nullptr || gl->Shared() != m_shared || (gl->Desc().bindFlags & GPU_BIND_RENDER_TARGET) == 0)
        return GPU_E_INVALIDARG;
    uint32_t mip = 0;
    if (desc != nullptr) {
        if (!GpuView_Fits(gl->Desc(), desc->dimension, desc->format, desc->mipSlice)) return GPU_E_INVALIDARG;
        mip = desc->mipSlice;
    }
    *out = GpuRef<IGpuRenderTargetView>::Adopt(new CGlRenderTargetView(m_shared, gl, mip));
    return GPU_OK;
}

GpuResult CGlDevice::CreateDepthStencilView(IGpuTexture2D* texture, const GpuDepthStencilViewDesc* desc,
                                            GpuRef<IGpuDepthStencilView>* out) {
    out->Reset();
    auto* gl = Gl<CGlTexture>(texture);
    if (gl == nullptr || gl->Shared() != m_shared || (gl->Desc().bindFlags & GPU_BIND_DEPTH_STENCIL) == 0)
        return GPU_E_INVALIDARG;
    uint32_t mip = 0;
    if (desc != nullptr) {
        // The depth view passes Unknown as the format, so the check gets no view format to
        // compare, unlike in the two functions above.
        if (!GpuView_Fits(gl->Desc(), desc->dimension, GpuFormat::Unknown, desc->mipSlice)) return GPU_E_INVALIDARG;
        mip = desc->mipSlice;
    }
    *out = GpuRef<IGpuDepthStencilView>::Adopt(new CGlDepthStencilView(m_shared, gl, mip));
    return GPU_OK;
}

// Blend, depth-stencil and rasterizer states are validated and wrapped without making the GL
// context current. Samplers differ, as they create GL objects here.
GpuResult CGlDevice::CreateBlendState(const GpuBlendDesc& desc, GpuRef<IGpuBlendState>* out) {
    out->Reset();
    if (!GpuValidate_Blend(desc)) return GPU_E_INVALIDARG;
    *out = GpuRef<IGpuBlendState>::Adopt(new CGlBlendState(m_shared, desc));
    return GPU_OK;
}

GpuResult CGlDevice::CreateDepthStencilState(const GpuDepthStencilDesc& desc, GpuRef<IGpuDepthStencilState>* out) {
    out->Reset();
    if (!GpuValidate_DepthStencil(desc)) return GPU_E_INVALIDARG;
    *out = GpuRef<IGpuDepthStencilState>::Adopt(new CGlDepthStencilState(m_shared, desc));
    return GPU_OK;
}

GpuResult CGlDevice::CreateRasterizerState(const GpuRasterizerDesc& desc, GpuRef<IGpuRasterizerState>* out) {
    out->Reset();
    if (!GpuValidate_Rasterizer(desc)) return GPU_E_INVALIDARG;
    *out = GpuRef<IGpuRasterizerState>::Adopt(new CGlRasterizerState(m_shared, desc));
    return GPU_OK;
}

// Makes one or two GL sampler objects from the description: one whose minification filter uses
// mipmaps and, unless the filter is anisotropic, one that ignores them for textures with a single
// level. Parameters are set on the sampler objects directly, so nothing is bound.
GpuResult CGlDevice::CreateSamplerState(const GpuSamplerDesc& desc, GpuRef<IGpuSamplerState>* out) {
    out->Reset();
    bool anisotropic = desc.filter == GPU_FILTER_ANISOTROPIC;
    if (!GpuValidate_Sampler(desc)) return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    const GlFunctions& gl = m_shared->gl;
    GpuRef<CGlSamplerState> sampler = GpuRef<CGlSamplerState>::Adopt(new CGlSamplerState(m_shared, desc));
    sampler->serial = m_shared->nextShaderSerial++;
    // The anisotropic filter is recognised by its whole value and counts as linear in all three
    // stages. Other filters are read bit by bit.
    bool magLinear = anisotropic || (desc.filter & GPU_FILTER_MAG_LINEAR) != 0;
    bool minLinear = anisotropic || (desc.filter & GPU_FILTER_MIN_LINEAR) != 0;
    bool mipLinear = anisotropic || (desc.filter & GPU_FILTER_MIP_LINEAR) != 0;
    // GL folds the minification and mip filters into one value. Linear minification with point
    // mips, for example, gives GL_LINEAR_MIPMAP_NEAREST.
    GLenum minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                 : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    // Keeps the range within GL's own default LOD limits of -1000 and 1000. A maxLOD of FLT_MAX, a
    // common way to say "no limit", becomes 1000.
    auto clampLod = [](float v) { return v < -1000.0f ? -1000.0f : (v > 1000.0f ? 1000.0f : v); };
    // Builds one sampler from the description; the two uses below differ just in the minification
    // filter. It needs the context made current above.
    auto make = [&](GLenum minification) {
        GLuint s = 0;
        gl.GenSamplers(1, &s);
        gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minification));
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddress(desc.addressU)));
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddress(desc.addressV)));
        gl.SamplerParameteri(s, GL_TEXTURE_WRAP_R, static_cast<GLint>(GlAddress(desc.addressW)));
        gl.SamplerParameterf(s, GL_TEXTURE_MIN_LOD, clampLod(desc.minLOD));
        gl.SamplerParameterf(s, GL_TEXTURE_MAX_LOD, clampLod(desc.maxLOD));
        gl.SamplerParameterf(s, GL_TEXTURE_LOD_BIAS, desc.mipLODBias);
        gl.SamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
        // The parameter comes from an extension, and setting it without support would raise a GL
        // error. A value of 1 means no anisotropy.
        if (m_shared->hasAnisotropy)
            gl.SamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, anisotropic ? static_cast<float>(desc.maxAnisotropy) : 1.0f);
        if (desc.comparisonFunc != GpuComparison::Never && desc.comparisonFunc != GpuComparison::Always) {
            gl.SamplerParameteri(s, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(GlCompare(desc.comparisonFunc)));
        }
        return s;
    };
    sampler->name = make(minFilter);
    // Anisotropic filtering samples along the footprint even on one level.
    if (!anisotropic) sampler->singleLevelName = make(minLinear ? GL_LINEAR : GL_NEAREST);
    m_shared->DrainErrors();
    *out = GpuRef<IGpuSamplerState>(sampler.Get());
    return GPU_OK;
}

GpuResult CGlDevice::CreateVertexShader(const void* code, size_t size, GpuRef<IGpuVertexShader>* out) {
    out->Reset();
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    GpuRef<CGlVertexShader> shader = GpuRef<CGlVertexShader>::Adopt(new CGlVertexShader(m_shared));
    shader->serial = m_shared->nextShaderSerial++;
    // The compiled name goes straight into the wrapper, so a later failure in this function leaves
    // it with the object, which is dropped on return.
    if (!GlShader_Compile(*m_shared, GL_VERTEX_SHADER, code, size, &shader->name)) return GPU_E_INVALIDARG;
    // The declared inputs are kept with the shader. A program that declares more than 16 is
    // refused even though it compiled.
    if (!GlShader_DeclaredInputs(code, size, &shader->inputs) || shader->inputs.size() > 16) return GPU_E_INVALIDARG;
    // Stops at the first NUL or at size, whichever comes first, so the source may come with or
    // without a terminator. A 100-character text passed with size 101, counting its NUL, is stored
    // as 100 characters.
    shader->source.assign(static_cast<const char*>(code), strnlen(static_cast<const char*>(code), size));
    *out = GpuRef<IGpuVertexShader>(shader.Get());
    return GPU_OK;
}

GpuResult CGlDevice::CreatePixelShader(const void* code, size_t size, GpuRef<IGpuPixelShader>* out) {
    out->Reset();
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    GpuRef<CGlPixelShader> shader = GpuRef<CGlPixelShader>::Adopt(new CGlPixelShader(m_shared));
    shader->serial = m_shared->nextShaderSerial++;
    if (!GlShader_Compile(*m_shared, GL_FRAGMENT_SHADER, code, size, &shader->name)) return GPU_E_INVALIDARG;
    const char* text = static_cast<const char*>(code);
    shader->source.assign(text, strnlen(text, size));
    *out = GpuRef<IGpuPixelShader>(shader.Get());
    return GPU_OK;
}

// Checks that each input the vertex program declares has an element with the same semantic name
// and index. Elements the program does not use are accepted, and formats are not compared. The
// layout keeps its own copy of the elements, but not the program.
GpuResult CGlDevice::CreateInputLayout(const GpuInputElementDesc* elements, uint32_t count, const void* vertexCode,
                                       size_t vertexCodeSize, GpuRef<IGpuInputLayout>* out) {
    out->Reset();
    if (!GpuValidate_InputElements(elements, count)) return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    // The vertex program must be valid; its declared inputs must all be fed.
    GLuint shader = 0;
    if (!GlShader_Compile(*m_shared, GL_VERTEX_SHADER, vertexCode, vertexCodeSize, &shader)) return GPU_E_INVALIDARG;
    // The compile served as a validity test, so the shader object is deleted straight away; the
    // inputs are read from the source text.
    m_shared->gl.DeleteShader(shader);
    std::vector<GlVertexInput> inputs;
    if (!GlShader_DeclaredInputs(vertexCode, vertexCodeSize, &inputs)) return GPU_E_INVALIDARG;
    GpuRef<CGlInputLayout> layout = GpuRef<CGlInputLayout>::Adopt(new CGlInputLayout(m_shared));
    layout->serial = m_shared->nextShaderSerial++;
    for (uint32_t i = 0; i < count; ++i)
        layout->elements.push_back({Upper(elements[i].semanticName), elements[i].semanticIndex, elements[i].format,
                                    elements[i].alignedByteOffset});
    for (const GlVertexInput& input : inputs) {
        bool matched = false;
        // An exact comparison against upper-cased names, so input.semantic must be in upper case
        // too. Index counts as well: TEXCOORD 1 is not fed by an element for TEXCOORD 0.
        for (const GlLayoutElement& e : layout->elements) matched = matched || (e.semantic == input.semantic && e.index == input.index);
        if (!matched) return GPU_E_INVALIDARG;
    }
    *out = GpuRef<IGpuInputLayout>(layout.Get());
    return GPU_OK;
}

// An unsupported count or format is an answer, not an error: a valid query for 4 samples returns
// GPU_OK with *levels 0, and 1 sample of a known format gives 1. Errors are kept for arguments the
// validator rejects.
GpuResult CGlDevice::CheckMultisampleQualityLevels(GpuFormat format, uint32_t sampleCount, uint32_t* levels) {
    if (!GpuValidate_MultisampleQuery(sampleCount, levels)) return GPU_E_INVALIDARG;
    GlFormatInfo info;
    // Multisampled targets are not offered: one sample only.
    *levels = sampleCount == 1 && GlFormat_Info(format, &info) ? 1 : 0;
    return GPU_OK;
}

// *support is cleared before the format is looked at, so a caller that ignores GPU_E_FAIL still
// reads 0.
GpuResult CGlDevice::CheckFormatSupport(GpuFormat format, uint32_t* support) {
    if (support == nullptr) return GPU_E_INVALIDARG;
    *support = 0;
    // Block-compressed formats need the driver's S3TC extension.
    if (GpuFormat_IsBlockCompressed(format) && !m_shared->hasS3tc) return GPU_E_FAIL;
    const uint32_t bits = GpuFormat_SupportBits(format);
    if (bits == 0) return GPU_E_FAIL;
    *support = bits;
    return GPU_OK;
}

// The window test applies when both windows are known: a description with a null window passes,
// and so does any window if the native context has none of its own.
GpuResult CGlDevice::CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) {
    out->Reset();
    if (!GpuValidate_SwapChain(desc)) return GPU_E_INVALIDARG;
    // A hardware context presents only to its own window.
    void* own = m_shared->native->SdlWindow();
    if (own != nullptr && desc.window != nullptr && desc.window != own) return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    // The chain is given a reference to this device, which can therefore outlive the caller's own
    // reference.
    GpuRef<CGlSwapChain> chain =
        GpuRef<CGlSwapChain>::Adopt(new CGlSwapChain(m_shared, GpuRef<IGpuDevice>(this), desc));
    // The chain is handed out after its back buffer exists; on failure it is dropped and *out
    // stays empty.
    GpuResult result = chain->MakeBackBuffer();
    if (Gpu_Failed(result)) return result;
    *out = GpuRef<IGpuSwapChain>(chain.Get());
    return GPU_OK;
}

// Follows the renderer name test in the constructor.
bool CGlDevice::ShadesVerticesOnCpu() const { return m_shared->softwareRenderer; }

GpuResult CGlDevice::GetAdapterDesc(GpuAdapterDesc* out) {
    if (out == nullptr) return GPU_E_INVALIDARG;
    *out = GpuAdapterDesc{};
    // Copies at most one byte less than the array holds. The structure was zeroed just above, so
    // the last byte stays NUL and a long renderer name is cut, not left unterminated.
    std::strncpy(out->description, m_name.c_str(), sizeof out->description - 1);
    return GPU_OK;
}

// Reports the bounds of display 0. SDL's video subsystem must already be running; otherwise the
// result is GPU_ERROR_NOT_FOUND and *out is not touched.
GpuResult CGlDevice::GetOutputDesktopRect(GpuRect* out) {
    if (out == nullptr) return GPU_E_INVALIDARG;
    SDL_Rect bounds;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayBounds(0, &bounds) != 0)
        return GPU_ERROR_NOT_FOUND;
    // SDL gives a position and a size, while the result holds edges with right and bottom
    // exclusive. A 1920x1080 display at x -1920, y 0 gives left -1920, top 0, right 0, bottom
    // 1080.
    out->left = bounds.x;
    out->top = bounds.y;
    out->right = bounds.x + bounds.w;
    out->bottom = bounds.y + bounds.h;
    return GPU_OK;
}
