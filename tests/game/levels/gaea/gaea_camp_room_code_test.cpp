// The Gaea Camp room code on the real room: exactly one arrival kept by whether
// the player comes from Harvester V, the dark and dry camp on every start, the
// four chests' pick-ups rolled anew on each entry beside the fixed item 52, the
// lamps' radius before their create event, the guardian terminals that start
// unusable until their guardian is beaten, and the settings every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the camp by entering it from a chosen room and comparing the instances its codes leave
// with fixed expectations. Control runs the same way in the tests: globals and call spies are set
// up first, then EnterFrom loads the room, then live instances are read by code number. Where a
// value depends on a lamp's place, the placed record supplies the position. The terminal test goes
// one step further and lets the game run a few steps, because the terminals change only after the
// entry.
ZMObjectBase* GaeaCampPlaced(int32_t n) { return RoomCode_Instance(n); }

class GaeaCampRoomCodeTest : public UtilityTest {
protected:
    // The previous room must be stored before Enter, since the choice between the two arrivals is
    // made from it while the room starts.
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionGaeaCity);
    }
};

TEST_F(GaeaCampRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsDarkAndDry) {
    const struct {
        const char* what;
        int32_t from;
        bool fromHarvester;
    } arrivals[] = {
        {"from Harvester V", rm::rm_stage_ionGaeaTrap, true},
        {"from the Toxic Pit", rm::rm_stage_park, false},
        {"from the Gaea Bunker", rm::rm_stage_ionWild, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // Deliberately unlike the expected 0.8 and 0, and written again for each case, because the
        // entry before has already left the right values behind. Without this a start that sets
        // nothing would pass from the second case on.
        SetGlobal("darkness", 0.1);
        SetGlobal("rain", 64);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(7) && RoomCode_Placed(46));
        // Only Harvester V selects arrival 46; every other origin tried here, a load included,
        // falls to arrival 7.
        EXPECT_EQ(GaeaCampPlaced(7) != nullptr, !a.fromHarvester);
        EXPECT_EQ(GaeaCampPlaced(46) != nullptr, a.fromHarvester);
        // Counts over the whole room, so an additional player creator outside codes 7 and 46 would
        // show up too.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
    }
}

TEST_F(GaeaCampRoomCodeTest, TheFourRolledChestsDrawAnewOnEachEntryAndItem52StaysFixed) {
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Made inside the loop so that each entry has its own count: 4 rolls per entry, not 8 over
        // both.
        CallSpy spy({"scr_inv_get_drop_random"});
        EnterFrom(rm::rm_stage_park);
        EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 4u) << "one roll for each of codes 0, 1, 37 and 38";
        const struct {
            int32_t n;
            double lid;
        } rolls[] = {{0, 1}, {1, 2}, {37, 7}, {38, 9}};
        for (const auto& r : rolls) {
            ZMObjectBase* chest = GaeaCampPlaced(r.n);
            ASSERT_NE(chest, nullptr) << r.n;
            EXPECT_EQ(Number(chest, "lid"), r.lid) << "code " << r.n;
            // The rolled item is random, so the test asks only that an id was stored, and pins
            // down the link number instead.
            EXPECT_FALSE(InstanceValue(chest, "myid").isUndefined()) << "code " << r.n;
        }
        ASSERT_NE(GaeaCampPlaced(36), nullptr);
        EXPECT_EQ(Number(GaeaCampPlaced(36), "myid"), 52);
        EXPECT_EQ(Number(GaeaCampPlaced(36), "lid"), 8);
    }
}

TEST_F(GaeaCampRoomCodeTest, TheLampsHaveTheirRadiusBeforeTheirCreateEvent) {
    // Must be in place before the entry, as the lamps create their lights while the room is being
    // set up.
    CallSpy spy({"scr_light_create_ext"});
    EnterFrom(rm::rm_stage_park);
    // Each lamp's create event sizes its light by the radius (radius / 80).
    for (int32_t n : {5, 42}) {
        const RoomPlacedInstance* lamp = RoomCode_Record(n);
        ASSERT_NE(lamp, nullptr) << n;
        EXPECT_GE(lamp->preCreateCode, 0) << n;
        int made = 0;
        for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
            // Lights are matched to a lamp by exact position, with x and y in arguments 1 and 2;
            // calls made for other places are skipped.
            if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
            // With the size being radius / 80, 1.6 stands for a radius of 128.
            EXPECT_DOUBLE_EQ(a.at(3).real(), 1.6) << "lamp " << n;
            ++made;
        }
        // The size check sits inside the loop and would not run if no light matched, so the count
        // of one is what proves that it ran. It also catches a lamp that makes its light twice.
        EXPECT_EQ(made, 1) << "lamp " << n;
    }
}

TEST_F(GaeaCampRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_park);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    // Holds the settings that differ from code to code; the loops below append those that share
    // one value, so that everything goes through a single comparison.
    std::vector<Setting> settings = {
        {15, "destination", rm::rm_stage_ionWild}, {45, "destination", rm::rm_stage_ionGaeaTrap},
        {16, "lid", 3},         {29, "lid", 4},          {30, "lid", 5},        {31, "lid", 6},
        {39, "lid", 10},        {41, "artifactId", 7},   {41, "lid", 11},       {43, "scanOb", obj::obj_71},
        {44, "scanOb", obj::obj_71},                     {47, "iExchange", 1},  {47, "object", 40},
        {47, "iRarity", 4},     {48, "tarx", 64},        {48, "tary", 246},     {40, "unlockid", 5},
        {21, "unlockid", 2},    {22, "unlockid", 3},     {23, "unlockid", 4},
    };
    for (int32_t n : {16, 29, 30, 31, 39}) settings.push_back({n, "sBig", 1});
    // Several codes carrying the same unlockid form a link group, so a number changed in one of
    // them has to be changed in its partners. Group 2, for example, is codes 20 and 26 here plus
    // terminal 21 above.
    for (int32_t n : {17, 35}) settings.push_back({n, "unlockid", 1});
    for (int32_t n : {20, 26}) settings.push_back({n, "unlockid", 2});
    for (int32_t n : {24, 27}) settings.push_back({n, "unlockid", 3});
    for (int32_t n : {25, 28}) settings.push_back({n, "unlockid", 4});
    for (int32_t n : {2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 18, 19, 32, 33, 34}) settings.push_back({n, "platform", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = GaeaCampPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(GaeaCampRoomCodeTest, TheGuardianTerminalsStartUnusableAndTheOneOfABeatenGuardianOpens) {
    // Guardian terminals 21, 22 and 23 answer for bosses 15, 9 and 22: with only boss 9
    // beaten, terminal 22 becomes usable in its first draws and the others stay unusable.
    const CValue bosses = GlobalValue("stage_boss");
    // A new table of 30 zeros makes the indexes 9, 15 and 22 all valid and leaves the saved table
    // untouched for putting back at the end.
    CValue beaten = CallBuiltin("array_create", {30, 0});
    beaten[9] = 1;
    SetGlobal("stage_boss", beaten);
    EnterFrom(rm::rm_stage_park);
    for (int32_t n : {21, 22, 23}) {
        ASSERT_NE(GaeaCampPlaced(n), nullptr) << n;
        // Read before any step is run, so terminal 22 is still 0 here although its boss is already
        // marked as beaten.
        EXPECT_EQ(Number(GaeaCampPlaced(n), "canDo"), 0) << "terminal " << n << " as its code leaves it";
    }
    Run(3);
    // Terminals 21 and 23 are listed with 0 to show that one beaten boss does not open the other
    // terminals.
    const struct {
        int32_t n;
        double canDo;
    } terminals[] = {{21, 0}, {22, 1}, {23, 0}};
    for (const auto& t : terminals) EXPECT_EQ(Number(GaeaCampPlaced(t.n), "canDo"), t.canDo) << "terminal " << t.n;
    SetGlobal("stage_boss", bosses);
}

}  // namespace
