// The Gene Pools room code on the real room: one arrival kept by the room the
// player came from, the cleared weather (thunder left alone), the flag-9 group
// that switches without camera pans, the crumbling blocks' random hold, the
// loot rolls, and the settings every code gives (platforms, links, teleporters,
// jump pads, exits).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The Gene Pools' stage number.
constexpr int32_t kGenePoolsStage = 8;

// Enters the Gene Pools with a chosen previous room and difficulty. Tests that need the state
// straight from the room codes pass 0 frames; the others look after two steps.
class GenePoolsRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(const CValue& from, double hardmode = 0, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_lift);
        Run(frames);
    }
};

TEST_F(GenePoolsRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    // Code 5 belongs to the Sentry Tower and 30 to Cryo Research; the Flooded Lab and the Clone
    // Center both keep 2. The two rows with a double pass the room as a plain number and must pick
    // the same arrival as the constant does.
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Sentry Tower", rm::rm_stage_tower, 5},
        {"from Cryo Research", rm::rm_stage_production, 30},
        {"from the Flooded Lab", rm::rm_stage_lab, 2},
        {"a load after Cryo Research (a room index)", double(rm::rm_stage_production), 30},
        {"a load after the Sentry Tower (a room index)", double(rm::rm_stage_tower), 5},
        {"from the world map's teleport (Clone Center)", rm::rm_stage_start, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, 0, 0);
        for (int32_t n : {2, 5, 30}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            // Each case checks all three arrivals, so it proves both that the right one stays and
            // that the other two are gone.
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(GenePoolsRoomCodeTest, NoModeOrProgressChangesWhatStays) {
    // The three arrivals are the only conditional units: every other code's instance stays in every mode.
    for (double hardmode : {0.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterFrom(rm::rm_stage_lab, hardmode, 0);
        for (int32_t n = 0; n <= 95; ++n) {
            // Coming from the Flooded Lab keeps arrival 2 and removes 5 and 30, so these two are
            // skipped and the other 94 of the 96 codes must have their instance.
            if (n == 5 || n == 30) continue;
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_NE(RoomCode_Instance(n), nullptr) << "code " << n;
        }
    }
}

TEST_F(GenePoolsRoomCodeTest, TheRoomClearsRainAndSnowAndLeavesTheThunder) {
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    // Set to 1 so that a room start that cleared thunder along with the rain and snow would fail
    // the last check.
    SetGlobal("thunder", 1);
    EnterFrom(rm::rm_stage_lab);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
}

TEST_F(GenePoolsRoomCodeTest, TheCrumblingBlocksDrawOneToThreeAnew) {
    // Twelve blocks over a few starts: always 1 to 3, and not the same draw every time.
    std::vector<double> first;
    // Turns true as soon as one later visit differs from the first. If the three values are
    // equally likely, a visit repeats all twelve with a chance of 1 in 3^12, or 531441, and the
    // test fails only if all three later visits do so.
    bool changed = false;
    for (int visit = 0; visit < 4; ++visit) {
        // Read with no step run, so bottom is still the value the room code drew.
        EnterFrom(rm::rm_stage_lab, 0, 0);
        std::vector<double> draw;
        for (int32_t n = 73; n <= 84; ++n) {
            ZMObjectBase* block = RoomCode_Instance(n);
            ASSERT_NE(block, nullptr) << "code " << n;
            const double bottom = Number(block, "bottom");
            // Compared with each whole number and not as a range, so a draw such as 1.5 fails too.
            EXPECT_TRUE(bottom == 1 || bottom == 2 || bottom == 3) << "code " << n << " bottom " << bottom;
            draw.push_back(bottom);
        }
        // The first visit only stores its draw; each later one is compared with that draw, not
        // with the visit just before it.
        if (visit == 0) first = draw;
        else if (draw != first) changed = true;
    }
    EXPECT_TRUE(changed) << "four starts drew the same twelve values";
}

TEST_F(GenePoolsRoomCodeTest, TheLootContainersRollAnItem) {
    EnterFrom(rm::rm_stage_lab);
    // Spelling out the first pair fixes the element type, so the two after it can be plain braces.
    for (const auto& [n, slot] : {std::pair{69, 3}, {70, 4}, {71, 6}}) {
        ZMObjectBase* chest = RoomCode_Instance(n);
        ASSERT_NE(chest, nullptr) << "code " << n;
        EXPECT_EQ(Number(chest, "lid"), slot) << "code " << n;
        // lid is fixed by the room code and can be compared exactly, but myid is rolled, so it is
        // only required to be above 0.
        EXPECT_GT(Number(chest, "myid"), 0) << "code " << n;
    }
}

TEST_F(GenePoolsRoomCodeTest, TheCodesGiveTheirSettings) {
    // The default two steps run before the table is read, so these settings must also survive the
    // instances' first steps.
    EnterFrom(rm::rm_stage_lab);
    // A moving platform is spread over several rows: code 23 has wait 1, dir -1, mo_dist_max 96,
    // bottom 1, move 2, platform 1 and unlockid 8. The bottom of the crumbling blocks 73 to 84 is
    // random and has its own test, and so do the rolled chests 69 to 71; 93 and 94 have a fixed
    // myid and belong here.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        // The moving platforms.
        {{0, 4, 20, 23}, "wait", 1},
        {{1, 14, 23}, "dir", -1},
        {{4, 9, 20, 31}, "dir", 1},
        {{0}, "mo_dist_max", 372},
        {{1, 20}, "mo_dist_max", 128},
        {{4}, "mo_dist_max", 104},
        {{6}, "mo_dist_max", 112},
        {{9}, "mo_dist_max", 196},
        {{14, 23}, "mo_dist_max", 96},
        {{31}, "mo_dist_max", 256},
        {{0, 1, 4, 6, 9, 14, 20, 23, 31}, "bottom", 1},
        {{0, 1, 6, 14, 23}, "move", 2},
        {{4, 9, 20, 31}, "move", 1},
        {{0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 19, 20, 21, 22, 23, 31, 85, 86, 87, 88}, "platform", 1},
        // Links.
        {{57, 66}, "unlockid", 1},
        {{50, 51, 52, 53, 68}, "unlockid", 2},
        {{58, 67}, "unlockid", 3},
        {{0, 43}, "unlockid", 4},
        {{15, 16, 17, 44}, "unlockid", 5},
        {{4, 45}, "unlockid", 6},
        {{59, 65}, "unlockid", 7},
        {{23, 24, 46}, "unlockid", 8},
        {{41, 42}, "unlockid", 10},
        {{41}, "spawn", 1},
        {{51}, "myid", 1},
        {{52}, "myid", 2},
        {{50}, "myid", 3},
        {{53}, "myid", 4},
        // Loot, terminals, items.
        {{18}, "lid", 1},
        {{10}, "lid", 2},
        {{25}, "lid", 5},
        {{36}, "lid", 7},
        {{93}, "lid", 8},
        {{94}, "lid", 9},
        {{93}, "myid", 11},
        {{94}, "myid", 10},
        {{26}, "tid", 1},
        {{27}, "tid", 2},
        {{28}, "tid", 3},
        {{29}, "tid", 4},
        // Teleporters, jump pads, blocks.
        {{47, 49}, "tarx", 928},
        {{47, 49}, "tary", 928},
        {{48}, "tarx", 454},
        {{48}, "tary", 800},
        {{54, 56}, "moveDir", -1},
        {{55}, "moveDir", 1},
        {{54, 55, 56}, "moveDist", 128},
        {{72}, "ladderkill", 1},
        {{90, 91, 92}, "destroyable", 1},
        // Exits.
        {{39}, "destination", rm::rm_stage_lab},
        {{40}, "destination", rm::rm_stage_production},
        {{95}, "destination", rm::rm_stage_tower},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // A missing instance ends the test here, before its variable is read.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
}

TEST_F(GenePoolsRoomCodeTest, FlagNineSwitchesItsTwoSetsOppositeWays) {
    // The barriers' alarm switches them within 20 steps; the off form that replaces
    // one at its place keeps its links and its noCam, so no switch pans the camera.
    const std::vector<int32_t> byUnlock = {32, 35, 38, 89}, byLock = {33, 34, 37}, panning = {61, 62, 63, 64};
    for (double flag : {0.0, 1.0}) {
        SCOPED_TRACE(flag ? "flag 9 set" : "flag 9 clear");
        CValue unlock = GlobalValue("stage_unlock");
        // Index 8 needs an array of at least 9 entries; with fewer, an empty value takes the row's
        // place. The flag is stored before EnterFrom so that the barriers find it when the room
        // starts.
        CValue row = unlock.isArray() && unlock.length() > kGenePoolsStage ? CValue(unlock[kGenePoolsStage]) : CValue();
        row[9] = flag;
        unlock[kGenePoolsStage] = row;
        SetGlobal("stage_unlock", unlock);
        EnterFrom(rm::rm_stage_lab, 0, 0);
        std::vector<std::pair<int32_t, std::pair<double, double>>> places;
        for (const auto* set : {&byUnlock, &byLock, &panning}) {
            for (int32_t n : *set) {
                // The positions are noted before any step, to have them at hand once a barrier's
                // instance has been replaced.
                const RoomPlacedInstance* placed = RoomCode_Record(n);
                ASSERT_NE(placed, nullptr) << "code " << n;
                places.push_back({n, {placed->x, placed->y}});
            }
        }
        // 45 steps go well past the 20 within which the barriers switch, so those still standing
        // afterwards are meant to stay.
        Run(45);
        for (const auto& [n, at] : places) {
            const bool quiet = std::find(panning.begin(), panning.end(), n) == panning.end();
            const bool byLockid = std::find(byLock.begin(), byLock.end(), n) != byLock.end();
            // With the flag at 0, codes 33, 34 and 37 are off and the other eight are on; with it
            // at 1 it is the reverse.
            const bool off = byLockid ? flag == 0 : flag == 1;
            EXPECT_EQ(RoomCode_Instance(n) == nullptr, off) << "code " << n;
            // A barrier that stays on has no replacement to look for.
            if (!off) continue;
            // The off form is a new instance without a code number, so it is found by place, 8 to
            // the right of and 8 below the placed position: a barrier placed at (320, 640) is
            // looked for at (328, 648).
            const int32_t id =
                CallBuiltin("instance_position", {at.first + 8, at.second + 8, obj::o_laserbarrier_off}).toInt();
            // instance_position gives a negative number when nothing is there, so only an id above
            // 0 is looked up; otherwise the null makes the next check fail.
            ZMObjectBase* replaced = id > 0 ? Instance_Find(id) : nullptr;
            ASSERT_NE(replaced, nullptr) << "code " << n << " has no switched-off barrier in its place";
            EXPECT_EQ(Number(replaced, "noCam"), quiet ? 1 : 0) << "code " << n;
            // The replacement must carry flag 9 in the same variable as the barrier it replaced:
            // lockid for byLock, unlockid for the rest.
            EXPECT_EQ(Number(replaced, byLockid ? "lockid" : "unlockid"), 9) << "code " << n;
        }
    }
}

}  // namespace
