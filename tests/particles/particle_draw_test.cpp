// Drawing particle systems on the recording device: batches per system,
// draw order, whole-pixel placement of shapes, blend states and skipped
// particles.
#include "engine/assets/builtin_images.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_state.h"
#include "engine/room/layer/layer.h"
#include "engine/draw/layer_draw.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_state.h"
#include "engine/value/physics_provider.h"
#include "tests/support/draw_fixture.h"

namespace {

class ParticleDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Physics_ResetState();
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        GR_EmbeddedImages_Init();
        Particle_CreateShapeTextures();
        // The batch's memory grows on demand, which would split the first
        // batches; grow it once here.
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, 600);
        VertexBuilder_Unalloc(600);
        Start();
    }
    void TearDown() override {
        VertexBuilder_Flush();
        Physics_ResetState();
        Room_ResetState();
        DrawTest::TearDown();
    }
    // A system whose emitter 0 holds still particles of `shape` at the given x.
    int32_t SystemAt(int32_t shape, std::initializer_list<float> xs, int32_t* typeOut = nullptr) {
        const int32_t type = ParticleType_Create();
        CParticleType& t = *ParticleType_Get(type);
        t.shape = shape;
        t.sizeXMin = t.sizeXMax = t.sizeYMin = t.sizeYMax = 0.25f;  // 16 x 16 pixels
        const int32_t system = ParticleSystem_Create(-1, true);
        for (float x : xs) ParticleSystem_CreateParticles(system, x, 50, type, 1, false, 0);
        if (typeOut) *typeOut = type;
        return system;
    }
    // Centre x of each quad of a batch (vertices 0 and 1 are its left and right top corners).
    static std::vector<float> Centres(const EmittedBatch& b) {
        std::vector<float> out;
        for (size_t q = 0; q + 5 < b.Count(); q += 6) out.push_back((b.X(q) + b.X(q + 1)) / 2);
        return out;
    }
};

TEST_F(ParticleDrawTest, OneBatchPerSystemInDrawOrder) {
    const int32_t first = SystemAt(1, {10, 20, 30});
    const int32_t second = SystemAt(4, {40, 50});
    ParticleSystem_Get(second)->oldToNew = false;
    ParticleSystem_Draw(first, 0xFFFFFF, 1);
    ParticleSystem_Draw(second, 0xFFFFFF, 1);
    VertexBuilder_Flush();
    const std::vector<EmittedBatch> batches = Emitted();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(Centres(batches[0]), (std::vector<float>{10, 20, 30}));  // oldest first
    EXPECT_EQ(Centres(batches[1]), (std::vector<float>{50, 40}));      // newest first
}

TEST_F(ParticleDrawTest, EmittersDrawInIndexOrderAndDisabledOnesAreSkipped) {
    const int32_t type = ParticleType_Create();
    const int32_t system = ParticleSystem_Create(-1, true);
    for (int i = 0; i < 3; ++i) ParticleEmitter_Create(system);
    for (int i = 0; i < 3; ++i) Particle_Create(system, i, 100.0f + i, 0, type, 1, false, 0);
    ParticleEmitter_Get(system, 1)->enabled = false;
    ParticleEmitter_Destroy(system, 2);  // draining particles still draw
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    EXPECT_EQ(Centres(Only()), (std::vector<float>{100, 102}));
}

TEST_F(ParticleDrawTest, ShapesSitOnWholePixelsAndScaleAboutTheirCentre) {
    int32_t type = 0;
    const int32_t system = SystemAt(2, {10.9f}, &type);
    ParticleType_Get(type)->xScale = 2;
    ParticleSystem_Get(system)->x = 0.6f;  // the system offset is added before truncation
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    const EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 6u);
    EXPECT_FLOAT_EQ(b.X(0), 11 - 16);
    EXPECT_FLOAT_EQ(b.X(1), 11 + 16);
    EXPECT_FLOAT_EQ(b.Y(0), 50 - 8);
    EXPECT_FLOAT_EQ(b.Y(2), 50 + 8);
    EXPECT_FLOAT_EQ(b.U(1), 1);
    EXPECT_FLOAT_EQ(b.V(4), 1);
}

TEST_F(ParticleDrawTest, ColourAndAlphaMultiplySystemParticleAndCaller) {
    const int32_t system = SystemAt(1, {10});
    CParticleSystem* s = ParticleSystem_Get(system);
    s->colour = 0x0000FF;  // red
    s->alpha = 0.5f;
    ParticleSystem_Draw(system, 0xFFFFFF, 0.5f);
    const uint32_t c = Only().Colour(0);
    EXPECT_EQ(c & 0xFFFFFF, 0x0000FFu);
    EXPECT_NEAR(static_cast<double>(c >> 24), 255 * 0.25, 1.0);
}

TEST_F(ParticleDrawTest, AdditiveParticlesPutTheBlendStatesBackAfterwards) {
    const uint32_t kept = GR_RenderStates().GetRenderState(RS_DESTBLEND);
    int32_t additiveType = 0;
    const int32_t system = SystemAt(1, {10}, &additiveType);
    ParticleType_Get(additiveType)->additive = true;
    const int32_t bad = ParticleType_Create();
    ParticleType_Get(bad)->shape = 99;  // ends the list while additive is on
    ParticleSystem_CreateParticles(system, 20, 50, bad, 1, false, 0);
    ParticleSystem_CreateParticles(system, 30, 50, additiveType, 1, false, 0);
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_DESTBLEND), kept);
    EXPECT_EQ(VertexTotal(), 6u);  // the particle after the bad shape is not drawn
}

TEST_F(ParticleDrawTest, ParticlesOfAnEmptyTypeSlotAreSkipped) {
    int32_t type = 0;
    const int32_t system = SystemAt(1, {10, 20}, &type);
    const int32_t other = ParticleType_Create();
    ParticleType_Get(other)->sizeXMin = ParticleType_Get(other)->sizeXMax = 0.25f;
    ParticleSystem_CreateParticles(system, 30, 50, other, 1, false, 0);
    ParticleType_Destroy(type);
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    EXPECT_EQ(Centres(Only()), (std::vector<float>{30}));
}

}  // namespace

namespace {

// The room's layer loop draws a system through its element: the element's
// placement and the system's angle become the system's matrix, and automatic
// draw off leaves it out.
TEST_F(ParticleDrawTest, LayerElementPlacesTheSystemAndStoresItsMatrix) {
    ProviderScope<IPhysicsProvider> physics(Physics_SetProvider, &Physics_EngineProvider());
    CRoom room;
    Room_SetCurrent(&room, 0);
    const int32_t system = SystemAt(1, {10});
    CParticleSystem* s = ParticleSystem_Get(system);
    s->x = 5;
    CLayer* layer = nullptr;
    auto* element = static_cast<CLayerParticleElement*>(Layer_FindElement(&room, s->elementId, &layer));
    ASSERT_NE(element, nullptr);
    element->x = 100;
    element->y = 40;
    element->xScale = 2;
    const VisibleRegion region;
    Layer_DrawParticle(region, layer, element);
    // T(-5, 0) . S(2, 1) . T(100 + 5, 40): the system's x of 5 stays fixed under the scale.
    EXPECT_FLOAT_EQ(s->matrix[0], 2);
    EXPECT_FLOAT_EQ(s->matrix[12], -10 + 105);
    EXPECT_FLOAT_EQ(s->matrix[13], 40);
    EXPECT_EQ(VertexTotal(), 6u);
    Start();
    s->autoDraw = false;
    Layer_DrawParticle(region, layer, element);
    EXPECT_EQ(VertexTotal(), 0u);
    Physics_ResetState();
    Room_SetCurrent(nullptr, -1);
}

}  // namespace
