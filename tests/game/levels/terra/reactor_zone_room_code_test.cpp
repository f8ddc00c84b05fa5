// The Reactor Zone room code on the real room: the snake's part table cleared on
// every entry, the arrival kept unless from Moontrap, the trigger by the power
// cores found, the two pick-ups that draw their own items, and the settings the
// codes give (exits, lifts, teleporters, elevators, the reactor's link, music).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test enters the real room under chosen globals and then reads the placed instances back by
// their code number. EnterAs writes the globals first and enters second, so the room's codes find
// them already set; ReactorPlaced then gives the instance of a code, or null where the entry left
// none. The tests look instances up again after an entry and carry no pointer from one entry into
// the next.
ZMObjectBase* ReactorPlaced(int32_t n) { return RoomCode_Instance(n); }

class ReactorZoneRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written on every call, so a case never inherits the room or the key count
    // of the case before it.
    void EnterAs(int32_t from, double keys = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", keys);
        Enter(rm::rm_stage_ionSnake);
    }
};

TEST_F(ReactorZoneRoomCodeTest, ArrivalAndPowerCoresDecideTheStartAndTheTrigger) {
    const struct {
        const char* what;
        int32_t from;
        double keys;
        bool start;
        // 297 goes with player_key 0 and 299 with 1 or 3. The Moontrap and load rows share 297
        // although their arrivals differ, which shows that the trigger follows the keys and not
        // the room left.
        double trigid;
    } cases[] = {
        {"from Moontrap", rm::rm_stage_ionTower, 0, false, 297},
        {"from Thermal Gate", rm::rm_stage_ionJump, 1, true, 299},
        {"from World Gates", rm::rm_stage_ionBiomes, 3, true, 299},
        {"a load", rm::rm_saveslot, 0, true, 297},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from, c.keys);
        // The record is checked first, so that a null instance below means the entry dropped code
        // 0, not that the room has no such code.
        ASSERT_TRUE(RoomCode_Record(0));
        EXPECT_EQ(ReactorPlaced(0) != nullptr, c.start);
        ASSERT_NE(ReactorPlaced(18), nullptr);
        EXPECT_EQ(Number(ReactorPlaced(18), "trigid"), c.trigid);
    }
}

TEST_F(ReactorZoneRoomCodeTest, EveryEntryClearsTheSnakesThirteenParts) {
    EnterAs(rm::rm_stage_ionJump);
    CValue parts = GlobalValue("snakeVar");
    // The parts are marked with 5 between two entries, so the zeros read later can only come from
    // the second entry. SetGlobal puts the marked table back, so the test does not depend on parts
    // sharing its storage with the global.
    for (int32_t i = 0; i < 13; ++i) parts[i] = 5;
    SetGlobal("snakeVar", parts);
    EnterAs(rm::rm_stage_ionJump);
    const CValue cleared = GlobalValue("snakeVar");
    ASSERT_TRUE(cleared.isArray());
    // The loop reads indices 0 to 12, so a shorter table has to stop the test here. A longer one
    // passes, with only its first thirteen parts looked at.
    ASSERT_GE(cleared.length(), 13);
    for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(cleared[i].real(), 0) << i;
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
}

TEST_F(ReactorZoneRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionJump);
    EXPECT_EQ(Number(ReactorPlaced(1), "destination"), rm::rm_stage_ionJump);
    EXPECT_EQ(Number(ReactorPlaced(20), "destination"), rm::rm_stage_ionBiomes);
    EXPECT_EQ(Number(ReactorPlaced(17), "unlockid"), 5) << "the reactor's switch";
    EXPECT_EQ(Number(ReactorPlaced(22), "iBossAudio"), snd::snd_195);
    // start_x is compared with the instance's own xstart, so the check still holds if the
    // placement moves, while end_x is a fixed room coordinate.
    EXPECT_EQ(Number(ReactorPlaced(25), "start_x"), Get(ReactorPlaced(25), "xstart"));
    EXPECT_EQ(Number(ReactorPlaced(25), "end_x"), -200);
    EXPECT_EQ(Number(ReactorPlaced(26), "start_x"), Get(ReactorPlaced(26), "xstart"));
    EXPECT_EQ(Number(ReactorPlaced(26), "end_x"), 1000);
    const struct {
        // One row checks one variable, so a code with several settings has several rows, as code 6
        // has for move, dir and mo_dist_max.
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "myId", 0},        {3, "unlockid", 2},  {4, "scanOb", obj::o_stage_button}, {4, "scanAngle", 90},
        {5, "scanOb", obj::o_enemy_drone},          {9, "scanOb", obj::o_stage_jumpmove}, {9, "scanAngle", 0},
        {9, "unlockid", 3},    {6, "move", 2},      {6, "dir", -1},        {6, "mo_dist_max", 144}, {7, "dir", 1},
        {7, "unlockid", 1},    {7, "platform", 1},  {8, "lid", 1},         {10, "lid", 2},       {11, "lid", 2},
        {12, "tarx", 1450},    {12, "tary", 420},   {13, "tarx", 50},      {13, "tary", 100},    {14, "ladderkill", 1},
        {15, "unlockid", 4},   {16, "spawn", 2},    {16, "unlockid", 4},   {19, "unlockid", 1},  {21, "showHold", 1},
        {23, "unlockid", 2},   {24, "onOff", 1},    {24, "yMove", 176},
    };
    for (const auto& s : settings) {
        ASSERT_NE(ReactorPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(ReactorPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(InstanceValue(ReactorPlaced(15), "noteText"), CValue("REACTOR ACCESS GRANTED.."));
    // Codes 10 and 11 draw their item, so no fixed myid can be expected; the test asks only that
    // one was set.
    for (int32_t n : {10, 11}) EXPECT_FALSE(InstanceValue(ReactorPlaced(n), "myid").isUndefined()) << n;
}

}  // namespace
