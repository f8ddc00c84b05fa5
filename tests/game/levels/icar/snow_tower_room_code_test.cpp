// The Snow Tower room code on the real room: the light, rain and snow on every
// start, the snow-covered floors drawn snowy, the blocks in the ladder's hole
// giving way to it, and the settings the codes give (drain, terminal, chests,
// artifact), the same on every entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Snow Tower room from rm_stage_castle and checks its weather, its snowy floors, the
// blocks that stand in the ladder's way and its other settings. Tests about settings read the
// instances right after the entry, while those about looks or removal run some frames first. The
// order matters most for the ladder's blocks, which must exist at the start and be gone later.
ZMObjectBase* SnowTowerPlaced(int32_t n) { return RoomCode_Instance(n); }

class SnowTowerRoomCodeTest : public UtilityTest {
protected:
    void EnterFromCastleBase() {
        SetGlobal("stage_prev", rm::rm_stage_castle);
        Enter(rm::rm_stage_ionCastle);
    }
};

TEST_F(SnowTowerRoomCodeTest, EveryStartSetsHalfLightNoRainAndSnow) {
    // Each of the three values starts away from its expected one, so the entry has to write them
    // all.
    SetGlobal("darkness", 0);
    SetGlobal("rain", 50);
    SetGlobal("snow", 0);
    EnterFromCastleBase();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.5);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 96);
}

TEST_F(SnowTowerRoomCodeTest, TheFloorsAreDrawnSnowCovered) {
    EnterFromCastleBase();
    Run(2);
    int snowy = 0;
    for (int32_t n = 2; n <= 85; ++n) {
        // These six codes are no plain floor: 50, 56, 73 and 84 carry settings checked further
        // down, and 74 and 78 are the ladder's blocks, which have a test of their own.
        if (n == 50 || n == 56 || n == 73 || n == 74 || n == 78 || n == 84) continue;
        ZMObjectBase* block = SnowTowerPlaced(n);
        ASSERT_NE(block, nullptr) << n;
        EXPECT_EQ(Get(block, "sprite_index"), spr::spr_176) << "code " << n;
        ++snowy;
    }
    // Codes 2 to 85 are 84 numbers, and leaving out six gives 78. The count guards the loop's
    // range and its exceptions against a careless change.
    EXPECT_EQ(snowy, 78);
}

TEST_F(SnowTowerRoomCodeTest, TheLaddersBlocksGiveWayToIt) {
    EnterFromCastleBase();
    // The blocks must be found before the room runs; otherwise their absence after 40 frames
    // wouldn't show that they gave way.
    for (int32_t n : {74, 78}) {
        ASSERT_NE(SnowTowerPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(SnowTowerPlaced(n), "ladderkill"), 1) << n;
        EXPECT_EQ(Number(SnowTowerPlaced(n), "snow"), 1) << n;
    }
    Run(40);
    for (int32_t n : {74, 78}) EXPECT_EQ(SnowTowerPlaced(n), nullptr) << "code " << n << " still in the ladder";
}

TEST_F(SnowTowerRoomCodeTest, TheCodesGiveTheirSettingsOnEveryEntry) {
    // The second pass enters the room again after a first visit, so a setting that held only on
    // the first entry would fail with entry 1 in its message.
    for (int entry = 0; entry < 2; ++entry) {
        EnterFromCastleBase();
        const struct {
            int32_t n;
            const char* variable;
            double value;
        } settings[] = {
            {0, "tid", 2},   {1, "destination", rm::rm_stage_castle},
            {50, "lid", 2},  {50, "myid", 52},  {56, "lid", 3},         {56, "myid", 12},
            {73, "sBig", 1}, {73, "lid", 1},    {84, "unlockid", 1},    {84, "artifactId", 8},
        };
        for (const auto& s : settings) {
            ZMObjectBase* it = SnowTowerPlaced(s.n);
            ASSERT_NE(it, nullptr) << s.n;
            EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable << " entry " << entry;
        }
    }
}

}  // namespace
