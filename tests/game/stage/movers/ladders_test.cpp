// Ladders: the column's top piece makes the ladder top, the top's one-way
// solidity, falling pieces that drop after being climbed and bring down the
// ones below, blinking hint pieces and the planets' ladder sprites.
#include <gtest/gtest.h>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// The player is parked far away before each test, so a piece reacts only once a test brings the
// player near. All pieces share the column at kX and differ in height.
class LadderTest : public MoverTest {
protected:
    static constexpr double kX = 160;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(-500, -500);
        Run(1);
    }
    static ZMObjectBase* Piece(double y, std::initializer_list<std::pair<const char*, double>> vars = {}) {
        return Place(obj::o_stage_ladder, kX, y, spr::spr_260, vars);
    }
};

TEST_F(LadderTest, OnlyTheTopPieceOfAColumnMakesALadderTop32PixelsAbove) {
    // Pieces stand 32 px apart and all exist before the first step. Only the one at y 80 has
    // nothing above it, so the ladder top lands at 80 - 32 = 48.
    ZMObjectBase* low = Piece(144);
    ZMObjectBase* mid = Piece(112);
    ZMObjectBase* top = Piece(80);
    Run(2);
    ASSERT_EQ(Live(obj::o_stage_ladder_end), 1);
    ZMObjectBase* end = FirstInstance(obj::o_stage_ladder_end);
    EXPECT_EQ(Get(end, "y"), 48);
    EXPECT_EQ(Get(end, "x"), kX);
    EXPECT_EQ(Get(end, "depth"), 1700);
    EXPECT_EQ(Number(top, "ladend"), 1);
    EXPECT_EQ(Number(top, "myEnd"), Get(end, "id"));
    EXPECT_EQ(Number(mid, "ladend"), 0);
    EXPECT_EQ(Number(low, "ladend"), 0);
    EXPECT_EQ(InstanceCount(obj::obj_287), 1) << "each top makes its companion once";
}

TEST_F(LadderTest, TheLadderTopIsSolidFromAboveAndPassableFromBelowOrWithDown) {
    Piece(144);
    Run(1);
    ZMObjectBase* end = FirstInstance(obj::o_stage_ladder_end);
    ASSERT_NE(end, nullptr);
    const double y = Get(end, "y");
    struct Case {
        double px, py, down;
        bool solid;
    };
    // The top is at 144 - 32 = 112. A player level with it or above finds it solid, and one 10 px
    // below passes. Holding down opens it at 4 px from its x, but not at 20 px.
    const Case cases[] = {
        {kX + 4, y - 1, 0, true},   {kX + 4, y - 1, 1, false}, {kX + 20, y - 1, 1, true},
        {kX + 4, y + 10, 0, false}, {kX + 4, y, 0, true},
    };
    for (const Case& c : cases) {
        PlayerAt(c.px, c.py);
        SetGlobal("move_down", c.down);
        Run(1);
        EXPECT_EQ(Get(end, "mask_index") == spr::spr_245, c.solid) << c.px - kX << " " << c.py - y << " " << c.down;
        EXPECT_EQ(Number(end, "draw") == 1, c.solid);
    }
    SetGlobal("move_down", 0);
    // The top is made solid first, so that the mask kept after the player leaves is a known one.
    PlayerAt(kX + 4, y - 1);
    Run(1);
    PlayerAt(kX + 100, y - 1);
    Run(1);
    EXPECT_EQ(Number(end, "draw"), 0) << "far away it is not drawn";
    EXPECT_EQ(Get(end, "mask_index"), spr::spr_245) << "and keeps its last mask";
}

TEST_F(LadderTest, AClimbedFallingPieceDropsOnThe25thFrameAndBringsDownThePieceBelow) {
    // Both lower pieces can fall, but only the middle one gets climbed; the top piece has no iFall
    // and must stay.
    ZMObjectBase* below = Piece(144, {{"iFall", 1}});
    ZMObjectBase* climbed = Piece(112, {{"iFall", 1}});
    ZMObjectBase* above = Piece(80);
    (void)above;
    Run(1);
    ASSERT_EQ(Number(climbed, "ladend"), 0);
    SetInstanceValue(climbed, "myEnd", -1);
    // The top of this column belongs to `above`; give the climbed piece a top of its own to remove.
    ZMObjectBase* own = Make(obj::o_stage_ladder_end, kX, 300);
    // The id is saved as a number because this top is destroyed together with the piece, and its
    // pointer cannot be used for the check afterwards.
    const double ownId = Get(own, "id");
    SetInstanceValue(climbed, "myEnd", Get(own, "id"));
    ZMObjectBase* player = Spawn(kX + 8, 140);
    ASSERT_NE(player, nullptr);
    CallSpy spy({"scr_sfx", "scr_create_depth"});
    // A single step with up held, at y 140 on the middle piece, is enough to start the count. The
    // player is then removed, which shows that the fall goes on without a climber.
    SetGlobal("move_up", 1);
    Run(1);
    SetGlobal("move_up", 0);
    RemovePlayer();
    PlayerAt(-500, -500);
    ASSERT_EQ(Number(climbed, "iFallStart"), 1);
    EXPECT_EQ(Number(below, "iFallStart"), 0);
    const int frames = FramesUntil([] { return Live(obj::objStageLadderFall) > 0; }, 40);
    EXPECT_EQ(frames, 25);
    int explosions = 0;
    // The fourth argument of scr_create_depth is the object to make, so this counts the explosions
    // among all created instances.
    for (const auto& a : spy.Calls("scr_create_depth")) explosions += a.at(3).real() == obj::o_fx_explosion;
    EXPECT_EQ(explosions, 1);
    // Of three pieces one has dropped so far; the lower one follows only later, within the 80
    // frames allowed below.
    EXPECT_EQ(Live(obj::o_stage_ladder), 2);
    EXPECT_FALSE(CallBuiltin("instance_exists", {ownId}).truth()) << "its own top is gone";
    EXPECT_EQ(CountSound(spy, 83), 1);
    EXPECT_GT(FramesUntil([] { return Live(obj::o_stage_ladder) == 1; }, 80), 0) << "the piece below follows";
    EXPECT_EQ(Number(above, "iFall"), 0);
}

TEST_F(LadderTest, ABlinkingPieceFlashesEvery121FramesNearThePlayer) {
    ZMObjectBase* piece = Piece(112);
    Set(piece, "sprite_index", spr::spr_1413);
    // This piece keeps the normal sprite and serves as a control: it has the player just as near
    // sideways but must never flash.
    ZMObjectBase* plain = Piece(40);
    PlayerAt(kX + 100, 120);
    // The flash is set to 0.6 and drawn once (fading by 0.067) in the same frame.
    constexpr double kFlash = 0.6 - 0.067;
    Run(1);
    EXPECT_NEAR(Number(piece, "hit"), kFlash, 1e-6);
    EXPECT_EQ(Number(plain, "hit"), 0);
    // The flash is cleared by hand, so the next 120 frames must stay at 0 and the 121st must set
    // it again.
    SetInstanceValue(piece, "hit", 0);
    Run(120);
    EXPECT_EQ(Number(piece, "hit"), 0);
    Run(1);
    EXPECT_NEAR(Number(piece, "hit"), kFlash, 1e-6);
}

TEST_F(LadderTest, PlanetsChooseTheLadderSprite) {
    double planet2 = -1, planet5 = -1;
    // Stages are looked up with the game's own script, taking the first one for planets 2 and 5,
    // so the test does not depend on fixed stage numbers. A planet that is not found leaves -1 and
    // stops the test at the checks below.
    for (int stage = 1; stage <= 123; ++stage) {
        const double planet = CallScript("scrStageGetPlanet", {stage}).real();
        if (planet == 2 && planet2 < 0) planet2 = stage;
        if (planet == 5 && planet5 < 0) planet5 = stage;
    }
    ASSERT_GT(planet2, 0);
    ASSERT_GT(planet5, 0);
    struct Case {
        double stage;
        int32_t sprite;
    };
    for (const Case c : {Case{1, spr::spr_260}, Case{planet2, spr::spr_262}, Case{planet5, spr::spr_1274}}) {
        SetGlobal("stage_id", c.stage);
        // The piece is created directly because the Piece helper passes a sprite itself, which
        // could hide the choice. No step runs, so the sprite must already be right on creation.
        ZMObjectBase* piece = Instance_Find(CallBuiltin("instance_create_depth", {kX, 100, 0, obj::o_stage_ladder}).toInt());
        EXPECT_EQ(Get(piece, "sprite_index"), c.sprite) << c.stage;
        CallBuiltin("instance_destroy", {Get(piece, "id")});
    }
}

}  // namespace
