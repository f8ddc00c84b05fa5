// The graphics area's one set of run-time state: the device and its display,
// the frame's present back-off and pacing, the render states and the
// device-side state cache, the transform matrices, the view, the drawing
// state, the shaders, surfaces, render targets and textures, the vertex
// batch and its ring, the vertex buffers and formats, and the state behind
// the light, matrix-stack and draw-switch builtins. Internal to
// engine/graphics: included by its .cpp files and by tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/device.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_internal.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

struct CVertexBuffer;
struct CVertexFormat;

// The whole run-time state of the graphics area; Graphics_ResetState() brings
// it back to its start-up values. Main thread only, but for the image scale.
struct GraphicsState {
    // The device, its immediate context, swap chain and back buffer, the
    // window they were made for, the display sizes and switches, and the
    // device-call failures already reported (device.cpp): made by device
    // start-up and display changes, dropped at shut-down and on a lost device.
    struct Device {
        GraphicsDisplay display;
        GpuRef<IGpuDevice> device;
        GpuRef<IGpuContext> context;
        GpuRef<IGpuSwapChain> swapChain;
        GpuRef<IGpuTexture2D> backBuffer;
        GpuRef<IGpuRenderTargetView> backBufferView;
        void* window = nullptr;
        std::set<std::pair<GpuResult, std::string>> reportedCauses;
    } device;

    // The back-off of a present whose swap chain keeps getting lost
    // (frame.cpp): grown by each rebuild, forgotten with a new device.
    struct PresentBackoff {
        int64_t backoffUs = 0;
        int64_t retryAtUs = 0;
    } presentBackoff;

    // Frame pacing by vertical blanks (frame_pacing.cpp), kept from frame to
    // frame by the frame tick.
    FramePacing pacing;

    // The render states scripts and the engine set between draws
    // (render_state.cpp), handed to the state cache by each batch flush, are
    // GR_RenderStates() (render_state.h), reset with the record.

    // The device-side state cache (state_cache.cpp): the values last handed
    // over, a saved copy, the dirty flags, the fixed-function lights and the
    // state objects and constant buffers built from them before a draw.
    struct StateCache {
        GpuStateCache current{};
        GpuStateCache saved{};
        uint8_t lightingCopy = 0;
        uint32_t dirty = 0;
        FixedLight lights[8] = {};
        float ambient[4] = {0, 0, 0, 0};
        struct Objects {
            GpuRef<IGpuBlendState> blend;
            GpuRef<IGpuRasterizerState> rasterizer;
            GpuRef<IGpuDepthStencilState> depthStencil;
            GpuRef<IGpuSamplerState> samplers[8];
            GpuRef<IGpuBuffer> matrices, vertexMaterial, lighting, pixelMaterial;
            // Sampler objects made before, by their description, taken again
            // when a stage comes back to one (a draw that changes a texture's
            // sampling and restores it then makes none); the oldest goes
            // first when a new one is kept.
            struct KeptSampler {
                GpuSamplerDesc desc;
                GpuRef<IGpuSamplerState> state;
            } keptSamplers[8];
            uint32_t nextKeptSampler = 0;
            // Blend, depth-stencil and rasterizer objects made before, by the
            // state values they were made from (a frame that switches a state
            // for one draw and back makes none when it comes back); the
            // oldest goes first when a new one is kept.
            template <class State, int KeyWords>
            struct KeptStates {
                struct Entry {
                    uint32_t key[KeyWords] = {};
                    GpuRef<State> state;
                } entries[4];
                uint32_t next = 0;
            };
            KeptStates<IGpuBlendState, 6> keptBlends;
            KeptStates<IGpuDepthStencilState, 10> keptDepthStencils;
            KeptStates<IGpuRasterizerState, 2> keptRasterizers;
        } objects;
    } stateCache;

    // View, projection, world and their two products (matrix_store.cpp), set
    // by the view code and the matrix builtins.
    struct Matrices {
        float values[5][16] = {
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        };
        // The largest column length of the world matrix's upper 3x3 (the
        // scale a cull radius takes), recomputed whenever a matrix is set.
        float worldScale = 1.0f;
    } matrices;

    // The view area, cull rectangle, frustum and viewport (view.cpp), set by
    // the view setters, the surface stack and the room drawing.
    struct View {
        ViewArea area = {0, 0, 0, 0, 0};
        CullRect cull = {0, 0, 0, 0};
        ViewportRect viewport = {0, 0, 0, 0};
        ViewportRect applied = {0, 0, 0, 0};
        float frustum[24] = {};
        bool frustumDirty = true;
        bool noCull = false;
    } view;

    // The drawing state every 2D vertex reads (draw_state.cpp): depth, draw
    // colour and alpha, the default colour, the corner-id switch and the
    // corner colours last handed out, with the white case cached by alpha.
    struct Draw {
        float depth = 0.0f;
        uint32_t colour = 0x000000;  // opaque black until the builtins are registered
        uint32_t alpha = 255;
        uint32_t defaultColour = 0xFFFFFFFF;
        bool cornerId = false;
        uint32_t corners[4] = {};
        float whiteAlpha = -1.0f;
        uint32_t whitePlain[4] = {};
        uint32_t whiteIds[4] = {};
    } draw;

    // The circle precision and its tables (primitive_draw.cpp); precision 0
    // until first used, then 24 unless a script set one.
    static constexpr int32_t kMaxCirclePrecision = 64;
    struct Circle {
        int32_t precision = 0;
        float cosines[kMaxCirclePrecision + 1] = {};
        float sines[kMaxCirclePrecision + 1] = {};
    } circle;

    // The game shaders (shader.cpp): the table loaded from the data file, the
    // pending and bound shader, and the shader whose compile error is being
    // reported; the native side of each (shader_native.cpp), made with the
    // table and re-created around a device loss.
    struct ShaderRecord {
        CShader shader;
        std::vector<const char*> attributes;
        std::unique_ptr<char[]> error;
    };
    struct Shaders {
        std::vector<std::unique_ptr<ShaderRecord>> table;
        CShader* pending = nullptr;
        CShader* bound = nullptr;
        bool dirty = false;
        int32_t baseStage = 0;
        const CShader* reporting = nullptr;
        std::vector<std::unique_ptr<NativeShader>> natives;
    } shaders;

    // The surfaces scripts made and the script-level target stack
    // (surface.cpp): changed by the surface builtins and the application
    // surface's upkeep.
    struct SurfaceStackEntry {
        ViewportRect viewport{};
        ViewArea area{};
        int32_t cameraId = -1;
        int32_t slots[4] = {-1, -1, -1, -1};
        bool noCull = false;  // sprite drawing's no-cull flag when pushed
    };
    struct Surfaces {
        std::map<int32_t, std::unique_ptr<CSurface>> records;
        int32_t nextId = 0;
        int32_t applicationId = -1;
        int32_t applicationWidth = 0, applicationHeight = 0;
        bool depthEnabled = true;
        int32_t slots[4] = {-1, -1, -1, -1};
        SurfaceStackEntry stack[SURFACE_STACK_SIZE];
        int32_t depth = 0;
    } surfaces;

    // The render-target stack beneath the surface stack (surface_targets.cpp).
    struct Targets {
        RenderTargetEntry entries[RENDER_TARGET_STACK_SIZE];
        int top = 0;
    } targets;

    // The GPU texture records (texture_gpu.cpp, texture_bind.cpp): every
    // record, newest first; the largest size the device takes; the eight
    // bound stages, the white texture and the screen target the device layer
    // owns, and the number of binds. `generation` counts the times every
    // record was freed at once, so a holder of records in a higher area sees
    // that they are gone: a reset raises it instead of zeroing it.
    struct Textures {
        GpuTexture* head = nullptr;
        int32_t maxSize = IMAGE_MAX_DIMENSION;
        GpuTexture* stages[8] = {};
        GpuTexture* white = nullptr;
        GpuTexture* screenTarget = nullptr;
        uint64_t bindCount = 0;
        uint32_t generation = 0;
    } textures;

    // The texture table (texture_table.cpp): ids to records, filled by the
    // data file's pages, sprites and surfaces, and the fallback id.
    struct TextureTable {
        std::vector<std::unique_ptr<TextureEntry>> entries;
        int32_t fallbackId = -1;
    } textureTable;

    // The vertex buffers of the vertex_* builtins (vertex_buffer.cpp); a null
    // slot is free.
    std::vector<CVertexBuffer*> vertexBuffers;

    // The ring of dynamic GPU buffers the vertex batch is drawn from
    // (vertex_builder.cpp). The batch every immediate draw goes through is
    // VertexBuilder_Batch() (vertex_builder.h), reset with the record.
    struct Ring {
        GPUVertexBuffer* head = nullptr;
        GPUVertexBuffer* tail = nullptr;
        GPUVertexBuffer* current = nullptr;
        int32_t count = 0;
    } ring;

    // The built-in shaders and input layouts and the per-shader caches of
    // custom-format layouts (vertex_draw.cpp): made with the device.
    struct CachedLayout {
        int32_t format;
        GpuRef<IGpuInputLayout> layout;
    };
    struct BuiltinShaders {
        GpuRef<IGpuVertexShader> vs[4];
        GpuRef<IGpuPixelShader> ps[4];
        GpuRef<IGpuPixelShader> plainPs[2];  // colour, textured
        GpuRef<IGpuInputLayout> layout16, layout24, layout36;
        std::vector<CachedLayout> cache[4];
        size_t lastHit[4] = {0, 0, 0, 0};
        // An alpha-tested draw takes the plain program where the test rejects
        // nothing that would show (vertex_draw.cpp); tests turn it off to
        // draw the full program, and count the draws that took it.
        bool plainUnderAlphaTest = true;
        uint64_t plainUnderAlphaTestDraws = 0;
        // A plain textured draw of white vertices under an affine transform
        // samples without the colour (vertex_draw.cpp); tests turn it off to
        // draw with it, and count the draws that left it out.
        GpuRef<IGpuPixelShader> whitePs;
        bool whiteWithoutColour = true;
        uint64_t whiteDraws = 0;
        // What the batch's draws last set on the context (vertex_draw.cpp),
        // which sets nothing again that is already set: the context holds
        // each object bound, so none of them can be freed and another made
        // at its address while it is. Forgotten with the device objects.
        struct Bound {
            IGpuContext* context = nullptr;
            IGpuBuffer* buffer = nullptr;
            uint32_t stride = 0, offset = 0;
            GpuPrimitiveTopology topology = GpuPrimitiveTopology::Undefined;
            IGpuInputLayout* layout = nullptr;
            IGpuVertexShader* vs = nullptr;
            IGpuPixelShader* ps = nullptr;
        } bound;
    } builtinShaders;

    // The vertex formats scripts built (vertex_format.cpp): by id, the last
    // one looked up, the number ended so far and the one being built.
    struct VertexFormats {
        std::unordered_map<int32_t, CVertexFormat*> map;
        CVertexFormat* cache = nullptr;
        int32_t endedCount = 0;
        CVertexFormat* building = nullptr;
        int32_t nextBit = 0;
    } vertexFormats;

    // The light table draw_light_get answers from (light_builtins.cpp): set
    // by the draw_light_* builtins, it outlives resets of the render side.
    struct LightTable {
        struct Definition {
            float enabled[8];
            int32_t type[8];
            float direction[8][4];
            float position[8][4];
            float colour[8][4];
        } lights = {};
        bool lightingEnabled = false;
        uint32_t ambientColour = 0xFFFFFFFFu;
    } lightTable;

    // The draw switches (graphics_builtins.cpp) of the draw_enable_* builtins.
    struct DrawSwitches {
        bool swfAA = false;
        float swfAALevel = 1.0f;
        bool skeletonBlendModes = false;
    } drawSwitches;

    // The script matrix stack (matrix_builtins.cpp): entry 0 is the base
    // (identity), 1 to 50 hold pushes.
    static constexpr int kMatrixStackDepthMax = 50;
    struct MatrixStack {
        float entries[kMatrixStackDepthMax + 1][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        int32_t depth = 0;
    } matrixStack;

    // The divisor every decoded texture page is reduced by (image_decode.cpp);
    // read by the loader threads, hence atomic.
    std::atomic<int32_t> imageScale{1};
};

extern GraphicsState g_graphicsState;
inline GraphicsState& Graphics_State() { return g_graphicsState; }

// Brings the whole graphics area back to its start-up state: the device and
// every device object are released, the surfaces, texture records and table,
// shaders, vertex buffers, formats and the batch's memory freed, and every
// member group takes its start-up value (tests, restart). The texture records'
// generation goes up by one.
void Graphics_ResetState();
