// The OpenGL back end's objects (internal to platform/gpu/gl). Every object
// holds the device's shared native state; once the device is gone the state
// is marked dead and objects free nothing native any more.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_functions.h"
#include "platform/gpu/gpu_device.h"

// A native OpenGL context: EGL surfaceless or an SDL window's context.
class CGlNative {
public:
    virtual ~CGlNative() = default;
    virtual bool MakeCurrent() = 0;
    virtual void* SdlWindow() const { return nullptr; }  // the window an SDL context draws to
    virtual void SwapWindow() {}
};

struct GlFormatInfo {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool compressed = false;
    bool integer = false;
    bool depth = false;
};
bool GlFormat_Info(GpuFormat format, GlFormatInfo* out);

struct GlProgram;
struct GlRunProgram;

// A presented frame not yet read back for the window (see CGlShared::pendingFrame).
class IGlPendingFrame {
public:
    virtual void ShowPendingFrame() = 0;

protected:
    ~IGlPendingFrame() = default;
};

// A draw held back to be drawn as one pass with the next (see CGlShared::heldDraw).
class IGlHeldDraw {
public:
    virtual void DrawHeld() = 0;

protected:
    ~IGlHeldDraw() = default;
};

// The device's native state, shared with its objects.
struct CGlShared {
    std::unique_ptr<CGlNative> native;
    GlFunctions gl;
    bool alive = true;
    bool hasClipControl = false;
    bool hasAnisotropy = false;
    bool hasViewportFloat = false;
    bool hasS3tc = false;
    bool softwareRenderer = false;  // a CPU rasteriser (llvmpipe, softpipe)
    GLint maxTextureSize = 0;
    GLuint readFbo = 0, drawFbo = 0;  // scratch framebuffers for copies and clears
    GLuint zeroBuffer = 0;            // stands in for missing or short constant buffers
    GLint zeroBufferSize = 0;
    std::vector<GlProgram*> programs;  // linked (vertex, pixel) pairs
    std::vector<GlRunProgram*> runPrograms;  // programs of runs of passes drawn as one (gl_run.h)
    uint64_t nextShaderSerial = 1;
    uint64_t stateEpoch = 1;  // rises when scratch work disturbed the context's GL state
    // A whole copy into a swap chain's back buffer not carried out yet: the
    // present shows the source itself, any other work first makes the copy
    // (CGlContext::SettleDeferredWork). One reference held on each.
    IGpuTexture2D* deferredTarget = nullptr;
    IGpuTexture2D* deferredSource = nullptr;
    // A swap chain whose presented frame is read back for the window only
    // before work that writes or reads back its texture (ShowPendingFrame):
    // on a CPU rasteriser the frame is then drawn while the game's next step
    // runs and draws into other targets.
    IGlPendingFrame* pendingFrame = nullptr;
    const IGpuResource* pendingTexture = nullptr;  // the texture that frame is read from
    // A draw not given to GL yet, to be drawn with the next draw as one pass
    // (gl_draw_pair.cpp) while the GL state is still its own: any GL work
    // that begins with MakeCurrent draws it first; MakeCurrentKeepingHeld is
    // for the work that leaves it and its GL state alone.
    IGlHeldDraw* heldDraw = nullptr;
    // llvmpipe: the renderer whose 8-bit conversion and blend the one-pass
    // program of two draws reproduces.
    bool blendsLikeLlvmpipe = false;

    ~CGlShared() { Shutdown(); }
    // Frees the device's own GL objects and ends the native context.
    void Shutdown();
    // Makes the context current on this thread when it is not, and draws a
    // held draw; false once dead.
    bool MakeCurrent();
    bool MakeCurrentKeepingHeld();
    void DrainErrors();
    void ForgetShader(uint64_t serial);
    // Forgets a deferred back-buffer copy without making it.
    void DropDeferredCopy();
    // Shows the pending frame, if any.
    void ShowPendingFrame() {
        IGlPendingFrame* frame = pendingFrame;
        pendingFrame = nullptr;
        pendingTexture = nullptr;
        if (frame != nullptr) frame->ShowPendingFrame();
    }
    // Shows the pending frame before work that writes or reads back `touched`
    // when the frame is read from it.
    void ShowPendingFrameBefore(const IGpuResource* touched) {
        if (touched != nullptr && touched == pendingTexture) ShowPendingFrame();
    }
};
using GlSharedPtr = std::shared_ptr<CGlShared>;

template <class Interface>
class CGlObject : public Interface {
public:
    explicit CGlObject(GlSharedPtr shared) : m_shared(std::move(shared)) {}
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override {
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    uint32_t RefCount() const { return m_refs; }
    const GlSharedPtr& Shared() const { return m_shared; }

protected:
    GlSharedPtr m_shared;

private:
    std::atomic<uint32_t> m_refs{1};
};

class CGlTexture final : public CGlObject<IGpuTexture2D> {
public:
    CGlTexture(GlSharedPtr shared, const GpuTexture2DDesc& desc) : CGlObject(std::move(shared)), m_desc(desc) {}
    ~CGlTexture() override;
    GpuResourceKind Kind() const override { return GpuResourceKind::Texture2D; }
    const GpuTexture2DDesc& Desc() const override { return m_desc; }
    uint32_t MipWidth(uint32_t level) const { return m_desc.width >> level ? m_desc.width >> level : 1; }
    uint32_t MipHeight(uint32_t level) const { return m_desc.height >> level ? m_desc.height >> level : 1; }
    uint32_t RowPitch(uint32_t level) const { return GpuFormat_RowPitch(m_desc.format, MipWidth(level)); }
    // CPU memory of staging and dynamic textures, one block per level.
    std::vector<uint8_t>& Cpu(uint32_t level);

    GpuTexture2DDesc m_desc;
    GlFormatInfo info;
    GLuint name = 0;  // 0 for staging textures
    std::vector<std::vector<uint8_t>> cpu;
    uint64_t serial = 0;
    bool swapChainBuffer = false;  // a swap chain's back buffer
    // A depth-stencil texture whose both parts still hold the values of its
    // last whole clear: clearing it to the same values again changes nothing.
    bool depthStencilCleared = false;
    float clearedDepth = 0;
    uint8_t clearedStencil = 0;
    // An RGBA8 texture whose level 0 holds the bytes of its last clear
    // everywhere: nothing has drawn into it or written it since.
    bool colourCleared = false;
    uint8_t clearedColour[4] = {0, 0, 0, 0};
};

class CGlBuffer final : public CGlObject<IGpuBuffer> {
public:
    CGlBuffer(GlSharedPtr shared, const GpuBufferDesc& desc) : CGlObject(std::move(shared)), m_desc(desc) {}
    ~CGlBuffer() override;
    GpuResourceKind Kind() const override { return GpuResourceKind::Buffer; }
    const GpuBufferDesc& Desc() const override { return m_desc; }

    GpuBufferDesc m_desc;
    GLuint name = 0;           // 0 for staging buffers
    uint64_t serial = 0;       // never reused, unlike GL names
    std::vector<uint8_t> cpu;  // staging buffers
    bool mapped = false;
    // A constant buffer's bytes as the device holds them, while every write
    // came through the creation or UpdateSubresource (a mapping forgets them).
    std::vector<uint8_t> constants;
    bool constantsKnown = false;
};

template <class Interface>
class CGlView final : public CGlObject<Interface> {
public:
    CGlView(GlSharedPtr shared, CGlTexture* texture, uint32_t mip)
        : CGlObject<Interface>(std::move(shared)), m_texture(texture), mip(mip) {}
    IGpuTexture2D* Texture() const override { return m_texture.Get(); }
    CGlTexture* Gl() const { return static_cast<CGlTexture*>(m_texture.Get()); }

    GpuRef<IGpuTexture2D> m_texture;
    uint32_t mip;
};
using CGlShaderResourceView = CGlView<IGpuShaderResourceView>;
using CGlRenderTargetView = CGlView<IGpuRenderTargetView>;
using CGlDepthStencilView = CGlView<IGpuDepthStencilView>;

template <class Interface, class DescType>
class CGlState final : public CGlObject<Interface> {
public:
    CGlState(GlSharedPtr shared, const DescType& desc) : CGlObject<Interface>(std::move(shared)), m_desc(desc) {}
    const DescType& Desc() const override { return m_desc; }
    DescType m_desc;
};
using CGlBlendState = CGlState<IGpuBlendState, GpuBlendDesc>;
using CGlDepthStencilState = CGlState<IGpuDepthStencilState, GpuDepthStencilDesc>;
using CGlRasterizerState = CGlState<IGpuRasterizerState, GpuRasterizerDesc>;

class CGlSamplerState final : public CGlObject<IGpuSamplerState> {
public:
    CGlSamplerState(GlSharedPtr shared, const GpuSamplerDesc& desc) : CGlObject(std::move(shared)), m_desc(desc) {}
    ~CGlSamplerState() override;
    const GpuSamplerDesc& Desc() const override { return m_desc; }
    GpuSamplerDesc m_desc;
    GLuint name = 0;
    uint64_t serial = 0;  // never reused, unlike GL names
    // The same filtering without the mipmap part, bound for textures of one
    // level: identical results, and a software rasteriser then skips the
    // per-pixel level choice. 0 when the filters have no mipmap part anyway.
    GLuint singleLevelName = 0;
};

// One input of a vertex program: its attribute name, semantic and GL type.
struct GlVertexInput {
    std::string name;
    std::string semantic;  // upper case
    uint32_t index = 0;
    bool integer = false;  // ivec/uvec/int/uint: fed without conversion
};

class CGlVertexShader final : public CGlObject<IGpuVertexShader> {
public:
    explicit CGlVertexShader(GlSharedPtr shared) : CGlObject(std::move(shared)) {}
    ~CGlVertexShader() override;
    GLuint name = 0;
    uint64_t serial = 0;
    std::vector<GlVertexInput> inputs;
    std::string source;  // the GLSL text, for the programs whose vertex program carries block values
};

class CGlPixelShader final : public CGlObject<IGpuPixelShader> {
public:
    explicit CGlPixelShader(GlSharedPtr shared) : CGlObject(std::move(shared)) {}
    ~CGlPixelShader() override;
    GLuint name = 0;
    uint64_t serial = 0;
    std::string source;  // the GLSL text, for the programs with zero inputs folded in
};

struct GlLayoutElement {
    std::string semantic;  // upper case
    uint32_t index = 0;
    GpuFormat format = GpuFormat::Unknown;
    uint32_t offset = 0;
};

class CGlInputLayout final : public CGlObject<IGpuInputLayout> {
public:
    explicit CGlInputLayout(GlSharedPtr shared) : CGlObject(std::move(shared)) {}
    std::vector<GlLayoutElement> elements;
    uint64_t serial = 0;
};

// A vertex program's position as GlShader_PositionTransform reads it.
struct GlPositionTransform {
    std::string position, matrix;
    int element = -1;
};

// A linked pair of programs and where its inputs, blocks and samplers go.
struct GlProgram {
    uint64_t vertexSerial = 0, pixelSerial = 0;
    GLuint name = 0;
    bool linked = false;
    std::vector<GlVertexInput> inputs;  // location = position in this list
    struct Block {
        GLuint binding;
        GLint dataSize;
    };
    std::vector<Block> blocks;
    // The program as written has zeroMask 0. Its single float inputs of the
    // pixel program's blocks, by binding and offset: a draw where some of
    // them hold +0.0 takes a variant whose pixel program has those names as
    // the constant 0.0 (bit i of zeroMask: zeroInputs[i]), made on first use.
    uint32_t zeroMask = 0;
    struct ZeroInput {
        std::string name;
        GLuint binding;
        GLint offset;
    };
    std::vector<ZeroInput> zeroInputs;
    std::vector<GlProgram*> variants;  // owned by the shared list; unlinked ones are not retried
    // The scalar and vector members of the pixel program's blocks (of the
    // program as written): a draw whose floats there are all finite, normal or
    // +0.0 and whose integers lie within +-2^24 takes the twin of its program
    // whose vertex program carries the pixel blocks' values
    // (GlShader_CarriedBlockTexts), made on first use.
    struct BlockFloats {
        GLuint binding;
        GLint offset;
        GLint count;
        char kind;  // 'f' floats, 'i' ints, 'u' uints (integers carried as the floats of their values)
    };
    std::vector<BlockFloats> blockFloats;
    bool carriesBlocks = false;            // this program is such a twin
    std::vector<std::string> pixelBlocks;  // a twin's blocks read by its vertex program for the pixel stage
    GlProgram* carried = nullptr;          // the twin, owned by the shared list
    bool carriedTried = false;
    // The texts it was linked from (empty where the shaders gave none).
    std::string vertexText, pixelText;
    // Drawing it with a texel drawn over it in one pass (gl_draw_pair.cpp):
    // the program of such a pass is made from `pairFirst` (the program drawn
    // first) for the colour `pairUnder` under it and a texel within 0..1 or
    // not (`pairTexelInUnitRange`); `pairs` lists those made from this one
    // (owned by the shared list; unlinked ones are not retried).
    const GlProgram* pairFirst = nullptr;
    uint32_t pairUnder = 0;
    bool pairTexelInUnitRange = false;
    bool pairFlash = false;  // a flash's colour blended over the texel (its uniform's location)
    GLint pairFlashLocation = -1;
    std::vector<GlProgram*> pairs;
    // What its vertex program's position and its pixel program are, found
    // once (pairFactsFound): the matrix's binding and byte offset.
    bool pairFactsFound = false;
    bool hasPositionTransform = false;
    GlPositionTransform positionTransform;
    GLuint matrixBinding = 0;
    GLint matrixOffset = -1;
    bool matrixRowMajor = false;
    bool singleTexel = false;  // the pixel program is only a texel of one sampler
    uint32_t texelSlot = 0;    // that sampler's slot
    std::string texcoordInput; // the vertex input its coordinate is handed on from
    bool singleColour = false; // the pixel program is only a colour handed on
    std::string colourInput;   // from this vertex input
};

// Compiles a GLSL text of either stage; false when it is not GLSL or fails.
bool GlShader_Compile(CGlShared& shared, GLenum stage, const void* code, size_t size, GLuint* out);
// The declared inputs of a vertex program's text, in source order (used or
// not, as Direct3D's input signature lists them).
bool GlShader_DeclaredInputs(const void* code, size_t size, std::vector<GlVertexInput>* inputs);
// The linked program of a pair (made and cached on first use; null when it does not link).
GlProgram* GlProgram_Get(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps);
// Links `program` from two compiled stages (`inputs` at their locations) and
// binds its blocks and samplers to their slots; false when it does not link.
// The program as written (zeroMask 0) also lists its zero inputs.
bool GlProgram_Link(CGlShared& shared, GlProgram* program, GLuint vsName, GLuint psName,
                    const std::vector<GlVertexInput>& inputs);
// The program a draw takes for the values its blocks hold now: `base` itself,
// or the variant with the inputs that are +0.0 folded in as constants (the
// same pixels: a literal 0.0 where the input held +0.0). `buffers` are the
// constant buffers bound by stage and slot.
GlProgram* GlProgram_ForValues(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps,
                               GlProgram* base, const GpuRef<IGpuBuffer> (&buffers)[2][14]);
// Whether contexts leave out the GL calls that bind what GL already holds
// bound (targets, textures, samplers, blocks) and the uploads of bytes a
// constant buffer already holds (all devices; tests turn it off to compare).
void GlContext_SetBindingsKept(bool on);
bool GlContext_BindingsKept();
// Pairs of draws drawn as one pass (all devices), and the switch tests turn it off with.
uint64_t GlContext_PairedDraws();
void GlContext_SetDrawPairs(bool on);
// Clears of a target's colour left out because the one pass over it wrote every pixel (all devices).
uint64_t GlContext_ClearsLeftOut();
// Flashes of one colour over a whole target blended into such a pass (all devices).
uint64_t GlContext_FlashedDraws();
// Such pairs drawn with draws between them (the pass drawn first over the part
// of the target those draws reach, the one pass over the rest), and the switch
// tests turn it off with (all devices).
uint64_t GlContext_SplitPairs();
void GlContext_SetDrawSplits(bool on);
// How many times a draw took a variant with zero inputs folded in (all devices).
uint64_t GlProgram_FoldedDraws();
// The pixel program's text with each of `names` outside the declarations of
// uniform blocks and structures (and not a member access) written as 0.0.
std::string GlShader_FoldZeroInputs(const std::string& source, const std::vector<std::string>& names);
// The texts of a program whose pixel program reads its uniform blocks of
// scalar and vector members (of floats, ints or uints; no arrays, no instance
// name) from its vertex program instead: the vertex program declares the same
// blocks, runs its own main, then copies every member into a `noperspective`
// float output (an integer as the float of its value), and the pixel program
// reads those inputs under the members' names (an integer converted back).
// The values are the same at every vertex, so each pixel's input is the value
// itself wherever it is finite, normal or +0.0 (a software rasteriser loads a
// block member lane by lane with a range check, where an input it
// interpolates costs two multiply-adds). False (and `out` empty) when the
// pixel program has no such block, has a block of another kind, or either
// text uses a name the rewrite would add or the vertex program has a block of
// the same name. Flat inputs are not used: on llvmpipe their presence changes
// how the other inputs are interpolated, in the last bit.
struct GlCarriedTexts {
    std::string vertex, pixel;
    std::vector<std::string> blocks;  // the blocks carried, by name
};
bool GlShader_CarriedBlockTexts(const std::string& vertex, const std::string& pixel, GlCarriedTexts* out);
// `chosen` (the program `base` as written or one of its variants with zero
// inputs folded in) or its twin that carries the block values, when every
// member of the pixel program's blocks is known, its floats finite, normal or
// +0.0 and its integers within +-2^24.
GlProgram* GlProgram_WithCarriedBlocks(CGlShared& shared, const CGlVertexShader& vs, const CGlPixelShader& ps,
                                       GlProgram* base, GlProgram* chosen, const GpuRef<IGpuBuffer> (&buffers)[2][14]);
// Draws that took a twin carrying block values (all devices), and the switch
// tests turn it off with (the program as written, or its zero variant, then draws).
uint64_t GlProgram_CarriedDraws();
void GlProgram_SetCarriedBlocks(bool on);
// Two draws drawn as one pass (gl_draw_pair.cpp): what their texts do.
// A vertex program's position as `gl_Position = vec4(IN, 1.0) * M;` (or
// through a `vec4 P = vec4(IN, 1.0);` written once), then its y negated, and
// gl_Position used nowhere else: IN a `vec3` input, M a matrix (`element` its
// constant index in an array, or -1). False for any other form.
bool GlShader_PositionTransform(const std::string& vertex, GlPositionTransform* out);
// The input of `type` a vertex program hands on unchanged as the output
// `output`, written once and read nowhere; false when it does anything else.
bool GlShader_PassedInput(const std::string& vertex, const std::string& output, std::string* input,
                          const char* type = "vec2");
// Whether a pixel program is only `OUT = texture(S, V);` (a 2D sampler, a
// vec2 input and a vec4 output declared, nothing else), and its S and V.
bool GlShader_SingleTexelPixel(const std::string& pixel, std::string* sampler, std::string* texcoord);
// Whether a pixel program is only `OUT = V;` (a vec4 input and a vec4 output
// declared, nothing else), and its V.
bool GlShader_SingleColourPixel(const std::string& pixel, std::string* colour);
// The texts of a program that shades a draw of `vertex` and `pixel` over an
// RGBA8 target holding the colour `under` everywhere, and then a texel over
// that: the vertex program as written hands on an added `vx_pair_texcoord`
// input as `vx_pair_uv`; the pixel program converts its colour to the bytes
// the target would store, blends them over `under` with source alpha and its
// inverse (colour and alpha) as a software rasteriser's 8-bit blend does,
// blends the texel of `vx_pair_texel_s7` at `vx_pair_uv` over that the same
// way (`texelInUnitRange`: the texel's channels lie within 0..1, as those of a
// normalised integer format do, and are converted without clamping), with
// `flash` the bytes of the int `vx_pair_flash` (red in the lowest) over that,
// and writes the resulting bytes, to be drawn without blending. False
// (and `out` empty) when the pixel program has no plain single vec4 output,
// can discard, writes depth, has a sampler at the last unit, or either text
// has no single `void main()` or uses the added names' prefix.
struct GlPairTexts {
    std::string vertex, pixel;
};
bool GlShader_PairTexts(const std::string& vertex, const std::string& pixel, const uint8_t under[4],
                        bool texelInUnitRange, bool flash, GlPairTexts* out);
// Binding point of constant-buffer slot `slot` of a stage (0 vertex, 1 pixel).
inline GLuint GlProgram_BlockBinding(uint32_t stage, uint32_t slot) { return stage * 16 + slot; }
