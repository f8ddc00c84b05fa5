// The Wind Valley room code on the real room: one arrival kept by whether the
// player comes from Sentinel Hub, the floating step lower by 4 px for each unit
// of hardcore and hard mode, and the settings the codes give (exits, respawning
// orbs, jump fields, links, pick-ups, the two units of the cable task, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Sets the globals that the creation codes read, enters the real room, and looks the placed
// instances up by code number. The tests share EnterAs, which has to write its globals before the
// entry because the codes act on them while the room is set up. RoomCode_Record gives the
// placement as the room data holds it, and WindValleyPlaced the live instance or null if it is
// gone. Comparing the two shows what a code changed.
ZMObjectBase* WindValleyPlaced(int32_t n) { return RoomCode_Instance(n); }

class WindValleyRoomCodeTest : public UtilityTest {
protected:
    // The defaults of 0 matter: a test that names no mode still writes both globals, so a harder
    // mode from an earlier entry cannot move the step.
    void EnterAs(int32_t from, double hardmode = 0, double hardcore = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Enter(rm::rm_stage_ionSchlucht);
    }
};

TEST_F(WindValleyRoomCodeTest, TheArrivalIsKeptByWhetherThePlayerComesFromSentinelHub) {
    const struct {
        const char* what;
        int32_t from;
        bool fromHub;
    } cases[] = {
        {"from Sentinel Hub", rm::rm_stage_ionFloor, true},
        {"from Canyon Pass", rm::rm_stage_ionPassage, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // The placement record exists whether or not the instance was kept, so a null instance
        // below means it was removed and not that the code number is wrong.
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(1));
        EXPECT_EQ(WindValleyPlaced(0) != nullptr, c.fromHub);
        EXPECT_EQ(WindValleyPlaced(1) != nullptr, !c.fromHub);
    }
}

TEST_F(WindValleyRoomCodeTest, TheStepSitsLowerTheHarderTheMode) {
    // In the last case hardmode 2 and hardcore 1 add up to 3 units, and 3 times 4 px gives 12.
    const struct {
        double hardmode, hardcore, lower;
    } cases[] = {{0, 0, 0}, {1, 0, 4}, {0, 1, 4}, {2, 1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " hardcore " << c.hardcore);
        EnterAs(rm::rm_stage_ionPassage, c.hardmode, c.hardcore);
        const RoomPlacedInstance* placed = RoomCode_Record(25);
        ASSERT_NE(placed, nullptr);
        ASSERT_NE(WindValleyPlaced(25), nullptr);
        // Measured from the recorded y, so no fixed coordinate is needed. The y axis grows
        // downwards, hence lower is plus.
        EXPECT_EQ(Get(WindValleyPlaced(25), "y"), placed->y + c.lower);
    }
    SetGlobal("hardmode", 0);
    SetGlobal("hardcore", 0);
}

TEST_F(WindValleyRoomCodeTest, TheCodesGiveTheirSettings) {
    // The start values differ from the expected ones, so 0.4 and the three zeros must have been
    // written during the entry.
    SetGlobal("darkness", 0);
    for (const char* name : {"rain", "snow", "thunder"}) SetGlobal(name, 1);
    EnterAs(rm::rm_stage_ionPassage);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    for (const char* name : {"rain", "snow", "thunder"}) EXPECT_DOUBLE_EQ(GlobalValue(name).real(), 0) << name;
    for (int32_t n : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24, 26, 27, 32, 33}) {
        ASSERT_NE(WindValleyPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(WindValleyPlaced(n), "iRespawn"), 1) << "code " << n;
    }
    // One row per variable, so a code that sets several, such as 41, has several rows. Room ids
    // fit the double column too.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "destination", rm::rm_stage_ionPassage}, {3, "destination", rm::rm_stage_ionFloor},
        {17, "unlockid", 1}, {22, "unlockid", 1}, {23, "unlockid", 1}, {30, "unlockid", 1}, {37, "unlockid", 1},
        {18, "onOff", 1}, {38, "onOff", 1}, {19, "unlockid", 2}, {20, "unlockid", 2}, {21, "unlockid", 2},
        {28, "moveDist", 0}, {34, "moveDist", 0}, {35, "moveDist", 0}, {40, "moveDist", 0},
        {29, "platform", 1}, {31, "unlockid", 3}, {36, "lid", 3}, {39, "lid", 4},
        {41, "iDummy", 1}, {41, "unlockid", 4}, {41, "lid", 5}, {41, "dialogFirst", 341},
        {41, "dialogSecond", 352}, {41, "dialogEnd", 0},
        {42, "lid", 5}, {42, "unlockid", 4}, {42, "rewardFromDialog", 1}, {42, "dialogFirst", 342},
        {42, "dialogSecond", 343}, {42, "dialogEnd", 347}, {42, "questId", 5},
    };
    for (const auto& s : settings) {
        ASSERT_NE(WindValleyPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(WindValleyPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
