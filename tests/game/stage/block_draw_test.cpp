// Block drawing: bodies once per painter instance, the upright placement of
// the slope sprite, the snow swap, the conveyor's frame, the platform arrow,
// the breakable hint and the off-screen skip.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Calls scr_block_draw directly on freshly placed blocks, then checks the sprites a CallSpy
// recorded or the variables the draw left on the block. SetUp zeroes the globals and puts playerx
// and playery at 1000, far from the blocks at 100 to 200, so a test that wants a player-dependent
// overlay must move them in itself. Instances of obj_123 are the painters. Spy records pile up
// until Clear, so a test clears between phases; frames that matter to a counter are counted in
// draw calls.
class BlockDrawTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the globals would be set on a fixture that is not ready.
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "autoedge", "move_down", "move_left", "move_right", "player_shield",
                                 "firemode", "iScan"})
            SetGlobal(name, 0);
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
    }
    static ZMObjectBase* Block(int32_t object, double x = 100, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static void Draw(ZMObjectBase* b, int times = 1) {
        for (int i = 0; i < times; ++i) Call(b, "scr_block_draw");
    }
    // The sprites drawn with draw_sprite_ext since the spy began.
    static std::vector<double> Drawn(const CallSpy& spy) {
        std::vector<double> sprites;
        // Argument 0 is the sprite; the tests below also read argument 5, the vertical scale, and
        // argument 8, the alpha.
        for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext")) sprites.push_back(a.at(0).real());
        return sprites;
    }
};

TEST_F(BlockDrawTest, BodiesAreDrawnOncePerPainterAndOverlaysWithoutOne) {
    ZMObjectBase* block = Block(obj::o_block_1616);
    CallSpy spy({"draw_sprite_ext"});
    Draw(block);
    EXPECT_TRUE(Drawn(spy).empty());
    Make(obj::obj_123, 0, 0);
    spy.Clear();
    Draw(block);
    EXPECT_EQ(Drawn(spy), (std::vector<double>{spr::spr_95}));
    // With two painters a single Draw call must record the body twice.
    Make(obj::obj_123, 0, 0);
    spy.Clear();
    Draw(block);
    EXPECT_EQ(Drawn(spy).size(), 2u);
    // A platform's arrow is an overlay: drawn without painters too.
    CallBuiltin("instance_destroy", {obj::obj_123});
    // A frame passes so that the destroyed painters are gone before the platform is drawn.
    Run(1);
    ZMObjectBase* platform = Block(obj::o_block_1616, 200, 100);
    SetInstanceValue(platform, "platform", 1);
    SetInstanceValue(platform, "waterBlock", 0);
    // The player is moved to 10 px above the platform's y. The arrow must then be the sole record,
    // which also shows that the body was left out.
    SetGlobal("playerx", 200);
    SetGlobal("playery", 90);
    spy.Clear();
    Draw(platform);
    EXPECT_EQ(Drawn(spy), (std::vector<double>{spr::spr_289}));
}

TEST_F(BlockDrawTest, TheSlopeSpriteIsTurnedUprightIntoItsFrame) {
    struct Case {
        double angle, yscale, index;
        double frame, dx, dy, outAngle;
    };
    // In the first row, angle 270 on frame 0 becomes frame 2 at angle 0, with x going from 100 to
    // 84 and y staying 100. The last two rows are placements that keep frame, position and angle:
    // one starts on frame 1, the other is both flipped and turned by 180.
    const Case cases[] = {
        {270, 1, 0, 2, -16, 0, 0}, {90, 1, 0, 3, 0, -16, 0}, {0, -1, 0, 1, 0, -16, 0},
        {180, 1, 0, 1, -16, -16, 0}, {270, 1, 1, 1, 0, 0, 270}, {180, -1, 0, 0, 0, 0, 180},
    };
    for (const Case& c : cases) {
        ZMObjectBase* slope = Block(obj::o_block_16ftb);
        Set(slope, "image_angle", c.angle);
        Set(slope, "image_yscale", c.yscale);
        Set(slope, "image_index", c.index);
        Draw(slope);
        EXPECT_EQ(Get(slope, "image_index"), c.frame) << c.angle << " " << c.yscale << " " << c.index;
        EXPECT_EQ(Get(slope, "x"), 100 + c.dx) << c.angle << " " << c.yscale;
        EXPECT_EQ(Get(slope, "y"), 100 + c.dy) << c.angle << " " << c.yscale;
        EXPECT_EQ(Get(slope, "image_angle"), c.outAngle) << c.angle << " " << c.yscale;
        // xx must follow the corrected x, and setImg must be 0 after one draw, even in the rows
        // where nothing moved.
        EXPECT_EQ(Number(slope, "xx"), Get(slope, "x"));
        EXPECT_EQ(Number(slope, "setImg"), 0);
    }
}

TEST_F(BlockDrawTest, SnowSwapsOnceAndConveyorsAdvanceTheirFrameUnlessStopped) {
    ZMObjectBase* stone = Block(obj::o_blockstone16);
    SetInstanceValue(stone, "snow", 1);
    Draw(stone);
    EXPECT_EQ(Get(stone, "sprite_index"), spr::spr_176);
    EXPECT_EQ(Number(stone, "sprite"), spr::spr_176);
    // The draw resets the request itself, which is what keeps the swap from being repeated.
    EXPECT_EQ(Number(stone, "snow"), 0);
    ZMObjectBase* belt = Block(obj::o_block_6416_fb, 200, 100);
    Set(belt, "image_speed", 0);
    Draw(belt, 10);
    EXPECT_NEAR(Number(belt, "imm"), 9, 1e-9);
    // Ten draws brought imm to 9; five more under stop must leave it there.
    SetGlobal("stop", 1);
    Draw(belt, 5);
    EXPECT_NEAR(Number(belt, "imm"), 9, 1e-9);
}

TEST_F(BlockDrawTest, ThePlatformArrowTurnsOpaqueOnThe21stFrameOfDownAlone) {
    ZMObjectBase* platform = Block(obj::o_block_1616);
    SetInstanceValue(platform, "platform", 1);
    SetInstanceValue(platform, "waterBlock", 0);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 120);  // lower than the platform: upside down
    SetGlobal("move_down", 1);
    CallSpy spy({"draw_sprite_ext"});
    // Draws 1 to 20 give alpha 0.4 and draw 21 gives 1. The arrow is the last sprite recorded in a
    // draw, hence back(), and its vertical scale is -1 because the player's y of 120 is greater
    // than the platform's 100.
    for (int i = 1; i <= 21; ++i) {
        spy.Clear();
        Draw(platform);
        const CallSpy::Args& a = spy.Calls("draw_sprite_ext").back();
        EXPECT_EQ(a.at(8).real(), i < 21 ? 0.4 : 1) << i;
        EXPECT_EQ(a.at(5).real(), -1);
    }
    // move_down is still 1 here, so a second direction is enough to reset the hold counter.
    SetGlobal("move_left", 1);
    Draw(platform);
    EXPECT_EQ(Number(platform, "pmov_down_hold"), 0);
    // The arrow needs waterBlock at 0: both signs must hide it.
    for (double water : {1.0, -1.0}) {
        SetInstanceValue(platform, "waterBlock", water);
        spy.Clear();
        Draw(platform);
        EXPECT_TRUE(Drawn(spy).empty()) << water;
    }
    ZMObjectBase* chargeable = Block(obj::o_block_chaspa);
    SetInstanceValue(chargeable, "waterBlock", 0);
    spy.Clear();
    Draw(chargeable);
    EXPECT_TRUE(Drawn(spy).empty());
}

TEST_F(BlockDrawTest, TheBreakableHintShowsNearAShieldedPlayerWithTheSkill) {
    CValue skill = GlobalValue("skill");
    skill[66] = 1;
    // The changed array is written back explicitly, so the global holds the new entry 66.
    SetGlobal("skill", skill);
    SetGlobal("player_shield", 1);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 300);  // 192 px from the block's box
    // The box of a 16 px block at y 100 ends at 108, so a player at y 300 is 192 px away and one
    // at 250 is 142 px away. The first distance must give no hint, the second must.
    ZMObjectBase* made = Block(obj::o_block_1616);
    SetInstanceValue(made, "destroyable", 1);
    ZMObjectBase* born = Block(obj::o_block_16161, 120, 100);  // breakable from its set-up
    CallSpy spy({"draw_sprite_ext"});
    Draw(made);
    Draw(born);
    EXPECT_TRUE(Drawn(spy).empty());
    spy.Clear();
    SetGlobal("playery", 250);  // 142 px away
    for (int i = 0; i < 72; ++i) Draw(made);
    Draw(born);
    const std::vector<double> sprites = Drawn(spy);
    // The total equals the 72 draws of the first block, so the block that is breakable from its
    // set-up must add nothing, and back() below is the first block's last hint.
    EXPECT_EQ(sprites.size(), 72u);
    EXPECT_NEAR(spy.Calls("draw_sprite_ext").back().at(8).real(), 0.6, 1e-9);
    SetGlobal("player_shield", 0);
    Draw(made);
    EXPECT_EQ(Number(made, "desPing"), 0);
}

TEST_F(BlockDrawTest, AStillBlockOutOfViewIsNeitherDrawnNorTiledButAHorizontalMoverIs) {
    // A painter is present, so an empty record can't be put down to the lack of one.
    Make(obj::obj_123, 0, 0);
    ZMObjectBase* still = Block(obj::o_blockmetal16);
    SetInstanceValue(still, "oov", 1);
    ZMObjectBase* mover = Block(obj::o_block_1616, 200, 100);
    SetInstanceValue(mover, "oov", 1);
    // This is the one variable set on the mover but not on the still block; both have oov at 1.
    SetInstanceValue(mover, "move", 1);
    CallSpy spy({"draw_sprite_ext", "scr_block_col"});
    Draw(still);
    EXPECT_EQ(spy.Count("scr_block_col"), 0u);
    EXPECT_TRUE(Drawn(spy).empty());
    Draw(mover);
    EXPECT_EQ(Drawn(spy).size(), 1u);
}

}  // namespace
