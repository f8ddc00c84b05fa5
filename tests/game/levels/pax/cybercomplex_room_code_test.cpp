// The Cybercomplex room code on the real room: the one arrival each way in
// keeps, the lifts that start at once in homerun mode, the consoles a console
// platform does without, and the settings the codes give (flags, data cores,
// teleporters, terminals, exits, loot, ladders).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the room under different globals and looks up its objects by code number to see which
// remain and what their variables hold. EnterFrom sets only the previous room; hardmode, homerun
// and switch_os have to be set by the test before calling it. Tests about presence or starting
// values ask for 0 frames and look straight after the entry, while the settings test accepts the
// default of two frames.
class CybercomplexRoomCodeTest : public UtilityTest {
protected:
    // stage_prev must be written before Enter, since the choice of arrival depends on it. The
    // frames run only after the room has been entered.
    void EnterFrom(const CValue& from, int frames = 2) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_tech);
        Run(frames);
    }
};

TEST_F(CybercomplexRoomCodeTest, EachWayInKeepsExactlyItsOwnArrival) {
    // Four arrivals serve six cases: the Entrance and the Hallway share code 39, and Logistics
    // must give 42 both as a room asset and as a plain number.
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the virtual world", rm::rm_stage_vrx, 40},
        {"from the Ion Corridor", rm::rm_stage_ionCorridor, 41},
        {"from Logistics", rm::rm_stage_platforms, 42},
        {"a load after Logistics (a room index)", double(rm::rm_stage_platforms), 42},
        {"from the Entrance", rm::rm_stage_entrance, 39},
        {"from the Hallway", rm::rm_stage_run, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same arrival is expected at hardmode 0 and 2, so the choice must not depend on the
        // mode.
        for (double hardmode : {0.0, 2.0}) {
            SetGlobal("hardmode", hardmode);
            // With 0 frames the arrivals are seen before they step. An arrival that removes itself
            // once it has brought the player in would otherwise look like one the room code took
            // away.
            EnterFrom(c.from, 0);
            for (int32_t n : {39, 40, 41, 42}) {
                ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
                // Comparing presence with n == c.kept checks both directions: for the virtual
                // world, 40 must exist and 39, 41 and 42 must be null.
                EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
            }
        }
    }
}

TEST_F(CybercomplexRoomCodeTest, TheLongLiftsStartAtOnceInHomerunModeAndTheShortOnesNever) {
    for (double homerun : {0.0, 1.0}) {
        SCOPED_TRACE(homerun);
        SetGlobal("homerun", homerun);
        EnterFrom(rm::rm_stage_entrance, 0);
        // The expected wait is the reverse of the mode: homerun 0 gives 1, homerun 1 gives 0.
        // Codes 31 and 32 below expect 1 in both passes.
        for (int32_t n : {29, 30}) EXPECT_EQ(Number(RoomCode_Instance(n), "wait"), homerun > 0 ? 0 : 1) << n;
        for (int32_t n : {31, 32}) EXPECT_EQ(Number(RoomCode_Instance(n), "wait"), 1) << n;
    }
    // The loop leaves homerun at 1, so it is put back to 0.
    SetGlobal("homerun", 0);
}

TEST_F(CybercomplexRoomCodeTest, AConsolePlatformGoesWithoutThreeScreens) {
    for (double os : {0.0, 1.0}) {
        SCOPED_TRACE(os);
        SetGlobal("switch_os", os);
        EnterFrom(rm::rm_stage_entrance, 0);
        for (int32_t n : {44, 45, 53}) {
            // Placement is asserted in both passes, so a null instance at switch_os 1 means the
            // screen was removed and not that the number is wrong.
            ASSERT_TRUE(RoomCode_Placed(n));
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, os == 0) << n;
        }
    }
    SetGlobal("switch_os", 0);
}

TEST_F(CybercomplexRoomCodeTest, TheCodesGiveTheirSettings) {
    // Both start above 0, so reading 0 after the entry shows that the room cleared them.
    SetGlobal("rain", 70);
    SetGlobal("snow", 5);
    EnterFrom(rm::rm_stage_entrance);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    // Arrival codes 39 to 42 and screens 44, 45 and 53 stay out of this table because their
    // presence depends on how the room is entered. The lifts are spread over several rows: code 31
    // needs mo_dist_max 64, dir -1, bottom 1 and move 2.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 3, 4}, "unlockid", 1},
        {{1, 2, 5}, "unlockid", 2},
        {{10, 14, 15, 16, 17, 18}, "unlockid", 3},
        {{11, 12, 21}, "unlockid", 4},
        {{19, 20}, "unlockid", 5},
        {{33, 34}, "unlockid", 6},
        {{28, 36, 37}, "unlockid", 7},
        {{38, 43, 48}, "unlockid", 11},
        {{4, 5}, "iDestroy", 1},
        {{6}, "tarx", 486},
        {{6}, "tary", 123},
        {{7}, "tarx", 550},
        {{7}, "tary", 122},
        {{8}, "tarx", 550},
        {{8}, "tary", 377},
        {{9}, "tarx", 480},
        {{9}, "tary", 377},
        {{46}, "tarx", 180},
        {{46}, "tary", 288},
        {{17}, "myid", 1},
        {{18}, "myid", 2},
        {{15}, "myid", 3},
        {{16}, "myid", 4},
        {{19}, "spawn", 2},
        {{36}, "spawn", 4},
        {{36}, "noCam", 0},
        {{13}, "lid", 1},
        {{47}, "lid", 2},
        {{22}, "lid", 3},
        {{23}, "lid", 4},
        {{50}, "lid", 5},
        {{51}, "lid", 6},
        {{22}, "myid", 9},
        {{47}, "myid", 37},
        {{50}, "myid", 70},
        {{50}, "myStrength", 3},
        {{24}, "tid", 2},
        {{35}, "tid", 4},
        {{25}, "destination", rm::rm_stage_entrance},
        {{27}, "destination", rm::rm_stage_ionCorridor},
        {{29}, "mo_dist_max", 368},
        {{30}, "mo_dist_max", 384},
        {{31, 32}, "mo_dist_max", 64},
        {{29, 30}, "dir", 1},
        {{31, 32}, "dir", -1},
        {{29, 30, 31, 32}, "bottom", 1},
        {{29, 30}, "move", 1},
        {{31, 32}, "move", 2},
        {{49, 52}, "ladderkill", 1},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Stops the test before a null instance is read and names the code that lacks one.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // Code 26 has no row in the table; only its placement is checked.
    EXPECT_TRUE(RoomCode_Placed(26));
}

}  // namespace
