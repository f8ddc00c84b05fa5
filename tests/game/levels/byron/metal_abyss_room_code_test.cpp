// The Metal Abyss room code on the real room: one arrival kept by whether the
// player came from the Underground, which also decides whether the room start
// clears the stage's flags 1 to 6; the water's code keeping flag 1 only when it
// is exactly 1; the instances drawn 100 deeper (four of them hard mode only);
// and the settings every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with chosen flags, previous room and difficulty, then compares the flags
// and instances that remain. The flags sit in the stage_unlock global, an array with one row per
// stage; row 23 is the one EnterAs fills before entry and Flag reads back afterwards.
// MetalAbyssPlaced gives the live instance for a code number, or null once it is removed. Depths
// are measured against a newly made instance of the same object, and the random drop gets a fixed
// answer so that loot can be compared exactly.
constexpr int32_t kMetalAbyssStage = 23;

ZMObjectBase* MetalAbyssPlaced(int32_t n) { return RoomCode_Instance(n); }

class MetalAbyssRoomCodeTest : public UtilityTest {
protected:
    // Enters with the stage's flags 1 to 7 set to `flags` (flag 1 to `first`).
    void EnterAs(int32_t from, double first = 1, double flags = 1, double hardmode = 0) {
        CValue unlock = GlobalValue("stage_unlock");
        // The length is tested before indexing, so when the global is no array yet, or has fewer
        // than 24 rows, filling starts from an empty value.
        CValue row = unlock.isArray() && unlock.length() > kMetalAbyssStage ? CValue(unlock[kMetalAbyssStage]) : CValue();
        // Flag 1 has its own value so that the water's rule can be tried alone: EnterAs(from, 2)
        // gives flag 1 the value 2 and flags 2 to 7 the value 1.
        for (int32_t flag = 1; flag <= 7; ++flag) row[flag] = flag == 1 ? first : flags;
        unlock[kMetalAbyssStage] = row;
        SetGlobal("stage_unlock", unlock);
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        // Entry comes last because the room start reads and may clear the flags written above.
        Enter(rm::rm_stage_pool);
    }
    static double Flag(int32_t flag) {
        return CValue(CValue(GlobalValue("stage_unlock")[kMetalAbyssStage])[flag]).real();
    }
};

TEST_F(MetalAbyssRoomCodeTest, TheArrivalDecidesTheCreatorAndWhetherTheFlagsAreCleared) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
        double first, flags;  // flag 1 and flags 2-6 after the start
    } arrivals[] = {
        {"from the Underground", rm::rm_stage_dungeon, 58, 0, 1, 1},
        {"from the Hyper Rail", rm::rm_stage_ionRoad, 0, 58, 0, 0},
        {"a load", rm::rm_saveslot, 0, 58, 0, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        // The default arguments set flags 1 to 7 to 1, so a 0 read afterwards was written by the
        // room start and is not left over from the setup or from the previous arrival.
        EnterAs(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(MetalAbyssPlaced(a.kept), nullptr);
        EXPECT_EQ(MetalAbyssPlaced(a.removed), nullptr);
        EXPECT_EQ(Flag(1), a.first);
        for (int32_t flag = 2; flag <= 6; ++flag) EXPECT_EQ(Flag(flag), a.flags) << "flag " << flag;
        // Flag 7 was set to 1 like the others, which pins the upper end of the cleared range at 6.
        EXPECT_EQ(Flag(7), 1) << "flag 7 is never cleared";
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
    }
}

TEST_F(MetalAbyssRoomCodeTest, TheWaterKeepsFlagOneOnlyWhenItIsExactlyOne) {
    for (double first : {1.0, 2.0, 0.5, 0.0}) {
        SCOPED_TRACE(first);
        // The Underground is the arrival that leaves the flags alone. From another room flag 1
        // would be 0 in each case, and the water's own rule could not be seen.
        EnterAs(rm::rm_stage_dungeon, first);
        // The value 2 must become 0 as well, so a plain test for nonzero or for at least 1 would
        // not satisfy this.
        EXPECT_EQ(Flag(1), first == 1 ? 1 : 0);
        ASSERT_NE(MetalAbyssPlaced(28), nullptr);
        EXPECT_EQ(Number(MetalAbyssPlaced(28), "unlockid"), 1);
        EXPECT_EQ(Number(MetalAbyssPlaced(28), "unlockup"), -488);
    }
}

TEST_F(MetalAbyssRoomCodeTest, TwelveInstancesAreDrawnDeeperAndFourKeptForHardMode) {
    const std::vector<int32_t> always = {9, 11, 13, 14, 15, 16, 48, 49}, hardOnly = {8, 10, 12, 60};
    for (double hardmode : {0.0, 1.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionRoad, 1, 1, hardmode);
        for (int32_t n : hardOnly) EXPECT_EQ(MetalAbyssPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        // With hardmode 0 eight instances are compared, and with hardmode 1 the four others join
        // them for twelve.
        std::vector<int32_t> present = always;
        if (hardmode >= 1) present.insert(present.end(), hardOnly.begin(), hardOnly.end());
        for (int32_t n : present) {
            ZMObjectBase* it = MetalAbyssPlaced(n);
            ASSERT_NE(it, nullptr) << n;
            // The same object made on the room's instance layer depth, without the code.
            const int32_t id =
                CallBuiltin("instance_create_depth", {-200, -200, 0, RoomCode_Record(n)->objectIndex}).toInt();
            ZMObjectBase* plain = Instance_Find(id);
            ASSERT_NE(plain, nullptr) << n;
            // Comparing with a twin keeps the test free of absolute depths: only the extra 100
            // from the room code is fixed here.
            EXPECT_EQ(Get(it, "depth"), Get(plain, "depth") + 100) << "code " << n;
            // The twin is removed at once so that it does not stay in the room while the remaining
            // codes are checked.
            CallBuiltin("instance_destroy", {id});
        }
    }
}

TEST_F(MetalAbyssRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy must be in place before the room is entered, since codes 29 and 30 ask for their
    // drop while the room starts. The answer 44 is then expected as myid on both.
    CallSpy spy({"scr_inv_get_drop_random"});
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(44); });
    EnterAs(rm::rm_stage_ionRoad, 1, 1, 1);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {33, "destination", rm::rm_stage_transfer}, {34, "destination", rm::rm_stage_dungeon},
        {1, "tid", 1}, {2, "tid", 2}, {3, "tid", 3}, {64, "tid", 4},
        {7, "lid", 1}, {72, "lid", 1}, {22, "lid", 2}, {59, "lid", 2}, {25, "lid", 4},
        {29, "lid", 3}, {29, "myid", 44}, {30, "lid", 5}, {30, "myid", 44}, {47, "lid", 6}, {47, "sBig", 1},
        {84, "sBig", 1}, {84, "iKarma", -6}, {84, "lid", 7}, {85, "sBig", 1}, {85, "iKarma", 6}, {85, "lid", 8},
        {23, "platform", 1}, {24, "platform", 1},
        {50, "ienemy", obj::o_enemy_kamika}, {51, "ienemy", obj::o_enemy_kamika},
        {57, "trigid", 49}, {79, "unlockid", 12}, {79, "spawn", 3}, {80, "ladderkill", 1},
        {82, "unlockid", 1}, {82, "canActivate", 0}, {83, "iDebug", 1},
    };
    const struct {
        int32_t n, distance, flag;
    } lifts[] = {{4, 128, 1}, {6, 192, 2}};
    // Each lift adds five settings; code 4, for instance, must have mo_dist_max 128, bottom 1,
    // move 2, platform 1 and unlockid 1.
    for (const auto& l : lifts) {
        for (const auto& [variable, value] : {std::pair{"mo_dist_max", double(l.distance)}, std::pair{"bottom", 1.0},
                                              std::pair{"move", 2.0}, std::pair{"platform", 1.0},
                                              std::pair{"unlockid", double(l.flag)}})
            settings.push_back({l.n, variable, value});
    }
    const struct {
        int32_t n, x, y;
    } targets[] = {{31, 660, 460}, {32, 1200, 448}, {52, 1820, 840}, {53, 1240, 320}, {56, 660, 760}, {68, 660, 760}};
    // Targets are room coordinates and not offsets: code 31 must hold tarx 660 and tary 460.
    for (const auto& t : targets) {
        settings.push_back({t.n, "tarx", double(t.x)});
        settings.push_back({t.n, "tary", double(t.y)});
    }
    const struct {
        int32_t n, dx, dy;
    } fields[] = {{65, -48, 48}, {66, 24, -24}, {67, 24, -24}, {69, 48, -48}, {70, -48, 48}, {77, 48, -48}};
    // The signs matter, as codes 65 and 69 hold the same distances in opposite directions: -48, 48
    // against 48, -48.
    for (const auto& f : fields) {
        settings.push_back({f.n, "xdis", double(f.dx)});
        settings.push_back({f.n, "ydis", double(f.dy)});
    }
    for (int32_t n : {5, 19, 20, 21}) settings.push_back({n, "bottom", 2});
    for (int32_t n : {17, 18, 26, 27, 41, 73, 74}) settings.push_back({n, "bottom", 3});
    const struct {
        double flag;
        std::vector<int32_t> codes;
    } flags[] = {{1, {35, 40, 63, 81}}, {2, {36}}, {3, {37, 42}}, {4, {38, 43}}, {5, {39, 44}}, {7, {45, 46}},
                 {8, {55, 61}}, {9, {54, 62}}, {10, {71, 78}}, {11, {75, 76}}};
    // Turns each flag's list into one unlockid setting per code, so flag 8 yields checks for codes
    // 55 and 61.
    for (const auto& f : flags)
        for (int32_t n : f.codes) settings.push_back({n, "unlockid", f.flag});
    for (const Setting& s : settings) {
        ZMObjectBase* it = MetalAbyssPlaced(s.n);
        // A missing instance ends the test here, before Number would read from null.
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // One call each for codes 29 and 30; a further draw elsewhere in the room start, or one draw
    // shared by both, would change the count.
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 2u);
}

}  // namespace
