// The terrain block pass: its grid follows the block count each frame, is
// cleared after drawing and goes with the instance; a destroyed grid makes
// the pass do nothing.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Runs the block-drawing control instance in a started game and inspects the grid it keeps in
// ds_drawGrid through script builtins. Each test adds blocks, steps whole frames with Run and then
// looks at the grid's height, contents or existence. The fixture's grid handle is taken once
// during set-up, so a test that swaps the grid has to ask about its own handle.
constexpr int kGridKind = 5;
const BuiltinName b_id("id");

class BlockPassTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start()) << m_release.Text();
        Run_SetNewRoom(rm::rm_menu);
        // A frame passes between asking for the room and creating the instance, so that it is not
        // made in the room being left.
        Run(1);
        SetGlobal("mouselock", 0);
        CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_control_blocks});
        m_pass = FirstInstance(obj::o_control_blocks);
        ASSERT_NE(m_pass, nullptr);
        m_grid = InstanceValue(m_pass, "ds_drawGrid");
    }
    void TearDown() override {
        Stop();
        // Checked after Stop so that script errors raised while shutting down count as well; every
        // test here therefore also asserts an error-free run.
        EXPECT_EQ(Errors(), "");
        GameTest::TearDown();
    }
    // A block as the block scripts leave it.
    static void AddBlock(double depth, double outOfView, double moves, bool visible) {
        const CValue id = CallBuiltin("instance_create_depth", {32, 32, depth, obj::obj_184});
        CallBuiltin("variable_instance_set", {id, "oov", outOfView});
        CallBuiltin("variable_instance_set", {id, "move", moves});
        CallBuiltin("variable_instance_set", {id, "sprite", spr::spr_block});
        CallBuiltin("variable_instance_set", {id, "imm", 0.4});
        CallBuiltin("variable_instance_set", {id, "visible", visible});
    }
    double GridHeight() const { return CallBuiltin("ds_grid_height", {m_grid}).real(); }

    ZMObjectBase* m_pass = nullptr;
    CValue m_grid;
    CFakeClock m_clock;
    // Declared after the clock it refers to: members are destroyed in reverse order, so the scope
    // ends while the clock still exists.
    ClockScope m_scope{m_clock};
};

TEST_F(BlockPassTest, TheGridHoldsOneClearedRowPerBlockAfterEachDraw) {
    ASSERT_EQ(CallBuiltin("ds_exists", {m_grid, kGridKind}).real(), 1);
    Run(1);
    EXPECT_EQ(GridHeight(), 0) << "no block, no row";
    struct Block {
        double depth, outOfView, moves;
        bool visible;
    };
    // The four differ in view, movement and visibility, yet the expected height is 4, so even the
    // invisible block gets a row.
    const Block blocks[] = {{10, 0, 0, true}, {-5, 1, 1, true}, {3, 1, 0, true}, {7, 0, 0, false}};
    for (const Block& b : blocks) AddBlock(b.depth, b.outOfView, b.moves, b.visible);
    Run(1);
    EXPECT_EQ(GridHeight(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(CallBuiltin("ds_grid_get", {m_grid, 0, row}).real(), 0) << row;
        EXPECT_EQ(CallBuiltin("ds_grid_get", {m_grid, 1, row}).real(), 0) << row;
    }
}

TEST_F(BlockPassTest, TheGridGoesWithTheInstanceAndADestroyedGridStopsThePass) {
    CallBuiltin("ds_grid_destroy", {m_grid});
    AddBlock(1, 0, 0, true);
    // The instance still holds the handle of the destroyed grid. These frames must neither raise
    // an error nor bring the grid back.
    Run(2);
    EXPECT_EQ(CallBuiltin("ds_exists", {m_grid, kGridKind}).real(), 0);
    const CValue grid = CallBuiltin("ds_grid_create", {2, 1});
    // A valid handle is supplied again so the instance has a live grid to release when it is
    // destroyed.
    SetInstanceValue(m_pass, "ds_drawGrid", grid);
    Run(1);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).real(), 1);
    CallBuiltin("instance_destroy", {Builtin(m_pass, b_id).get()});
    Run(1);
    EXPECT_EQ(CallBuiltin("ds_exists", {grid, kGridKind}).real(), 0);
}

}  // namespace
