// The stage registry: stage ids, rooms, display names and planets, and the
// stage flag of the current room.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"

namespace {

// Calls the stage scripts by name and compares their answers with fixed lists of ids, rooms, names
// and planets. Where a script answers from the current room, Enter moves the game there first, so
// the order of entering and asking matters. Other scripts take the id, room or planet as their
// argument. The clock scope is built from the fake clock, so the clock has to be declared before
// it.
class StageRegistryTest : public RunningGameTest {
protected:
    // The new room becomes the current one during the frame that Run(1) steps. A failed ASSERT
    // here leaves this helper alone; the calling test carries on.
    void Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

// Two ids sharing a room would both get the same id back, so the round trip also proves that the
// 123 rooms differ.
TEST_F(StageRegistryTest, EveryStageIdGoesToItsRoomAndBack) {
    for (int id = 1; id <= 123; ++id) {
        const CValue room = CallScript("scr_stage_getroom", {id});
        EXPECT_NE(room.real(), rm::rm_intro) << id;
        EXPECT_EQ(CallScript("scr_stage_getid_remote", {room}).real(), id) << id;
    }
    // A table shifted alike in both directions would still pass the loop; this fixed pair would
    // not.
    EXPECT_EQ(CallScript("scr_stage_getroom", {100}).real(), rm::rm_stage_start);
}

TEST_F(StageRegistryTest, IdsOutsideTheTableGiveTheIntroRoomAndCloseIdsMatch) {
    struct Case {
        double id;
        int32_t room;
    };
    // Ids are matched with a small tolerance: 2.000001 still finds a stage's room, while 2.5 is
    // not rounded to a neighbour and gives the intro room.
    for (const Case& c : {Case{0, rm::rm_intro}, Case{-1, rm::rm_intro}, Case{124, rm::rm_intro},
                          Case{2.5, rm::rm_intro}, Case{2.000001, rm::rm_stage_deadend}})
        EXPECT_EQ(CallScript("scr_stage_getroom", {c.id}).real(), c.room) << c.id;
    EXPECT_EQ(CallScript("scr_stage_getroom", {}).real(), rm::rm_intro);
}

TEST_F(StageRegistryTest, RoomsWithoutAStageIdGiveZero) {
    for (double room : {double(rm::rm_intro), double(rm::rm_stage_test), double(rm::rm_stage_blanco),
                        double(rm::rm_menu), 100000.0, -1.0})
        EXPECT_EQ(CallScript("scr_stage_getid_remote", {room}).real(), 0) << room;
    // Without an argument the script answers for the current room, so its result goes from 0 to 1
    // once the cave is entered.
    EXPECT_EQ(CallScript("scr_stage_getid", {}).real(), 0) << "the start-up room";
    Enter(rm::rm_stage_cave);
    EXPECT_EQ(CallScript("scr_stage_getid", {}).real(), 1);
}

TEST_F(StageRegistryTest, NamesComeFromTheTableOrFromTheCurrentRoom) {
    // The cave gives the fallback a known answer: a room without a name in the table yields the
    // current room's asset name, not its own.
    Enter(rm::rm_stage_cave);
    struct Case {
        int32_t room;
        const char* name;
    };
    for (const Case& c : {Case{rm::rm_stage_blanco, "Arena Mode"}, Case{rm::rm_stage_test, "TEST AREA"},
                          Case{rm::rm_stage_ionIntro, "Skyfall"}, Case{rm::rm_stage_start, "Clone Center"},
                          Case{rm::rm_stage_ionLaser, "Exo Prison"}, Case{rm::rm_intro, "rm_stage_cave"},
                          Case{rm::rm_stage_ionBackup, "rm_stage_cave"}})
        EXPECT_STREQ(CallScript("scr_stage_get_name", {c.room}).text(), c.name) << c.room;
}

TEST_F(StageRegistryTest, PlanetsFollowTheOverridingRules) {
    struct Case {
        double id;
        int planet;
    };
    // Neighbouring ids can lie on different planets, as 58, 59 and 60 give 4, 3 and 1. Id 500, far
    // past the last stage, gives 1.
    for (const Case& c : {Case{0, 4}, Case{54, 7}, Case{55, 1}, Case{57, 4}, Case{58, 4}, Case{59, 3}, Case{60, 1},
                          Case{100, 4}, Case{101, 7}, Case{123, 1}, Case{500, 1}, Case{21, 2}, Case{70, 6}})
        EXPECT_EQ(CallScript("scrStageGetPlanet", {c.id}).real(), c.planet) << c.id;
    // Every id falls on the planets in the counts the world map shows.
    int counts[8] = {};
    for (int id = 0; id <= 123; ++id) counts[CallScript("scrStageGetPlanet", {id}).toInt()]++;
    // Id 0 is counted too: 31 + 13 + 20 + 31 + 17 + 7 + 5 = 124 calls, which leaves none for slot
    // 0.
    const int expected[8] = {0, 31, 13, 20, 31, 17, 7, 5};
    for (int planet = 1; planet <= 7; ++planet) EXPECT_EQ(counts[planet], expected[planet]) << planet;
}

TEST_F(StageRegistryTest, PlanetNamesAndTheirFallback) {
    struct Case {
        double planet;
        const char* name;
    };
    for (const Case& c : {Case{0, "???"}, Case{8, "???"}, Case{4, "PAX"}, Case{1, "TERRA"}, Case{7, "BETAVERSE"},
                          Case{4.5, "???"}})
        EXPECT_STREQ(CallScript("scrGetPlanetName", {c.planet}).text(), c.name) << c.planet;
}

TEST_F(StageRegistryTest, TheStageFlagIsZeroOnlyInTheNonStageRooms) {
    struct Case {
        int32_t room;
        int stage;
    };
    for (const Case& c : {Case{rm::rm_audiotest, 1}, Case{rm::rm_menu, 0}, Case{rm::rm_stage_ionBackup, 1},
                          Case{rm::rm_credits, 0}, Case{rm::rm_stage_cave, 1}}) {
        Enter(c.room);
        // The -1 makes sure that the value read below was written by the script and not left by
        // the room change.
        SetGlobal("stage", -1);
        CallScriptAs(FirstInstance(obj::o_control), "scr_stage", {});  // the controller runs it
        EXPECT_EQ(GlobalValue("stage").real(), c.stage) << c.room;
    }
}

TEST_F(StageRegistryTest, EachScriptIsAlsoAMethodInTheGlobalOfItsName) {
    for (const char* name : {"scr_stage_getid", "scr_stage_getid_remote", "scr_stage_getroom", "scr_stage_get_name",
                             "scrStageGetPlanet", "scrGetPlanetName", "scr_stage"})
        EXPECT_FALSE(GlobalValue(name).isUndefined()) << name;
}

}  // namespace
