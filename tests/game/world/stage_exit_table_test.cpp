// The stage exit table (the room beyond each edge of the current stage) and
// the requirement bands of global.stage_req.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Looks up rooms and requirement numbers through the scripts and compares them with fixed cases.
// The exit lookup takes its stage from global stage_id and only the direction as an argument,
// whereas the requirement lookup maps its argument to a band and reads global stage_req. A last
// test checks that the scripts are reachable as globals at all.
class StageExitTableTest : public WorldTest {};

TEST_F(StageExitTableTest, RoomsBeyondEachEdge) {
    struct Case {
        double stage, dir;
        int32_t room;
    };
    // rm_intro stands for no room: stage 40 has one to the left but none above, and directions
    // outside 0..3, stage 0 and stage 60 end there too.
    const Case cases[] = {
        {1, 0, rm::rm_stage_casual},  {1, 1, rm::rm_stage_start}, {1, 2, rm::rm_stage_garage},
        {1, 3, rm::rm_stage_cavehide}, {41, 0, rm::rm_stage_lab},  {41, 1, rm::rm_stage_lab},
        {41, 2, rm::rm_stage_lab},    {41, 3, rm::rm_stage_lab},   {40, 0, rm::rm_stage_bossroom},
        {40, 2, rm::rm_intro},        {1, 4, rm::rm_intro},        {1, -1, rm::rm_intro},
        {60, 0, rm::rm_intro},        {0, 2, rm::rm_intro},        {100, 3, rm::rm_stage_cave},
        {51, 0, rm::rm_stage_tech},   {25, 0, rm::rm_stage_inside},
    };
    for (const Case& c : cases) {
        // Must come before the call, since the script is told only the direction.
        SetGlobal("stage_id", c.stage);
        EXPECT_EQ(Script("scr_stage_getexit", {c.dir}), c.room) << c.stage << " dir " << c.dir;
    }
}

TEST_F(StageExitTableTest, RequirementBands) {
    // The start-up's requirements: 0, 4, 8, 12, 16, 24, 48, 64, 96.
    struct Case {
        double n, req;
    };
    // Upper limits belong to their band: 6 still needs 4, while 6.5 already needs 8. Below 3 and
    // from 41 on the result is 0.
    for (const Case& c : {Case{2, 0}, Case{3, 4}, Case{6, 4}, Case{7, 8}, Case{6.5, 8}, Case{11, 8}, Case{12, 12},
                          Case{18, 16}, Case{24, 24}, Case{28, 48}, Case{33, 48}, Case{34, 64}, Case{40, 64},
                          Case{41, 0}, Case{-5, 0}})
        EXPECT_EQ(Script("scr_stage_get_treq", {c.n}), c.req) << c.n;
    // Outside the bands the table is not read.
    SetGlobal("stage_req", 0);
    EXPECT_EQ(Script("scr_stage_get_treq", {2}), 0);
    EXPECT_EQ(Script("scr_stage_get_treq", {41}), 0);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(StageExitTableTest, EveryWorldMapAndProgressScriptIsBoundToItsGlobal) {
    // A global holding anything but a method fails here under its own name, which separates a
    // missing binding from a wrong result in the other tests.
    for (const char* name : {"scrMapInit", "scrWorldMapGetDirection", "scrWorldMapGetExitId",
                             "scrWorldMapExitOrientation", "scrWorldMapSetExit", "scrWorldMapIn", "scrGetPlanetName",
                             "scrMapUncover", "scr_stage_getexit", "scr_stage_get_treq", "scrProgressPlanet",
                             "scr_get_progress"})
        EXPECT_TRUE(CallBuiltin("is_method", {GlobalValue(name)}).truth()) << name;
}

}  // namespace
