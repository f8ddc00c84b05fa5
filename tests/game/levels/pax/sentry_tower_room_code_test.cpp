// The Sentry Tower room code on the real room: one arrival kept by whether the
// player came from the Waste Slopes, the harder modes' enemies, the patrols and
// the console's depth computed from the instances' own values, the shortcut's
// message, the cleared weather, and the settings every code gives (blocks, the
// anchor loop, links, loot, trap, wind, lasers, exits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/code/link_record.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Runs instance code n of the room on an instance again, as the room start ran it.
void SentryTower_RunCode(int32_t n, ZMObjectBase* self) {
    const RoomPlacedInstance* placed = RoomCode_Record(n);
    ASSERT_NE(placed, nullptr) << "code " << n;
    const CCode* code = Code_GetByIndex(placed->creationCode);
    ASSERT_TRUE(code != nullptr && code->m_entry != nullptr && code->m_entry->script != nullptr) << "code " << n;
    CValue::Adopt(code->m_entry->script(self, self, 0, nullptr));
}

class SentryTowerRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(const CValue& from, double hardmode = 0, int frames = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_tower);
        Run(frames);
    }
};

TEST_F(SentryTowerRoomCodeTest, TheArrivalAndTheHarderModesKeepTheirInstances) {
    const std::vector<int32_t> level1 = {10, 11, 13, 27, 35, 36, 45, 58};
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool fromSlopes;
    } cases[] = {
        {"from the Gene Pools, normal mode", rm::rm_stage_lift, 0, false},
        {"from the Waste Slopes, normal mode", rm::rm_stage_ladders, 0, true},
        {"a load after the Waste Slopes (a room index), hard mode 1", double(rm::rm_stage_ladders), 1, true},
        {"from the Gene Pools, hard mode 2", rm::rm_stage_lift, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.hardmode);
        ASSERT_TRUE(RoomCode_Placed(41));
        ASSERT_TRUE(RoomCode_Placed(42));
        EXPECT_EQ(RoomCode_Instance(41) != nullptr, !c.fromSlopes);
        EXPECT_EQ(RoomCode_Instance(42) != nullptr, c.fromSlopes);
        for (int32_t n : level1) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode > 0) << "code " << n;
        }
    }
}

TEST_F(SentryTowerRoomCodeTest, ValuesComputedFromTheInstancesOwnPlaceAndDepth) {
    EnterFrom(rm::rm_stage_lift);
    // The patrols end 48 px right of where they stand.
    for (int32_t n : {54, 55, 56}) {
        ZMObjectBase* enemy = RoomCode_Instance(n);
        ASSERT_NE(enemy, nullptr) << "code " << n;
        EXPECT_EQ(Number(enemy, "waypoint_tx"), RoomCode_Record(n)->x + 48) << "code " << n;
    }
    // The console is drawn one step behind the depth its object gives it, whatever that depth.
    ZMObjectBase* console = RoomCode_Instance(5);
    ASSERT_NE(console, nullptr);
    // The console's object draws at depth 0.
    const double placed = 0;
    EXPECT_EQ(Get(console, "depth"), placed + 1) << "the room start's depth";
    for (double start : {placed, -250.0}) {
        Set(console, "depth", start);
        SentryTower_RunCode(5, console);
        EXPECT_EQ(Get(console, "depth"), start + 1);
    }
}

TEST_F(SentryTowerRoomCodeTest, TheRoomClearsRainAndSnow) {
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_lift, 0, 2);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(SentryTowerRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_lift, 1);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "autospawn", 1},
        {{1, 2, 6, 7, 8, 20, 14, 15, 17, 18, 40, 46, 47}, "bottom", 1},
        {{3}, "tid", 1},
        {{16}, "tid", 2},
        {{19}, "tid", 3},
        {{26}, "tid", 4},
        {{4, 33}, "unlockid", 1},
        {{32, 65}, "unlockid", 3},
        {{28, 39}, "unlockid", 4},
        {{25, 37}, "unlockid", 5},
        {{14, 15}, "mo_dist_max", 152},
        {{17, 46, 47}, "mo_dist_max", 128},
        {{18}, "mo_dist_max", 64},
        {{40}, "mo_dist_max", 186},
        {{52, 53}, "mo_dist_max", 208},
        {{14, 15, 17, 18, 47, 53}, "dir", 1},
        {{52}, "dir", -1},
        {{14, 15, 40, 46, 47, 52, 53}, "move", 2},
        {{17, 18}, "move", 1},
        {{29, 40, 46, 47, 52, 53}, "platform", 1},
        {{52, 53}, "move_path", 1},
        {{48, 50}, "mo_dist_set", 208},
        {{49, 51}, "mo_dist_set", 112},
        {{9}, "lid", 1},
        {{34}, "lid", 2},
        {{12}, "lid", 3},
        {{62}, "lid", 4},
        {{61}, "lid", 5},
        {{21}, "lid", 6},
        {{22}, "lid", 7},
        {{23}, "lid", 8},
        {{24}, "lid", 9},
        {{59}, "lid", 10},
        {{43}, "lid", 11},
        {{60}, "lid", 12},
        {{61}, "myid", 3},
        {{62}, "myid", 7},
        {{32}, "spawn", 2},
        {{38}, "ladderkill", 1},
        {{44}, "tarx", 167},
        {{44}, "tary", 257},
        {{63}, "trapy", -8},
        {{63}, "trapUnlock", 4},
        {{64}, "iEnd", 1},
        {{66, 67, 68}, "onOff", 1},
        {{30}, "destination", rm::rm_stage_lift},
        {{31}, "destination", rm::rm_stage_ladders},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    for (int32_t n : {59, 60}) EXPECT_GT(Number(RoomCode_Instance(n), "myid"), 0) << "code " << n;
    EXPECT_EQ(InstanceValue(RoomCode_Instance(32), "showMsg"), CallScript("scr_text", {367}));
    EXPECT_EQ(InstanceValue(RoomCode_Instance(57), "noteText"), CallScript("scr_text", {83}));
}

TEST_F(SentryTowerRoomCodeTest, TheLoopBlocksGoRoundTheirAnchors) {
    // At the end of each leg a block takes the nearest corner's turn and leg length:
    // round the loop from 52's start (up from the bottom left corner).
    EnterFrom(rm::rm_stage_lift);
    ZMObjectBase* block = RoomCode_Instance(52);
    ASSERT_NE(block, nullptr);
    const double left = RoomCode_Record(48)->x, bottom = RoomCode_Record(48)->y;
    const double right = RoomCode_Record(50)->x, top = RoomCode_Record(50)->y;
    const struct {
        double x, y;  // the corner the leg ends at
        double move, dir, length;
    } legs[] = {
        {left, top, 1, 1, 112},       // top left: right 112
        {right, top, 2, 1, 208},      // top right: down 208
        {right, bottom, 1, -1, 112},  // bottom right: left 112
        {left, bottom, 2, -1, 208},   // bottom left: up 208
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(testing::Message() << "corner " << leg.x << "," << leg.y);
        Set(block, "x", leg.x);
        Set(block, "y", leg.y);
        SetInstanceValue(block, "mo_dist", Number(block, "mo_dist_max"));
        CallScriptAs(block, "scr_block_movepath");
        EXPECT_EQ(Number(block, "move"), leg.move);
        EXPECT_EQ(Number(block, "dir"), leg.dir);
        EXPECT_EQ(Number(block, "mo_dist_max"), leg.length);
    }
    // The loop is 112 across and 208 high, as its corners' legs say.
    EXPECT_EQ(right - left, 112);
    EXPECT_EQ(bottom - top, 208);
}

}  // namespace
