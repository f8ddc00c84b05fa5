// Pushing a block: the two push rules with the player's side, the held
// direction, terrain, ramps, enemies and the view; the canyon room's slide;
// and dragging a block on the 16 px grid.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"
#include "tests/support/input_provider_forward.h"

namespace {

// Checks the direction that scr_block_move returns for a crate, with its sound and the pushnow
// flag, and the grid positions that scr_block_drag gives it. Pushing is set up with player
// instances beside the crate and the move_left and move_right globals. Dragging needs a mouse:
// SetMouse works out raw window coordinates and stores them in these two variables, which RawX and
// RawY hand to the pointer provider. That provider is installed at the first SetMouse and taken
// out in TearDown.
int32_t g_rawX = 0, g_rawY = 0;
int32_t RawX() { return g_rawX; }
int32_t RawY() { return g_rawY; }

class BlockPushTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        // The tests rely on these view edges: a crate at x 383 can still be pushed right, one at
        // 384 cannot.
        SetGlobal("view_x", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("pushnow", 0);
        SetGlobal("move_left", 0);
        SetGlobal("move_right", 0);
    }
    void TearDown() override {
        // The provider scope ends before the base fixture is torn down.
        m_installedPointer.reset();
        UtilityTest::TearDown();
    }
    // Puts the mouse at the room position (x, y), through the window position
    // that the view maps there.
    void SetMouse(ZMObjectBase* reader, double x, double y) {
        // Installed once and on demand, so tests without a mouse keep the usual provider.
        if (!m_installedPointer) m_installedPointer.emplace(Input_SetProvider, &m_pointer);
        g_rawX = 0;
        g_rawY = 0;
        // The view's mapping is measured, not assumed: a reading at raw 0 gives the offset, and
        // one at raw 1000 gives the scale. If mouse_x read 0 and then 500, the scale would be 0.5
        // and room x 100 would need raw 200.
        const double x0 = Get(reader, "mouse_x"), y0 = Get(reader, "mouse_y");
        g_rawX = 1000;
        g_rawY = 1000;
        const double sx = (Get(reader, "mouse_x") - x0) / 1000, sy = (Get(reader, "mouse_y") - y0) / 1000;
        g_rawX = static_cast<int32_t>(std::lround((x - x0) / sx));
        g_rawY = static_cast<int32_t>(std::lround((y - y0) / sy));
        // Raw positions are whole numbers, so the room position may miss the wanted one by a
        // fraction.
        ASSERT_NEAR(Get(reader, "mouse_x"), x, 0.5);
        ASSERT_NEAR(Get(reader, "mouse_y"), y, 0.5);
    }
    // Declared before the scope that holds its address, so it is destroyed after it.
    CPointerInput m_pointer{RawX, RawY};
    std::optional<ProviderScope<IInputProvider>> m_installedPointer;

    // A crate centred on (x, 100).
    static ZMObjectBase* Crate(double x = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, 100, 0, obj::o_block_woodbox}).toInt());
    }
    // Something whose box covers the point.
    static ZMObjectBase* At(int32_t object, double x, double y) { return Make(object, x - 1, y - 1); }
    // Removes the crates, the players and each kind of blocker in the table, and releases both
    // keys, so that cases do not affect each other. pushnow is not reset here; the loop does that
    // before each call.
    void Clear() {
        for (int32_t o : {obj::o_block_woodbox, obj::o_player, obj::obj_184, obj::obj_192, obj::o_block_16162})
            CallBuiltin("instance_destroy", {o});
        Run(1);
        SetGlobal("move_left", 0);
        SetGlobal("move_right", 0);
    }
};

TEST_F(BlockPushTest, ThePushRules) {
    enum Side { kLeftSide, kRightSide };
    struct Case {
        const char* what;
        Side player;
        bool holdLeft, holdRight;
        int32_t blocker;  // -1 none
        double bx, by;    // where the blocker covers
        double x;         // the crate's x
        double result;
    };
    // A push needs the player on one side and the key towards the other: from the left with right
    // held the result is 1, and with left held it is 0. Blocker positions are written for a crate
    // at x 100.
    const Case cases[] = {
        {"push right", kLeftSide, false, true, -1, 0, 0, 100, 1},
        {"push left", kRightSide, true, false, -1, 0, 0, 100, -1},
        {"wrong direction", kLeftSide, true, false, -1, 0, 0, 100, 0},
        {"terrain ahead", kLeftSide, false, true, obj::obj_184, 110, 99, 100, 0},
        {"terrain on top", kRightSide, true, false, obj::obj_184, 100, 90, 100, 0},
        {"ramp ahead", kLeftSide, false, true, obj::o_block_16162, 109, 109, 100, 0},
        {"enemy ahead", kRightSide, true, false, obj::obj_192, 92, 100, 100, 0},
        {"at the view edge", kLeftSide, false, true, -1, 0, 0, 384, 0},
        {"just inside the view", kLeftSide, false, true, -1, 0, 0, 383, 1},
    };
    for (const Case& c : cases) {
        CallSpy spy({"scr_sfx"});
        ZMObjectBase* crate = Crate(c.x);
        At(obj::o_player, c.x + (c.player == kLeftSide ? -10 : 10), 100);
        // Moves the blocker along with a crate that does not stand at 100.
        if (c.blocker >= 0) At(c.blocker, c.bx + (c.x - 100), c.by);
        SetGlobal("move_left", c.holdLeft ? 1 : 0);
        SetGlobal("move_right", c.holdRight ? 1 : 0);
        SetGlobal("pushnow", 0);
        EXPECT_EQ(Call(crate, "scr_block_move").real(), c.result) << c.what;
        // A refused push must be silent and leave pushnow alone.
        EXPECT_EQ(spy.Count("scr_sfx"), c.result != 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(GlobalValue("pushnow").real(), c.result != 0 ? 1 : 0) << c.what;
        Clear();
    }
}

TEST_F(BlockPushTest, BothRulesAtOnceEndLeftWithTwoSoundsAndNothingHeldTestsNoTerrain) {
    CallSpy spy({"scr_sfx", "collision_point"});
    ZMObjectBase* crate = Crate();
    // A player on each side with both keys held satisfies both rules. Each plays its sound, and
    // the left one decides the result.
    At(obj::o_player, 90, 100);
    At(obj::o_player, 110, 100);
    SetGlobal("move_left", 1);
    SetGlobal("move_right", 1);
    EXPECT_EQ(Call(crate, "scr_block_move").real(), -1);
    EXPECT_EQ(spy.Count("scr_sfx"), 2u);
    SetGlobal("move_left", 0);
    SetGlobal("move_right", 0);
    spy.Clear();
    EXPECT_EQ(Call(crate, "scr_block_move").real(), 0);
    EXPECT_EQ(spy.Count("collision_point"), 2u) << "only the two player probes";
}

TEST_F(BlockPushTest, InTheCanyonBlocksSlideLeftWithoutThePlayer) {
    Enter(rm::rm_stage_ionSchlucht);
    // Set again after entering, so that the result does not depend on values the room's start may
    // leave.
    SetGlobal("view_x", 0);
    SetGlobal("view_xw", 384);
    SetGlobal("move_left", 0);
    SetGlobal("move_right", 0);
    ZMObjectBase* crate = Crate();
    // The test makes no player and holds no key, yet the result is a push to the left.
    EXPECT_EQ(Call(crate, "scr_block_move").real(), -1);
}

TEST_F(BlockPushTest, DraggingSnapsToTheGridAndAvoidsTerrain) {
    ZMObjectBase* crate = Crate();
    CallSpy spy({"mouse_check_button_pressed", "mouse_check_button"});
    bool pressed = true, held = true;
    // The answers read the two flags by reference, so changing a flag later changes what the
    // script sees.
    spy.Answer("mouse_check_button_pressed", [&](const CallSpy::Args&) { return CValue(pressed); });
    spy.Answer("mouse_check_button", [&](const CallSpy::Args&) { return CValue(held); });
    // Pressed outside the box: nothing.
    SetMouse(crate, 120, 100);
    Call(crate, "scr_block_drag");
    EXPECT_EQ(Number(crate, "drag"), 0);
    // The grid takes the nearest multiple of 16, not the next lower one: 103 and 97 both give 96
    // here, while 205 further down gives 208 and 130 gives 128.
    SetMouse(crate, 103, 97);
    Call(crate, "scr_block_drag");
    EXPECT_EQ(Number(crate, "drag"), 1);
    EXPECT_EQ(Get(crate, "x"), 96);
    EXPECT_EQ(Get(crate, "y"), 96);
    // From here on the button is held but no longer newly pressed, which must be enough to carry
    // on a drag.
    pressed = false;
    // Fills the cell at (160, 96), which is where the mouse at (161, 97) would put the crate.
    Make(obj::obj_184, 160, 96);
    SetMouse(crate, 161, 97);
    Call(crate, "scr_block_drag");
    EXPECT_EQ(Get(crate, "x"), 96) << "the cell holds terrain";
    SetMouse(crate, 205, 130);
    Call(crate, "scr_block_drag");
    EXPECT_EQ(Get(crate, "x"), 208);
    EXPECT_EQ(Get(crate, "y"), 128);
    // Letting go must end the drag on the next call.
    held = false;
    Call(crate, "scr_block_drag");
    EXPECT_EQ(Number(crate, "drag"), 0);
}

}  // namespace
