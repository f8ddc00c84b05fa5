// The graphics area's one state record and its reset.
#include "engine/graphics/graphics_state.h"

#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_builder_internal.h"
#include "engine/graphics/vertex_format.h"
#include "engine/memory/memory_manager.h"

// Keeps the graphics area's state in one global record, with the render states and the vertex
// batch as two globals beside it, and puts them back to start-up values. The reset has two halves:
// release calls free what the state points at, then each group is overwritten with a fresh value.
// Overwriting first would lose the pointers that lead to those objects.
GraphicsState g_graphicsState;

namespace graphics_state_detail {
RenderStateManager g_renderStates;
VertexBatchState g_vertexBatch;
}  // namespace graphics_state_detail

void Graphics_ResetState() {
    GraphicsState& g = Graphics_State();
    // The release paths first: the record only points at the device objects,
    // records and blocks they free.
    GR_Gpu_Shutdown();
    VertexBuffer_FreeAll();
    VertexFormat_FreeAll();
    VertexBuilder_ReleaseRing();
    MemoryManager::Free(VertexBuilder_Batch().heap);
    Shader_FreeAll();
    NativeShader_FreeAll();
    GR_Texture_ClearTable();
    // The head moves on before the record is deleted, so the list never starts at freed memory.
    while (GpuTexture* texture = g.textures.head) {
        g.textures.head = texture->next;
        GR_Gpu_ReleaseObjects(texture);
        delete texture;
    }
    // Must be read before g.textures is overwritten below; a generation of 3 comes back as 4.
    const uint32_t generation = g.textures.generation + 1;

    // The atomic image scale means the record cannot be assigned whole, so each group is reset by
    // name and a new group needs its own line here.
    g.device = GraphicsState::Device();
    g.presentBackoff = GraphicsState::PresentBackoff();
    g.pacing = FramePacing();
    GR_RenderStates() = RenderStateManager();
    g.stateCache = GraphicsState::StateCache();
    g.matrices = GraphicsState::Matrices();
    g.view = GraphicsState::View();
    g.draw = GraphicsState::Draw();
    g.circle = GraphicsState::Circle();
    g.shaders = GraphicsState::Shaders();
    g.surfaces = GraphicsState::Surfaces();
    g.targets = GraphicsState::Targets();
    g.textures = GraphicsState::Textures();
    g.textures.generation = generation;
    g.textureTable = GraphicsState::TextureTable();
    g.vertexBuffers = std::vector<CVertexBuffer*>();
    VertexBuilder_Batch() = VertexBatchState();
    g.ring = GraphicsState::Ring();
    g.builtinShaders = GraphicsState::BuiltinShaders();
    g.vertexFormats = GraphicsState::VertexFormats();
    g.lightTable = GraphicsState::LightTable();
    g.drawSwitches = GraphicsState::DrawSwitches();
    g.matrixStack = GraphicsState::MatrixStack();
    g.imageScale.store(1);
}
