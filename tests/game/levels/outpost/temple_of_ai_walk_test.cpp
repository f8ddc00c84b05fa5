// The Temple of Ai is playable once the Enigma is beaten (with the Gravity Boots on): the Orbit Lift's
// arrival crosses the arena and leaves through the two opened doors to
// Harvester I, and Harvester I's arrival crosses back and drops down the shaft
// to the Orbit Lift. Before that the two doors hold the way out shut.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kTempleWalkStage = 96;
// The row of the installed artifacts and the Gravity Boots' place in it.
constexpr int32_t kTempleArtifactRow = 94;
constexpr int32_t kTempleGravityBoots = 10;
constexpr int kTempleCrossFrames = 600;

class TempleOfAiWalkTest : public WalkTest {
protected:
    TempleOfAiWalkTest() { m_untilHandOver = true; }
    static void TempleSetUnlock(int32_t row, int32_t k) {
        CValue table = GlobalValue("stage_unlock");
        CValue cells = table[row];
        cells[k] = 1;
        table[row] = cells;
        SetGlobal("stage_unlock", table);
    }
    // The Enigma's end (the flag that opens the doors of the way to Harvester I),
    // with the Gravity Boots on that the moon asks for.
    static void TempleBeaten() {
        TempleSetUnlock(kTempleWalkStage, 1);
        TempleSetUnlock(kTempleArtifactRow, kTempleGravityBoots);
    }
};

TEST_F(TempleOfAiWalkTest, EachArrivalCrossesTheArenaToTheOtherExit) {
    const struct {
        const char* what;
        int32_t from;
        int32_t exitCode;
    } walks[] = {
        {"the Orbit Lift's arrival on to Harvester I", rm::rm_stage_ionLiftMoon, 2},
        {"Harvester I's arrival down to the Orbit Lift", rm::rm_stage_ionOutrap, 1},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        EXPECT_TRUE(Walk(rm::rm_stage_ionFinale, {.from = w.from, .progress = &TempleBeaten}, w.exitCode,
                         kTempleCrossFrames))
            << w.what;
    }
}

TEST_F(TempleOfAiWalkTest, TheDoorsHoldTheWayOutShutUntilTheEnigmaIsBeaten) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFinale, {.from = rm::rm_stage_ionOutrap}));
    const RoomPlacedInstance* door = RoomCode_Record(4);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(WalkToSide(-1, 120));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const BuiltinName x("x");
    EXPECT_GT(Builtin(player, x).get().real(), door->x + 16) << "the player got past the closed doors";
}

}  // namespace
