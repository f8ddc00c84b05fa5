// Physics debug drawing through the recording device: shapes, joints,
// boxes and centres by the draw flags, and an instance's own fixtures.
#include <map>

#include "engine/code/function_table.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_softbody.h"
#include "engine/graphics/view.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

namespace {

class PhysicsDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Physics_RegisterBuiltins();
        m_room.physicsWorld = new CPhysicsWorld(0.1f, 60);
        Room_SetCurrent(&m_room, 0);
    }
    void TearDown() override {
        Room_SetCurrent(nullptr, -1);
        delete m_room.physicsWorld;  // frees the bodies' physics objects
        m_room.physicsWorld = nullptr;
        for (CInstance* i : m_instances) delete i;
        Physics_ResetState();
        DrawTest::TearDown();
    }
    // A static instance at (x, y) pixels with one fixture from `shape`.
    CInstance* Body(float x, float y, const std::function<void(CPhysicsFixture*)>& shape) {
        auto* instance = new CInstance(x, y, 100001 + static_cast<int32_t>(m_instances.size()), -1, false);
        m_instances.push_back(instance);
        CPhysicsFixture* d = PhysicsFixture_Create();
        shape(d);
        EXPECT_GE(m_room.physicsWorld->BindFixture(d, instance, 0, 0, false), 0);
        PhysicsFixture_Delete(d->m_id);
        return instance;
    }
    // Vertices emitted since Start(), by primitive type.
    std::map<int32_t, size_t> VerticesByType() {
        std::map<int32_t, size_t> out;
        for (const EmittedBatch& b : Emitted()) out[b.type == PRIM_TRIANGLEFAN ? PRIM_TRIANGLELIST : b.type] += b.Count();
        return out;
    }
    void DrawWorld(uint32_t flags) {
        Start();
        CallBuiltinByName("physics_world_draw_debug", {static_cast<double>(flags)});
    }

    CRoom m_room;
    std::vector<CInstance*> m_instances;
};

TEST_F(PhysicsDrawTest, FlagsChooseWhatTheWorldDraws) {
    Body(100, 100, [](CPhysicsFixture* d) { d->SetBoxShape(1, 1); });
    GR_Draw_SetColour(0x123456);

    DrawWorld(1);  // a static box: two filled triangles
    std::map<int32_t, size_t> v = VerticesByType();
    EXPECT_EQ(v[PRIM_TRIANGLELIST], 6u);
    EXPECT_EQ(v[PRIM_LINELIST], 0u);
    // Box2D's static colour (0.5, 0.9, 0.5): each part x 256 to a byte.
    for (const EmittedBatch& b : Emitted()) {
        for (size_t i = 0; i < b.Count(); ++i) EXPECT_EQ(b.Colour(i) & 0xFFFFFFu, 0x80E680u);
    }
    const EmittedBatch tri = Emitted().front();
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < tri.Count(); ++i) {
        minX = std::min(minX, tri.X(i));
        maxX = std::max(maxX, tri.X(i));
    }
    EXPECT_NEAR(maxX - minX, 20, 0.2f);  // 2 m back in pixels
    EXPECT_EQ(GR_Draw_GetColourRGB(), 0x123456u);  // the draw colour comes back

    DrawWorld(8);  // the bounding box: four lines
    v = VerticesByType();
    EXPECT_EQ(v[PRIM_LINELIST], 8u);
    EXPECT_EQ(v[PRIM_TRIANGLELIST], 0u);

    DrawWorld(4);  // the centre: a red and a blue line
    v = VerticesByType();
    EXPECT_EQ(v[PRIM_LINELIST], 4u);

    DrawWorld(16 | 32);  // no such flags: nothing
    EXPECT_TRUE(Emitted().empty());
    EXPECT_EQ(GR_Draw_GetColourRGB(), 0x123456u);
}

TEST_F(PhysicsDrawTest, JointsAndParticlesDrawWithTheirFlags) {
    CInstance* a = Body(0, 0, [](CPhysicsFixture* d) { d->SetCircleShape(0.5f); });
    CInstance* b = Body(50, 0, [](CPhysicsFixture* d) { d->SetCircleShape(0.5f); });
    m_room.physicsWorld->SoftBodies().CreateParticle(0, 2, 2, 0, 0, 0xFF0000FFu, 0);
    DrawWorld(2);  // joints only: there are none yet
    EXPECT_TRUE(Emitted().empty());
    EXPECT_GE(CallBuiltinByName("physics_joint_distance_create", {-1, -2, 0, 0, 50, 0, 0}, a, b).real(), 0);
    DrawWorld(2);
    EXPECT_GT(VerticesByType()[PRIM_LINELIST], 0u);
    EXPECT_EQ(VerticesByType()[PRIM_TRIANGLELIST], 0u);
    DrawWorld(1);  // shapes: two filled circles and the particle's outline
    std::map<int32_t, size_t> v = VerticesByType();
    EXPECT_GT(v[PRIM_TRIANGLELIST], 0u);
    EXPECT_GT(v[PRIM_LINELIST] + v[PRIM_LINESTRIP], 0u);
}

TEST_F(PhysicsDrawTest, InstanceDrawsItsPolygonsAndCirclesButNotEdges) {
    CInstance* box = Body(100, 100, [](CPhysicsFixture* d) { d->SetBoxShape(1, 1); });
    CInstance* edge = Body(0, 0, [](CPhysicsFixture* d) { d->SetEdgeShape(0, 0, 1, 0); });
    GR_Draw_SetColour(0x00FF00);
    Start();
    CallBuiltinByName("physics_draw_debug", {}, edge, edge);
    EXPECT_TRUE(Emitted().empty());
    Start();
    CallBuiltinByName("physics_draw_debug", {}, box, box);
    std::map<int32_t, size_t> v = VerticesByType();
    EXPECT_EQ(v[PRIM_LINELIST], 8u);
    for (const EmittedBatch& b : Emitted()) {
        for (size_t i = 0; i < b.Count(); ++i) EXPECT_EQ(b.Colour(i) & 0xFFFFFFu, 0x00FF00u);
    }
}

// Particles drawn with a sprite: water (flags 0) passes every type mask,
// the category narrows the set, and each quad takes its particle's colour.
TEST_F(PhysicsDrawTest, ParticlesDrawWithASpriteByTypeAndCategory) {
    m_textures.Add(1, 256, 256);
    GR_SetView2D(0, 0, 640, 480, 0);
    const int32_t sprite = SpriteFixture_Add({.width = 8, .height = 8, .xOrigin = 4, .yOrigin = 4});
    Sprite_Data(sprite)->frameEntries[0]->texture = 1;
    CPhysicsSoftBodies& soft = m_room.physicsWorld->SoftBodies();
    soft.CreateParticle(0, 10, 10, 0, 0, 0xFF0000FFu, 1);   // water, red, category 1
    soft.CreateParticle(64, 20, 10, 0, 0, 0xFF00FF00u, 2);  // powder, green, category 2
    soft.CreateParticle(32, 30, 10, 0, 0, 0xFFFF0000u, 2);  // viscous, blue, category 2
    struct Case {
        double typeMask, category;
        std::vector<uint32_t> colours;  // of the quads drawn, in particle order
    } cases[] = {
        {64, 0, {0xFF0000FFu, 0xFF00FF00u}},
        {64 | 32, 2, {0xFF00FF00u, 0xFFFF0000u}},
        {0, 0, {0xFF0000FFu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeMask << " / " << c.category);
        Start();
        CallBuiltinByName("physics_particle_draw", {c.typeMask, c.category, static_cast<double>(sprite), 0});
        std::vector<uint32_t> colours;
        for (const EmittedBatch& b : Emitted()) {
            for (size_t q = 0; q + 5 < b.Count(); q += 6) colours.push_back(b.Colour(q));
        }
        EXPECT_EQ(colours, c.colours);
    }
    // The first particle's quad: 8 x 8 pixels around (100, 100).
    Start();
    CallBuiltinByName("physics_particle_draw", {0, 1, static_cast<double>(sprite), 0});
    const EmittedBatch quad = Only();
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < quad.Count(); ++i) {
        minX = std::min(minX, quad.X(i));
        maxX = std::max(maxX, quad.X(i));
    }
    EXPECT_NEAR(maxX - minX, 8, 0.01f);
    EXPECT_NEAR((maxX + minX) / 2, 100, 0.6f);
    Sprite_ClearAll();
}

}  // namespace
