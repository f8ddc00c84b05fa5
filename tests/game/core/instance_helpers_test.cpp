// The helper scripts that work on instances, on a started game: creation and
// removal, the older creation wrapper and start-up drawing settings, the
// collision kill, the nearest-instance query, the pointer test, the world
// freeze, the frame speed, drawing a missing sprite and layer visibility.
#include <gtest/gtest.h>

#include "engine/code/game_variables.h"
#include "tests/support/input_provider_forward.h"
#include "engine/code/script_api.h"
#include "engine/input/io_messages.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/core/helpers/debug_log.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Runs helper scripts against real instances in the menu room and checks the built-in variables,
// instance variables and globals they leave behind. The fixture enters the room before each test,
// and its small helpers create instances, give them a known box and read values back as numbers. A
// test usually sets a few globals, calls a script as some instance and compares the outcome. The
// globals are shared by the scripts, so tests that change the freeze, pointer or room time values
// set them to zero again. Loops that create instances destroy them and run one step before the
// next case.
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_depth("depth");
const BuiltinName b_object_index("object_index");
const BuiltinName b_hspeed("hspeed");
const BuiltinName b_vspeed("vspeed");
const BuiltinName b_gravity("gravity");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_bbox_right("bbox_right");

class InstanceHelpersTest : public RunningGameTest {
protected:
    // Enters the menu room on top of the base set-up. The ASSERT makes a failed entry fatal, and
    // GoogleTest then skips the test body, so the tests can rely on being in that room.
    void SetUp() override {
        RunningGameTest::SetUp();
        ASSERT_NE(Enter(rm::rm_menu), nullptr);
    }
    // The built-in takes the depth before the object, the reverse of this helper's parameters, and
    // returns an id that Instance_Find turns into a pointer.
    static ZMObjectBase* Create(double x, double y, int32_t object, double depth = 0) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, depth, object}).toInt());
    }
    static ZMObjectBase* ToInstance(const CValue& id) { return Instance_Find(id.toInt()); }
    // An instance with a 16 by 16 mask whose origin is its top-left corner.
    static ZMObjectBase* Boxed(double x, double y, int32_t object) {
        ZMObjectBase* instance = Create(x, y, object);
        // The sprite is assigned after creation, so the box comes from spr_block whatever sprite
        // the object has of its own.
        Builtin(instance, b_sprite_index) = spr::spr_block;
        return instance;
    }
    static double Get(ZMObjectBase* instance, const BuiltinName& name) { return Builtin(instance, name).get().real(); }

    // The clock must be declared before the scope that is built from it. Both exist before SetUp
    // runs, and since members are destroyed in reverse order, the scope ends while the clock is
    // still alive.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(InstanceHelpersTest, CreationScriptsAndTheOlderWrapper) {
    ZMObjectBase* a = ToInstance(CallScript("scr_create", {10, 20, obj::o_empty}));
    ZMObjectBase* b = ToInstance(CallScript("scr_create_depth", {10, 20, 0, obj::o_empty}));
    // The fraction matters here: the instance must end up at depth 2, so 2.7 is cut and not
    // rounded up to 3.
    ZMObjectBase* c = ToInstance(CallScript("scr_create_depth", {10, 20, 2.7, obj::o_empty}));
    ASSERT_TRUE(a && b && c);
    for (ZMObjectBase* i : {a, b}) {
        EXPECT_EQ(Get(i, b_object_index), obj::o_empty);
        EXPECT_EQ(Get(i, b_x), 10);
        EXPECT_EQ(Get(i, b_y), 20);
        EXPECT_EQ(Get(i, b_depth), 0);
    }
    EXPECT_EQ(Get(c, b_depth), 2);

    // instance_create: a missing object gives 0 and nothing; any object lands on depth 0.
    const int32_t before = InstanceCount(obj::o_empty);
    // Both an index that is too large and a negative one are tried, and the instance count must
    // stay as it was.
    EXPECT_EQ(CallScript("instance_create", {0, 0, 99999}).real(), 0);
    EXPECT_EQ(CallScript("instance_create", {0, 0, -1}).real(), 0);
    EXPECT_EQ(InstanceCount(obj::o_empty), before);
    ZMObjectBase* made = ToInstance(CallScript("instance_create", {5, 6, obj::o_control_blocks}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Get(made, b_depth), 0);
    // An existing object gives 0 just like the two indices that name none, so the result cannot
    // tell a caller whether the object exists.
    for (double object : {double(obj::o_control), 99999.0, -7.0}) EXPECT_EQ(CallScript("object_get_depth", {object}).real(), 0);
    EXPECT_EQ(Errors(), "");
}

// Calls no helper script: it reads the drawing state that is still in force after the start of the
// game and the entry into the menu room.
TEST_F(InstanceHelpersTest, StartUpForcesDrawDepthZeroAndBlack) {
    EXPECT_TRUE(CallBuiltin("layer_is_draw_depth_forced").truth());
    EXPECT_EQ(CallBuiltin("layer_get_forced_depth").real(), 0);
    EXPECT_EQ(CallBuiltin("draw_get_colour").real(), 0);
}

TEST_F(InstanceHelpersTest, DestroyRunsTheDestroyAndCleanUpOnceEvenWhenCalledTwice) {
    ZMObjectBase* pass = Create(0, 0, obj::o_control_blocks);
    ASSERT_NE(pass, nullptr);
    // The grid handle is fetched while the instance is alive, so that after the removal the test
    // can still ask whether that grid exists.
    const CValue grid = InstanceValue(pass, "ds_drawGrid");
    const int32_t before = InstanceCount(obj::o_control_blocks);
    CallScriptAs(pass, "scr_destroy");
    // The second call comes before any step has run. The count must still fall by one and not two,
    // and the repeated call must leave no error text.
    CallScriptAs(pass, "scr_destroy");
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_control_blocks), before - 1);
    EXPECT_EQ(CallBuiltin("ds_exists", {grid, 5}).real(), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(InstanceHelpersTest, CollisionKillTakesOnlyTheNearestEnemyAndOnlyAfterTwoSeconds) {
    struct Case {
        double timeRoom;
        double nearHp, farHp;
    };
    // The limit is strict: at exactly 2 both enemies keep their 5 points, at 2.5 the nearer one
    // drops to 0. The laser's box spans x 100 to 115 and the enemies start at 104 and 110, so both
    // overlap it and only the distance, 4 against 10, decides which is hit.
    for (const Case& c : {Case{2, 5, 5}, Case{3, 0, 5}, Case{2.5, 0, 5}}) {
        ZMObjectBase* near = Boxed(104, 100, obj::obj_192);
        ZMObjectBase* far = Boxed(110, 100, obj::obj_192);
        SetInstanceValue(near, "hp", 5);
        SetInstanceValue(far, "hp", 5);
        SetGlobal("time_room", c.timeRoom);
        ZMObjectBase* laser = Boxed(100, 100, obj::o_empty);
        CallScriptAs(laser, "scrCollisionKill");
        EXPECT_EQ(InstanceValue(near, "hp").real(), c.nearHp) << c.timeRoom;
        EXPECT_EQ(InstanceValue(far, "hp").real(), c.farHp) << c.timeRoom;
        // All three instances must be gone before the next case, or a leftover enemy could be
        // picked as the nearest.
        for (ZMObjectBase* i : {near, far, laser}) CallScriptAs(i, "scr_destroy");
        Run(1);
    }
    // No enemy at all, or one out of reach: nothing happens.
    SetGlobal("time_room", 10);
    // The room time of 10 is well past the limit, so only the lack of an enemy in reach can
    // explain that nothing happens. The box at 300 is far from the enemy placed at 100 further
    // down.
    ZMObjectBase* alone = Boxed(300, 300, obj::o_empty);
    CallScriptAs(alone, "scrCollisionKill");
    ZMObjectBase* away = Boxed(100, 100, obj::obj_192);
    SetInstanceValue(away, "hp", 5);
    CallScriptAs(alone, "scrCollisionKill");
    EXPECT_EQ(InstanceValue(away, "hp").real(), 5);
    SetGlobal("time_room", 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(InstanceHelpersTest, InstanceDistanceTakesTheNearestOnlyWithinRange) {
    ZMObjectBase* caller = Boxed(100, 100, obj::o_empty);
    EXPECT_EQ(CallScriptAs(caller, "scrInstanceDistance", {obj::o_marker, 256}).real(), -1) << "none exists";
    // Offsets count from the caller's right edge and not from its origin. The targets stand at y
    // 104, within the caller's height of 100 to 115, so only the horizontal gap varies.
    const double right = Get(caller, b_bbox_right);
    struct Case {
        double offset;
        bool found;
    };
    // The range includes its limit: a gap of 256 is found, 256.5 is not.
    for (const Case& c : {Case{256, true}, Case{256.5, false}, Case{10, true}}) {
        ZMObjectBase* target = Create(right + c.offset, 104, obj::o_marker);
        const CValue result = CallScriptAs(caller, "scrInstanceDistance", {obj::o_marker, 256});
        if (c.found) EXPECT_EQ(ToInstance(result), target) << c.offset;
        else EXPECT_EQ(result.real(), -1) << c.offset;
        // Without the range argument the answer is -1 even for the target only 10 pixels away.
        EXPECT_EQ(CallScriptAs(caller, "scrInstanceDistance", {obj::o_marker}).real(), -1) << "no range";
        CallScriptAs(target, "scr_destroy");
        Run(1);
    }
    // The last target was destroyed and a step has run, so no marker is left. An empty value in
    // place of the object must give 0 as well.
    EXPECT_EQ(CallScript("scrInstanceExists", {obj::o_marker}).real(), 0);
    EXPECT_EQ(CallScript("scrInstanceExists", {CValue()}).real(), 0);
}

TEST_F(InstanceHelpersTest, PointerTestOutsidePressModeNeedsAnActiveMouseOverTheCaller) {
    ZMObjectBase* button = Boxed(100, 100, obj::o_empty);
    // The pointer object as the controller makes it, with its own mask.
    ZMObjectBase* cursor = FirstInstance(obj::o_mouse);
    ASSERT_NE(cursor, nullptr);
    // The point 104, 104 lies inside the button's box, so in the first loop the two globals alone
    // decide the result.
    Builtin(cursor, b_x) = 104;
    Builtin(cursor, b_y) = 104;
    struct Case {
        double switchOs, mouseActive;
        double over;
    };
    // On the console outside the paused stage and the two menu screens the
    // mouse mode applies too; the menu room itself is a press-mode room.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 0, 0}, Case{1, 1, 0}}) {
        SetGlobal("switch_os", c.switchOs);
        SetGlobal("mouseactive", c.mouseActive);
        EXPECT_EQ(CallScriptAs(button, "scr_mouseover").real(), c.over) << c.switchOs << " " << c.mouseActive;
    }
    // The pointer's tip alone counts: the button's 16 px box spans x 100 to 115.
    SetGlobal("switch_os", 0);
    SetGlobal("mouseactive", 1);
    // Both edges belong to the box: 100 and 115 count, while 99 and 116, one pixel further out, do
    // not.
    for (double x : {99.0, 100.0, 115.0, 116.0, 200.0}) {
        Builtin(cursor, b_x) = x;
        EXPECT_EQ(CallScriptAs(button, "scr_mouseover").real(), x >= 100 && x <= 115 ? 1 : 0) << "pointer at " << x;
    }
    SetGlobal("mouseactive", 0);
}

TEST_F(InstanceHelpersTest, TheWorldFreezeHoldsMotionAndRestoresTheLastSnapshot) {
    ZMObjectBase* mover = Create(100, 100, obj::o_empty);
    Builtin(mover, b_hspeed) = 2;
    Builtin(mover, b_gravity) = 0.5;
    Builtin(mover, b_image_speed) = 1;
    SetGlobal("stop", 0);
    // The init script has to run before the handling script. The first handling call with stop at
    // 0 takes the snapshot that the resume at the end brings back.
    CallScriptAs(mover, "scr_stop_init");
    CallScriptAs(mover, "scr_stop_handling");
    // The countdown may start anywhere from 3 to 5, so later checks compare with the value read
    // here. The next call only lowers it by one and takes no new snapshot.
    const double countdown = InstanceValue(mover, "stop_update").real();
    EXPECT_GE(countdown, 3);
    EXPECT_LE(countdown, 5);
    CallScriptAs(mover, "scr_stop_handling");
    EXPECT_EQ(InstanceValue(mover, "stop_update").real(), countdown - 1);
    Builtin(mover, b_hspeed) = 5;  // after the snapshot: lost at the resume
    // Any of these non-zero values freezes, the negative one too. From the second pass on the
    // instance is already at rest, and those zeros must not replace the snapshot, or the resume
    // below would restore 0.
    for (double stop : {1.0, 2.0, -1.0}) {
        SetGlobal("stop", stop);
        CallScriptAs(mover, "scr_stop_handling");
        EXPECT_EQ(Get(mover, b_hspeed), 0) << stop;
        EXPECT_EQ(Get(mover, b_vspeed), 0) << stop;
        EXPECT_EQ(Get(mover, b_gravity), 0) << stop;
        EXPECT_EQ(Get(mover, b_image_speed), 0) << stop;
        EXPECT_EQ(InstanceValue(mover, "stop_se").real(), 1) << stop;
    }
    // A value this close to zero already counts as running. The horizontal speed returns to 2 from
    // the snapshot, not to the 5 written later.
    SetGlobal("stop", 0.000001);
    CallScriptAs(mover, "scr_stop_handling");
    EXPECT_EQ(Get(mover, b_hspeed), 2);
    EXPECT_EQ(Get(mover, b_gravity), 0.5);
    EXPECT_EQ(Get(mover, b_image_speed), 1);
    EXPECT_EQ(InstanceValue(mover, "stop_se").real(), 0);
    EXPECT_EQ(InstanceValue(mover, "stop_update").real(), countdown - 1) << "the resume takes no snapshot";
    SetGlobal("stop", 0);
}

TEST_F(InstanceHelpersTest, FrameSpeedMissingSpriteAndLayerVisibility) {
    ZMObjectBase* instance = Create(0, 0, obj::o_empty);
    // While the world is stopped the requested speed of 1 turns into 0; the same call after the
    // stop is lifted sets 1.
    SetGlobal("stop", 1);
    CallScriptAs(instance, "scrImageSpeed", {1});
    EXPECT_EQ(Get(instance, b_image_speed), 0);
    SetGlobal("stop", 0);
    CallScriptAs(instance, "scrImageSpeed", {1});
    EXPECT_EQ(Get(instance, b_image_speed), 1);

    // With -1 the instance has no sprite, and drawing it must pass without an error.
    Builtin(instance, b_sprite_index) = -1;
    CallScriptAs(instance, "scr_draw_self");
    EXPECT_EQ(Errors(), "");

    DebugLog_Set(true);
    SetGlobal("zdebug", 1);
    const CValue layer = CallBuiltin("layer_get_id", {"Background"});
    ASSERT_TRUE(CallBuiltin("layer_exists", {layer}).truth());
    // Making the layer visible first fixes the starting state, so the first script call below
    // changes nothing. The log is then cleared so that earlier output cannot satisfy or spoil the
    // search for the line.
    CallBuiltin("layer_set_visible", {layer, 1});
    m_release.Clear();
    CallScript("scrLayerVisible", {"Background", 1});
    EXPECT_EQ(m_release.Text().find("LAYER"), std::string::npos) << "no change, no line";
    CallScript("scrLayerVisible", {"Background", 0});
    EXPECT_FALSE(CallBuiltin("layer_get_visible", {layer}).truth());
    EXPECT_NE(m_release.Text().find("LAYER Background SET FROM: 1 TO: 0"), std::string::npos) << m_release.Text();
    CallScript("scrLayerVisible", {"NoSuchLayer", 0});
    DebugLog_Set(false);
    SetGlobal("zdebug", 0);
}

}  // namespace

namespace {

const BuiltinName b_image_xscale("image_xscale");

// The pointer in room coordinates, set by the test (the headless window
// has no size to map the device position through).
int32_t g_pointerX = 0;
// Both coordinates live at namespace scope because the lambdas handed to the pointer input capture
// nothing; they read the current values at each call.
int32_t g_pointerY = 0;

// On the console in the menu room an element counts only while the left
// button is held with the pointer strictly inside a box one pixel smaller
// than its sprite on every side, centred on its position.
TEST_F(InstanceHelpersTest, PointerTestInPressModeNeedsTheButtonHeldInsideTheBox) {
    ZMObjectBase* button = Boxed(100, 50, obj::o_empty);
    Builtin(button, b_image_xscale) = 2;  // 32 by 16: the box runs from x 85 to 115, y 43 to 57
    SetGlobal("switch_os", 1);
    // The pointer mode would need this global at 1. Keeping it at 0 shows that press mode does not
    // depend on it.
    SetGlobal("mouseactive", 0);
    CPointerInput pointer{[] { return g_pointerX; }, [] { return g_pointerY; }};
    const ProviderScope<IInputProvider> installed{Input_SetProvider, &pointer};
    struct Case {
        int32_t x, y;
        bool held;
        double over;
    };
    // Horizontally the sprite covers 100 ± 16, or 84 to 116, and one pixel less per side gives 85
    // to 115. The edges themselves do not count, so 114 is inside while 115 and 85 are outside.
    // Vertically 50 ± 8 shrinks to 43 to 57, so 44 and 56 are inside and 43 and 57 are not.
    const Case cases[] = {
        {114, 56, true, 1}, {115, 50, true, 0}, {86, 44, true, 1}, {85, 50, true, 0},
        {100, 57, true, 0}, {100, 43, true, 0}, {100, 50, false, 0},
    };
    for (const Case& c : cases) {
        g_pointerX = c.x;
        g_pointerY = c.y;
        if (c.held) IO_OnMouseButtonDown(1, c.x, c.y);
        // The step between the button message and the script call lets the input state take in the
        // press. The release further down gets a step too, so a held button does not carry over
        // into the next case.
        Run(1);
        EXPECT_EQ(CallScriptAs(button, "scr_mouseover").real(), c.over) << c.x << ", " << c.y << " held " << c.held;
        if (c.held) IO_OnMouseButtonUp(1, c.x, c.y);
        Run(1);
    }
    SetGlobal("switch_os", 0);
}

}  // namespace
