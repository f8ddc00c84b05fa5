// Lava bolts: invisible and still while they fade in, splash pairs near the
// surface at least 21 frames apart, the apex held for one run of its
// animation, and the cryo burst with a fresh bolt at the placed height.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// A bolt needs about 100 frames to become visible, so tests of its motion first run 100 or 101
// frames. Checks made earlier would only see the still phase.
class LavaBoltTest : public HazardTest {
protected:
    // The surface lies 8 px above the placed height, at y = 142. The splash checks use this
    // derived value.
    static constexpr double kPlaced = 150;
    static ZMObjectBase* Bolt(double x = 100) { return Make(obj::o_stage_lavabolt, x, kPlaced, spr::spr_454); }
};

TEST_F(LavaBoltTest, FadesInForAHundredFramesWithoutMovingSplashingOrGoingOut) {
    SetGlobal("player_cryo", 1);
    ZMObjectBase* bolt = Bolt();
    const double start = Get(bolt, "y");
    // The starting height is not fixed. It may lie anywhere from y = 86 to 150, so the test keeps
    // the actual value and compares with that.
    EXPECT_LE(start, kPlaced);
    EXPECT_GE(start, kPlaced - 64);
    EXPECT_EQ(Number(bolt, "waterLevel"), kPlaced - 8);
    // With the cryo item on, a shot beside the bolt could burst it. That the bolt survives 99
    // frames therefore shows that the fade protects it.
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 100, start - 8);
    CallSpy spy({"scr_create_depth"});
    Run(99);
    EXPECT_EQ(Get(bolt, "y"), start);
    EXPECT_LT(Get(bolt, "image_alpha"), 1);
    EXPECT_EQ(spy.Count("scr_create_depth"), 0u);
    EXPECT_EQ(Live(obj::o_stage_lavabolt), 1);
    // The shot has to go before the last fade frames, or it could burst the bolt once it is
    // visible and spoil the motion check.
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    Run(3);
    EXPECT_GE(Get(bolt, "image_alpha"), 1 - 1e-5);
    EXPECT_NE(Get(bolt, "y"), start) << "moving once fully visible";
}

TEST_F(LavaBoltTest, SplashesComeInPairsNearTheSurfaceAtLeast21FramesApart) {
    ZMObjectBase* bolt = Bolt();
    Run(100);
    CallSpy spy({"scr_create_depth"});
    std::vector<int> frames;
    size_t seen = 0;
    int mirrored = 0;
    for (int f = 0; f < 1500; ++f) {
        Run(1);
        const auto& calls = spy.Calls("scr_create_depth");
        // The spy's call list only grows, so "seen" marks where the new calls begin. Frames
        // without a splash are skipped, and a frame with one must add exactly two.
        if (calls.size() == seen) continue;
        ASSERT_EQ(calls.size(), seen + 2) << "a pair in one frame";
        for (size_t i = seen; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].at(1).real(), kPlaced - 8);
            EXPECT_EQ(calls[i].at(2).real(), 595);
            EXPECT_EQ(calls[i].at(3).real(), obj::obj_792);
        }
        // The band is 16 px around y = 142 with 2.5 px of slack, so the bolt must be between 123.5
        // and 160.5 when the pair appears.
        EXPECT_LT(std::abs(Get(bolt, "y") - (kPlaced - 8)), 16 + 2.5);
        seen = calls.size();
        frames.push_back(f);
        // The splashes of the pair just made (each goes after a few frames).
        for (int i = 0; i < CallBuiltin("instance_number", {obj::obj_792}).toInt(); ++i) {
            const CValue id = CallBuiltin("instance_find", {obj::obj_792, i});
            mirrored += Get(Instance_Find(id.toInt()), "image_xscale") == -1;
        }
    }
    // Without a minimum number of pairs the spacing loop could pass with nothing to compare. Four
    // pairs give three gaps.
    ASSERT_GE(frames.size(), 4u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 21);
    EXPECT_GT(mirrored, 0);
}

TEST_F(LavaBoltTest, TheApexLastsOneRunOfItsAnimation) {
    ZMObjectBase* bolt = Bolt();
    // Puts the bolt into its rising phase whatever state it was created in, so the wait below sees
    // the change from 0 to 1.
    SetInstanceValue(bolt, "ySet", 0);
    Run(101);
    int frame = 0;
    while (Number(bolt, "ySet") == 0 && frame < 2000) Run(1), ++frame;
    ASSERT_EQ(Number(bolt, "ySet"), 1);
    // The apex is at least 64 px above the placed height, so at y = 86 or higher up.
    EXPECT_LE(Get(bolt, "y"), kPlaced - 64);
    const double top = Get(bolt, "y");
    const int images = CallBuiltin("sprite_get_number", {spr::spr_455}).toInt();
    // The apex animation's advance per frame: speed 0.2 times the sprite's playback rate.
    Run(2);
    ASSERT_EQ(Get(bolt, "sprite_index"), spr::spr_455);
    // The advance is measured over one real frame, not assumed, so the expected length follows the
    // sprite's own playback rate.
    const double before = Get(bolt, "image_index");
    Run(1);
    const double advance = Get(bolt, "image_index") - before;
    ASSERT_GT(advance, 0);
    EXPECT_LE(advance, 0.2 + 1e-6);
    // Starts at 3 because the two frames before the sprite check and the one used for measuring
    // already belong to the apex.
    int apex = 3;
    double y = Get(bolt, "y");
    while (Number(bolt, "ySet") == 1 && apex < 500) {
        EXPECT_EQ(Get(bolt, "y"), top) << "no motion at the top";
        Run(1), ++apex;
    }
    // As an example, 10 images at 0.2 a frame would give 50 frames, and a second run would give
    // 100, far outside the tolerance of 3.
    EXPECT_NEAR(apex, images / advance, 3) << "one run of the animation, not two";
    (void)y;
    EXPECT_EQ(Number(bolt, "ySet"), 2);
    Run(2);
    EXPECT_EQ(Get(bolt, "sprite_index"), spr::spr_454);
    EXPECT_EQ(Get(bolt, "image_yscale"), -1) << "drawn flipped while falling";
}

TEST_F(LavaBoltTest, ACryoShotBurstsItAndAFreshBoltStartsAtThePlacedHeight) {
    // Both rounds use the same bolt and shot, so the item alone decides the outcome. The round
    // without it removes its bolt by hand, since the later check allows only one to be alive.
    for (bool cryo : {false, true}) {
        SetGlobal("player_cryo", cryo ? 1 : 0);
        ZMObjectBase* bolt = Bolt(200);
        Run(101);
        const double depth = Get(bolt, "depth");
        const int explosions = Live(obj::o_fx_explosion);
        CallSpy spy({"scr_create_depth"});
        ZMObjectBase* shot = Make(obj::o_bullet_charge, 200, Get(bolt, "y"));
        // The shot is placed from the bolt's current position, 8 px up and left, because the bolt
        // is already moving by now.
        Set(shot, "x", Get(bolt, "x") - 8);
        Set(shot, "y", Get(bolt, "y") - 8);
        Run(1);
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        if (!cryo) {
            EXPECT_EQ(Live(obj::o_stage_lavabolt), 1) << "shots pass without the cryo item";
            EXPECT_EQ(Live(obj::o_fx_explosion), explosions);
            CallBuiltin("instance_destroy", {Get(bolt, "id")});
            Run(1);
            continue;
        }
        bool burst = false, fresh = false;
        // The two flags are gathered over the whole call list, so the order of explosion and new
        // bolt does not matter. The new bolt must take over the old one's depth but start at y =
        // 150, not where the old one burst.
        for (const auto& a : spy.Calls("scr_create_depth")) {
            burst |= a.at(3).real() == obj::o_fx_explosion && a.at(2).real() == -400;
            fresh |= a.at(3).real() == obj::o_stage_lavabolt && a.at(1).real() == kPlaced && a.at(2).real() == depth;
        }
        EXPECT_TRUE(burst);
        EXPECT_TRUE(fresh);
        ASSERT_EQ(Live(obj::o_stage_lavabolt), 1);
        ZMObjectBase* next = FirstInstance(obj::o_stage_lavabolt);
        EXPECT_NE(next, bolt);
        EXPECT_EQ(Number(next, "yy"), kPlaced);
        // A full fade takes about 100 frames, so an alpha below 0.05 can only belong to a bolt
        // that has just begun it.
        EXPECT_LT(Get(next, "image_alpha"), 0.05) << "the fresh bolt fades in again";
    }
}

}  // namespace
