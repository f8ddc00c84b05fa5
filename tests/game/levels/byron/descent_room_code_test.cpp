// The Descent room code on the real room: the arrival and the lava kept by
// whether the player came from Steam Ravine (the other arrival only then), no
// darkness, rain or snow on every start, the hard-mode enemies, the random
// drops drawn on every start, and the settings every code gives: exits,
// terminals, teleporters, movers, the loop and its anchors, one-way and
// breakable blocks, the laser curtain, loot, notes, the trader's hands and the
// lava's reflection. The laser curtain's random rhythm takes effect.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Descent under chosen globals and reads back what its codes did to the placed
// instances. Most tests look at the room straight after entry: which instances are there, and
// which values they hold. The drop test replaces the random script's answers with a counter to
// tell one draw from another, and the laser test runs the room frame by frame and records phase
// lengths as the modes change. Instances are looked up again after every entry, since entering
// builds the room anew.
ZMObjectBase* DescentPlaced(int32_t n) { return RoomCode_Instance(n); }

class DescentRoomCodeTest : public UtilityTest {
protected:
    // Enter comes last, because the codes read the previous room and the difficulty while the room
    // starts.
    void EnterFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_descent);
    }
};

TEST_F(DescentRoomCodeTest, TheArrivalFromSteamRavineReplacesTheOtherAndTheLavaAndEveryStartIsClear) {
    const struct {
        const char* what;
        int32_t from;
        // One flag decides three checks: when true, codes 0 and 1 must be gone and 37 present;
        // when false, the reverse.
        bool fromBelow;
    } arrivals[] = {
        {"from Steam Ravine", rm::rm_stage_fall, true},
        {"from Carbon Dunes", rm::rm_stage_darkfire, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterFrom(a.from);
        // All three numbers must be placed ones, or a null lookup would say nothing about removal.
        for (int32_t n : {0, 1, 37}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(DescentPlaced(0) != nullptr, !a.fromBelow);
        EXPECT_EQ(DescentPlaced(1) != nullptr, !a.fromBelow) << "the lava";
        EXPECT_EQ(DescentPlaced(37) != nullptr, a.fromBelow);
        // Counts creators over the whole room, so an arrival kept besides the two looked up would
        // show as well.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    }
    // The lava's variables can be read only where the lava is kept, so the room is entered once
    // more from Carbon Dunes rather than relying on the last row of the table.
    EnterFrom(rm::rm_stage_darkfire);
    ZMObjectBase* lava = DescentPlaced(1);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(Number(lava, "unlockid"), 1);
    EXPECT_EQ(Number(lava, "unlockup"), 184);
}

TEST_F(DescentRoomCodeTest, TheHardModeEnemiesComeFromDifficultyOne) {
    // The 2 shows that the condition is a threshold: a code testing for exactly 1 would pass the
    // first two values and fail here.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterFrom(rm::rm_stage_darkfire, hardmode);
        for (int32_t n : {23, 38, 39}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(DescentPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(DescentRoomCodeTest, TheTwoRandomDropsAreDrawnAgainOnEveryStart) {
    CallSpy spy({"scr_inv_get_drop_random"});
    // Counts up across entries, as the answer below captures it by reference. The first entry
    // hands out 20 and 21, the second 22 and 23, so equal values can only come from the same draw.
    double next = 20;
    spy.Answer("scr_inv_get_drop_random", [&next](const CallSpy::Args& args) {
        EXPECT_TRUE(args.empty());
        return CValue(next++);
    });
    EnterFrom(rm::rm_stage_darkfire);
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 2u);
    // Saved before the second entry replaces these instances. Which code draws first is left open;
    // the two only have to differ.
    const double first40 = Number(DescentPlaced(40), "myid"), first46 = Number(DescentPlaced(46), "myid");
    EXPECT_NE(first40, first46);
    EnterFrom(rm::rm_stage_darkfire);
    // The spy's count runs on over both entries: two draws each make four.
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 4u);
    EXPECT_NE(Number(DescentPlaced(40), "myid"), first40);
    EXPECT_NE(Number(DescentPlaced(46), "myid"), first46);
    // The item changes with each draw, but the loot id stays fixed to its place.
    EXPECT_EQ(Number(DescentPlaced(40), "lid"), 4);
    EXPECT_EQ(Number(DescentPlaced(46), "lid"), 6);
}

TEST_F(DescentRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_darkfire);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {9, "destination", rm::rm_stage_darkfire},
        {10, "destination", rm::rm_stage_fall},
        {2, "lid", 3},
        {49, "lid", 7},
        {44, "lid", 5},
        {44, "myid", 74},
        {44, "myStrength", 3},
        {3, "tid", 1},
        {4, "tid", 2},
        {4, "lvlup", 1},
        {6, "tid", 4},
        {5, "ienemy", obj::obj_550},
        {7, "tarx", 1640},
        {7, "tary", 64},
        {8, "tarx", 1640},
        {8, "tary", 64},
        {22, "tarx", 1650},
        {22, "tary", 550},
        {29, "mo_dist_set", 152},
        {30, "mo_dist_set", 48},
        {31, "mo_dist_set", 152},
        {32, "mo_dist_set", 48},
        {41, "unlockid", 1},
        {43, "hands", 1},
        {43, "handSprite", spr::spr_378},
        {45, "xCutR", 1360},
        {45, "unlockid", 1},
        {47, "character", 0},
        {48, "iRepeat", 1},
    };
    // The movers: direction, distance, axis (1 across, 2 up and down).
    const struct {
        int32_t n;
        double dir, distance, move;
    } movers[] = {{11, -1, 80, 2}, {12, 1, 72, 1}, {13, -1, 72, 1}, {18, 1, 104, 1},
                  {20, -1, 64, 1}, {28, 1, 48, 2}, {33, -1, 48, 2}};
    // Only distance and axis join the shared rows; dir is compared separately after the loop.
    // Codes 28 and 33 also appear in the platform and move_path lists below, so each is checked
    // for several variables.
    for (const auto& m : movers) {
        settings.push_back({m.n, "mo_dist_max", m.distance});
        settings.push_back({m.n, "move", m.move});
    }
    for (int32_t n : {14, 15, 16, 17, 19, 27, 28, 33}) settings.push_back({n, "platform", 1});
    for (int32_t n : {28, 33}) settings.push_back({n, "move_path", 1});
    for (int32_t n : {21, 34, 35, 36}) settings.push_back({n, "destroyable", 1});
    for (int32_t n : {24, 25, 26}) settings.push_back({n, "ramod", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = DescentPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The movers' direction is what their codes gave, the blocks turning it only on the way.
    for (const auto& m : movers) EXPECT_EQ(Number(DescentPlaced(m.n), "dir"), m.dir) << "code " << m.n;
    // These lookups need no null check of their own, since the three codes are movers and the loop
    // above has already asserted each of them.
    for (int32_t n : {12, 13, 20}) EXPECT_EQ(Number(DescentPlaced(n), "bottom"), 1) << "code " << n;
}

TEST_F(DescentRoomCodeTest, TheWorkstationAndTheOfficeHoldTheirTexts) {
    EnterFrom(rm::rm_stage_darkfire);
    ASSERT_NE(DescentPlaced(42), nullptr);
    ASSERT_NE(DescentPlaced(47), nullptr);
    EXPECT_EQ(InstanceValue(DescentPlaced(42), "noteText"), CallScript("scr_text", {92}));
    EXPECT_EQ(InstanceValue(DescentPlaced(47), "noteText"), CallScript("scr_text", {439}));
}

TEST_F(DescentRoomCodeTest, TheLaserCurtainsBeamsLastARandomTime) {
    constexpr int32_t kBeamMode = 1, kShutDownMode = 2;
    EnterFrom(rm::rm_stage_darkfire);
    for (int32_t n : {24, 25, 26}) {
        ZMObjectBase* curtain = DescentPlaced(n);
        ASSERT_NE(curtain, nullptr) << n;
        // With the longest phase cut to 20, the curtains go through their modes often enough
        // within the frames run below, and the expected bounds become small whole numbers.
        SetInstanceValue(curtain, "xtmax", 20);  // short phases
    }
    // The phase that starts as each beam shuts down: random from 30 to 70 % of
    // the longest, for each of the three.
    std::set<double> phases;
    // Holds each curtain's mode from the frame before. Starting at 0, which is not the beam mode,
    // keeps the first frame from counting as a change.
    double mode[3] = {0, 0, 0};
    for (int frame = 0; frame < 1200; ++frame) {
        Run(1);
        for (int i = 0; i < 3; ++i) {
            ZMObjectBase* curtain = DescentPlaced(24 + i);
            ASSERT_NE(curtain, nullptr);
            const double now = Number(curtain, "xmode");
            // The step from 1 to 2 shows on a single frame, which is why the loop runs one frame
            // at a time; xtime is taken right then, as the new phase begins.
            if (mode[i] == kBeamMode && now == kShutDownMode) phases.insert(Number(curtain, "xtime"));
            mode[i] = now;
        }
    }
    // Without this, a curtain that never cycled would leave the set empty and the range loop would
    // pass without checking anything.
    ASSERT_FALSE(phases.empty()) << "the curtain cycles";
    EXPECT_GT(phases.size(), 1u) << "every phase the same: the rhythm is not random";
    for (double phase : phases) {
        // 30 % of 20 is 6 and 70 % of 20 is 14, both ends included.
        EXPECT_GE(phase, 6);
        EXPECT_LE(phase, 14);
    }
}

}  // namespace
