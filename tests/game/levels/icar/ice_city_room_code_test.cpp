// The Ice City room code on the real room: the snow, thunder and light on every
// start with the rain left as it was, M4X's reward by the karma, TR1P there only
// once repaired in the Ion Station, the drawn gear chest, and the settings the
// codes give (exit, terminal, plates, doors, chests, stands, key offer, platforms).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests prepare globals such as the karma and the stage_unlock table, enter the room from the
// Wildlands and read the placed instances back by number. What the room decides while it is built
// is checked against those globals: M4X's reward, TR1P's presence and the weather. Script calls
// made during the build can be seen only by a CallSpy that exists before the entry, so those tests
// create the spy first. Settings that depend on none of this are compared in one table at the end.
ZMObjectBase* IceCityPlaced(int32_t n) { return RoomCode_Instance(n); }

// Row of the stage_unlock table that holds TR1P's repair flag, in column 7. The same 66 and 7
// appear in the debug message expected when TR1P is missing.
constexpr int32_t kIceCityIonStation = 66;

class IceCityRoomCodeTest : public UtilityTest {
protected:
    // Changes one cell by taking the table and its row out, then writing the row back into the
    // table and the table back into the global. That way the new flag reaches the global whether
    // or not these values share storage. Call it before entering, since the flag is read as the
    // room is built.
    static void SetTripRepaired(double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kIceCityIonStation];
        row[7] = value;
        table[kIceCityIonStation] = row;
        SetGlobal("stage_unlock", table);
    }
    // Karma goes back to 0 unless a test passes its own, so one entry's karma does not leak into
    // the next.
    void EnterFromWildlands(double karma = 0) {
        SetGlobal("stage_prev", rm::rm_stage_wildlands);
        SetGlobal("player_karma", karma);
        Enter(rm::rm_stage_ionIcity);
    }
};

TEST_F(IceCityRoomCodeTest, EveryStartSetsHeavySnowAndHalfLightAndLeavesTheRain) {
    // Two different amounts are needed to show that the rain is left alone: a room start that
    // wrote a fixed amount could match one of them but not both.
    for (double rain : {0.0, 32.0}) {
        SetGlobal("snow", 0);
        SetGlobal("thunder", 1);
        SetGlobal("darkness", 0);
        SetGlobal("rain", rain);
        EnterFromWildlands();
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 144);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), rain);
    }
}

TEST_F(IceCityRoomCodeTest, MaxsRewardFollowsTheKarmaWhenTheRoomIsBuilt) {
    // The border lies at zero: karma 0 still gives reward 66, while -0.5 already gives 69, so a
    // fraction below zero is enough.
    const struct {
        double karma, reward;
    } cases[] = {{0, 66}, {5, 66}, {-1, 69}, {-0.5, 69}};
    for (const auto& c : cases) {
        EnterFromWildlands(c.karma);
        ZMObjectBase* max = IceCityPlaced(10);
        ASSERT_NE(max, nullptr);
        EXPECT_EQ(Number(max, "rewardItem"), c.reward) << "karma " << c.karma;
        SetGlobal("player_karma", -c.karma - 1);
        Run(2);
        EXPECT_EQ(Number(max, "rewardItem"), c.reward) << "read once, karma " << c.karma;
    }
}

TEST_F(IceCityRoomCodeTest, TripStandsHereOnlyOnceRepaired) {
    {
        SCOPED_TRACE("not repaired");
        SetTripRepaired(0);
        // Created before the entry, because the message is sent while the room is being built. The
        // block ends the spy's life before the repaired cases run.
        CallSpy spy({"scr_debug_message"});
        EnterFromWildlands();
        ASSERT_TRUE(RoomCode_Placed(22));
        EXPECT_EQ(IceCityPlaced(22), nullptr);
        // At least one and not exactly one: other code may send debug messages during the same
        // entry, so the loop below looks for the expected text among them all.
        ASSERT_GE(spy.Count("scr_debug_message"), 1u);
        bool told = false;
        for (const CallSpy::Args& a : spy.Calls("scr_debug_message"))
            told = told || std::string(a.at(0).text()) == "TRIP DESTROYED: STAGE 66 UNLOCK ID 7 = 0 = 0";
        EXPECT_TRUE(told);
    }
    // Flag 2 has to work like flag 1, so the room may not compare the flag with 1 alone.
    for (double flag : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "repaired, flag " << flag);
        SetTripRepaired(flag);
        EnterFromWildlands();
        ZMObjectBase* trip = IceCityPlaced(22);
        ASSERT_NE(trip, nullptr);
        EXPECT_EQ(Get(trip, "sprite_index"), spr::spr_79);
        EXPECT_EQ(Number(trip, "unlockid"), 3);
        EXPECT_EQ(Number(trip, "unlockSprite"), spr::spr_544);
        EXPECT_EQ(Number(trip, "dialogFirst"), 444);
        EXPECT_EQ(Number(trip, "dialogSecond"), 446);
        EXPECT_EQ(Number(trip, "dialogEnd"), 446);
    }
}

TEST_F(IceCityRoomCodeTest, TheGearChestDrawsFromTheFirstThreeQualities) {
    CallSpy spy({"scr_inv_get_drop"});
    EnterFromWildlands();
    ZMObjectBase* chest = IceCityPlaced(17);
    ASSERT_NE(chest, nullptr);
    // Narrowed to the calls made by this chest, since other instances may use the same script
    // while the room is built. Exactly one call means the chest draws a single time.
    const auto calls = spy.CallsBy("scr_inv_get_drop", chest);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at(0).real(), 1);
    EXPECT_EQ(calls[0].at(1).real(), 3);
    EXPECT_EQ(calls[0].at(2).real(), 2);
    // The test does not fix which item the draw gives, so it asks only for an id above 0. The
    // chest's lid and iBlocked come from its code and can be compared exactly.
    EXPECT_GT(Number(chest, "myid"), 0);
    EXPECT_EQ(Number(chest, "lid"), 5);
    EXPECT_EQ(Number(chest, "iBlocked"), 1);
}

TEST_F(IceCityRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFromWildlands();
    // Placements 17 and 22 and the reward of 10 are left out because they hang on the draw, the
    // repair flag and the karma, which the tests above cover. A new setting that depends on a
    // global belongs in a test that sets this global.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "tid", 1},          {1, "myid", 1},         {1, "unlockid", 1},     {2, "sBig", 1},
        {2, "lid", 1},          {2, "iKarma", -7},      {3, "destination", rm::rm_stage_wildlands},
        {4, "lid", 2},          {5, "lid", 3},          {6, "unlockid", 2},     {7, "unlockid", 2},
        {8, "iExchange", 1},    {8, "object", 8},       {9, "iExchange", 1},    {9, "object", 9},
        {10, "dialogFirst", 435}, {10, "dialogSecond", 435}, {10, "dialogEnd", 435}, {10, "unlockid", 9},
        {10, "rewardRarity", 4}, {10, "lid", 8},        {11, "myid", 3},        {11, "unlockid", 1},
        {12, "myid", 2},        {12, "unlockid", 1},    {13, "myid", 4},        {13, "unlockid", 1},
        {14, "unlockid", 1},    {15, "unlockid", 1},    {16, "lid", 4},         {18, "sBig", 1},
        {18, "lid", 6},         {19, "lid1", 7},        {19, "maxItems", 1},    {19, "price", 28000},
        {19, "objectKey", 1},   {19, "unlockid", 7},    {20, "platform", 1},    {21, "platform", 1},
        {23, "iMode", 2},       {24, "dialogFirst", 448}, {25, "iExchange", 1}, {25, "object", 46},
        {26, "platform", 1},    {27, "lid", 7},         {27, "myid", 9},        {28, "price", 390},
        {28, "object", 2},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = IceCityPlaced(s.n);
        // Stops at the first missing placement, so that no variable is read through null. A wrong
        // value below only reports itself and lets the remaining rows run.
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
