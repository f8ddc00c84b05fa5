// The Icebreaker room code on the real room: one arrival kept by whether the
// player comes from the North Silo, heavy snow and a faint darkness with the
// rain and thunder left as they were, the exits, the loose ice floes, the
// vault's door on the boss's flag and its chests.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Icebreaker room under chosen globals and compares the weather, the arrivals and the
// coded instances with fixed expectations. IcebreakerFrom writes the previous room and the mode
// before the entry, so the tests can loop over several entries in one body. Most checks read the
// state right after the entry; the floe test also lets the room run, because it is about where the
// floes come to rest.
ZMObjectBase* IcebreakerPlaced(int32_t n) { return RoomCode_Instance(n); }

class IcebreakerRoomCodeTest : public UtilityTest {
protected:
    // The mode is written on every call, so an entry without the second argument is in mode 0 even
    // after an earlier one used 2.
    void IcebreakerFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionIcebreaker);
    }
};

TEST_F(IcebreakerRoomCodeTest, OneArrivalStaysByWhetherThePlayerComesFromTheNorthSilo) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the North Silo", rm::rm_stage_snow, 1},
        {"from the Frozen Lab", rm::rm_stage_sky, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        IcebreakerFrom(a.from);
        for (int32_t n : {0, 1}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IcebreakerPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(IcebreakerRoomCodeTest, HeavySnowUnderAFaintDarknessWhileRainAndThunderStay) {
    // Two starting values are needed to show that rain and thunder are left alone: with 0 only, a
    // room that cleared them would pass, and with 1 only, a room that set them to 1 would.
    for (double before : {0.0, 1.0}) {
        SCOPED_TRACE(before);
        SetGlobal("darkness", 0.9);
        SetGlobal("snow", 0);
        SetGlobal("rain", before);
        SetGlobal("thunder", before);
        IcebreakerFrom(rm::rm_stage_sky);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 160);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.1);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), before);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), before);
    }
}

TEST_F(IcebreakerRoomCodeTest, TheCodesGiveTheirSettingsInEveryMode) {
    for (double hardmode : {0.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        IcebreakerFrom(rm::rm_stage_sky, hardmode);
        const struct {
            int32_t n;
            const char* variable;
            double value;
        } settings[] = {
            {2, "destination", rm::rm_stage_sky}, {15, "destination", rm::rm_stage_snow},
            {16, "unlockid", 1}, {17, "lid", 1}, {18, "lid", 2}, {19, "lid", 3},
        };
        for (const auto& s : settings) {
            ZMObjectBase* it = IcebreakerPlaced(s.n);
            ASSERT_NE(it, nullptr) << s.n;
            EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        // Codes 3 to 14 are the twelve floes; bottom 0 is what marks them as loose.
        for (int32_t n = 3; n <= 14; ++n) {
            ZMObjectBase* floe = IcebreakerPlaced(n);
            ASSERT_NE(floe, nullptr) << n;
            EXPECT_EQ(Number(floe, "bottom"), 0) << "code " << n << " is loose";
        }
        EXPECT_EQ(InstanceCount(obj::objBossIcebreaker), 1);
    }
}

TEST_F(IcebreakerRoomCodeTest, TheLooseFloesSettleOnTheFloor) {
    IcebreakerFrom(rm::rm_stage_sky);
    // The floes get 30 frames to move before their height is read, since a check right after the
    // entry would only show the placed position.
    Run(30);
    for (int32_t n = 3; n <= 14; ++n) {
        const RoomPlacedInstance* record = RoomCode_Record(n);
        ZMObjectBase* floe = IcebreakerPlaced(n);
        ASSERT_NE(floe, nullptr) << n;
        // The record keeps the y the room placed the floe at, so equality means that a loose floe
        // neither sinks through its support nor ends up higher.
        EXPECT_EQ(Get(floe, "y"), record->y) << "code " << n << " rests where it lies";
    }
}

}  // namespace
