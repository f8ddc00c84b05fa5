// Pool drawing: the surface strip of stacked pools, lights that follow only a
// moving level, the vanishing pool, the see-through cover and the overlay.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class PoolDrawingTest : public HazardTest {
protected:
    static ZMObjectBase* Pool(int32_t object, double x, double y, double xs = 2, double ys = 2) {
        ZMObjectBase* pool = Make(object, x, y);
        Set(pool, "image_xscale", xs);
        Set(pool, "image_yscale", ys);
        return pool;
    }
};

TEST_F(PoolDrawingTest, OnlyTheUpperOfTwoStackedPoolsGetsTheSurfaceStrip) {
    ZMObjectBase* upper = Pool(obj::o_water, 200, 100);
    // A vertical scale of 2 makes a pool 32 px high, so y = 132 puts this one directly below the
    // first with no gap.
    ZMObjectBase* lower = Pool(obj::o_water, 200, 132);
    CallSpy spy({"scr_light_create_ext"});
    Run(1);
    auto sprites = [&](ZMObjectBase* pool) {
        std::vector<double> out;
        for (const auto& args : spy.CallsBy("scr_light_create_ext", pool)) out.push_back(args.at(0).real());
        return out;
    };
    EXPECT_EQ(sprites(upper), (std::vector<double>{spr::spr_1055, spr::spr_1058}));
    EXPECT_EQ(sprites(lower), (std::vector<double>{spr::spr_1055}));
    // The strip is the second light made, after the pool's glow. It belongs at y = 100 - 32 = 68
    // and keeps a scale of 1 although the pool is scaled by 2.
    const auto strip = spy.CallsBy("scr_light_create_ext", upper).at(1);
    EXPECT_EQ(strip.at(2).real(), 100 - 16 * 2);
    EXPECT_EQ(strip.at(4).real(), 1);
    // A value of -1 marks a pool that has no strip light.
    EXPECT_EQ(Number(lower, "toplight"), -1);
}

TEST_F(PoolDrawingTest, LightsMoveOnlyWhileTheLevelMoves) {
    ZMObjectBase* pool = Pool(obj::o_water, 200, 100);
    SetInstanceValue(pool, "unlockid", 1);
    SetInstanceValue(pool, "unlockup", 20);
    // The lights are made in this frame, before the spy starts, so later calls can only be
    // updates.
    Run(1);
    CallSpy spy({"scr_light_step_ext"});
    Run(30);
    EXPECT_EQ(spy.CountBy("scr_light_step_ext", pool), 0u) << "still pool";
    SetFlag(1, 1);
    Run(10);
    EXPECT_EQ(spy.CountBy("scr_light_step_ext", pool), 20u) << "both lights in each moving frame";
    // The 20 px at about 0.1 px a frame need some 200 frames, so 300 are enough to arrive. The spy
    // is then cleared to leave the moving frames out of the last count.
    Run(300);
    spy.Clear();
    Run(30);
    EXPECT_NEAR(Get(pool, "y"), 120, 0.1);
    EXPECT_EQ(spy.CountBy("scr_light_step_ext", pool), 0u) << "arrived";
}

TEST_F(PoolDrawingTest, AVanishingPoolFadesOnlyUnderThePlayerAndGoesTheFrameAfterZero) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* pool = Pool(obj::o_water, 80, 100, 4, 6);
    SetInstanceValue(pool, "hideMe", 1);
    RunWithPlayerAt(player, 100, 150, 10);
    const double faded = Get(pool, "image_alpha");
    EXPECT_NEAR(faded, 0.8, 1e-6);
    // Moving the player away for ten frames must leave the alpha at 0.8, unlike the see-through
    // cover, which recovers.
    RunWithPlayerAt(player, 300, 150, 10);
    EXPECT_NEAR(Get(pool, "image_alpha"), faded, 1e-9) << "no return";
    int frames = 0;
    while (Live(obj::o_water) > 0 && frames < 100) {
        RunWithPlayerAt(player, 100, 150);
        ++frames;
    }
    EXPECT_EQ(Live(obj::o_water), 0);
    // From 0.8 at 0.02 a frame it takes 40 frames to reach zero and one more to go. The range up
    // to 42 leaves room for rounding in the repeated subtraction.
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 42);
}

TEST_F(PoolDrawingTest, TheSeeThroughCoverStaysWithinZeroAndOne) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* cover = Pool(obj::o_lava_hide, 80, 100, 4, 6);
    // 70 frames are more than the 50 a fade from 1 needs, so the loop also covers the frames at
    // the limit. The lower bound allows one step of 0.02 below zero, but the final value must be
    // exactly 0.
    for (int i = 0; i < 70; ++i) {
        RunWithPlayerAt(player, 100, 150);
        EXPECT_GE(Get(cover, "image_alpha"), -0.02 - 1e-9);
    }
    EXPECT_EQ(Get(cover, "image_alpha"), 0);
    for (int i = 0; i < 30; ++i) RunWithPlayerAt(player, 300, 150);
    EXPECT_EQ(Get(cover, "image_alpha"), 1);
}

TEST_F(PoolDrawingTest, TheOverlayAdvancesOneFrameInTenAndHoldsWhileStopped) {
    ZMObjectBase* pool = Pool(obj::o_water, 200, 100);
    SetInstanceValue(pool, "drawfx", 1);
    CallSpy spy({"draw_sprite_ext"});
    Run(25);
    auto last = spy.CallsBy("draw_sprite_ext", pool).back();
    EXPECT_EQ(last.at(0).real(), spr::spr_394);
    // At one image in ten frames, 25 frames give image 2, with the fraction dropped.
    EXPECT_EQ(last.at(1).real(), 2);
    EXPECT_EQ(last.at(2).real(), 200 - 16);
    EXPECT_EQ(last.at(4).real(), 1);
    Freeze(true);
    const double imm = Number(pool, "imm");
    Run(20);
    EXPECT_EQ(Number(pool, "imm"), imm);
    // 25 running and 20 stopped frames make 45 draws: the stop holds the overlay's animation but
    // not its drawing.
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", pool), 45u);
}

}  // namespace
