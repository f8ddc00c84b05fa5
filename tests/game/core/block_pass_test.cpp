// The terrain block pass: blocks drawn shallowest first, blocks out of view
// that stand still and invisible blocks skipped; its grid follows the block
// count each frame, is cleared after drawing and goes with the instance; a
// destroyed grid makes the pass do nothing.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// The tests put blocks into the menu room beside one instance of the pass, run a frame and look at
// either side of its work: the grid it keeps in ds_drawGrid, or the draw_sprite_ext calls caught
// by a spy. AddBlock writes the fields the pass reads, so no block script has to run first.
// TearDown also demands an empty error text, which matters most for the test that destroys the
// grid under a living pass.
constexpr int kGridKind = 5;
const BuiltinName b_id("id");

class BlockPassTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start()) << m_release.Text();
        Run_SetNewRoom(rm::rm_menu);
        // A frame runs after the room request and before the pass is created, so that the pass is
        // made in the menu room and not in the room being left.
        Run(1);
        SetGlobal("mouselock", 0);
        CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_control_blocks});
        m_pass = FirstInstance(obj::o_control_blocks);
        ASSERT_NE(m_pass, nullptr);
        // Only the grid's id is kept here. It does not follow the field if a test gives the pass
        // another grid, as the last test does.
        m_grid = InstanceValue(m_pass, "ds_drawGrid");
    }
    void TearDown() override {
        // The game is stopped before the errors are read, so anything reported while stopping
        // counts as well.
        Stop();
        EXPECT_EQ(Errors(), "");
        GameTest::TearDown();
    }
    // A block as the block scripts leave it.
    static CValue AddBlock(double depth, double outOfView, double moves, bool visible, double x = 32) {
        const CValue id = CallBuiltin("instance_create_depth", {x, 32, depth, obj::obj_184});
        CallBuiltin("variable_instance_set", {id, "oov", outOfView});
        CallBuiltin("variable_instance_set", {id, "move", moves});
        CallBuiltin("variable_instance_set", {id, "sprite", spr::spr_block});
        // The frame is rounded to the nearest: 0.4 is drawn as frame 0, and the 2.6 set in a later
        // test as frame 3.
        CallBuiltin("variable_instance_set", {id, "imm", 0.4});
        CallBuiltin("variable_instance_set", {id, "visible", visible});
        return id;
    }
    double GridHeight() const { return CallBuiltin("ds_grid_height", {m_grid}).real(); }

    ZMObjectBase* m_pass = nullptr;
    CValue m_grid;
    // Must stay above m_scope, which is built from it. Members are constructed in this order and
    // destroyed in reverse, so the clock outlives the scope.
    CFakeClock m_clock;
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
    // Only the first two of these would be drawn, yet the grid gets 4 rows: it is sized by the
    // number of blocks, not by the number of draws.
    const Block blocks[] = {{10, 0, 0, true}, {-5, 1, 1, true}, {3, 1, 0, true}, {7, 0, 0, false}};
    for (const Block& b : blocks) AddBlock(b.depth, b.outOfView, b.moves, b.visible);
    Run(1);
    EXPECT_EQ(GridHeight(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(CallBuiltin("ds_grid_get", {m_grid, 0, row}).real(), 0) << row;
        EXPECT_EQ(CallBuiltin("ds_grid_get", {m_grid, 1, row}).real(), 0) << row;
    }
}

TEST_F(BlockPassTest, BlocksAreDrawnShallowestFirstAndOnlyWhenInViewOrMovingAndVisible) {
    struct Block {
        double depth, outOfView, moves;
        bool visible;
        bool drawn;
    };
    // An invisible block is skipped even when it is in view or moving. The row with depth 20 shows
    // that a move value of 2 does not bring back a block whose oov is 2, while 1 and 1 at depth -5
    // is drawn.
    const Block blocks[] = {
        {10, 0, 0, true, true},   {-5, 1, 1, true, true},  {3, 1, 0, true, false}, {7, 0, 0, false, false},
        {0, 0, 1, true, true},    {20, 2, 2, true, false}, {-8, 0, 0, true, true}, {4, 1, 1, false, false},
    };
    // Each block stands at its own x, so a draw names its block.
    for (size_t i = 0; i < std::size(blocks); ++i)
        AddBlock(blocks[i].depth, blocks[i].outOfView, blocks[i].moves, blocks[i].visible, 100 + double(i));
    CallSpy spy({"draw_sprite_ext"});
    Run(1);
    std::vector<double> order;
    for (const CallSpy::Args& args : spy.Calls("draw_sprite_ext")) {
        // Other objects may draw through the same call, so anything that is not a full
        // nine-argument draw of the block sprite is passed over.
        if (args.size() != 9 || args[0].real() != spr::spr_block) continue;
        // Undoes the x given above: a draw at x 106 is block 6.
        order.push_back(args[2].real() - 100);
        EXPECT_EQ(args[1].real(), 0) << "the frame, rounded";
        EXPECT_EQ(args[3].real(), 32);
        EXPECT_EQ(args[7].real(), 16777215);
    }
    std::vector<double> expected;  // drawn blocks by depth, shallowest first
    // These depths are unique in the table, so each adds one index, and the expected order is 6,
    // 1, 4, 0.
    for (double depth : {-8, -5, 0, 10}) {
        for (size_t i = 0; i < std::size(blocks); ++i)
            if (blocks[i].depth == depth) expected.push_back(double(i));
    }
    EXPECT_EQ(order, expected);
}

TEST_F(BlockPassTest, ADrawnBlockShowsItsFrameScaleAngleAndAlpha) {
    const CValue id = AddBlock(1, 0, 0, true);
    CallBuiltin("variable_instance_set", {id, "imm", 2.6});
    CallBuiltin("variable_instance_set", {id, "image_xscale", 2});
    CallBuiltin("variable_instance_set", {id, "image_yscale", -1});
    CallBuiltin("variable_instance_set", {id, "image_angle", 90});
    CallBuiltin("variable_instance_set", {id, "image_alpha", 0.5});
    CallSpy spy({"draw_sprite_ext"});
    Run(1);
    std::vector<CallSpy::Args> draws;
    for (const CallSpy::Args& args : spy.Calls("draw_sprite_ext"))
        if (!args.empty() && args[0].real() == spr::spr_block) draws.push_back(args);
    // Exactly one draw, since draws[0] is read next and a second one would mean the block was
    // drawn twice in a frame.
    ASSERT_EQ(draws.size(), 1u);
    const CallSpy::Args& args = draws[0];
    // In the order of the call's arguments: sprite, frame, x, y, x scale, y scale, angle, colour,
    // alpha. The negative y scale has to arrive with its sign.
    const double expected[] = {double(spr::spr_block), 3, 32, 32, 2, -1, 90, 16777215, 0.5};
    ASSERT_EQ(args.size(), std::size(expected));
    for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(args[i].real(), expected[i]) << "argument " << i;
}

TEST_F(BlockPassTest, TheGridGoesWithTheInstanceAndADestroyedGridStopsThePass) {
    CallBuiltin("ds_grid_destroy", {m_grid});
    AddBlock(1, 0, 0, true);
    // Two frames with a block waiting to be drawn. The pass must neither report an error, which
    // TearDown would catch, nor make the grid anew.
    Run(2);
    EXPECT_EQ(CallBuiltin("ds_exists", {m_grid, kGridKind}).real(), 0);
    const CValue grid = CallBuiltin("ds_grid_create", {2, 1});
    SetInstanceValue(m_pass, "ds_drawGrid", grid);
    Run(1);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).real(), 1);
    // Destroying the pass must free the grid it holds now, the one handed over above, since the
    // first was already destroyed by hand.
    CallBuiltin("instance_destroy", {Builtin(m_pass, b_id).get()});
    Run(1);
    EXPECT_EQ(CallBuiltin("ds_exists", {grid, kGridKind}).real(), 0);
}

}  // namespace
