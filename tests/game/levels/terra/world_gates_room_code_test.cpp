// The World Gates room code on the real room: the arrival kept by the gate or
// exit the player came through, the lasers and the station that follow the
// power cores, the seal that goes for good with flag 4, the rain that code 0
// stops and the room code starts again, the gates with their planets and
// conditions, their displays, and the settings the other codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room from a chosen neighbour, with chosen power cores and flag 4, and checks
// which placed instances remain and what their codes wrote into them. EnterAs prepares the globals
// and then enters; GatesPlaced reads the result, null standing for an instance that is gone. The
// arrival and flag tests enter again for each case, so a removal in one case does not carry over
// to the next. Two items are drawn at random, so for them the tests check a set of values or mere
// presence instead of one number.
ZMObjectBase* GatesPlaced(int32_t n) { return RoomCode_Instance(n); }

// Index of this room's row in the global stage_unlock table; flag 4 is element 4 of that row.
constexpr int32_t kGatesStage = 73;
// The codes of the instances that serve as arrivals. The arrival test goes through the whole list
// on each entry, so one kept by mistake beside the right one is caught.
constexpr int32_t kGatesArrivals[] = {10, 24, 25, 31, 35, 36, 45, 46};

class WorldGatesRoomCodeTest : public UtilityTest {
protected:
    // Changes flag 4 alone and leaves the row's other flags as they stand. The row is put back
    // into the table and the table into the global, so the change does not depend on the reads
    // sharing storage. This comes before Enter, since the codes read the flag during the entry.
    void EnterAs(int32_t from, double keys = 0, double gateFlag = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", keys);
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kGatesStage];
        row[4] = gateFlag;
        table[kGatesStage] = row;
        SetGlobal("stage_unlock", table);
        Enter(rm::rm_stage_ionBiomes);
    }
};

TEST_F(WorldGatesRoomCodeTest, EachWayInKeepsItsOwnArrival) {
    // Code 10 is shared by two ways in, from the Reactor Zone and from Byron Sim. The bot room has
    // -1, which equals no code number, so there all the listed arrivals have to be gone.
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;  // -1: none
    } arrivals[] = {
        {"from the Ion Station", rm::rm_stage_ionLab, 31},   {"from the Bit Shop", rm::rm_stage_ionStore, 25},
        {"from the gate 2 room", rm::rm_stage_ionDark, 24},  {"from Clone Center", rm::rm_stage_start, 35},
        {"from Byron Portal", rm::rm_stage_ionByron, 36},    {"from Icar Portal", rm::rm_stage_ionIcar, 45},
        {"from Moon Portal", rm::rm_stage_ionToggle, 46},    {"from the bot room", rm::rm_stage_ionBot, -1},
        {"from the Reactor Zone", rm::rm_stage_ionSnake, 10}, {"from Byron Sim", rm::rm_stage_ionPurple, 10},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        for (int32_t n : kGatesArrivals) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(GatesPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
    }
}

TEST_F(WorldGatesRoomCodeTest, ThePowerCoresAndFlagFourDecideTheirInstances) {
    // Lasers and station are opposites: no cores keeps the lasers, one or three cores keeps the
    // station. For the seal the middle case matters: flag 4 at 2 is not zero, yet the seal stays,
    // and it goes at 1.
    const struct {
        double keys, gateFlag;
        bool lasers, station, seal;
    } cases[] = {
        {0, 0, true, false, true},
        {1, 2, false, true, true},
        {3, 1, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cores " << c.keys << " flag 4 " << c.gateFlag);
        EnterAs(rm::rm_stage_ionSnake, c.keys, c.gateFlag);
        EXPECT_EQ(GatesPlaced(33) != nullptr, c.lasers);
        EXPECT_EQ(GatesPlaced(47) != nullptr, c.lasers);
        EXPECT_EQ(GatesPlaced(48) != nullptr, c.station);
        EXPECT_EQ(GatesPlaced(26) != nullptr, c.seal);
        // The lasers' settings can be read just where they are expected to exist; in the other
        // cases both lookups give null.
        if (c.lasers) {
            EXPECT_EQ(Number(GatesPlaced(33), "unlockid"), 2);
            EXPECT_EQ(Number(GatesPlaced(47), "unlockid"), 3);
            for (int32_t n : {33, 47}) EXPECT_EQ(Number(GatesPlaced(n), "onOff"), 1) << n;
        }
        if (c.seal) {
            EXPECT_EQ(Number(GatesPlaced(26), "unlockid"), 4);
        }
    }
}

TEST_F(WorldGatesRoomCodeTest, TheGatesTheirDisplaysAndTheOtherSettings) {
    // Neither start value is the expected one, so a weather global that the entry failed to write
    // would show up as 7 or 5.
    SetGlobal("rain", 7);
    SetGlobal("snow", 5);
    EnterAs(rm::rm_stage_ionSnake);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 160) << "code 0's 0 is overwritten by the room code";
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    const struct {
        int32_t n;
        double myid, destination, keys, reactor;
    } gates[] = {
        {3, 3, rm::rm_stage_ionByron, 1, 1},
        {4, 4, rm::rm_stage_start, 1, 1},
        {5, 5, rm::rm_stage_ionIcar, 1, 1},
        {6, 6, rm::rm_stage_ionToggle, 3, 0},  // the moon gate keeps the gate's own default
    };
    for (const auto& g : gates) {
        ZMObjectBase* gate = GatesPlaced(g.n);
        ASSERT_NE(gate, nullptr) << g.n;
        EXPECT_EQ(Get(gate, "object_index"), obj::objStagePortal) << g.n;
        EXPECT_EQ(Number(gate, "myid"), g.myid) << g.n;
        EXPECT_EQ(Number(gate, "destination"), g.destination) << g.n;
        EXPECT_EQ(Number(gate, "iKeyReq"), g.keys) << g.n;
        EXPECT_EQ(Number(gate, "iReactorReq"), g.reactor) << g.n;
        // A gate's display sits 13 codes above it: gate 3 has display 16 and gate 6 has display
        // 19.
        ZMObjectBase* display = GatesPlaced(g.n + 13);
        ASSERT_NE(display, nullptr) << g.n + 13;
        EXPECT_EQ(Number(display, "isRed"), 1);
        EXPECT_EQ(Number(display, "myid"), g.myid);
        EXPECT_EQ(Number(display, "iKeyReq"), g.keys);
        // Compared with a plain 1 and not with g.reactor, because the moon gate itself holds 0
        // while its display 19 still holds 1.
        EXPECT_EQ(Number(display, "iReactorReq"), 1) << "every display asks for the reactor";
    }
    // A code that sets several variables has a row for each, so code 8 is looked up three times.
    // The failure text names code and variable, which is enough to find the row.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "platform", 1},     {2, "myid", 2},        {2, "unlockid", 2},    {7, "unlockid", 2},
        {7, "lid", 5},          {8, "unlockid", 2},    {8, "myid", 1},        {8, "unlockmin", 3},
        {9, "unlockid", 1},     {9, "dialogLock", 1},  {11, "unlockid", 2},   {11, "myid", 2},
        {11, "unlockmin", 3},   {12, "unlockid", 2},   {12, "myid", 3},       {12, "unlockmin", 3},
        {13, "unlockid", 3},    {14, "unlockid", 1},   {14, "spawn", 3},      {15, "unlockid", 2},
        {15, "isRed", 1},       {15, "myid", 2},       {15, "iKeyReq", 0},    {20, "ladderkill", 1},
        {21, "unlockid", 3},    {22, "keytype", 3},    {22, "kbtype", 6},     {23, "destination", rm::rm_stage_ionStore},
        {27, "unlockid", 4},    {28, "lid", 1},        {28, "myStrength", 2}, {29, "scanOb", obj::obj_47},
        {30, "lid", 2},         {32, "destination", rm::rm_stage_ionPurple}, {34, "lid", 3},
        {34, "sBig", 1},        {34, "iKarma", -4},    {37, "onOff", 1},      {39, "onOff", 1},
        {38, "unlockid", 7},    {40, "myid", 3},       {41, "myid", 2},       {42, "myid", 1},
        {44, "myid", 4},        {40, "unlockid", 7},   {41, "unlockid", 7},   {42, "unlockid", 7},
        {44, "unlockid", 7},    {43, "lid", 4},        {43, "sBig", 1},       {43, "iKarma", 4},
    };
    for (const auto& s : settings) {
        ASSERT_NE(GatesPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(GatesPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // This item is random, so no fixed number can be expected; the check is that a value was set
    // at all.
    EXPECT_FALSE(InstanceValue(GatesPlaced(30), "myid").isUndefined()) << "the drawn item of code 30";
    ASSERT_NE(GatesPlaced(49), nullptr);
    // The instance is still there but fully transparent, which is why its presence is asserted
    // before its alpha is read.
    EXPECT_EQ(Get(GatesPlaced(49), "image_alpha"), 0);
}

TEST_F(WorldGatesRoomCodeTest, TheItemOfCode28IsDrawnAnewOnEveryEntry) {
    // A set keeps one entry per distinct kind, so its size at the end tells whether both 29 and 30
    // came up.
    std::set<double> seen;
    // If both kinds are equally likely, ten entries agree by chance in about 1 of 512 runs (2
    // times 1/2 to the tenth). Fewer entries would make a false failure more frequent.
    for (int i = 0; i < 10; ++i) {
        EnterAs(rm::rm_stage_ionSnake);
        ASSERT_NE(GatesPlaced(28), nullptr);
        const double kind = Number(GatesPlaced(28), "myid");
        EXPECT_TRUE(kind == 29 || kind == 30) << kind;
        seen.insert(kind);
    }
    EXPECT_EQ(seen.size(), 2u) << "ten entries drew the same item";
}

}  // namespace
