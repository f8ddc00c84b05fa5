// The extending ladder (unfolding by flag or by standing on its hatch, the
// pieces it leaves, the limit of 15 segments) and the sideways lift
// (its trip and wrap, carrying the player and crushing one against a wall).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Opens a ladder hatch, or runs a sideways lift, frame by frame and compares positions, piece
// counts and recorded calls with expected values. The player globals start far away, so a hatch
// opens by its flag unless a test holds a player on it. Once drop is 1 the hatch leaves its ladder
// pieces one after another and then goes away itself, the pieces staying behind. The lift tests
// reuse this setup, and their numbers follow from a speed of 3 pixels a frame.
class LiftLadderTest : public MoverTest {
protected:
    static constexpr double kX = 160, kY = 40;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(-500, -500);
        Run(1);
    }
    static ZMObjectBase* Hatch(std::initializer_list<std::pair<const char*, double>> vars) {
        return Place(obj::o_stage_ladder_spawn, kX, kY, spr::spr_stage_ladder_spawn, vars);
    }
    // The ladder pieces at x = kX by their y.
    static std::vector<double> PieceYs() {
        std::vector<double> ys;
        const CObject* record = Object_GetByIndex(obj::o_stage_ladder);
        // A missing record or an empty list gives an empty result. Instances flagged as not live
        // are skipped, and the sort makes the result independent of the list's order.
        for (const CObjectInstanceNode* n = record ? record->m_instances.first : nullptr; n; n = n->next)
            if (!(n->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) ys.push_back(Get(n->instance, "y"));
        std::sort(ys.begin(), ys.end());
        return ys;
    }
};

TEST_F(LiftLadderTest, AFlagUnfoldsThreeSegmentsOnFrames22_50_78AndTheHatchGoesOnFrame100) {
    SetFlag(1, 1);
    ZMObjectBase* hatch = Hatch({{"unlockid", 1}, {"spawn", 3}, {"noCam", 1}});
    CallSpy spy({"scr_sfx", "scr_camove"});
    ASSERT_GT(FramesUntil([&] { return Number(hatch, "drop") == 1; }, 30), 0);
    EXPECT_EQ(CountSound(spy, 27), 1);
    std::vector<int> made;
    int gone = -1;
    size_t pieces = 0;
    // The frame in which drop became 1 counts as frame 1, so counting goes on from 2. Pieces come
    // 28 frames apart (22, 50, 78) and the hatch goes 22 frames after the last one; the loop ends
    // there or after frame 110.
    for (int frame = 2; frame <= 110 && gone < 0; ++frame) {
        Run(1);
        if (PieceYs().size() > pieces) {
            pieces = PieceYs().size();
            made.push_back(frame);
        }
        if (Live(obj::o_stage_ladder_spawn) == 0) gone = frame;
    }
    EXPECT_EQ(made, (std::vector<int>{22, 50, 78}));
    EXPECT_EQ(gone, 100);
    EXPECT_EQ(PieceYs(), (std::vector<double>{kY + 32, kY + 64, kY + 96}));
    EXPECT_EQ(CountSound(spy, 18), 3);
    EXPECT_EQ(spy.Count("scr_camove"), 0u) << "noCam";
    EXPECT_GE(Live(obj::o_stage_ladder_end), 1) << "its ladder top stays";
}

TEST_F(LiftLadderTest, StandingOnTheHatchOpensItAndSetsTheFlagAtTheAnimationEnd) {
    ZMObjectBase* hatch = Hatch({{"unlockid", 1}});
    SetInstanceValue(hatch, "showMsg", "Shortcut Unlocked!");
    ZMObjectBase* player = Spawn(kX + 8, kStand);
    ASSERT_NE(player, nullptr);
    CallSpy spy({"scr_popup", "scr_camove"});
    // Holds the player on the hatch by rewriting position, falling speed and the playerx and
    // playery globals before each frame, since its own movement could take it off. The loop stops
    // with the flag, and the popup is checked one frame later.
    for (int i = 0; i < 10 && Flag(1) == 0; ++i) {
        Set(player, "x", kX + 8);
        Set(player, "y", kY);
        Set(player, "vspeed", 0);
        PlayerAt(kX + 8, kY);
        Run(1);
    }
    EXPECT_EQ(Flag(1), 1);
    EXPECT_EQ(Number(hatch, "drop"), 1);
    Run(1);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Shortcut Unlocked!");
    EXPECT_EQ(spy.Count("scr_camove"), 1u);
}

TEST_F(LiftLadderTest, AHiddenHatchOpensOnlyByItsFlag) {
    ZMObjectBase* hatch = Hatch({{"unlockid", 1}, {"hide", 1}});
    ZMObjectBase* player = Spawn(kX + 8, kStand);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 20; ++i) {
        Set(player, "x", kX + 8);
        Set(player, "y", kY);
        PlayerAt(kX + 8, kY);
        Run(1);
    }
    EXPECT_EQ(Get(hatch, "image_speed"), 0);
    EXPECT_EQ(Flag(1), 0);
    SetFlag(1, 1);
    Run(1);
    EXPECT_EQ(Get(hatch, "image_speed"), 1);
}

TEST_F(LiftLadderTest, MoreThanFifteenSegmentsAreCutToFifteenAndSaidOnce) {
    ZMObjectBase* hatch = Hatch({{"unlockid", 1}, {"spawn", 20}});
    CallSpy spy({"show_debug_message"});
    // The cut has five frames to be reported again; a count of 1 shows that a spawn already at 15
    // stays quiet.
    Run(5);
    EXPECT_EQ(Number(hatch, "spawn"), 15);
    EXPECT_EQ(spy.Count("show_debug_message"), 1u);
}

class LiftTest : public LiftLadderTest {};

TEST_F(LiftTest, TheLiftTravels43FramesAndIsBackOnThe44th) {
    ZMObjectBase* lift = Place(obj::o_stage_elev, 100, 80, spr::spr_stage_elev);
    CallSpy spy({"scr_sfx"});
    // Forty-three steps of 3 pixels take it from 100 to 229. The 44th puts it back at 100 instead
    // of on to 232 and is silent, so the sound count stays at 43.
    Run(43);
    EXPECT_EQ(Get(lift, "x"), 229);
    EXPECT_EQ(CountSound(spy, 107), 43);
    Run(1);
    EXPECT_EQ(Get(lift, "x"), 100);
    Freeze(true);
    Run(5);
    Freeze(false);
    EXPECT_EQ(Get(lift, "x"), 100);
    EXPECT_EQ(CountSound(spy, 107), 43) << "still and silent while stopped";
    ZMObjectBase* left = Place(obj::o_stage_elev, 300, 40, spr::spr_stage_elev);
    // An end to the left of the start reverses the trip: 300, 297, 294, then back to 300.
    SetInstanceValue(left, "end_x", 294);
    Run(2);
    EXPECT_EQ(Get(left, "x"), 294);
    Run(1);
    EXPECT_EQ(Get(left, "x"), 300);
}

TEST_F(LiftTest, ItCarriesThePlayerAndHurtsOnePinnedAgainstAWall) {
    ZMObjectBase* player = Kept(Spawn(100, kStand));  // the crush may end it: its last place is read
    ASSERT_NE(player, nullptr);
    Run(5);
    Place(obj::o_stage_elev, 90, kStand - 4, spr::spr_stage_elev);
    const double x0 = Get(player, "x");
    CallSpy spy({"scr_hpup"});
    Run(4);
    EXPECT_NEAR(Get(player, "x"), x0 + 12, 0.5);
    EXPECT_EQ(spy.Count("scr_hpup"), 0u);
    const double x1 = Get(player, "x");
    Make(obj::obj_184, x1 + 12, kStand - 20);
    // Unhindered, the lift would carry the player 9 pixels further in three frames. The wall holds
    // it in place, and the calls with -16 are counted as crushes.
    Run(3);
    EXPECT_NEAR(Get(player, "x"), x1, 0.5) << "pinned";
    size_t crushes = 0;
    for (const auto& a : spy.Calls("scr_hpup")) crushes += a.at(0).real() == -16;
    EXPECT_GE(crushes, 2u);
}

}  // namespace
