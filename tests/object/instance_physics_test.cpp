// The physics fixture a physics object gives its instances.
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/physics_provider.h"
#include "tests/object/instance_fixture.h"

namespace {

// The tests put physics data on one object, have an instance given its fixture from it, and check
// what reached the physics world. SetPoints stores a shape on the object, Scaled makes an instance
// at a chosen scale and calls Instance_CreatePhysicsFixture, and the installed RecordingWorld
// appends each fixture bound to g_bound. That list is shared by the whole file, so it has to be
// emptied before the call under test. An empty list afterwards means the instance was refused a
// fixture.
struct BoundFixture {
    int32_t shape;
    float radius, offsetX, offsetY;
    std::vector<float> points;
    float density, friction;
    bool kinematic;
};
std::vector<BoundFixture> g_bound;

// A world of 0.1 metres per room unit (none when `hasWorld` is false) that
// records the fixtures bound to it.
struct RecordingWorld : CNullPhysicsProvider {
    bool hasWorld = true;
    // The scale is written even when there is no world, so the return value alone says whether it
    // counts.
    bool WorldScale(CRoom*, float* scale) override {
        *scale = 0.1f;
        return hasWorld;
    }
    void BindFixture(CRoom*, CInstance*, const InstancePhysicsFixture& f) override {
        // The points are flat x,y pairs, so a count of 3 copies 6 floats. Copying them keeps the
        // record readable after the call, whoever owns the array it was passed.
        g_bound.push_back(BoundFixture{f.shape, f.radius, f.offsetX, f.offsetY,
                                       std::vector<float>(f.points, f.points + 2 * f.pointCount), f.density,
                                       f.friction, f.kinematic});
    }
};

class PhysicsFixtureTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        g_bound.clear();
        InstanceSpriteInfo info;
        info.frameCount = 1;
        // The object needs a sprite that exists: without one its instances get no fixture, as the
        // last test shows.
        AddSprite(1, info);
        m_object = AddObject();
        m_object->m_spriteIndex = 1;
        m_object->m_usesPhysics = true;
        m_object->m_physicsDensity = 0.5f;
        m_object->m_physicsFriction = 0.2f;
        m_object->m_physicsKinematic = true;
        FinishObjects();
    }
    // Takes flat x,y pairs, so {4, 6, 20, 0} is stored as two points. May be called repeatedly,
    // since the earlier array is freed first.
    void SetPoints(int32_t shape, std::vector<float> points) {
        if (m_object->m_physicsPoints) MemoryManager::Free(m_object->m_physicsPoints);
        // Cleared before the early return, so an empty list leaves a null pointer with a count of
        // 0 and not a freed array.
        m_object->m_physicsPoints = nullptr;
        m_object->m_physicsShape = shape;
        m_object->m_physicsPointCount = static_cast<int32_t>(points.size() / 2);
        if (points.empty()) return;
        // Allocated with MemoryManager because the next SetPoints call releases it with
        // MemoryManager::Free.
        m_object->m_physicsPoints =
            static_cast<float*>(MemoryManager::Alloc(sizeof(float) * points.size(), __FILE__, __LINE__, false));
        std::memcpy(m_object->m_physicsPoints, points.data(), sizeof(float) * points.size());
    }
    // A new instance (made without a fixture) given its fixture at this scale.
    CInstance* Scaled(float xs, float ys) {
        // Physics is off only while Create runs, so the fixture comes from the explicit call
        // below, after the scale is set. The saved value is put back instead of true, so a test
        // that turned physics off keeps it off.
        const bool uses = m_object->m_usesPhysics;
        m_object->m_usesPhysics = false;
        CInstance* instance = Create(m_object);
        m_object->m_usesPhysics = uses;
        instance->m_imageXScale = xs;
        instance->m_imageYScale = ys;
        // Whatever creation or an earlier case bound is dropped, so the list holds this call's
        // fixtures only.
        g_bound.clear();
        Instance_CreatePhysicsFixture(instance, m_room);
        return instance;
    }
    CObject* m_object = nullptr;
    RecordingWorld m_world;
    // Declared after m_world, so it is built after the world it points to and destroyed before it.
    ProviderScope<IPhysicsProvider> m_installed{Physics_SetProvider, &m_world};
};

// Each coordinate is multiplied by its axis scale and by 0.1, so x = 10 at scale 2 becomes 2.
// Mirroring one axis turns the winding round, and the point order is reversed to restore it: at
// -1,1 the points 0,0 -1,0 -1,2 arrive last first. Mirroring both axes is a half turn, which keeps
// the winding.
TEST_F(PhysicsFixtureTest, PolygonPointsAreScaledIntoMetresAndMirroredShapesKeepTheirWinding) {
    SetPoints(OBJECT_PHYSICS_POLYGON, {0, 0, 10, 0, 10, 20});
    struct Case {
        float xs, ys;
        std::vector<float> expected;
    } cases[] = {
        {1, 1, {0, 0, 1, 0, 1, 2}},
        {2, 1, {0, 0, 2, 0, 2, 2}},
        {-1, 1, {-1, 2, -1, 0, 0, 0}},    // reversed
        {-1, -1, {0, 0, -1, 0, -1, -2}},  // both mirrored: not reversed
    };
    for (const Case& c : cases) {
        Scaled(c.xs, c.ys);
        ASSERT_EQ(g_bound.size(), 1u);
        EXPECT_EQ(g_bound[0].shape, OBJECT_PHYSICS_POLYGON);
        ASSERT_EQ(g_bound[0].points.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(g_bound[0].points[i], c.expected[i]) << c.xs << "," << c.ys << " #" << i;
        }
        EXPECT_FLOAT_EQ(g_bound[0].offsetX, 0);
        EXPECT_FLOAT_EQ(g_bound[0].density, 0.5f);
        EXPECT_TRUE(g_bound[0].kinematic);
    }
}

// A destroyed instance the removal step marked for the collector, bound to
// its object again (as a path that restores the object would) and given its
// fixture: the physics world finds it now, so it loses the mark.
TEST_F(PhysicsFixtureTest, AnInstanceGivenItsFixtureLosesTheCollectorsUnlinkedMark) {
    SetPoints(OBJECT_PHYSICS_BOX, {0, 0, 10, 0, 10, 10, 0, 10});
    m_object->m_usesPhysics = false;
    CInstance* instance = Create(m_object);
    m_object->m_usesPhysics = true;
    ZMObjectBase_NoteHeld(instance);  // a script's value of it leaves it to the collector
    Instance_DestroyOne(instance);
    Room_RemoveDestroyedInstances(m_room, false);
    // Both checks make sure the mark is really there first; otherwise the final expectations would
    // hold without anything having been cleared.
    ASSERT_TRUE(instance->m_flags & OBJECT_FLAG_UNLINKED);
    ASSERT_TRUE(GC_IsFreeableLater(instance->m_slot));
    instance->m_pObject = m_object;
    g_bound.clear();
    Instance_CreatePhysicsFixture(instance, m_room);
    ASSERT_EQ(g_bound.size(), 1u);
    EXPECT_FALSE(instance->m_flags & OBJECT_FLAG_UNLINKED);
    EXPECT_FALSE(GC_IsFreeableLater(instance->m_slot));
}

// The first point is the centre and the x of the second is the radius. At scale 2 the centre 4,6
// gives the offset -8,-12, and 20 gives 0.1 * 20 * 2 = 4.
TEST_F(PhysicsFixtureTest, CircleTakesItsRadiusAndOffsetFromTheFirstTwoPoints) {
    SetPoints(OBJECT_PHYSICS_CIRCLE, {4, 6, 20, 0});
    Scaled(2, 2);
    ASSERT_EQ(g_bound.size(), 1u);
    EXPECT_FLOAT_EQ(g_bound[0].radius, 0.1f * 20 * 2);
    EXPECT_FLOAT_EQ(g_bound[0].offsetX, -8);  // not in metres
    EXPECT_FLOAT_EQ(g_bound[0].offsetY, -12);
}

TEST_F(PhysicsFixtureTest, BadShapesGetNoFixture) {
    ConsoleCapture debug(DebugConsole);
    struct Case {
        int32_t shape;
        std::vector<float> points;
        float xs, ys;
        std::string error, console;
    } cases[] = {
        {OBJECT_PHYSICS_POLYGON, {}, 1, 1, "", "Physics data with no vertices found, ignoring\n"},
        {OBJECT_PHYSICS_CIRCLE, {1, 1}, 1, 1, "Corrupt shape data for ", ""},
        {OBJECT_PHYSICS_CIRCLE, {0, 0, 8, 0}, 1, 2,
         "Image scale for physics object using circle collision should not vary across axes: ", ""},
    };
    for (const Case& c : cases) {
        SetPoints(c.shape, c.points);
        // The captured text keeps growing across cases, so its length before the call marks where
        // this case's output begins.
        const std::string before = debug.Text();
        const std::string error = ReportOf([&] { Scaled(c.xs, c.ys); });
        EXPECT_TRUE(g_bound.empty()) << c.error;
        // Searching backwards from position 0 can match only at the start, so the report may go on
        // after the expected prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(debug.Text().substr(before.size()), c.console);
    }
}

// One requirement is broken at a time and mended before the next, so each empty list has a single
// cause.
TEST_F(PhysicsFixtureTest, NoFixtureWithoutPhysicsSpriteOrWorld) {
    SetPoints(OBJECT_PHYSICS_BOX, {0, 0, 1, 0, 1, 1, 0, 1});
    m_object->m_usesPhysics = false;
    Scaled(1, 1);
    EXPECT_TRUE(g_bound.empty());
    m_object->m_usesPhysics = true;
    m_object->m_spriteIndex = 9;  // no such sprite
    Scaled(1, 1);
    EXPECT_TRUE(g_bound.empty());
    m_object->m_spriteIndex = 1;
    m_world.hasWorld = false;
    Scaled(1, 1);
    EXPECT_TRUE(g_bound.empty());
}

}  // namespace
