// The Gaea Bunker is playable: from the Dark Forest's arrival the scripted player
// crosses the floor under the deck to the Acid Den, and from the east arrival to
// the Dark Forest. The wooden box that closes the deck's west end breaks under
// the player's fire and sets its flag, which keeps it gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class GaeaBunkerWalkTest : public WalkTest {
protected:
    GaeaBunkerWalkTest() { m_untilHandOver = true; }
};

TEST_F(GaeaBunkerWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionWild, {.from = rm::rm_stage_forest}, 0, 650)) << "to the Acid Den";
    EXPECT_TRUE(Walk(rm::rm_stage_ionWild, {.from = rm::rm_stage_ionToxic}, 3, 650)) << "to the Dark Forest";
}

TEST_F(GaeaBunkerWalkTest, TheDecksWestBoxBreaksUnderFireAndStaysOpen) {
    constexpr int32_t kBunkerStage = 107, kBoxFlag = 6, kBoxCode = 40;
    constexpr double kDeck = 319, kFacingTheBox = 256;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionWild, {.from = rm::rm_stage_forest}));
    ASSERT_NE(RoomCode_Instance(kBoxCode), nullptr);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    // The player's shots hit the box until it breaks.
    for (int i = 0; i < 240 && RoomCode_Instance(kBoxCode) != nullptr; ++i) {
        Builtin(player, b_x) = kFacingTheBox;
        Builtin(player, b_y) = kDeck;
        ZMObjectBase* box = RoomCode_Instance(kBoxCode);
        if (i % 4 == 0)
            CallBuiltin("instance_create_depth", {Builtin(box, b_x).get(), Builtin(box, b_y).get(), 0, obj::o_bullet});
        Run(1);
    }
    EXPECT_EQ(RoomCode_Instance(kBoxCode), nullptr) << "the box still stands";
    const CValue row = GlobalValue("stage_unlock")[kBunkerStage];
    EXPECT_EQ(CValue(row[kBoxFlag]).real(), 1) << "breaking it sets its flag";
    ASSERT_TRUE(Arrive(rm::rm_stage_ionWild, {.from = rm::rm_stage_forest}));
    Run(8);
    EXPECT_EQ(RoomCode_Instance(kBoxCode), nullptr) << "with its flag set it stays gone";
}

}  // namespace
