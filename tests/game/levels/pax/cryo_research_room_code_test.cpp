// The Cryo Research room code on the real room: one arrival kept by whether the
// player came from Logistics, the harder modes' enemies, the cryo cabin's hit
// points by the cryo module, the sideways lift's run from its own place, the
// loot rolls, the cleared weather, and the settings every code gives
// (terminals, links, blocks, teleporters, pads, hammers, liquids, plates, notes, exits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the room by code number: RoomCode_Record gives what was placed, RoomCode_Placed says that
// it was, and RoomCode_Instance gives the live object, or null when the code took it away. A test
// goes through EnterFrom, which writes the globals the room depends on and then enters, so a
// global set afterwards comes too late for that entry. The small tests vary one global at a time,
// and the last one compares a long table of variables after a single entry.
class CryoResearchRoomCodeTest : public UtilityTest {
protected:
    // The defaults write hardmode and player_cryo back to 0 on each call, so a case in a loop does
    // not inherit them from the case before. No frame is run here; a test that needs steps calls
    // Run itself.
    void EnterFrom(const CValue& from, double hardmode = 0, double cryo = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("player_cryo", cryo);
        Enter(rm::rm_stage_production);
    }
};

TEST_F(CryoResearchRoomCodeTest, TheArrivalAndTheHarderModesKeepTheirInstances) {
    // The previous room comes either as a room asset or as a plain number, and both forms have to
    // pick the same arrival: the third case passes Logistics as a double and still expects code
    // 19.
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool fromLogistics;
    } cases[] = {
        {"from the Gene Pools, normal mode", rm::rm_stage_lift, 0, false},
        {"from Logistics, normal mode", rm::rm_stage_platforms, 0, true},
        {"a load after Logistics (a room index), hard mode 1", double(rm::rm_stage_platforms), 1, true},
        {"from the world map's teleport (Clone Center), hard mode 2", rm::rm_stage_start, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.hardmode);
        // Both arrivals must be placed before their instances mean anything. Without this, a wrong
        // code number would also give null and pass for a removed arrival.
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(19));
        EXPECT_EQ(RoomCode_Instance(0) != nullptr, !c.fromLogistics);
        EXPECT_EQ(RoomCode_Instance(19) != nullptr, c.fromLogistics);
        // These three follow hardmode > 0, not its exact value: null at 0, present at both 1 and
        // 2.
        for (int32_t n : {16, 85, 86}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode > 0) << "code " << n;
        }
    }
}

TEST_F(CryoResearchRoomCodeTest, TheCryoCabinLosesItsHitPointsOnlyWithTheCryoModule) {
    const struct {
        double cryo;
        // Only the full value 1 brings hp to 0. The case 0.000001 keeps hp at 10, which rules out
        // a plain "greater than zero" check on player_cryo.
        double hp;
    } cases[] = {{1, 0}, {0, 10}, {0.000001, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cryo);
        EnterFrom(rm::rm_stage_lift, 0, c.cryo);
        ZMObjectBase* cabin = RoomCode_Instance(74);
        ASSERT_NE(cabin, nullptr);
        // This is the cabin's own variable, which stays 1 in all three cases whatever the global
        // player_cryo holds.
        EXPECT_EQ(Number(cabin, "cryo"), 1);
        EXPECT_EQ(Number(cabin, "hp"), c.hp);
    }
}

TEST_F(CryoResearchRoomCodeTest, TheSidewaysLiftRunsFromItsOwnPlace) {
    EnterFrom(rm::rm_stage_lift);
    ZMObjectBase* lift = RoomCode_Instance(82);
    ASSERT_NE(lift, nullptr);
    // Both ends are measured against the placed record, not against fixed coordinates, so moving
    // the lift in the room does not break the test. A lift placed at x 1000 would need start_x
    // 1000 and end_x 472.
    EXPECT_EQ(Number(lift, "end_x"), RoomCode_Record(82)->x - 528);
    EXPECT_EQ(Number(lift, "start_x"), RoomCode_Record(82)->x);
}

TEST_F(CryoResearchRoomCodeTest, TheRoomClearsRainAndSnow) {
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_lift);
    // The clearing is asked for within two frames of the entry, not at the entry itself.
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(CryoResearchRoomCodeTest, TheCodesGiveTheirSettings) {
    // Coming from the Gene Pools in hard mode 1 leaves code 19 without an instance, so a row
    // naming it would stop the test at the null check below. Codes 0, 16, 85 and 86 do exist in
    // this setup.
    EnterFrom(rm::rm_stage_lift, 1);
    // A row holds for every code in its list, and a code may stand in several rows: code 13 must
    // have unlockid 3, unlockup -28 and light 0.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{3}, "tid", 1},
        {{1}, "tid", 2},
        {{41}, "tid", 3},
        {{57}, "tid", 4},
        {{5}, "lid", 1},
        {{4}, "lid", 2},
        {{63}, "lid", 3},
        {{12}, "lid", 4},
        {{17}, "lid", 5},
        {{38}, "lid", 6},
        {{39}, "lid", 7},
        {{40}, "lid", 8},
        {{45, 50}, "lid", 9},
        {{2, 25, 84}, "unlockid", 1},
        {{22, 91}, "unlockid", 2},
        {{13, 26, 87, 90}, "unlockid", 3},
        {{60, 61, 62}, "unlockid", 4},
        {{70, 72}, "unlockid", 5},
        {{71, 73}, "unlockid", 6},
        {{55, 56}, "unlockid", 7},
        {{13}, "unlockup", -28},
        {{13, 67, 68, 69, 76}, "light", 0},
        {{21}, "spawn", 4},
        {{22}, "spawn", 3},
        {{55}, "spawn", 1},
        {{55}, "hide", 1},
        {{6, 7, 8, 9, 10, 11, 14, 15, 18, 43, 44, 64, 65, 66, 89}, "platform", 1},
        {{35, 42, 83}, "ladderkill", 1},
        {{46, 48, 49}, "bottom", 3},
        {{47}, "bottom", 2},
        {{27, 28, 29, 30}, "moveDist", 128},
        {{27, 29}, "moveDir", 1},
        {{28, 30}, "moveDir", -1},
        {{31}, "tarx", 216},
        {{31}, "tary", 256},
        {{32}, "tarx", 1888},
        {{32}, "tary", 56},
        {{33}, "tarx", 1880},
        {{33}, "tary", 224},
        {{34}, "tarx", 24},
        {{34}, "tary", 560},
        {{51}, "tarx", 1990},
        {{51}, "tary", 230},
        {{52}, "tarx", 2121},
        {{52}, "tary", 604},
        {{53, 88}, "tarx", 2127},
        {{53, 88}, "tary", 140},
        {{54}, "tarx", 2127},
        {{54}, "tary", 264},
        {{58}, "tarx", 1857},
        {{58}, "tary", 362},
        {{59}, "tarx", 1980},
        {{59}, "tary", 594},
        {{36, 37}, "img", 0},
        {{78, 80, 81}, "num", 1},
        {{77}, "num", 2},
        {{79}, "num", 4},
        {{23}, "destination", rm::rm_stage_lift},
        {{24}, "destination", rm::rm_stage_platforms},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // A missing instance ends the whole test here, before it is read; a wrong value is
            // only reported, and the remaining rows still run.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // For these the exact myid is left open and only has to be above 0. Their lid values, 6 to 9,
    // are pinned in the table.
    for (int32_t n : {38, 39, 40, 45, 50}) EXPECT_GT(Number(RoomCode_Instance(n), "myid"), 0) << "code " << n;
    // The expected note comes from the same text script, so a change of wording does not break the
    // test, while swapping entries 85 and 86 does.
    EXPECT_EQ(InstanceValue(RoomCode_Instance(20), "noteText"), CallScript("scr_text", {86}));
    EXPECT_EQ(InstanceValue(RoomCode_Instance(75), "noteText"), CallScript("scr_text", {85}));
}

}  // namespace
