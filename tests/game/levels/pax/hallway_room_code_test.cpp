// The Hallway room code on the real room: the arrival of the side the player
// comes from, the instances of the harder modes, the wheelers' loop around
// their own place, the walkers' patrols, the loot rolls, and the settings the
// codes give (exits, teleporters, jump pads, ladders, flags, loot, markers).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Starts the Hallway with a chosen previous room and difficulty, then inspects the instances its
// codes leave. The tests share one helper that writes the two globals, enters the room and runs a
// few frames. After that they look instances up by code number and compare their variables with
// tables of expected values, or with offsets from the place record. The first two tests pass 0
// frames, so they see the instances before any step can move or change them.
class HallwayRoomCodeTest : public UtilityTest {
protected:
    // Both globals have to be written before Enter, because the choice of instances is already
    // made when it returns. With frames at 0 nothing runs after the start.
    void EnterFrom(const CValue& from, double hardmode, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_run);
        Run(frames);
    }
};

TEST_F(HallwayRoomCodeTest, EachArrivalAndModeKeepsItsOwnInstances) {
    // These eight codes are kept in hard modes 1 and 2 alike, so the loop below needs no more than
    // hardmode > 0 to tell what to expect.
    const std::vector<int32_t> hard = {1, 2, 3, 4, 5, 6, 68, 69};
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool fromSawmill;
    } cases[] = {
        {"from the Sawmill Deck", rm::rm_stage_runaway, 0, true},
        {"from the Desert Zone", rm::rm_stage_desert, 0, false},
        {"a load after the Sawmill Deck (a room index)", double(rm::rm_stage_runaway), 1, true},
        {"from the world map, hard mode 2", rm::rm_stage_tech, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.hardmode, 0);
        // A null instance would also fit a code number the room does not have, so the test first
        // asks that the code is placed. Both arrivals are placed in every case, though one of them
        // is always gone.
        ASSERT_TRUE(RoomCode_Placed(52) && RoomCode_Placed(70));
        // Code 70 is the arrival from the Sawmill Deck and 52 serves the other ways in. The third
        // case passes the room as a plain double and must end with 70 kept, just as the room
        // constant does.
        EXPECT_EQ(RoomCode_Instance(70) != nullptr, c.fromSawmill);
        EXPECT_EQ(RoomCode_Instance(52) != nullptr, !c.fromSawmill);
        for (int32_t n : hard) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode > 0) << "code " << n;
        }
    }
}

TEST_F(HallwayRoomCodeTest, TheWheelersLoopAroundTheirOwnPlace) {
    EnterFrom(rm::rm_stage_desert, 0, 0);
    // The offsets go round a closed shape 48 px wide and 32 px high that starts to the right of
    // the wheeler's place. For a wheeler placed at (100, 200), point 0 is (116, 200), point 3 is
    // (116, 232) and point 7 is (84, 200).
    const int32_t offsets[8][2] = {{16, 0}, {24, 8}, {24, 24}, {16, 32}, {-16, 32}, {-24, 24}, {-24, 8}, {-16, 0}};
    for (int32_t n = 72; n <= 80; ++n) {
        ZMObjectBase* wheeler = RoomCode_Instance(n);
        ASSERT_NE(wheeler, nullptr) << n;
        // The expected points are built from the place record and not from the instance's
        // position, so they hold wherever the wheeler stands.
        const RoomPlacedInstance* record = RoomCode_Record(n);
        EXPECT_EQ(Number(wheeler, "points"), 7) << n;
        const CValue cpo = InstanceValue(wheeler, "cpo");
        ASSERT_TRUE(cpo.isArray()) << n;
        // The array may be longer than 8, but points 0 to 7 are read below, so a shorter one has
        // to stop the test here.
        ASSERT_GE(cpo.length(), 8) << n;
        for (int32_t i = 0; i < 8; ++i) {
            const CValue point = cpo[i];
            EXPECT_EQ(point[0].real(), record->x + offsets[i][0]) << n << " point " << i;
            EXPECT_EQ(point[1].real(), record->y + offsets[i][1]) << n << " point " << i;
        }
    }
    // Code 84 patrols to the left and 85 to the right. Placed at x 500, they would have
    // waypoint_tx 356 and 572.
    for (const auto& [n, d] : {std::pair{84, -144}, {85, 72}}) {
        ASSERT_NE(RoomCode_Instance(n), nullptr) << n;
        EXPECT_EQ(Number(RoomCode_Instance(n), "waypoint_tx"), RoomCode_Record(n)->x + d) << n;
    }
}

TEST_F(HallwayRoomCodeTest, TheCodesGiveTheirSettings) {
    // Values other than 0 go in first, so that the zeros read afterwards can come only from
    // entering the room.
    SetGlobal("rain", 50);
    SetGlobal("snow", 9);
    EnterFrom(rm::rm_stage_desert, 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    // A code may stand in several rows, as 12 does with unlockid 1 and spawn 9. The arrivals 52
    // and 70 and the hard mode codes are left out, since this test enters in normal mode and needs
    // a live instance for each row.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "destination", rm::rm_stage_desert},
        {{71}, "destination", rm::rm_stage_runaway},
        {{7, 17, 45, 65}, "ladderkill", 1},
        {{9}, "tid", 1},
        {{8}, "tid", 2},
        {{10}, "tid", 3},
        {{11}, "tid", 4},
        {{12}, "unlockid", 1},
        {{12, 16}, "spawn", 9},
        {{46, 66}, "spawn", 1},
        {{13, 14}, "unlockid", 2},
        {{16, 22}, "unlockid", 3},
        {{48, 50, 53}, "unlockid", 6},
        {{47, 49, 83}, "unlockid", 7},
        {{46}, "unlockid", 8},
        {{66, 67}, "unlockid", 9},
        {{19}, "tarx", 1250},
        {{19}, "tary", 420},
        {{20}, "tarx", 770},
        {{20}, "tary", 112},
        {{21}, "tarx", 1580},
        {{21}, "tary", 380},
        {{33}, "tarx", 1590},
        {{33}, "tary", 380},
        {{35}, "tarx", 980},
        {{35}, "tary", 120},
        {{36}, "tarx", 960},
        {{36}, "tary", 850},
        {{51}, "tarx", 1580},
        {{51}, "tary", 770},
        {{23, 26}, "moveDir", 1},
        {{24, 27}, "moveDir", -1},
        {{23, 24, 26, 27}, "moveDist", 88},
        {{25, 28, 29, 30, 31, 32, 37, 38, 39, 40, 41, 59, 60}, "platform", 1},
        {{57, 61, 62, 63, 64}, "bottom", 1},
        {{15}, "lid", 1},
        {{18}, "lid", 2},
        {{34, 81}, "lid", 3},
        {{42}, "lid", 4},
        {{43}, "lid", 5},
        {{44}, "lid", 6},
        {{56}, "lid", 7},
        {{55}, "lid", 8},
        {{58}, "lid", 9},
        {{82}, "lid", 10},
        {{86}, "lid", 11},
        {{87}, "lid", 12},
        {{15}, "myid", 19},
        {{34, 81}, "myid", 26},
        {{58}, "myid", 28},
        {{82}, "myid", 16},
        {{86}, "sBig", 1},
        {{88, 89}, "scanOb", obj::o_stage_jumpmove},
    };
    // A missing instance ends the test, while a wrong value is noted and the loop goes on. The
    // loot line further down relies on this: 42, 43 and 44 have passed the null check in their lid
    // rows.
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The three loot rolls give an item id each.
    for (int32_t n : {42, 43, 44}) EXPECT_GT(Number(RoomCode_Instance(n), "myid"), 0) << "code " << n;
    EXPECT_TRUE(RoomCode_Placed(54));
}

}  // namespace
