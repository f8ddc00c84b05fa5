// The Toxic Pit room code on the real room: the arrival kept by whether the player comes
// from the Gaea Camp, the two pools that come drained and out of link 1 for that arrival
// and stay full in link 1 for any other, the hard-mode enemies, the settings and the weather.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The row of the global stage_unlock that belongs to this room; SetLinkOne writes element 1 of it.
constexpr int32_t kToxicPitStage = 35;

class ToxicPitRoomCodeTest : public UtilityTest {
protected:
    // Link 1 is not touched here, so a test that depends on it calls SetLinkOne before entering.
    void EnterPit(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_park);
    }
    // The difficulty and link 1 are both put back to 0, so a test that opened the link does not
    // pass drained pools on to the next one.
    void TearDown() override {
        SetGlobal("hardmode", 0);
        SetLinkOne(0);
        UtilityTest::TearDown();
    }
    // Changes one element of a nested array: the row is taken out, changed and put back, then the
    // whole array is stored again, so the global holds the new value whether or not the values
    // share their contents. Row 35 exists only from a length of 36 on; with a shorter array the
    // row starts out empty. If stage_unlock is no array, nothing is changed.
    void SetLinkOne(double value) {
        CValue unlock = GlobalValue("stage_unlock");
        if (!unlock.isArray()) return;
        CValue row = unlock.length() > kToxicPitStage ? CValue(unlock[kToxicPitStage]) : CValue();
        row[1] = value;
        unlock[kToxicPitStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(ToxicPitRoomCodeTest, TheArrivalAndThePoolsFollowWhetherThePlayerComesFromTheGaeaCamp) {
    const struct {
        const char* what;
        int32_t from;
        bool fromCamp;
    } cases[] = {
        {"from the Gaea Camp", rm::rm_stage_ionGaeaCity, true},
        {"from the Main Gate", rm::rm_stage_gateway, false},
        {"a load", rm::rm_saveslot, false},
    };
    const struct {
        int32_t n;
        double drop;
    } pools[] = {{2, 192}, {13, 280}};
    // A load counts as not coming from the camp, so it must give the same arrival and the same
    // full pools as the Main Gate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterPit(c.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(19));
        EXPECT_EQ(RoomCode_Instance(0) != nullptr, !c.fromCamp);
        EXPECT_EQ(RoomCode_Instance(19) != nullptr, c.fromCamp);
        for (const auto& p : pools) {
            ZMObjectBase* pool = RoomCode_Instance(p.n);
            ASSERT_NE(pool, nullptr) << p.n;
            EXPECT_EQ(Number(pool, "drawfx"), 1) << p.n;
            // The y axis points down, so adding the drop lowers the pool. From the camp, pool 2
            // lies 192 px under its recorded place with unlockid and unlockup both 0; otherwise it
            // lies at that place with unlockid 1 and unlockup 192.
            EXPECT_EQ(Get(pool, "y"), RoomCode_Record(p.n)->y + (c.fromCamp ? p.drop : 0)) << p.n;
            EXPECT_EQ(Number(pool, "unlockid"), c.fromCamp ? 0 : 1) << p.n;
            EXPECT_EQ(Number(pool, "unlockup"), c.fromCamp ? 0 : p.drop) << p.n;
        }
    }
}

// Link 1 drains a full pool by its drop; a pool drained on the way in from the Gaea Camp
// is out of the link and sinks no further.
TEST_F(ToxicPitRoomCodeTest, LinkOneDrainsEachPoolOnce) {
    const struct {
        const char* what;
        int32_t from;
        double link;
        bool drained;
    } cases[] = {
        {"from the Main Gate, link closed", rm::rm_stage_gateway, 0, false},
        {"from the Main Gate, link open", rm::rm_stage_gateway, 1, true},
        {"from the Gaea Camp, link closed", rm::rm_stage_ionGaeaCity, 0, true},
        {"from the Gaea Camp, link open", rm::rm_stage_ionGaeaCity, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The link is set before the entry, so the room finds it open or closed from its start.
        SetLinkOne(c.link);
        EnterPit(c.from);
        // A few frames give the pools time to answer the link. With the link open, pool 2 must
        // stand 192 px down from either side; 384 px from the camp would mean it had drained
        // twice.
        Run(3);
        // The first entry is spelled out as a pair because the list takes its element type from
        // it; the bare braces of the second give none.
        for (const auto& [n, drop] : {std::pair{2, 192.0}, {13, 280.0}}) {
            ASSERT_NE(RoomCode_Instance(n), nullptr) << n;
            EXPECT_EQ(Get(RoomCode_Instance(n), "y"), RoomCode_Record(n)->y + (c.drained ? drop : 0)) << n;
        }
    }
}

TEST_F(ToxicPitRoomCodeTest, TheEnemiesOfTheHardModesComeFromDifficultyOne) {
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(hardmode);
        EnterPit(rm::rm_stage_gateway, hardmode);
        // From the Main Gate these three codes must be gone at difficulty 0 and stand at both 1
        // and 2.
        for (int32_t n : {8, 9, 20}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << n;
        }
    }
}

TEST_F(ToxicPitRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterPit(rm::rm_stage_gateway);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 64);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {3, "destination", rm::rm_stage_ionGaeaCity}, {4, "destination", rm::rm_stage_gateway},
        {1, "tid", 1}, {1, "lvlup", 1}, {10, "tid", 2}, {11, "tid", 3}, {12, "tid", 4},
        {5, "unlockid", 1}, {21, "unlockid", 1}, {14, "unlockid", 2}, {18, "unlockid", 2},
        {22, "unlockid", 3}, {22, "iTerminal", 1}, {23, "unlockid", 3},
        {6, "lid", 1}, {7, "lid", 2}, {7, "myid", 38}, {15, "lid", 3},
        {16, "tarx", 1300}, {16, "tary", 80}, {17, "tarx", 180}, {17, "tary", 130}, {24, "onOff", 1},
    };
    // The pools, the arrivals and the hard-mode enemies are left out of the table, as they change
    // with the way in or the difficulty and have their own tests above.
    for (const auto& s : settings) {
        ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
