// Auto-edge tiles: the tile and inner-corner marks of every side set with its
// diagonals empty and filled, the room border as a neighbour, neighbours of
// other objects, the recomputation once per raise and the marks' drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks how scr_block_col derives a block's tile from its neighbours, when scr_block_draw asks
// for that again, and how scr_block_edge draws the corner marks. The tile is the return value of
// scr_block_col, while the marks are left on the block in s_em1 to s_em4, so Marks tells something
// useful after that call and not before it. Metal places blocks by their centre, so a step of 16
// px makes two of them touch.
class BlockEdgeTest : public UtilityTest {
protected:
    // A 16 px auto-edge metal block centred on (x, y).
    static ZMObjectBase* Metal(double x, double y, int32_t object = obj::o_blockmetal16) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static std::string Marks(ZMObjectBase* b) {
        std::string s;
        // A space follows each number, the last one included, so the expected strings must end in
        // a space too.
        for (const char* slot : {"s_em1", "s_em2", "s_em3", "s_em4"})
            s += std::to_string(static_cast<int>(Number(b, slot))) + " ";
        return s;
    }
};

TEST_F(BlockEdgeTest, EverySideSetGivesItsTileAndMarksByItsEmptyDiagonals) {
    // The sides are bits that can be combined, but the sum is not the tile: R | D is 6 and gives
    // tile 5.
    enum { L = 1, R = 2, D = 4, U = 8 };
    struct Case {
        int sides;
        int tile;
        std::string emptyDiagonals;  // marks with all four diagonals empty
    };
    // The rows with two adjoining sides show which mark belongs to which corner: 16 is left-up, 17
    // left-down, 18 right-down and 19 right-up. Opposite sides such as L | R enclose no corner and
    // give no mark. L | R | D encloses two, so 17 and 18 fill the first two slots.
    const Case cases[] = {
        {0, 0, "0 0 0 0 "},           {L, 1, "0 0 0 0 "},           {R, 2, "0 0 0 0 "},
        {D, 3, "0 0 0 0 "},           {U, 4, "0 0 0 0 "},           {R | D, 5, "18 0 0 0 "},
        {L | D, 6, "17 0 0 0 "},      {R | U, 7, "19 0 0 0 "},      {L | U, 8, "16 0 0 0 "},
        {L | R, 9, "0 0 0 0 "},       {U | D, 10, "0 0 0 0 "},      {L | R | D, 11, "17 18 0 0 "},
        {L | R | U, 12, "16 19 0 0 "}, {R | U | D, 13, "18 19 0 0 "}, {L | U | D, 14, "17 16 0 0 "},
        {L | R | U | D, 15, "16 19 17 18 "},
    };
    const double cx = 160, cy = 100;
    // The second pass repeats all side sets with the diagonals filled: the tile must stay the same
    // and the marks must all be 0.
    for (bool filled : {false, true}) {
        for (const Case& c : cases) {
            ZMObjectBase* block = Metal(cx, cy);
            if (c.sides & L) Metal(cx - 16, cy);
            if (c.sides & R) Metal(cx + 16, cy);
            if (c.sides & D) Metal(cx, cy + 16);
            if (c.sides & U) Metal(cx, cy - 16);
            if (filled)
                for (double dx : {-16.0, 16.0})
                    for (double dy : {-16.0, 16.0}) Metal(cx + dx, cy + dy);
            EXPECT_EQ(Call(block, "scr_block_col").real(), c.tile) << c.sides << " filled " << filled;
            EXPECT_EQ(Marks(block), filled ? "0 0 0 0 " : c.emptyDiagonals) << c.sides << " filled " << filled;
            // Blocks left over from this case would count as neighbours in the next one, which
            // uses the same centre.
            CallBuiltin("instance_destroy", {obj::o_blockmetal16});
            Run(1);
        }
    }
}

TEST_F(BlockEdgeTest, AMarkNeedsItsOwnDiagonalEmpty) {
    ZMObjectBase* block = Metal(160, 100);
    Metal(144, 100);
    Metal(176, 100);
    Metal(160, 116);
    Metal(144, 116);  // DL present, DR empty
    EXPECT_EQ(Call(block, "scr_block_col").real(), 11);
    // Sides L, R and D would give 17 and 18. The filled lower left clears the 17, and the 18 stays
    // in the second slot instead of moving up.
    EXPECT_EQ(Marks(block), "0 18 0 0 ");
}

TEST_F(BlockEdgeTest, TheRoomBorderCountsAsASideButNeverAsADiagonal) {
    // The box of a block centred on (8, 8) touches the left and the top border, so the tile is the
    // one for L | U.
    EXPECT_EQ(Call(Metal(8, 8), "scr_block_col").real(), 8);
    EXPECT_EQ(Marks(Metal(8, 8)), "0 0 0 0 ") << "not worked out yet";
    ZMObjectBase* corner = Metal(8, 8);
    Call(corner, "scr_block_col");
    // The mark is there although the diagonal lies outside the room: the border fills sides, not
    // corners.
    EXPECT_EQ(Marks(corner), "16 0 0 0 ");
    // The left probe exactly on x = 0 is inside the room.
    EXPECT_EQ(Call(Metal(9, 100), "scr_block_col").real(), 0);
    EXPECT_EQ(Call(Metal(376, 208), "scr_block_col").real(), 5) << "right and bottom border of a 384 x 216 room";
}

TEST_F(BlockEdgeTest, OnlyBlocksOfTheSameObjectOrItsChildrenJoin) {
    ZMObjectBase* block = Metal(160, 100);
    Metal(144, 100, obj::o_blockstone16);  // alike, another object
    Make(obj::obj_184, 168, 92);           // the solid parent, covering the right probe
    EXPECT_EQ(Call(block, "scr_block_col").real(), 0);
    // A block of the parent object counts the child's blocks; the child's
    // block does not count the parent's.
    ZMObjectBase* parent = Make(obj::obj_184, 240, 100, spr::spr_187);
    ZMObjectBase* child = Metal(256, 100);
    // The child stands 16 px to the right, so the parent gets the tile for R, while the child must
    // get 0 for the same contact.
    EXPECT_EQ(Call(parent, "scr_block_col").real(), 2);
    EXPECT_EQ(Call(child, "scr_block_col").real(), 0);
}

TEST_F(BlockEdgeTest, TilesAreWorkedOutOnceOnTheFrameAfterTheRaise) {
    SetGlobal("autoedge", 0);
    Make(obj::obj_123, 0, 0);
    ZMObjectBase* block = Metal(160, 100);
    CallSpy spy({"scr_block_col"});
    for (int i = 0; i < 3; ++i) Call(block, "scr_block_draw");
    EXPECT_EQ(spy.CountBy("scr_block_col", block), 1u) << "once after set-up";
    // A new left neighbour does not by itself bring a new calculation; the block waits until
    // autoedge has been raised and lowered again.
    Metal(144, 100);
    SetGlobal("autoedge", 1);
    Call(block, "scr_block_draw");
    Call(block, "scr_block_draw");
    EXPECT_EQ(spy.CountBy("scr_block_col", block), 1u) << "not while the flag is up";
    SetGlobal("autoedge", 0);
    Call(block, "scr_block_draw");
    Call(block, "scr_block_draw");
    EXPECT_EQ(spy.CountBy("scr_block_col", block), 2u);
    // Tile 1 is the one for a left neighbour alone, so the second calculation did see the block
    // added above.
    EXPECT_EQ(Get(block, "image_index"), 1);
}

TEST_F(BlockEdgeTest, MarksAreDrawnInSlotOrderAndNotWhileTheBlockFlashes) {
    ZMObjectBase* block = Metal(160, 100);
    SetInstanceValue(block, "autoedgeVar", 0);
    SetInstanceValue(block, "s_em1", 16);
    // 15 is one below the lowest mark, 16, and must be skipped just like the 0 in the third slot.
    SetInstanceValue(block, "s_em2", 15);
    SetInstanceValue(block, "s_em3", 0);
    SetInstanceValue(block, "s_em4", 18);
    // The spy records scr_block_edge without replacing it: its draw_sprite calls are still counted
    // below.
    CallSpy spy({"draw_sprite", "scr_block_edge"});
    Call(block, "scr_block_edge");
    ASSERT_EQ(spy.Count("draw_sprite"), 2u);
    EXPECT_EQ(spy.Calls("draw_sprite")[0].at(1).real(), 16);
    EXPECT_EQ(spy.Calls("draw_sprite")[1].at(1).real(), 18);
    SetInstanceValue(block, "hit", 0.5);
    Call(block, "scr_block_draw");
    EXPECT_EQ(spy.Count("scr_block_edge"), 1u) << "only the direct call";
    SetInstanceValue(block, "hit", 0);
    Call(block, "scr_block_draw");
    EXPECT_EQ(spy.Count("scr_block_edge"), 2u);
}

}  // namespace
