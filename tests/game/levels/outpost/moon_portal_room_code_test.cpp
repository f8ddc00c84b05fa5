// The Moon Portal room code on the real room: the one arrival kept for each way
// in, the exits, chests, orbs, one-way steps, catapult pad, link, laser and
// notes the codes set, and the room's weather, the same from every arrival.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real Moon Portal with stage_prev set to a way in, then reads the room's instances
// back by their code numbers and compares them with tables of expected values. RoomCode_Placed
// tells whether the room has a code at all, while this lookup gives null once the instance is
// gone; the arrival test needs both answers. Every test sets stage_prev before Enter, because the
// way in decides which arrival stays.
ZMObjectBase* MoonPortalPlaced(int32_t n) { return RoomCode_Instance(n); }

// Four arrivals serve five ways in: code 7 takes both World Gates and the Orbit Lift.
constexpr int32_t kMoonPortalArrivals[] = {7, 22, 26, 27};

class MoonPortalRoomCodeTest : public UtilityTest {};

TEST_F(MoonPortalRoomCodeTest, EachWayInKeepsExactlyItsArrival) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Moontrap", rm::rm_stage_ionTower, 22},        {"from Moon Cave", rm::rm_stage_ionCave, 26},
        {"from CereLab D", rm::rm_stage_ionBrunMoon, 27},    {"from World Gates", rm::rm_stage_ionBiomes, 7},
        {"from the Orbit Lift", rm::rm_stage_ionLiftMoon, 7},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("stage_prev", a.from);
        Enter(rm::rm_stage_ionToggle);
        for (int32_t n : kMoonPortalArrivals) {
            // Without this a mistyped code number would also give null and pass as a removed
            // arrival.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // From Moontrap, for example, 22 must be there and 7, 26 and 27 must be gone.
            EXPECT_EQ(MoonPortalPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
    }
}

TEST_F(MoonPortalRoomCodeTest, EveryArrivalGetsTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionBrunMoon}, {5, "destination", rm::rm_stage_ionTower},
        {6, "destination", rm::rm_stage_ionBiomes},   {20, "destination", rm::rm_stage_ionCave},
        {1, "lid", 1},  {9, "lid", 1},  {8, "myid", 52}, {8, "lid", 2}, {10, "myid", 52}, {10, "lid", 2},
        {2, "platform", 1}, {3, "platform", 1}, {4, "platform", 1}, {30, "platform", 1}, {31, "platform", 1},
        {11, "iRespawn", 1}, {12, "iRespawn", 1}, {13, "iRespawn", 1}, {15, "iRespawn", 1}, {16, "iRespawn", 1},
        {17, "iRespawn", 1}, {18, "iRespawn", 1}, {19, "iRespawn", 1}, {23, "iRespawn", 1},
        {14, "moveSide", 0}, {14, "moveDist", 256}, {21, "unlockid", 1}, {28, "unlockid", 1}, {29, "onOff", 1},
    };
    // These two ways keep different arrivals, 22 and 7. No arrival code stands in the table above,
    // so each listed instance must exist after both entries.
    for (int32_t from : {rm::rm_stage_ionTower, rm::rm_stage_ionBiomes}) {
        SCOPED_TRACE(from);
        // Both start away from 0, so the zeros read after Enter can't be left over from before it.
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 1);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionToggle);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const auto& s : settings) {
            ASSERT_NE(MoonPortalPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(MoonPortalPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

TEST_F(MoonPortalRoomCodeTest, TheNotesHoldTheirTexts) {
    SetGlobal("stage_prev", rm::rm_stage_ionBiomes);
    Enter(rm::rm_stage_ionToggle);
    const struct {
        int32_t n;
        const char* start;
    } notes[] = {
        {24, "Warning! Space Suit and Gravity Boots required!"},
        {25, "Warning! GH0ST Units can't be damaged normally."},
    };
    for (const auto& note : notes) {
        ASSERT_NE(MoonPortalPlaced(note.n), nullptr) << note.n;
        const std::string text = InstanceValue(MoonPortalPlaced(note.n), "noteText").text();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check: 0 when the note begins with the text, npos otherwise. Whatever follows the
        // prefix is free to change.
        EXPECT_EQ(text.rfind(note.start, 0), 0u) << "code " << note.n << ": " << text;
    }
}

}  // namespace
