// Builtin variables of instances: the registration order, what each read
// returns, what each write does, and the seams to the subsystems around them.
#include "engine/object/instance_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/script_api.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/frame_settings.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/mask_provider.h"
#include "engine/object/room_provider.h"
#include "engine/object/skeleton_provider.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/instance_providers.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// --- stub neighbouring subsystems -------------------------------------------------------

struct Stubs {
    // Calls into the stub rooms and physics are logged here in the order they arrive. Tests
    // compare the whole vector, so an extra, missing or swapped call fails them just as a wrong
    // argument does.
    std::vector<std::string> calls;
    // With no room as the default, the plain instance tests see position and rotation of the
    // physics body as undefined. The physics fixture changes this to Ready.
    PhysicsWorldState world = PhysicsWorldState::NoRoom;
    // World units per pixel: a body position is divided by it on a read and a written pixel
    // position is multiplied by it. At 0.5, a body at 5 reads as pixel 10.
    float scale = 0.1f;
    PhysicsBodyState body{};
    int32_t contacts = 0;
    bool layerKnown = false;
    const char* objectName = nullptr;
};
// The providers look into this object at the moment they are called, so a test may change a field
// between two reads and see the effect at once. SetUp assigns a new Stubs to it, which keeps one
// test's log and settings out of the next.
Stubs g_stub;

// The instances' neighbours: sprite 3 of the assets layer (8 frames, 16 x 24
// with its origin at (5, 7)), ten sprite slots, the device's sample counts,
// the object name of the stubs.
struct StubSprites : CNullSpriteFactsProvider {
    // A sprite other than 3 is refused before anything is written to `out`, so the caller has to
    // go by the return value.
    bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) override {
        if (sprite != 3) return false;
        out->frameCount = 8;
        return true;
    }
    bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) override {
        if (sprite != 3) return false;
        *out = SpriteMetrics{16, 24, 5, 7};
        return true;
    }
    // Ten slots while just sprite 3 has facts gives the tests two different misses: index 4 lies
    // inside the table but has no measures, and index 50 lies past the table and makes an invalid
    // reference.
    int32_t SpriteCount() override { return 10; }
};
struct StubGraphics : CNullGraphicsFactsProvider {
    // The bits add up to 14, which is the number the fresh-instance test expects from
    // `display_aa`.
    int32_t DisplayAAMask() override { return 2 | 4 | 8; }
};
struct StubInstances : CNullInstanceLookupProvider {
    const char* ObjectName(int32_t) override { return g_stub.objectName; }
};

// The rooms: the depth list and the layers are recorded.
struct StubRooms : CNullRoomProvider {
    void QueueDepthChange(CInstance*) override { g_stub.calls.push_back("depthList"); }
    // The `layer` getter gives the layer's id when this answers true and -1 when it answers false.
    // The answer is the same for any id, so a test steers it through `layerKnown` alone.
    bool LayerIsStatic(int32_t) override { return g_stub.layerKnown; }
    void RemoveFromLayer(CInstance*) override { g_stub.calls.push_back("leaveLayer"); }
    // The flag is set here because joining a layer is the room side's work. `m_layerId` is left
    // alone, so the 9 that the layer test finds there was put there by the setter and not by this
    // stub.
    bool AddToLayer(CInstance* inst, int32_t id) override {
        g_stub.calls.push_back("joinLayer " + std::to_string(id));
        inst->m_instanceFlags |= INSTANCE_FLAG_ON_LAYER;
        return true;
    }
};

// The physics area: the stubs' world and body; the setters are recorded.
struct StubPhysics : CNullPhysicsProvider {
    // The scale is written for each state, NoRoom and NoWorld included. The state returned is
    // therefore what must decide whether a scaled read gives a number.
    PhysicsWorldState CurrentWorld(float* scale) override {
        *scale = g_stub.scale;
        return g_stub.world;
    }
    // The body is reported as present for any instance. Whether an instance has a body at all is
    // told by its `m_pPhysicsObject`, which the physics tests set and clear.
    bool BodyState(CInstance*, PhysicsBodyState* out) override {
        *out = g_stub.body;
        return true;
    }
    void SetPosition(CInstance*, float x, float y) override {
        // std::to_string prints a float with six decimals, so the expected log entries must be
        // spelled that way: a position of (2, 10) is logged as "phyPosition 2.000000 10.000000".
        g_stub.calls.push_back("phyPosition " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetLinearVelocity(CInstance*, float x, float y) override {
        g_stub.calls.push_back("phyVelocity " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetAngle(CInstance*, float d) override { g_stub.calls.push_back("phyAngle " + std::to_string(d)); }
    void SetSwitch(CInstance*, PhysicsBodySwitch which, bool on) override {
        // The switch is logged as its enum number. The write test relies on 0 for `phy_bullet` and
        // 2 for `phy_active`, so reordering PhysicsBodySwitch changes the expected strings.
        g_stub.calls.push_back("phySwitch " + std::to_string(static_cast<int>(which)) + (on ? " on" : " off"));
    }
    int32_t ContactPointCount(CInstance*) override { return g_stub.contacts; }
    // Point i is (100 + i, 200 + i), so a mixed-up index or axis shows in the result. Just the
    // upper bound is tested here: the error expected for a negative index comes from the
    // variable's getter.
    bool ContactPoint(CInstance*, int32_t i, float* x, float* y) override {
        if (i >= g_stub.contacts) return false;
        *x = 100.0f + i;
        *y = 200.0f + i;
        return true;
    }
};

void InstallStubs() {
    // TearDown puts this back to 0, since the counters are global and outlive the fixture.
    Run_FrameCounters().frameDelta = 16667;
}

// Sprite 3's mask as the collision code sees it: placed at the instance's
// (10, 20), it covers (1, 2)-(30, 40).
struct StubMasks : CNullMaskProvider {
    // The numbers give the box of the bounding box test at scale 1: left is 10 - 9 = 1 and top is
    // 20 - 18 = 2. The right and bottom mask pixels belong to the box, so right is 1 + 28 + 1 = 30
    // and bottom is 2 + 37 + 1 = 40.
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override {
        if (sprite != 3) return false;
        *out = CollisionSpriteMask{};
        out->frameCount = 8;
        out->xOrigin = 9;
        out->yOrigin = 18;
        out->maskRight = 28;
        out->maskBottom = 37;
        return true;
    }
};

// Fixture for one rooted instance at (10, 20) with id 100007 and object index 2, surrounded by the
// stub providers. Read, ReadReal and Write go through the registered getters and setters by name,
// while the tests look at the fields of `m_inst` directly to see what a setter really did.
class InstanceVariableTest : public ValueTest {
protected:
    // googletest builds the fixture object before it calls SetUp, so the providers below are
    // already installed here. The base set-up and the object model come before the registration,
    // and the stubs are reset before the instance is made.
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        BuiltinVariable_RegisterAll();
        g_stub = Stubs{};
        InstallStubs();
        m_inst = new CInstance(10, 20, 100007, 2, false);
        // Nothing but `m_inst` points at the new instance, and a plain C++ pointer does not keep
        // an object alive for the collector; the root does.
        GC_AddRoot(m_inst);
    }
    // The collision tree is emptied while the instances still exist, because a test may end with
    // `m_inst` in it. The base class, set up first, is taken down last.
    void TearDown() override {
        Run_FrameCounters().frameDelta = 0;
        CollisionTree_Reset();
        BuiltinVariable_Clear();
        Value_ResetState();
        ValueTest::TearDown();
    }

    // EXPECT is used because googletest's ASSERT macros need a function that returns void. After
    // an unknown name the test carries on with a negative index, so the failure printed here is
    // the one to read first.
    static int32_t Index(const char* name) {
        const int32_t index = BuiltinVariable_Find(name);
        EXPECT_GE(index, 0) << name;
        return index;
    }
    // The success flag goes to `m_lastOk` and the value is returned with whatever kind it has.
    // This lets a test tell a read that failed from one that succeeded with an undefined or unset
    // value.
    RValue Read(const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE) {
        RValue out;
        m_lastOk = BuiltinVariable_Get(m_inst, Index(name), arrayIndex, &out);
        return out;
    }
    // For use where a real is certain: a different kind is reported, but `real` is still returned
    // and then means nothing. It does not look at `m_lastOk`.
    double ReadReal(const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE) {
        RValue out = Read(name, arrayIndex);
        EXPECT_EQ(out.kind, VALUE_REAL) << name;
        return out.real;
    }
    // The value always goes in as a real, even for `sprite_index` or the flags. Tests that need a
    // reference or another kind call BuiltinVariable_Set themselves.
    bool Write(const char* name, double value, int32_t arrayIndex = ARRAY_INDEX_NONE) {
        RValue v;
        RValue_InitReal(&v, value);
        return BuiltinVariable_Set(m_inst, Index(name), arrayIndex, &v);
    }

    CInstance* m_inst = nullptr;
    StubPhysics m_physics;
    // Each scope is declared after the provider it installs. Members are destroyed in reverse
    // order, so the scope ends while its provider is still alive; swapping the two lines would
    // break that.
    ProviderScope<IPhysicsProvider> m_installedPhysics{Physics_SetProvider, &m_physics};
    StubMasks m_masks;
    ProviderScope<IMaskProvider> m_installedMasks{Mask_SetProvider, &m_masks};
    StubSprites m_sprites;
    ProviderScope<ISpriteFactsProvider> m_installedSprites{SpriteFacts_SetProvider, &m_sprites};
    StubGraphics m_graphics;
    ProviderScope<IGraphicsFactsProvider> m_installedGraphics{GraphicsFacts_SetProvider, &m_graphics};
    StubInstances m_instances;
    ProviderScope<IInstanceLookupProvider> m_installedInstances{InstanceLookup_SetProvider, &m_instances};
    StubRooms m_rooms;
    ProviderScope<IRoomProvider> m_installedRooms{Room_SetProvider, &m_rooms};
    bool m_lastOk = false;
};

// --- registration: every variable, in order, and whether it can be set ----------------------

TEST_F(InstanceVariableTest, RegistrationOrderAndWritability) {
    struct Row {
        const char* name;
        bool settable;
    };
    // A row's position is the index the variable must be registered under: `x` is 0, `y` is 1 and
    // so on. A variable added in the middle shifts the indexes after it, so its row has to go in
    // at the same place.
    const Row rows[] = {
        {"x", true}, {"y", true}, {"xprevious", true}, {"yprevious", true}, {"xstart", true}, {"ystart", true},
        {"hspeed", true}, {"vspeed", true}, {"direction", true}, {"speed", true}, {"friction", true},
        {"gravity", true}, {"gravity_direction", true}, {"in_collision_tree", false}, {"object_index", false},
        {"id", false}, {"alarm", true}, {"solid", true}, {"visible", true}, {"managed", false},
        {"persistent", true}, {"depth", true}, {"bbox_left", false}, {"bbox_right", false}, {"bbox_top", false},
        {"bbox_bottom", false}, {"sprite_index", true}, {"image_index", true}, {"image_single", true},
        {"image_number", false}, {"sprite_width", false}, {"sprite_height", false}, {"sprite_xoffset", false},
        {"sprite_yoffset", false}, {"image_xscale", true}, {"image_yscale", true}, {"image_angle", true},
        {"image_alpha", true}, {"image_blend", true}, {"image_speed", true}, {"mask_index", true},
        {"path_index", false}, {"path_position", true}, {"path_positionprevious", true}, {"path_speed", true},
        {"path_scale", true}, {"path_orientation", true}, {"path_endaction", true}, {"timeline_index", true},
        {"timeline_position", true}, {"timeline_speed", true}, {"timeline_running", true}, {"timeline_loop", true},
        {"async_load", false}, {"event_data", false}, {"phy_rotation", true}, {"phy_position_x", true},
        {"phy_position_y", true}, {"phy_angular_velocity", true}, {"phy_linear_velocity_x", true},
        {"phy_linear_velocity_y", true}, {"phy_speed_x", true}, {"phy_speed_y", true},
        {"phy_angular_damping", true}, {"phy_linear_damping", true}, {"phy_bullet", true},
        {"phy_fixed_rotation", true}, {"phy_active", true}, {"phy_mass", false}, {"phy_inertia", false},
        {"phy_com_x", false}, {"phy_com_y", false}, {"phy_speed", false}, {"phy_dynamic", false},
        {"phy_kinematic", false}, {"phy_sleeping", false}, {"phy_position_xprevious", false},
        {"phy_position_yprevious", false}, {"phy_collision_points", false}, {"phy_collision_x", false},
        {"phy_collision_y", false}, {"phy_col_normal_x", false}, {"phy_col_normal_y", false},
        {"display_aa", false}, {"delta_time", false}, {"webgl_enabled", false}, {"layer", true},
        {"in_sequence", false}, {"sequence_instance", false}, {"drawn_by_sequence", true},
    };
    // This has to be an ASSERT, because the loop below runs to kInstanceVariableCount and would
    // read past the end of a shorter table.
    ASSERT_EQ(sizeof(rows) / sizeof(rows[0]), static_cast<size_t>(kInstanceVariableCount));
    // The instance variables fill the indexes from 0 up to this end without a gap. Other builtins,
    // such as `room`, are found by name too but have no row here.
    EXPECT_EQ(BuiltinVariable_GetInstanceEnd(), kInstanceVariableCount);
    for (int32_t i = 0; i < kInstanceVariableCount; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(BuiltinVariable_GetName(i), rows[i].name);
        ASSERT_NE(BuiltinVariable_GetEntry(i), nullptr);
        EXPECT_EQ(BuiltinVariable_GetEntry(i)->settable != 0, rows[i].settable);
    }
}

// --- reads of a fresh instance -------------------------------------------------------------

TEST_F(InstanceVariableTest, ReadsOfAFreshInstance) {
    // The instance is given a few values that differ from the defaults, so that the sprite, depth
    // and alarm rows show a real read of the field. The rows for `x`, `id` and `object_index` rest
    // on the constructor arguments in SetUp.
    m_inst->m_spriteIndex = 3;
    m_inst->m_maskIndex = -1;
    m_inst->m_depth = -5;
    m_inst->m_alarm[0] = 30;
    struct Case {
        const char* name;
        uint32_t kind;
        double real;      // kind 0
        int64_t payload;  // kind 15
    };
    // A reference payload holds the type in its upper 32 bits and the index in the lower 32. For
    // `sprite_index`, 0x1000001 and 3 give 0x100000100000003; for the mask, index -1 fills the
    // lower half with FFFFFFFF. Note that `path_index` reads as a reference, but `timeline_index`
    // as a plain real.
    const Case cases[] = {
        {"x", VALUE_REAL, 10, 0},
        {"y", VALUE_REAL, 20, 0},
        {"xprevious", VALUE_REAL, 10, 0},
        {"ystart", VALUE_REAL, 20, 0},
        {"gravity_direction", VALUE_REAL, 270, 0},
        {"in_collision_tree", VALUE_REAL, 0, 0},
        {"object_index", VALUE_REAL, 2, 0},
        {"id", VALUE_REF, 0, 0x400000100000000 | 100007},
        {"alarm", VALUE_REAL, 30, 0},
        {"visible", VALUE_REAL, 0, 0},
        {"depth", VALUE_REAL, -5, 0},
        {"sprite_index", VALUE_REF, 0, 0x100000100000003},
        {"mask_index", VALUE_REF, 0, 0x1000001FFFFFFFF},
        {"image_speed", VALUE_REAL, 1, 0},
        {"image_single", VALUE_REAL, -1, 0},
        {"image_number", VALUE_REAL, 8, 0},
        {"sprite_width", VALUE_REAL, 16, 0},
        {"sprite_yoffset", VALUE_REAL, 7, 0},
        {"image_blend", VALUE_REAL, 0xFFFFFF, 0},
        {"path_index", VALUE_REF, 0, 0x1000005FFFFFFFF},
        {"path_position", VALUE_REAL, 0, 0},
        {"path_scale", VALUE_REAL, 1, 0},
        {"path_endaction", VALUE_REAL, 0, 0},
        {"timeline_index", VALUE_REAL, -1, 0},
        {"timeline_position", VALUE_REAL, -1, 0},
        {"timeline_speed", VALUE_REAL, -1, 0},
        {"timeline_running", VALUE_REAL, 0, 0},
        {"async_load", VALUE_REF, 0, 0x2000002FFFFFFFF},
        {"event_data", VALUE_REF, 0, 0x2000002FFFFFFFF},
        {"display_aa", VALUE_REAL, 14, 0},
        {"delta_time", VALUE_REAL, 16667, 0},
        {"webgl_enabled", VALUE_REAL, 1, 0},
        {"phy_rotation", VALUE_UNDEFINED, 0, 0},
        {"phy_position_x", VALUE_UNDEFINED, 0, 0},
        {"phy_collision_points", VALUE_UNDEFINED, 0, 0},
        {"layer", VALUE_REAL, -1, 0},
        {"in_sequence", VALUE_REAL, 0, 0},
        {"sequence_instance", VALUE_UNDEFINED, 0, 0},
        {"drawn_by_sequence", VALUE_REAL, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RValue out = Read(c.name);
        // The undefined rows must pass this too: a physics variable read without a world or body
        // is a successful read whose value is undefined, not a failed one.
        EXPECT_TRUE(m_lastOk);
        // The kind decides which field of the value is meaningful, so the test stops here on a
        // mismatch and does not go on to compare unrelated bits.
        ASSERT_EQ(out.kind, c.kind);
        if (c.kind == VALUE_REAL) {
            EXPECT_EQ(out.real, c.real);
        } else if (c.kind == VALUE_REF) {
            EXPECT_EQ(out.v64, c.payload);
        }
    }
}

// event_data: the map of the sequence event being delivered, else that of
// the skeletal animation event being delivered, else none (-1); map 0 is a map.
TEST_F(InstanceVariableTest, EventDataIsTheSequenceEventsMapElseTheSkeletonEventsMap) {
    struct Sequences : CNullSequenceProvider {
        int32_t map = -1;
        int32_t EventDataMap() override { return map; }
    } sequences;
    struct Skeletons : CNullSkeletonProvider {
        int32_t map = -1;
        int32_t EventDataMap() override { return map; }
    } skeletons;
    // These replace whatever sequence and skeleton providers were installed, for this test alone.
    // They are declared after the two local providers so that they end first.
    const ProviderScope<ISequenceProvider> installedSequences{Sequence_SetProvider, &sequences};
    const ProviderScope<ISkeletonProvider> installedSkeletons{Skeleton_SetProvider, &skeletons};
    struct Case {
        int32_t sequence, skeleton, read;
    };
    // {4, 7, 4} shows that the sequence event wins when both have a map. {0, 7, 0} separates "is
    // not -1" from "is not zero": a test for non-zero would wrongly pass on to the skeleton's 7.
    const Case cases[] = {{-1, -1, -1}, {4, -1, 4}, {-1, 7, 7}, {4, 7, 4}, {0, 7, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sequence " << c.sequence << ", skeleton " << c.skeleton);
        sequences.map = c.sequence;
        skeletons.map = c.skeleton;
        const RValue out = Read("event_data");
        EXPECT_TRUE(m_lastOk);
        ASSERT_EQ(out.kind, VALUE_REF);
        // The cast to uint32_t must come before the OR. A plain int32_t of -1 would be widened to
        // 64 one bits and would overwrite the type in the upper half.
        EXPECT_EQ(out.v64, (uint64_t{0x2000002} << 32) | static_cast<uint32_t>(c.read));
    }
}

// --- writes ---------------------------------------------------------------------------------

TEST_F(InstanceVariableTest, PlainWritesReadBackAsFloats) {
    struct Case {
        const char* name;
        double written;
        double read;
    };
    // Most rows store a float, so 0.1 comes back as the double nearest to 0.1f. The path positions
    // are held to the range 0 to 1: 1.5 reads as 1 and -0.5 as 0. The 2.5 and 3.5 rows go
    // together: halves round to the even neighbour, giving 2 and 4, where rounding up would give 3
    // and 4.
    const Case cases[] = {
        {"x", 0.1, static_cast<double>(0.1f)},
        {"y", -7.5, -7.5},
        {"xprevious", 3, 3},
        {"yprevious", 4, 4},
        {"xstart", 5, 5},
        {"ystart", 6, 6},
        {"friction", 0.25, 0.25},
        {"gravity", 0.5, 0.5},
        {"gravity_direction", 90, 90},
        {"image_index", 14.5, 14.5},  // no wrap
        {"image_xscale", -2, -2},
        {"image_yscale", 3, 3},
        {"image_angle", 400, 400},
        {"image_alpha", 0.5, 0.5},
        {"image_blend", 255, 255},
        {"image_speed", 0.25, 0.25},
        {"path_position", 1.5, 1},
        {"path_positionprevious", -0.5, 0},
        {"path_speed", 4, 4},
        {"path_orientation", 45, 45},
        {"path_endaction", 2.5, 2},  // rounded half to even
        {"timeline_index", 3.5, 4},
        {"timeline_position", 12, 12},
        {"timeline_speed", 2, 2},
        {"x", 1e300, HUGE_VAL},  // beyond float: infinity, never undefined behaviour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows write to the same instance one after another, and nothing is reset between
        // them. `x` can therefore appear twice, with the overflow case last.
        EXPECT_TRUE(Write(c.name, c.written));
        EXPECT_EQ(ReadReal(c.name), c.read);
    }
}

TEST_F(InstanceVariableTest, PositionAndMotionKeepDerivedStateConsistent) {
    // The flag is cleared by hand so that finding it set afterwards proves that the write to `x`
    // marked the box as out of date.
    m_inst->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    EXPECT_TRUE(Write("x", 50));
    EXPECT_EQ(m_inst->m_x, 50);
    EXPECT_EQ(m_inst->m_y, 20);
    EXPECT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY);

    // The 3-4-5 triangle gives a speed of 5. The y axis points down, so a vspeed of -4 moves up
    // the screen and the angle is atan(4 / 3) = 53.1301 degrees and not its negative.
    Write("hspeed", 3);
    Write("vspeed", -4);
    EXPECT_FLOAT_EQ(m_inst->m_speed, 5);
    EXPECT_NEAR(m_inst->m_direction, 53.1301, 1e-3);
    // The speed of 5 from the step before is kept and turned to the new direction, which gives
    // hspeed 0 and vspeed 5. The components are compared with a tolerance because sine and cosine
    // are not exact in floating point.
    Write("direction", -90);  // wrapped; straight down the screen
    EXPECT_EQ(ReadReal("direction"), 270);
    EXPECT_NEAR(m_inst->m_hspeed, 0, 1e-5);
    EXPECT_NEAR(m_inst->m_vspeed, 5, 1e-5);
    // The direction of 270 stays in force, so the whole speed of 2 again ends up in vspeed.
    Write("speed", 2);
    EXPECT_NEAR(m_inst->m_vspeed, 2, 1e-5);
}

TEST_F(InstanceVariableTest, BooleanRulesOfFlagSetters) {
    struct Case {
        const char* name;
        uint32_t bit;
        double value;
        bool on;
    };
    // Three rules differ at the edges. `visible` rounds first, so 0.5 becomes 0 and is off, 1.5
    // becomes 2 and is on, and -1 is on. The timeline flags need at least 1 after rounding, so -1
    // is off. `drawn_by_sequence` is on for 0.6 and off for 0.4. It is on in a fresh instance,
    // which is why its off row comes first.
    const Case cases[] = {
        {"visible", INSTANCE_FLAG_VISIBLE, -1, true},  // B2: any non-zero rounded value
        {"visible", INSTANCE_FLAG_VISIBLE, 0.5, false},
        {"visible", INSTANCE_FLAG_VISIBLE, 1.5, true},
        {"persistent", INSTANCE_FLAG_PERSISTENT, 2, true},
        {"persistent", INSTANCE_FLAG_PERSISTENT, 0, false},
        {"timeline_running", INSTANCE_FLAG_TIMELINE_RUNNING, 1, true},
        {"timeline_running", INSTANCE_FLAG_TIMELINE_RUNNING, -1, false},  // B1: at least 1
        {"timeline_running", INSTANCE_FLAG_TIMELINE_RUNNING, 0.5, false},
        {"timeline_loop", INSTANCE_FLAG_TIMELINE_LOOP, 1.5, true},
        {"timeline_loop", INSTANCE_FLAG_TIMELINE_LOOP, 0.4, false},
        {"drawn_by_sequence", INSTANCE_FLAG_DRAWN_BY_SEQUENCE, 0.4, false},  // B4: argument truth
        {"drawn_by_sequence", INSTANCE_FLAG_DRAWN_BY_SEQUENCE, 0.6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        EXPECT_TRUE(Write(c.name, c.value));
        // The bit and the getter are checked separately, so a setter and getter that agree with
        // each other on the wrong bit would still be caught.
        EXPECT_EQ((m_inst->m_instanceFlags & c.bit) != 0, c.on);
        EXPECT_EQ(ReadReal(c.name), c.on ? 1 : 0);
    }
}

TEST_F(InstanceVariableTest, AlarmIndexOutsideZeroToElevenMeansZero) {
    struct Case {
        int32_t index;
        int32_t slot;
    };
    const Case cases[] = {{0, 0}, {5, 5}, {11, 11}, {12, 0}, {-1, 0}, {ARRAY_INDEX_NONE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Several cases end in slot 0, so the slots are cleared before each one. Otherwise the 7
        // left by the first case would make the row for index 12 pass even if the write went
        // nowhere.
        for (int32_t& alarm : m_inst->m_alarm) alarm = -1;
        EXPECT_TRUE(Write("alarm", 7.9, c.index));  // truncated
        EXPECT_EQ(m_inst->m_alarm[c.slot], 7);
        EXPECT_EQ(ReadReal("alarm", c.index), 7);
    }
}

TEST_F(InstanceVariableTest, SolidUpdatesTheCollisionTree) {
    // Sprite 3 is the sprite that StubMasks has a mask for, so the instance has a box to put in
    // the tree.
    m_inst->m_spriteIndex = 3;
    m_inst->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    Write("solid", 1);
    EXPECT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_SOLID);
    EXPECT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY);
    CollisionTree_AddInstance(m_inst);  // a solid instance is eligible
    // If the instance had not entered the tree, the check below that it has left would pass
    // without testing anything.
    ASSERT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    Write("solid", 0);
    EXPECT_FALSE(m_inst->m_instanceFlags & INSTANCE_FLAG_SOLID);
    EXPECT_FALSE(m_inst->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);

    // While the tree holds every instance the entry stays.
    CollisionTree_SetHoldsAll(true);
    // The instance is no longer solid at this point, and it is accepted because the tree now takes
    // every instance. The write of 0 that follows must then leave the entry in place.
    CollisionTree_AddInstance(m_inst);
    ASSERT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    Write("solid", 0);
    EXPECT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
}

TEST_F(InstanceVariableTest, DepthJoinsTheDepthListOnlyWhenItChanges) {
    // The field is set directly, not through Write, so that the call log is still empty when the
    // equal value is written.
    m_inst->m_depth = 10;
    Write("depth", 10);
    EXPECT_TRUE(g_stub.calls.empty());
    Write("depth", 11);
    EXPECT_EQ(m_inst->m_depth, 11);
    EXPECT_EQ(g_stub.calls, std::vector<std::string>{"depthList"});
    Write("depth", NAN);  // NaN never equals: a change
    EXPECT_EQ(g_stub.calls.size(), 2u);
}

TEST_F(InstanceVariableTest, BoundingBoxIsRecomputedWhenOutOfDate) {
    m_inst->m_spriteIndex = 3;
    m_inst->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    // The first read of an out-of-date box works out the four edges at once and clears the flag.
    // The three reads after it use the stored edges.
    EXPECT_EQ(ReadReal("bbox_right"), 30);
    EXPECT_FALSE(m_inst->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY);
    EXPECT_EQ(ReadReal("bbox_bottom"), 40);
    EXPECT_EQ(ReadReal("bbox_left"), 1);
    EXPECT_EQ(ReadReal("bbox_top"), 2);
    // A box already up to date is read as it is.
    m_inst->m_bboxLeft = -7;
    // The planted -7 survives because the flag is clear. A getter that recomputed on each read
    // would return 1 here.
    EXPECT_EQ(ReadReal("bbox_left"), -7);
}

TEST_F(InstanceVariableTest, SpriteSizesFollowTheScale) {
    m_inst->m_spriteIndex = 3;
    m_inst->m_imageXScale = -2;
    m_inst->m_imageYScale = 0.5f;
    // Sizes and offsets keep the sign of the scale: 16 * -2 = -32 and 5 * -2 = -10. Code that
    // needs a length must take the absolute value itself.
    EXPECT_EQ(ReadReal("sprite_width"), -32);
    EXPECT_EQ(ReadReal("sprite_height"), 12);
    EXPECT_EQ(ReadReal("sprite_xoffset"), -10);
    EXPECT_EQ(ReadReal("sprite_yoffset"), 3.5);
    m_inst->m_spriteIndex = 4;  // no such sprite
    EXPECT_EQ(ReadReal("sprite_width"), 0);
}

// Compiled code reads the sprite measures without the getter: the same
// values for each scale and sprite, a sprite that does not exist included,
// and a scale or sprite changed between two reads is seen at once.
TEST_F(InstanceVariableTest, CompiledCodeReadsSpriteMeasuresAsTheGetterDoes) {
    Variable_InitTables(0, 8, 0);
    struct Case {
        int32_t sprite;
        float xscale, yscale;
        double width, height, xoffset, yoffset;
    };
    // The expected products are worked out in float and only then widened, as the comparison below
    // is exact. With 0.1f, a product taken in double would differ in its last digits. The rows
    // without a sprite use a scale of 2, so their zeros come from the missing sprite and not from
    // the scale.
    const Case cases[] = {
        {3, 1, 1, 16, 24, 5, 7},
        {3, -2, 0.5f, -32, 12, -10, 3.5},
        {3, 0.1f, 1.0f / 3, static_cast<float>(16 * 0.1f), static_cast<float>(24 * (1.0f / 3)),
         static_cast<float>(5 * 0.1f), static_cast<float>(7 * (1.0f / 3))},
        {4, 2, 2, 0, 0, 0, 0},   // no such sprite
        {-1, 2, 2, 0, 0, 0, 0},  // no sprite
    };
    // The names are built once and serve all the cases. A value remembered from an earlier sprite
    // or scale would therefore show up as a mismatch in a later case.
    const BuiltinName width("sprite_width"), height("sprite_height");
    const BuiltinName xoffset("sprite_xoffset"), yoffset("sprite_yoffset");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite " << c.sprite << " scale " << c.xscale << ", " << c.yscale);
        m_inst->m_spriteIndex = c.sprite;
        m_inst->m_imageXScale = c.xscale;
        m_inst->m_imageYScale = c.yscale;
        const std::pair<const BuiltinName*, double> reads[] = {
            {&width, c.width}, {&height, c.height}, {&xoffset, c.xoffset}, {&yoffset, c.yoffset}};
        for (const auto& [name, expected] : reads) {
            SCOPED_TRACE(name->name);
            const CValue read = Builtin(m_inst, *name).get();
            EXPECT_EQ(read.raw()->kind, static_cast<uint32_t>(VALUE_REAL));
            // The value is held against the table and then against the getter, since two paths
            // that shared the same mistake would still agree with each other.
            EXPECT_EQ(read.raw()->real, expected);
            EXPECT_EQ(read.raw()->real, ReadReal(name->name));
        }
    }
}

// Under the program's provider compiled code reads the sprite measures from
// the sprite table's records themselves: the same values the getter gets
// through the provider, for sprites made, changed, deleted and added after
// the table grew, and for indexes outside it. Under any other provider no
// records are handed out and the provider answers.
TEST_F(InstanceVariableTest, CompiledSpriteMeasuresFromTheSpriteRecordsMatchTheGetter) {
    Variable_InitTables(0, 8, 0);
    EXPECT_EQ(SpriteFacts_Records(), nullptr) << "the stub provider hands out no records";
    {
        // From here to the closing brace the program's own providers answer in place of the stubs,
        // and sprite indexes refer to the assets table. The stub's sprite 3 does not count inside
        // this block.
        InstanceProvidersScope engine{InstanceSide::kProgram};
        ASSERT_NE(SpriteFacts_Records(), nullptr);
        const int32_t wide = SpriteFixture_Add({.width = 16, .height = 24, .xOrigin = 5, .yOrigin = 7});
        // A negative origin and one far below the sprite's height are ordinary values here:
        // neither may be clamped on the way to the offsets.
        const int32_t odd = SpriteFixture_Add({.width = 3, .height = 9, .xOrigin = -2, .yOrigin = 40});
        const BuiltinName names[] = {BuiltinName("sprite_width"), BuiltinName("sprite_height"),
                                     BuiltinName("sprite_xoffset"), BuiltinName("sprite_yoffset")};
        // This compares the two read paths with each other and knows no right answer of its own.
        // The fixed numbers checked after some of the calls cover the case where both paths are
        // wrong alike.
        auto expectSame = [&](const char* what) {
            for (const BuiltinName& name : names) {
                SCOPED_TRACE(testing::Message() << what << ", sprite " << m_inst->m_spriteIndex << ", " << name.name);
                const CValue read = Builtin(m_inst, name).get();
                EXPECT_EQ(read.raw()->kind, static_cast<uint32_t>(VALUE_REAL));
                EXPECT_EQ(read.raw()->real, ReadReal(name.name));
            }
        };
        const std::pair<float, float> scales[] = {{1, 1}, {-2, 0.5f}, {0.1f, 1.0f / 3}, {0, -0.0f}};
        // Apart from the two real sprites, the list covers the index just past the one added last,
        // one far past it and two negative ones.
        for (int32_t sprite : {wide, odd, odd + 1, 99, -1, -5}) {
            m_inst->m_spriteIndex = sprite;
            for (const auto& [xscale, yscale] : scales) {
                m_inst->m_imageXScale = xscale;
                m_inst->m_imageYScale = yscale;
                expectSame("made");
            }
        }
        m_inst->m_imageXScale = 2;
        m_inst->m_imageYScale = 3;
        m_inst->m_spriteIndex = wide;
        // The scale is 2 by 3 from here on, so the width must be 16 * 2 = 32.
        EXPECT_EQ(Builtin(m_inst, names[0]).get().raw()->real, 32);
        // The record is edited in place, without telling the instance. Both paths must pick up the
        // change on the next read: the x offset becomes 11 * 2 = 22.
        Sprite_Data(wide)->xOrigin = 11;
        Sprite_Data(wide)->height = 2;
        expectSame("changed");
        EXPECT_EQ(Builtin(m_inst, names[2]).get().raw()->real, 22);
        // The instance keeps the index of the deleted sprite, and its measures must then read as 0
        // and not as the old record's.
        ASSERT_TRUE(Sprite_Delete(wide));
        expectSame("deleted");
        EXPECT_EQ(Builtin(m_inst, names[0]).get().raw()->real, 0);
        // Enough sprites to move the table's storage.
        int32_t last = -1;
        // Widths differ from sprite to sprite, so reading a neighbour's record would show. The
        // last one is 4 + 299 = 303 wide, or 606 at the x scale of 2.
        for (int i = 0; i < 300; ++i) last = SpriteFixture_Add({.width = 4 + i, .height = 1, .yOrigin = i});
        m_inst->m_spriteIndex = last;
        expectSame("added");
        EXPECT_EQ(Builtin(m_inst, names[0]).get().raw()->real, 2 * (4 + 299));
        // A sprite made before the growth is read again because its record may have moved. A
        // pointer to the old storage kept by the compiled path would fail here.
        m_inst->m_spriteIndex = odd;
        expectSame("after growth");
    }
    EXPECT_EQ(SpriteFacts_Records(), nullptr) << "the stub provider is back";
    m_inst->m_spriteIndex = 3;
    // The scale is still 2 from the block above and has to go back to 1 for the stub's plain width
    // of 16.
    m_inst->m_imageXScale = 1;
    EXPECT_EQ(Builtin(m_inst, BuiltinName("sprite_width")).get().raw()->real, 16) << "the stub's sprite 3";
    // The sprites added above belong to the global assets state and not to the fixture, so they
    // are dropped here to keep them out of later tests.
    Assets_ResetState();
}

TEST_F(InstanceVariableTest, SpriteAndMaskTakeReferencesOrNumbers) {
    RValue sprite;
    BuiltinVariable_SetRef(&sprite, kRefTypeSprite, 3);
    EXPECT_TRUE(BuiltinVariable_Set(m_inst, Index("sprite_index"), ARRAY_INDEX_NONE, &sprite));
    EXPECT_EQ(m_inst->m_spriteIndex, 3);
    // A plain number is accepted as an index without a look at whether the sprite exists: the
    // stubs know no sprite 4, yet the write succeeds.
    EXPECT_TRUE(Write("mask_index", 4));
    EXPECT_EQ(m_inst->m_maskIndex, 4);
    EXPECT_TRUE(Write("sprite_index", -1));
    EXPECT_EQ(m_inst->m_spriteIndex, -1);

    // A reference past the sprite table is reported by the reference reader.
    RValue bad;
    // StubSprites reports ten sprites, so index 50 cannot be valid. The type matches on purpose,
    // which leaves the range as the one thing wrong with the reference.
    BuiltinVariable_SetRef(&bad, kRefTypeSprite, 50);
    const std::string message =
        ReportOf([&] { BuiltinVariable_Set(m_inst, Index("sprite_index"), ARRAY_INDEX_NONE, &bad); });
    EXPECT_NE(message.find("invalid reference"), std::string::npos) << message;
}

TEST_F(InstanceVariableTest, ImageSingleStopsOrRestartsAnimation) {
    m_inst->m_imageIndex = 3;
    // Writing an index freezes the animation on that image by setting the speed to 0. The getter
    // works from the speed: at 0 it returns the image index, otherwise -1.
    Write("image_single", 2);
    EXPECT_EQ(m_inst->m_imageIndex, 2);
    EXPECT_EQ(m_inst->m_imageSpeed, 0);
    EXPECT_EQ(ReadReal("image_single"), 2);
    // Writing -1 sets the speed back to 1 and leaves the image where it was, so the animation goes
    // on from image 2.
    Write("image_single", -1);
    EXPECT_EQ(m_inst->m_imageSpeed, 1);
    EXPECT_EQ(m_inst->m_imageIndex, 2);
    EXPECT_EQ(ReadReal("image_single"), -1);
    // NaN does not compare equal to 0, so the animation counts as running and the getter returns
    // -1.
    m_inst->m_imageSpeed = NAN;
    EXPECT_EQ(ReadReal("image_single"), -1);
}

TEST_F(InstanceVariableTest, DrawStateSettersUpdateTheSimpleDrawFlag) {
    struct Case {
        const char* name;
        double simple;  // the value of a plain drawing
    };
    const Case cases[] = {{"image_xscale", 1},   {"image_yscale", 1},         {"image_angle", 0},
                          {"image_alpha", 1},    {"image_blend", 0xFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag holds while all five values are those of a plain drawing, so one value off is
        // enough to clear it. 2 is not the plain value of any of them, and the write after it
        // restores the plain one so that the next case starts clean.
        Write(c.name, 2);
        EXPECT_FALSE(m_inst->m_instanceFlags & INSTANCE_FLAG_SIMPLE_DRAW);
        Write(c.name, c.simple);
        EXPECT_TRUE(m_inst->m_instanceFlags & INSTANCE_FLAG_SIMPLE_DRAW);
    }
}

TEST_F(InstanceVariableTest, PathRecordIsMadeByTheFirstWrite) {
    // Without a record the getter answers with a default of its own, and reading must not create
    // the record. That is what the null check on the next line proves.
    EXPECT_EQ(ReadReal("path_scale"), 1);
    EXPECT_EQ(m_inst->m_pPathAndTimeline, nullptr);
    Write("path_speed", 3);
    ASSERT_NE(m_inst->m_pPathAndTimeline, nullptr);
    // Once the record exists its own initial values show through, and they differ from the
    // defaults given without one: `path_scale` goes from 1 to 0, `timeline_position` from -1 to 0
    // and `timeline_speed` from -1 to 1.
    EXPECT_EQ(ReadReal("path_scale"), 0);
    EXPECT_EQ(ReadReal("timeline_index"), -1);
    EXPECT_EQ(ReadReal("timeline_position"), 0);
    EXPECT_EQ(ReadReal("timeline_speed"), 1);
    EXPECT_EQ(Read("path_index").v64, 0x1000005FFFFFFFF);
}

TEST_F(InstanceVariableTest, LayerReadsOnlyKnownLayersAndMovesOnWrite) {
    m_inst->m_layerId = 7;
    EXPECT_EQ(ReadReal("layer"), -1);  // not on a layer
    m_inst->m_instanceFlags |= INSTANCE_FLAG_ON_LAYER;
    EXPECT_EQ(ReadReal("layer"), -1);  // a dynamic or unknown layer
    g_stub.layerKnown = true;
    EXPECT_EQ(ReadReal("layer"), 7);
    // The number is truncated, so 9.9 means layer 9. The instance has to leave its old layer
    // before it joins the new one, and the exact log below holds that order.
    Write("layer", 9.9);
    EXPECT_EQ(m_inst->m_layerId, 9);
    EXPECT_EQ(g_stub.calls, (std::vector<std::string>{"leaveLayer", "joinLayer 9"}));
}

TEST_F(InstanceVariableTest, SequenceInstanceIsTheDrivingStruct) {
    ZMObjectBase* sequence = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_SEQUENCE, false);
    m_inst->m_pSequenceInstance = sequence;
    RValue out = Read("sequence_instance");
    ASSERT_EQ(out.kind, VALUE_OBJECT);
    EXPECT_EQ(out.obj, sequence);
    // The sequence object belongs to this test, so the instance lets go of it before the fixture
    // is taken down.
    m_inst->m_pSequenceInstance = nullptr;
}

// --- physics -------------------------------------------------------------------------------

class PhysicsVariableTest : public InstanceVariableTest {
protected:
    // The base set-up must run first: it creates `m_inst` and replaces `g_stub`, which would wipe
    // any body values set before it.
    void SetUp() override {
        InstanceVariableTest::SetUp();
        m_inst->m_pPhysicsObject = reinterpret_cast<CPhysicsObject*>(&g_stub.body);  // present; never dereferenced
        g_stub.world = PhysicsWorldState::Ready;
        // A scale of 0.5 is exact in binary and turns each length in the body into twice as many
        // pixels.
        g_stub.scale = 0.5f;
        PhysicsBodyState& b = g_stub.body;
        b.angle = kPi / 2;
        b.x = 5;
        b.y = 10;
        b.angularVelocity = kPi;
        b.vx = 3;
        b.vy = 4;
        b.mass = 2;
        b.inertia = 1;
        b.localCentreX = 1;
        b.localCentreY = 2;
        b.worldCentreX = 6;
        b.worldCentreY = 11;
        b.previousX = 4;
        b.previousY = 9;
        b.type = PHYSICS_BODY_KINEMATIC;
        b.awake = false;
        b.bullet = true;
        m_roomSpeed = 30;
        Run_FrameSettings().version2 = false;
        // The frame settings hold a pointer to the speed and not a copy. It points into this
        // fixture, so TearDown has to clear it before the fixture object goes away.
        Run_FrameSettings().roomSpeed = &m_roomSpeed;
    }
    void TearDown() override {
        // The pointer does not lead to a real physics object, so it is removed before the base
        // class takes the instance's surroundings down.
        m_inst->m_pPhysicsObject = nullptr;
        Run_FrameSettings().roomSpeed = nullptr;
        InstanceVariableTest::TearDown();
    }
    static constexpr float kPi = 3.14159265358979323846f;
    int32_t m_roomSpeed = 30;
};

TEST_F(PhysicsVariableTest, ReadsConvertWithScaleAndFrameRate) {
    struct Case {
        const char* name;
        double expected;
    };
    // Lengths are divided by the scale of 0.5, and the `phy_speed` values also by 30 frames a
    // second: 3 / 0.5 / 30 = 0.2. The total speed is 5 / 0.5 / 30 = 1/3. The inertia is taken
    // about the body's origin and not its centre of mass: 1 + 2 * (1 * 1 + 2 * 2) = 11. Angles
    // turn from radians into degrees.
    const Case cases[] = {
        {"phy_rotation", 90},        {"phy_position_x", 10},     {"phy_position_y", 20},
        {"phy_angular_velocity", 180}, {"phy_linear_velocity_x", 6}, {"phy_linear_velocity_y", 8},
        {"phy_speed_x", 0.2},        {"phy_speed_y", 8.0 / 30},  {"phy_mass", 2},
        {"phy_inertia", 11},         {"phy_com_x", 12},          {"phy_com_y", 22},
        {"phy_speed", 1.0 / 3},      {"phy_dynamic", 0},         {"phy_kinematic", 1},
        {"phy_sleeping", 1},         {"phy_bullet", 1},          {"phy_fixed_rotation", 0},
        {"phy_position_xprevious", 8}, {"phy_position_yprevious", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ReadReal(c.name), c.expected, 1e-4);
    }
    // Scaled reads need the room's world; body reads do not.
    g_stub.world = PhysicsWorldState::NoWorld;
    // The position needs the scale that comes with the world, so it turns undefined. The mass is
    // taken from the body as it is and stays readable.
    EXPECT_EQ(Read("phy_position_x").kind, VALUE_UNDEFINED);
    EXPECT_EQ(Read("phy_mass").kind, VALUE_REAL);
}

TEST_F(PhysicsVariableTest, WritesGoToTheBodyInMetres) {
    struct Case {
        const char* name;
        double value;
        const char* call;
    };
    // A write to one axis sends both, with the other taken from the body's present state:
    // `phy_position_x` = 4 gives 4 * 0.5 = 2 and keeps y at 10. A speed per frame is first turned
    // into one per second: 2 * 30 * 0.5 = 30. The rotation is handed over in degrees as written.
    const Case cases[] = {
        {"phy_position_x", 4, "phyPosition 2.000000 10.000000"},
        {"phy_position_y", 4, "phyPosition 5.000000 2.000000"},
        {"phy_linear_velocity_x", 2, "phyVelocity 1.000000 4.000000"},
        {"phy_speed_y", 2, "phyVelocity 3.000000 30.000000"},
        {"phy_rotation", 45, "phyAngle 45.000000"},
        {"phy_bullet", 0.5, "phySwitch 0 off"},  // B3: above 0.5
        {"phy_active", 0.6, "phySwitch 2 on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared as a whole, so the entry of the case before has to go. The body
        // needs no reset, because the stub records the setters and does not apply them.
        g_stub.calls.clear();
        EXPECT_TRUE(Write(c.name, c.value));
        EXPECT_EQ(g_stub.calls, std::vector<std::string>{c.call});
    }
}

TEST_F(PhysicsVariableTest, WritesWithoutRoomWorldOrBody) {
    g_stub.world = PhysicsWorldState::NoRoom;
    // With no room the write counts as done: it returns true, reports nothing and does not reach
    // the physics area.
    EXPECT_EQ(ReportOf([&] { EXPECT_TRUE(Write("phy_position_x", 1)); }), "");
    EXPECT_TRUE(g_stub.calls.empty());

    g_stub.world = PhysicsWorldState::NoWorld;
    // A room without a physics world is an error, unlike the case above: the write returns false
    // and reports a message.
    std::string message = ReportOf([&] { EXPECT_FALSE(Write("phy_position_x", 1)); });
    EXPECT_EQ(message, "Can not set any physics properties as physics has not been in this room.");

    g_stub.world = PhysicsWorldState::Ready;
    // The world is ready again, so the missing body is now the one reason to refuse. The message
    // names the object, which the stub supplies through `objectName`.
    m_inst->m_pPhysicsObject = nullptr;
    g_stub.objectName = "o_crate";
    message = ReportOf([&] { EXPECT_FALSE(Write("phy_rotation", 1)); });
    EXPECT_EQ(message,
              "Can not set the physics property for object \"o_crate\", as physics have not been enabled for this "
              "object.");
    EXPECT_EQ(Read("phy_rotation").kind, VALUE_UNDEFINED);
    EXPECT_TRUE(g_stub.calls.empty());
}

TEST_F(PhysicsVariableTest, ContactArrays) {
    g_stub.contacts = 2;
    EXPECT_EQ(ReadReal("phy_collision_points"), 2);
    EXPECT_EQ(ReadReal("phy_collision_x", 1), 101);
    EXPECT_EQ(ReadReal("phy_collision_y", 0), 200);
    // An index past the last point is not an error: the read succeeds and leaves the value unset.
    // A negative index, tried next, is one.
    RValue out = Read("phy_collision_x", 2);  // no such point: unset
    EXPECT_TRUE(m_lastOk);
    EXPECT_EQ(out.kind, VALUE_UNSET);

    const std::string message = ReportOf([&] { Read("phy_collision_x", -1); });
    EXPECT_EQ(message, "Invalid index passed to phy_collision_x -1");
    {
        // ReportOf hands back just the message. The same read is repeated under a capture of its
        // own to check that the getter also returned false and that an error was raised.
        ErrorCaptureScope capture;
        Read("phy_collision_x", -1);
        EXPECT_FALSE(m_lastOk);
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_EQ(ReportOf([&] { Read("phy_col_normal_y", -3); }), "Invalid index passed to phy_col_normal_y -3");
}

// --- self that is not an instance ------------------------------------------------------------

TEST_F(InstanceVariableTest, NonInstanceSelfUsesAnOrdinaryMember) {
    Variable_InitTables(0, 8, 0);
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(object);
    object->m_class = "tsk_Script_gml_struct";
    RValue value;
    RValue_InitReal(&value, 12);
    // A struct has no position field, so the value becomes a member stored under the builtin's own
    // index. The two checks that follow show that it went there and not into the instance.
    EXPECT_TRUE(BuiltinVariable_Set(object, Index("x"), ARRAY_INDEX_NONE, &value));
    EXPECT_EQ(m_inst->m_x, 10);
    ASSERT_NE(object->FindOwnVar(Index("x")), nullptr);
    RValue out;
    EXPECT_TRUE(BuiltinVariable_Get(object, Index("x"), ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 12);
    // Absent member: false, unset. Null self: false.
    EXPECT_FALSE(BuiltinVariable_Get(object, Index("alarm"), 0, &out));
    // `alarm` was never stored on this object, so the read before this one finds no member. With a
    // null self there is nowhere to look for one.
    EXPECT_FALSE(BuiltinVariable_Get(nullptr, Index("y"), ARRAY_INDEX_NONE, &out));
    // `id` of a plain struct is -1; game-wide values ignore self.
    object->m_class = "Object";
    EXPECT_TRUE(BuiltinVariable_Get(object, Index("id"), ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.kind, VALUE_REAL);
    EXPECT_EQ(out.real, -1);
    EXPECT_TRUE(BuiltinVariable_Get(nullptr, Index("webgl_enabled"), ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 1);
}

// Compiled code reads the plain-field variables of an instance from the
// field itself: every instance variable must read exactly as its getter
// gives it, on an instance with a distinct value in every such field (read
// twice around a change, so nothing is remembered), and on a struct self.
TEST_F(InstanceVariableTest, CompiledCodeReadsEveryVariableAsItsGetterGivesIt) {
    Variable_InitTables(0, 8, 0);
    m_inst->m_spriteIndex = 3;
    // The fields are written straight to memory, past the setters. Speed, direction and their
    // components therefore do not fit together, which is harmless here: the test asks for what is
    // stored and not for what could be derived.
    float* fields[] = {&m_inst->m_x, &m_inst->m_y, &m_inst->m_xprevious, &m_inst->m_yprevious, &m_inst->m_xstart,
                       &m_inst->m_ystart, &m_inst->m_hspeed, &m_inst->m_vspeed, &m_inst->m_direction,
                       &m_inst->m_speed, &m_inst->m_friction, &m_inst->m_gravity, &m_inst->m_gravityDirection,
                       &m_inst->m_depth, &m_inst->m_imageXScale, &m_inst->m_imageYScale, &m_inst->m_imageAngle,
                       &m_inst->m_imageAlpha, &m_inst->m_imageSpeed, &m_inst->m_imageIndex};
    // The values are 1.25, 2.25, 3.25 and so on. They are exact in float and differ from each
    // other, so a read from a wrong field offset cannot pass by chance.
    for (size_t i = 0; i < sizeof(fields) / sizeof(fields[0]); ++i) *fields[i] = 1.25f + static_cast<float>(i);
    // The whole flag word is replaced, which leaves some flags set and others clear. A compiled
    // read that tested the wrong bit would then disagree with the getter for some variable.
    m_inst->m_instanceFlags = INSTANCE_FLAG_VISIBLE | INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_TIMELINE_LOOP |
                              INSTANCE_FLAG_IN_SEQUENCE;
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(object);
    object->m_class = "tsk_Script_gml_struct";
    RValue twelve;
    RValue_InitReal(&twelve, 12);
    // `x` is the one variable stored on the struct. For the others the comparison covers what a
    // compiled read gives when the member is absent.
    ASSERT_TRUE(BuiltinVariable_Set(object, Index("x"), ARRAY_INDEX_NONE, &twelve));

    // The getter's return value is ignored because on the struct many reads are expected to fail.
    // What must agree is the outcome: the kind in each case, and the content for reals and
    // references.
    auto same = [](ZMObjectBase* self, int32_t index, const BuiltinName& name) {
        RValue expected;
        BuiltinVariable_Get(self, index, ARRAY_INDEX_NONE, &expected);
        const CValue read = Builtin(self, name).get();
        EXPECT_EQ(read.raw()->kind, expected.kind);
        if (expected.kind == VALUE_REAL) {
            EXPECT_EQ(read.raw()->real, expected.real);
        } else if (expected.kind == VALUE_REF) {
            EXPECT_EQ(read.raw()->v64, expected.v64);
        }
        RValue_FreeIfNeeded(&expected);
    };
    int32_t direct = 0;
    for (int32_t i = 0; i < kInstanceVariableCount; ++i) {
        const BuiltinName name(BuiltinVariable_GetName(i));
        SCOPED_TRACE(name.name);
        // A variable without a direct field goes through its getter in compiled code too, so for
        // it the comparison is trivially true. The count shows how many rows test the direct path.
        if (BuiltinVariable_GetEntry(i)->field.kind != BuiltinFieldKind::kNone) ++direct;
        same(m_inst, i, name);
        same(object, i, name);
    }
    // The fields the draw and step passes read most are among the direct ones.
    for (const char* name : {"x", "y", "depth", "visible", "id", "object_index", "image_alpha"})
        EXPECT_NE(BuiltinVariable_GetEntry(Index(name))->field.kind, BuiltinFieldKind::kNone) << name;
    // Without a lower bound, this test would still pass if the registration stopped describing
    // fields altogether.
    EXPECT_GE(direct, 20);

    const BuiltinName x("x");
    const BuiltinName visible("visible");
    EXPECT_EQ(Builtin(m_inst, x).get().raw()->real, 1.25);
    EXPECT_EQ(Builtin(m_inst, visible).get().raw()->real, 1);
    // The changes bypass the setters, so nothing is told about them. The same two names must give
    // the new values, and the struct's own `x` of 12 must be unaffected.
    m_inst->m_x = -3;
    m_inst->m_instanceFlags &= ~INSTANCE_FLAG_VISIBLE;
    EXPECT_EQ(Builtin(m_inst, x).get().raw()->real, -3);
    EXPECT_EQ(Builtin(m_inst, visible).get().raw()->real, 0);
    EXPECT_EQ(Builtin(object, x).get().raw()->real, 12);
}

// `room` is read by compiled code from the room table's current index, for
// any self: the same reference its getter makes.
TEST_F(InstanceVariableTest, CompiledRoomReadMatchesTheGetter) {
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(object);
    const BuiltinName room("room");
    // The index belongs to the global room state, so it is saved here and put back at the end of
    // the test.
    const int32_t saved = Room_State().tables.currentIndex;
    for (int32_t index : {-1, 0, 7, 1000}) {
        Room_State().tables.currentIndex = index;
        // The casts give the list a single element type, which a braced list in a range loop
        // needs. The null self is part of the test: `room` does not depend on who asks.
        for (ZMObjectBase* self : {static_cast<ZMObjectBase*>(m_inst), object, static_cast<ZMObjectBase*>(nullptr)}) {
            SCOPED_TRACE(testing::Message() << "room " << index << ", self " << self);
            RValue expected;
            ASSERT_TRUE(BuiltinVariable_Get(self, Index("room"), ARRAY_INDEX_NONE, &expected));
            const CValue read = Builtin(self, room).get();
            EXPECT_EQ(read.raw()->kind, expected.kind);
            // The flags are compared as well, as the two references are meant to be the same in
            // each field and not just to name the same room.
            EXPECT_EQ(read.raw()->flags, expected.flags);
            EXPECT_EQ(read.raw()->v64, expected.v64);
        }
    }
    Room_State().tables.currentIndex = saved;
    GC_RemoveRoot(object);
}

// Compiled code stores a real into a plain float field itself (gravity,
// image_speed, the start and previous positions, friction): the field ends
// as the setter leaves it, bit for bit, for values past the float range,
// infinities, NaN and signed zeros; other kinds and other selves still go
// to the setter.
TEST_F(InstanceVariableTest, CompiledFloatFieldStoresMatchTheSetter) {
    // The compiled store takes an instance's block slot as the variable:
    // instances never have direct slots.
    EXPECT_EQ(m_inst->m_yyvars, nullptr);
    // The values go into `m_inst` by the compiled store and into this twin by the setter. With two
    // instances, a compiled store that did nothing cannot hide behind the setter's result.
    CInstance* reference = new CInstance(10, 20, 100008, 2, false);
    GC_AddRoot(reference);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<CValue> values;
    // Chosen around the limits of float: 1e-50 is too small and becomes 0, and 16777217 is 2^24 +
    // 1, the first whole number a float cannot hold. 3.4028235e38 still rounds to the largest
    // float, while 3.40282357e38 is just far enough above it to round to infinity.
    for (double d : {0.0, -0.0, 1.5, -2.75, 1e-50, 16777217.0, 3.4028234e38, 3.4028235e38, 3.40282357e38, 3.5e38,
                     -3.5e38, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        values.emplace_back(d);
    values.emplace_back(true);
    CValue int32;
    RValue_InitInt32(int32.raw(), 7);
    values.push_back(int32);
    // The number is an ordinary real, but its kind word is no longer equal to VALUE_REAL. The
    // store must end as the setter would have it in this case too.
    CValue marked(2.5);
    marked.raw()->kind |= 0x1000000u;  // a mark bit above the kind
    values.push_back(marked);
    for (const char* name : {"gravity", "image_speed", "friction", "gravity_direction", "xprevious", "yprevious",
                             "xstart", "ystart"}) {
        const BuiltinName variable(name);
        // If the variable were not marked for a plain store, both sides would go through the
        // setter and the comparison would prove nothing.
        ASSERT_TRUE(BuiltinVariable_GetEntry(Index(name))->field.plainStore) << name;
        for (const CValue& value : values) {
            SCOPED_TRACE(testing::Message() << name << " = " << value.raw()->real << " kind " << value.raw()->kind);
            Builtin(m_inst, variable) = value;
            // The setter works on a copy, so `values` stays as it is for the variables that
            // follow.
            CValue copy(value);
            ASSERT_TRUE(BuiltinVariable_Set(reference, Index(name), ARRAY_INDEX_NONE, copy.raw()));
            RValue got, expected;
            BuiltinVariable_Get(m_inst, Index(name), ARRAY_INDEX_NONE, &got);
            BuiltinVariable_Get(reference, Index(name), ARRAY_INDEX_NONE, &expected);
            ASSERT_EQ(got.kind, expected.kind);
            if (std::isnan(expected.real)) {
                EXPECT_TRUE(std::isnan(got.real));
            } else {
                // Comparing the bits tells -0.0 from 0.0, which an ordinary comparison of doubles
                // treats as equal. NaN is handled apart, since its bit pattern need not be the
                // same on both paths.
                EXPECT_EQ(got.v64, expected.v64);
            }
        }
    }
    // A struct keeps such a store as its own variable, through the setter.
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(object);
    Builtin(object, BuiltinName("gravity")) = 0.25;
    RValue stored;
    ASSERT_TRUE(BuiltinVariable_Get(object, Index("gravity"), ARRAY_INDEX_NONE, &stored));
    EXPECT_EQ(stored.kind, VALUE_REAL);
    EXPECT_EQ(stored.real, 0.25);
    // The two instances ended the loop with the same gravity. They would differ now if the
    // struct's 0.25 had been written into the field of `m_inst`.
    EXPECT_EQ(m_inst->m_gravity, reference->m_gravity);
    GC_RemoveRoot(object);
    GC_RemoveRoot(reference);
}

TEST_F(InstanceVariableTest, ReadOnlyVariablesRefuseThroughVariableAccess) {
    Variable_InitTables(0, 8, 0);
    for (const char* name : {"object_index", "bbox_left", "phy_mass", "delta_time"}) {
        SCOPED_TRACE(name);
        RValue value;
        RValue_InitReal(&value, 1);
        // Reading the message this way does not give the return value, so the write is made a
        // second time below under a capture. The rfind from position 0 checks that the message
        // begins with the given text, whatever follows it.
        const std::string message =
            ReportOf([&] { Variable_SetOnObject(m_inst, Index(name), ARRAY_INDEX_NONE, &value); });
        EXPECT_EQ(message.rfind(std::string("unable to set built in variable ") + name, 0), 0u) << message;
        ErrorCaptureScope capture;
        EXPECT_FALSE(Variable_SetOnObject(m_inst, Index(name), ARRAY_INDEX_NONE, &value));
    }
    // A refused write must also leave the field alone: this is still the object index from SetUp,
    // not the 1 that was offered.
    EXPECT_EQ(m_inst->m_objectIndex, 2);
}

}  // namespace
