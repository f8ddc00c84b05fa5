// The Frozen Cape room code on the real room: exactly one arrival kept by the
// room the player comes from, the light and snow of every start, the enemies of
// the hard-mode levels, the drawn chest and item strength, and the codes'
// settings by number, with the teleporters leading where their targets say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the room from a chosen neighbour and hard-mode level and checks instances by code number
// against tables. FrozenCapeFrom writes both globals before the room starts, because the start
// settles which arrival and which enemies stay. Pointers are fetched through FrozenCapePlaced
// after each entry, with null standing for an instance that isn't there. Two results need more
// than a lookup: teleporter targets are measured against the pads in the room, and the random
// strength is sampled over repeated entries.
ZMObjectBase* FrozenCapePlaced(int32_t n) { return RoomCode_Instance(n); }

class FrozenCapeRoomCodeTest : public UtilityTest {
protected:
    // The default level 0 is written too, so a test that names just the room gets the easiest
    // setup whatever ran before.
    void FrozenCapeFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ice);
    }
};

TEST_F(FrozenCapeRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Castle Base", rm::rm_stage_castle, 5},
        {"from Sub Zero", rm::rm_stage_ionSonic, 67},
        {"from the North Silo", rm::rm_stage_snow, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        FrozenCapeFrom(a.from);
        for (int32_t n : {0, 5, 67}) {
            // Separates a removed arrival from a number the room doesn't have, since both would
            // give null on the next line.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(FrozenCapePlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
    // Asks for the placement and not the instance, so this holds whichever arrival was kept last.
    EXPECT_FALSE(RoomCode_Placed(1)) << "the room has no code 1";
}

TEST_F(FrozenCapeRoomCodeTest, EveryStartDimsTheCapeAndLetsItSnowLightly) {
    // Each value is unlike the expected result, so the start has to write all four: 0.9 becomes
    // 0.2, 128 becomes 0, 0 becomes 32 and the thunder goes from 1 to 0.
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 128);
    SetGlobal("snow", 0);
    SetGlobal("thunder", 1);
    FrozenCapeFrom(rm::rm_stage_snow);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 32);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
}

TEST_F(FrozenCapeRoomCodeTest, TheHardModeEnemiesComeByTheirLevels) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        FrozenCapeFrom(rm::rm_stage_snow, hardmode);
        for (int32_t n : {46, 50, 51}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(FrozenCapePlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        ASSERT_TRUE(RoomCode_Placed(19));
        // This enemy has a higher threshold than the three above. At level 1 those are present and
        // code 19 is still null; level 2 brings it in.
        EXPECT_EQ(FrozenCapePlaced(19) != nullptr, hardmode >= 2) << "code 19";
    }
}

TEST_F(FrozenCapeRoomCodeTest, TheCodesGiveTheirSettings) {
    FrozenCapeFrom(rm::rm_stage_snow);
    // Entered at hard mode 0, so codes 19, 46, 50 and 51 have no rows: their instances are absent
    // at that level and the null check would end the test.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {12, "destination", rm::rm_stage_snow}, {13, "destination", rm::rm_stage_castle},
        {61, "destination", rm::rm_stage_ionSonic},
        {2, "tid", 2}, {8, "tid", 3}, {8, "lvlup", 1}, {9, "tid", 4}, {64, "tid", 1}, {64, "lvlup", 1},
        {3, "bottom", 1}, {6, "bottom", 3}, {7, "bottom", 2},
        {4, "lid", 1}, {20, "lid", 1}, {14, "lid", 2}, {52, "lid", 3}, {53, "lid", 4}, {55, "lid", 5}, {55, "myid", 34},
        {63, "lid", 6}, {66, "lid", 7}, {66, "myid", 72},
        {10, "tarx", 824}, {10, "tary", 328}, {11, "tarx", 32},   {11, "tary", 312}, {38, "tarx", 880},
        {38, "tary", 200}, {43, "tarx", 1200}, {43, "tary", 600}, {56, "tarx", 1200}, {56, "tary", 600},
        {65, "tarx", 1200}, {65, "tary", 600}, {57, "tarx", 150}, {57, "tary", 780}, {58, "tarx", 50},
        {58, "tary", 430},
        {15, "unlockid", 1}, {16, "unlockid", 1}, {36, "unlockid", 1}, {60, "unlockid", 1},
        {18, "unlockid", 2}, {59, "unlockid", 2},
        {17, "unlockid", 3}, {37, "unlockid", 3}, {44, "unlockid", 3},
        {39, "unlockid", 4}, {40, "unlockid", 4}, {41, "unlockid", 4}, {42, "unlockid", 4},
        {40, "myid", 3}, {41, "myid", 1}, {42, "myid", 2}, {40, "tier", 1}, {41, "tier", 1}, {42, "tier", 1},
        {40, "elements", 3},
        {45, "spawn", 1}, {45, "unlockid", 5},
        {47, "unlockid", 6}, {48, "unlockid", 6}, {49, "unlockid", 6},
        {54, "ladderkill", 1}, {62, "ladderkill", 1}, {69, "ladderkill", 1}, {70, "ladderkill", 1},
        {71, "ladderkill", 1}, {72, "ladderkill", 1}, {68, "destroyable", 5},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = FrozenCapePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n = 21; n <= 35; ++n) EXPECT_EQ(Number(FrozenCapePlaced(n), "platform"), 1) << n;
    // Each teleporter's target lies by another teleporter, never by itself.
    std::vector<ZMObjectBase*> pads;
    // Collects the pads by object and not by code number, so one without a row in the table can
    // still be the nearest. The built-in gives an instance id, which Instance_Find turns into a
    // pointer.
    for (int32_t i = 0; i < InstanceCount(obj::o_stage_telemin); ++i)
        pads.push_back(Instance_Find(CallBuiltin("instance_find", {obj::o_stage_telemin, i}).toInt()));
    // Several pads may share a target, as 43, 56 and 65 all lead to (1200, 600), so this looks at
    // each pad on its own and doesn't ask for one closed round.
    for (int32_t n : {10, 11, 38, 43, 56, 57, 58, 65}) {
        ZMObjectBase* from = FrozenCapePlaced(n);
        const double tx = Number(from, "tarx"), ty = Number(from, "tary");
        // Plain minimum search from a distance larger than the room's own coordinates; with no
        // pads at all, nearest stays null and best stays 1e9, which the distance check below
        // rejects.
        ZMObjectBase* nearest = nullptr;
        double best = 1e9;
        for (ZMObjectBase* pad : pads) {
            const double d = std::hypot(Get(pad, "x") - tx, Get(pad, "y") - ty);
            if (d < best) best = d, nearest = pad;
        }
        // The pad itself is among the candidates on purpose: a target too close to its own pad
        // makes that pad the nearest and fails here.
        EXPECT_NE(nearest, from) << "code " << n << " leads to itself";
        // Being nearest isn't enough, as some pad is nearest to any point. The target must also
        // lie less than 48 from it.
        EXPECT_LT(best, 48) << "code " << n << "'s target lies by a teleporter";
    }
}

TEST_F(FrozenCapeRoomCodeTest, TheDrawnChestAndTheDrawnStrength) {
    CallSpy spy({"scr_inv_get_drop"});
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(75); });
    std::set<double> strengths;
    // The strength is drawn anew on each entry, so one entry can't show both values. If the two
    // are equally likely, twelve entries give the same one throughout in 2 of 4096 runs, about
    // 0.05 percent.
    for (int entry = 0; entry < 12; ++entry) {
        // Drops the calls of the entry before, so the count of one below applies to this entry.
        // The fixed answer has to outlast this, as 75 is expected each time.
        spy.Clear();
        FrozenCapeFrom(rm::rm_stage_snow);
        ZMObjectBase* chest = FrozenCapePlaced(14);
        ASSERT_NE(chest, nullptr);
        const std::vector<CallSpy::Args> calls = spy.CallsBy("scr_inv_get_drop", chest);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].at(0).real(), 1);
        EXPECT_EQ(calls[0].at(1).real(), 2);
        EXPECT_EQ(calls[0].at(2).real(), 1);
        EXPECT_EQ(Number(chest, "myid"), 75);
        const double strength = Number(FrozenCapePlaced(66), "myStrength");
        // Limits the values to 1 and 2; together with the set's size of 2 at the end, this proves
        // that both were drawn.
        EXPECT_TRUE(strength == 1 || strength == 2) << strength;
        strengths.insert(strength);
    }
    EXPECT_EQ(strengths.size(), 2u) << "twelve entries drew one strength only";
}

}  // namespace
