// Soft-body particles: liquid settling in a container, elastic and rigid
// groups, deletion, the group table and the buffer layout.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/object/object.h"
#include "engine/physics/physics_softbody.h"
#include "engine/stdlib/ds/ds_install.h"
#include "tests/physics/physics_fixture.h"

namespace {

constexpr TestMaterial kStatic{0.0f};

class PhysicsParticleTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        if (Function_IndexOf("ds_list_create") < 0) DS_RegisterAllBuiltins();
    }
    CPhysicsSoftBodies& Soft() { return World()->SoftBodies(); }
    // A group from the begin / shape / end builtins (pixels, degrees).
    double BoxGroup(uint32_t flags, uint32_t groupFlags, double x, double y, double hw, double hh, double vx = 0,
                    double angularSpeed = 0) {
        Call("physics_particle_group_begin",
             {static_cast<double>(flags), static_cast<double>(groupFlags), x, y, 0, vx, 0, angularSpeed, 0xFF, 1, 1, 0});
        Call("physics_particle_group_box", {hw, hh});
        return Call("physics_particle_group_end", {}).real();
    }
    // Width of the particles' bounding box, in metres.
    float Width(const std::vector<int32_t>& members) {
        float lo = 1e9f, hi = -1e9f;
        for (int32_t i : members) {
            lo = std::min(lo, Soft().Particle(i).x);
            hi = std::max(hi, Soft().Particle(i).x);
        }
        return hi - lo;
    }
};

// 2,000 water particles dropped as a column into a 10 m wide box settle
// into a layer, and none leaves the box.
TEST_F(PhysicsParticleTest, DamBreakSettlesInsideTheContainer) {
    CObject* wall = AddObject();
    FinishObjects();
    Box(wall, 50, 205, 60, 5, kStatic);   // floor, top at 20 m
    Box(wall, -5, 105, 5, 105, kStatic);   // left wall, inner face at 0 m, 21 m high
    Box(wall, 105, 105, 5, 105, kStatic);  // right wall, inner face at 10 m
    Call("physics_particle_set_radius", {1.0});  // 0.1 m
    const double group = BoxGroup(0, 0, 25, 155, 25, 45);  // 5 m x 9 m on the floor's left half
    ASSERT_GE(group, 0);
    const int32_t count = Soft().Count();
    ASSERT_NEAR(count, 2000, 100);
    Step(600);
    EXPECT_EQ(Soft().Count(), count);
    float top = 1e9f;
    float speed = 0;
    for (int32_t i = 0; i < Soft().Count(); ++i) {
        const SoftParticleView p = Soft().Particle(i);
        ASSERT_TRUE(p.x > 0.0f && p.x < 10.0f && p.y < 20.0f && p.y > 0.0f) << i << ": " << p.x << ", " << p.y;
        top = std::min(top, p.y);
        speed += std::hypot(p.vx, p.vy);
    }
    // 45 square metres of lattice over a 10 m floor: a layer some 4.5 m
    // deep (less once the particles pack), where it stood 9 m high.
    EXPECT_GT(top, 20.0f - 5.5f);
    EXPECT_LT(speed / static_cast<float>(Soft().Count()), 1.0f);  // the last slow waves
}

TEST_F(PhysicsParticleTest, ElasticGroupSpringsBackRigidGroupStaysWhole) {
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {1.0});
    const double elastic = BoxGroup(SOFT_ELASTIC, 0, 0, 0, 10, 10);
    const std::vector<int32_t> members = Soft().GroupParticles(World()->GroupHandle(static_cast<int32_t>(elastic)));
    ASSERT_GT(members.size(), 100u);
    const float rest = Width(members);
    for (int32_t i : members) {
        const SoftParticleView p = Soft().Particle(i);
        Soft().SetVelocity(i, p.x > 0 ? 3.0f : -3.0f, 0);  // pulled apart
    }
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        Step(1);
        widest = std::max(widest, Width(members));
    }
    EXPECT_GT(widest, rest * 1.03f);
    Step(120);
    EXPECT_NEAR(Width(members), rest, rest * 0.02f);

    const double rigid = BoxGroup(0, SOFT_GROUP_RIGID, 100, 0, 10, 5, 0, 90);
    const std::vector<int32_t> body = Soft().GroupParticles(World()->GroupHandle(static_cast<int32_t>(rigid)));
    auto gap = [&](size_t a, size_t b) {
        const SoftParticleView p = Soft().Particle(body[a]), q = Soft().Particle(body[b]);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    const float d0 = gap(0, body.size() - 1);
    Step(60);
    EXPECT_NEAR(gap(0, body.size() - 1), d0, d0 * 0.02f);
    EXPECT_NEAR(Call("physics_particle_group_get_ang_vel", {rigid}).real(), 90, 5);
}

TEST_F(PhysicsParticleTest, DeletionByIndexRegionGroupAndZombieFlag) {
    World()->SetGravity(0, 0);
    for (int i = 0; i < 10; ++i) Call("physics_particle_create", {0, i * 10.0, 0, 0, 0, 0, 1, 0});
    Call("physics_particle_create", {2, 500, 500, 0, 0, 0, 1, 0});  // a zombie
    EXPECT_EQ(Soft().Count(), 11);
    Call("physics_particle_delete", {11});  // past the last particle: nothing
    Call("physics_particle_delete", {0});
    Call("physics_particle_delete_region_circle", {20, 0, 5});  // x = 20
    Call("physics_particle_delete_region_box", {50, 0, 10, 1});  // x = 40, 50, 60
    EXPECT_EQ(Soft().Count(), 11);  // removed at the next step
    Step(1);
    EXPECT_EQ(Soft().Count(), 5);   // 10, 30, 70, 80, 90 remain
    EXPECT_NEAR(Soft().Particle(0).x, 1.0f, 1e-5f);

    const double group = BoxGroup(0, 0, 0, 100, 5, 5);
    const int32_t withGroup = Soft().Count();
    EXPECT_GT(withGroup, 5);
    EXPECT_EQ(Call("physics_particle_group_count", {group}).real(), withGroup - 5);
    Call("physics_particle_group_delete", {group});
    EXPECT_EQ(Call("physics_particle_group_count", {group}).real(), 0);
    Step(1);
    EXPECT_EQ(Soft().Count(), 5);
}

TEST_F(PhysicsParticleTest, RegionPolygonReadsPairsFromAList) {
    World()->SetGravity(0, 0);
    for (int i = 0; i < 5; ++i) Call("physics_particle_create", {0, i * 10.0, 0, 0, 0, 0, 1, 0});
    const double list = Call("ds_list_create", {}).real();
    for (double v : {15.0, -5.0, 35.0, -5.0, 35.0, 5.0, 15.0, 5.0, 99.0}) Call("ds_list_add", {list, v});
    Call("physics_particle_delete_region_poly", {list});
    Step(1);
    EXPECT_EQ(Soft().Count(), 3);  // 20 and 30 went
    EXPECT_EQ(ReportOf([&] { Call("physics_particle_delete_region_poly", {list + 100}); }),
              "Data structure with index does not exist.");
    Call("ds_list_clear", {list});
    for (double v : {0.0, 0.0, 10.0, 0.0, 20.0, 0.0}) Call("ds_list_add", {list, v});  // a line
    EXPECT_NE(ReportOf([&] { Call("physics_particle_delete_region_poly", {list}); }), "");
    Call("ds_list_destroy", {list});
}

TEST_F(PhysicsParticleTest, GroupTableReusesSlotsAndGrows) {
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {0.5});
    std::vector<double> groups;
    for (int i = 0; i < 4; ++i) groups.push_back(BoxGroup(0, 0, i * 50.0, 0, 2, 2));
    EXPECT_EQ(groups, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(World()->m_groupTable.size(), 6u);  // 0, 1, 3, 6 slots
    Call("physics_particle_group_delete", {1});
    EXPECT_EQ(BoxGroup(0, 0, 0, 200, 2, 2), 1);
    Call("physics_particle_group_join", {0, 2});
    EXPECT_EQ(Call("physics_particle_group_count", {2}).real(), 0);
    EXPECT_EQ(BoxGroup(0, 0, 0, 300, 2, 2), 2);
    // A group whose particles all went by other means frees its slot.
    Call("physics_particle_delete_region_box", {150, 0, 10, 10});
    Step(1);
    EXPECT_EQ(Call("physics_particle_group_count", {3}).real(), 0);
    EXPECT_EQ(BoxGroup(0, 0, 0, 400, 2, 2), 3);
}

TEST_F(PhysicsParticleTest, GroupShapes) {
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {0.5});  // lattice of 0.75 px
    Call("physics_particle_group_begin", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
    Call("physics_particle_group_box", {0, 0});  // a 2 x 2 pixel box
    const double box = Call("physics_particle_group_end", {}).real();
    EXPECT_NEAR(Call("physics_particle_group_count", {box}).real(), 9, 3);
    // Points past the eighth, and points on a circle, are ignored.
    Call("physics_particle_group_circle", {5});
    Call("physics_particle_group_add_point", {100, 100});
    Call("physics_particle_group_polygon", {});
    for (int i = 0; i < 10; ++i) {
        const double a = i * 3.1415926 / 4;
        Call("physics_particle_group_add_point", {100 + 5 * std::cos(a), 5 * std::sin(a)});
    }
    EXPECT_EQ(World()->m_groupDef.shape.points.size(), 16u);
    EXPECT_GE(Call("physics_particle_group_end", {}).real(), 0);
    Call("physics_particle_group_polygon", {});
    Call("physics_particle_group_add_point", {0, 0});
    Call("physics_particle_group_add_point", {10, 0});
    double result = 0;
    EXPECT_NE(ReportOf([&] { result = Call("physics_particle_group_end", {}).real(); }), "");
}

TEST_F(PhysicsParticleTest, FlagsByIndexAndCategory) {
    Call("physics_particle_create", {0, 0, 0, 0, 0, 0, 1, 1});
    Call("physics_particle_create", {0, 10, 0, 0, 0, 0, 1, 2});
    Call("physics_particle_set_category_flags", {2, 32});
    EXPECT_EQ(Soft().Particle(0).flags, 0u);
    EXPECT_EQ(Soft().Particle(1).flags, 32u);
    Call("physics_particle_set_category_flags", {0, 64});
    EXPECT_EQ(Soft().Particle(0).flags, 64u);
    EXPECT_EQ(Soft().Particle(1).flags, 64u);
    Call("physics_particle_set_flags", {0, 4});
    EXPECT_EQ(Soft().Particle(0).flags, 4u);
    Call("physics_particle_set_flags", {5, 4});  // no such particle
}

// A fast particle aimed between two particles of a static line passes the
// line of plain wall particles and is held by a line of barrier particles.
TEST_F(PhysicsParticleTest, BarrierLinesHoldParticlesOfOtherGroups) {
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {1.0});  // 0.1 m
    struct Case {
        uint32_t line;
        bool held;
    } cases[] = {{SOFT_WALL, false}, {SOFT_WALL | SOFT_BARRIER, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Call("physics_particle_delete_region_box", {0, 0, 1000, 1000});
        Step(1);
        ASSERT_EQ(Soft().Count(), 0);
        for (int i = -8; i <= 8; ++i) Soft().CreateParticle(c.line, 0.0f, 0.15f * static_cast<float>(i), 0, 0, 0, 0);
        const int32_t mover = Soft().CreateParticle(0, -0.6f, 0.075f, 30.0f, 0.0f, 0, 0);
        Step(30);
        EXPECT_EQ(Soft().Particle(mover).x < 0.0f, c.held) << "x " << Soft().Particle(mover).x;
        for (int i = 0; i < mover; ++i) EXPECT_FLOAT_EQ(Soft().Particle(i).x, 0.0f);
    }
}

// Two columns of the same particles poured into equal wells: the column of
// static-pressure particles carries its weight and stands taller.
TEST_F(PhysicsParticleTest, StaticPressureColumnsResistSqueezing) {
    CObject* wall = AddObject();
    FinishObjects();
    Call("physics_particle_set_radius", {1.0});
    float heights[2] = {};
    const uint32_t flags[2] = {SOFT_WATER, SOFT_STATIC_PRESSURE};
    for (int k = 0; k < 2; ++k) {
        const float x = 100.0f * static_cast<float>(k);  // pixels: wells 10 m apart
        Box(wall, x + 10, 205, 15, 5, kStatic);           // floor, top at 20 m
        Box(wall, x - 5, 150, 5, 60, kStatic);            // walls, a well 1 m wide
        Box(wall, x + 25, 150, 5, 60, kStatic);
        const double group = BoxGroup(flags[k], 0, x + 10, 160, 9, 35);
        ASSERT_GE(group, 0);
    }
    Step(300);
    for (int k = 0; k < 2; ++k) {
        float top = 1e9f;
        for (int32_t i = 0; i < Soft().Count(); ++i) {
            const SoftParticleView p = Soft().Particle(i);
            if ((p.flags & SOFT_STATIC_PRESSURE) != flags[k]) continue;
            // Calm: every particle stays in its well, below the walls' tops.
            ASSERT_TRUE(p.x > 10.0f * k && p.x < 10.0f * k + 2.0f && p.y > 9.0f && p.y < 20.0f)
                << "well " << k << ": " << p.x << ", " << p.y;
            top = std::min(top, p.y);
        }
        heights[k] = 20.0f - top;
    }
    EXPECT_GT(heights[1], heights[0] * 1.02f) << "water " << heights[0] << " m, static pressure " << heights[1] << " m";
}

// A reactive particle bonds by a spring to the spring particle it touches;
// the flag clears after that step. Pulled apart, a bonded pair stays close.
TEST_F(PhysicsParticleTest, ReactiveParticlesBondToSpringParticlesTheyTouch) {
    World()->SetGravity(0, 0);
    Call("physics_particle_set_radius", {1.0});
    struct Case {
        uint32_t first;
        bool bonded;
    } cases[] = {{SOFT_SPRING, false}, {SOFT_SPRING | SOFT_REACTIVE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Call("physics_particle_delete_region_box", {0, 0, 1000, 1000});
        Step(1);
        const int32_t a = Soft().CreateParticle(c.first, 0.0f, 0.0f, 0, 0, 0, 0);
        const int32_t b = Soft().CreateParticle(SOFT_SPRING, 0.15f, 0.0f, 0, 0, 0, 0);
        Step(1);
        EXPECT_EQ(Soft().Particle(a).flags, SOFT_SPRING) << "the reaction happens once";
        Soft().SetVelocity(a, -2.0f, 0.0f);
        Soft().SetVelocity(b, 2.0f, 0.0f);
        Step(60);
        const float gap = Soft().Particle(b).x - Soft().Particle(a).x;
        EXPECT_EQ(gap < 0.4f, c.bonded) << "gap " << gap;
    }
}

// Particles with the destruction-listener flag are reported as they go,
// however they were deleted; the others go silently.
TEST_F(PhysicsParticleTest, DestructionListenerParticlesAreReportedAsTheyGo) {
    World()->SetGravity(0, 0);
    std::vector<std::pair<int32_t, int32_t>> goodbyes;
    Soft().SetDestructionListener([&](int32_t index, int32_t category) { goodbyes.emplace_back(index, category); });
    Call("physics_particle_create", {static_cast<double>(SOFT_DESTRUCTION_LISTENER), 0, 0, 0, 0, 0, 1, 7});
    Call("physics_particle_create", {0, 100, 0, 0, 0, 0, 1, 8});
    Call("physics_particle_create", {static_cast<double>(SOFT_DESTRUCTION_LISTENER), 200, 0, 0, 0, 0, 1, 9});
    Call("physics_particle_create", {static_cast<double>(SOFT_DESTRUCTION_LISTENER), 300, 0, 0, 0, 0, 1, 10});
    Call("physics_particle_delete", {0});
    Call("physics_particle_delete", {1});
    Call("physics_particle_delete_region_circle", {200, 0, 5});
    Step(1);
    EXPECT_EQ(goodbyes, (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {2, 9}}));
    EXPECT_EQ(Soft().Count(), 1);
    EXPECT_EQ(Soft().Particle(0).category, 10);
    Soft().SetDestructionListener(nullptr);
}

TEST_F(PhysicsParticleTest, RefusedGravityScaleIsReportedThroughTheAssertionHook) {
    Call("physics_particle_set_gravity_scale", {0.5});
    EXPECT_EQ(ReportOf([&] { Call("physics_particle_set_gravity_scale", {std::nan("")}); }),
              "b2IsValid(gravityScale) ");
    EXPECT_EQ(Call("physics_particle_get_gravity_scale", {}).real(), 0.5);
}

TEST_F(PhysicsParticleTest, DataGoesToTheBufferInItsLayout) {
    World()->SetGravity(0, 0);
    Call("physics_particle_create", {1, 10, 20, 0, 0, 0x112233, 0.5, 7});
    Call("physics_particle_create", {0, 30, 40, 0, 0, 0, 1, -3});
    Call("physics_particle_create", {0, 50, 60, 0, 0, 0, 1, 9});
    const int32_t index = Buffer_Create(1, BUFFER_GROW, 1);
    IBuffer* buffer = Buffer_Get(index);
    buffer->m_position = 3;  // unaligned
    Call("physics_particle_get_data", {static_cast<double>(index), 2 | 16});
    EXPECT_EQ(buffer->m_position, 3);
    const float expectX[] = {10, 30, 50}, expectY[] = {20, 40, 60};
    const int32_t expectCategory[] = {7, -3, 9};
    for (int i = 0; i < 3; ++i) {
        float x, y;
        int32_t category;
        std::memcpy(&x, buffer->m_data + 3 + i * 12, 4);
        std::memcpy(&y, buffer->m_data + 3 + i * 12 + 4, 4);
        std::memcpy(&category, buffer->m_data + 3 + i * 12 + 8, 4);
        EXPECT_NEAR(x, expectX[i], 1e-4f);
        EXPECT_NEAR(y, expectY[i], 1e-4f);
        EXPECT_EQ(category, expectCategory[i]);
    }
    // Flags and colour (a << 24 | r << 16 | g << 8 | b) of one particle.
    buffer->m_position = 0;
    Call("physics_particle_get_data_particle", {0, static_cast<double>(index), 1 | 8});
    uint32_t words[2];
    std::memcpy(words, buffer->m_data, 8);
    EXPECT_EQ(words[0], 1u);
    EXPECT_EQ(words[1], (127u << 24) | (0x33u << 16) | (0x22u << 8) | 0x11u);
    EXPECT_EQ(ReportOf([&] { Call("physics_particle_get_data", {index + 50.0, 2}); }), "Illegal Buffer Index");
    Buffer_Free(index);
}

TEST_F(PhysicsParticleTest, BuiltinsWithoutAWorldReportTheirMessageName) {
    delete m_room->physicsWorld;
    m_room->physicsWorld = nullptr;
    EXPECT_EQ(ReportOf([&] { Call("physics_particle_get_max_count", {}); }),
              "physics_particle_max_count() The current room does not have a physics world representation");
    EXPECT_EQ(ReportOf([&] { Call("physics_particle_draw", {0, 0, 0, 0}); }),
              "physics_particles_draw() The current room does not have a physics world representation");
}

}  // namespace
