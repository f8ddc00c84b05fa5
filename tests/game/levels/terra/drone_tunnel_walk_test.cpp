// The Drone Tunnel is playable: with the hidden path's folded ladder open, as
// after a first visit, from the Ion Station hatch the scripted player climbs
// deck B's ladder and the folded ladder up to the hidden path and Neon City, and
// from Neon City's arrival it climbs down both and drops through the hatch to
// Ion Station; from the hatch it crosses the floor to Harvester VI, and from
// Harvester VI it turns back. Deck A's laser barrier closes the deck from its
// floor to the gallery until the deck's switch is pressed.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kDroneTunnelWalkStage = 84;

class DroneTunnelWalkTest : public WalkTest {
protected:
    DroneTunnelWalkTest() { m_untilHandOver = true; }
    // The folded ladder's flag: the hidden path's ladder hangs open.
    static double Get(ZMObjectBase* instance, const char* name) { return Builtin(instance, BuiltinName(name)).get().real(); }
    static void Set(ZMObjectBase* instance, const char* name, double value) { Builtin(instance, BuiltinName(name)) = value; }
    static void DroneTunnelLadderOpen(double open) { DroneTunnelFlag(1, open); }
    static void DroneTunnelFlag(int flag, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kDroneTunnelWalkStage ? CValue(unlock[kDroneTunnelWalkStage]) : CValue();
        row[flag] = value;
        unlock[kDroneTunnelWalkStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // The burst pistol in weapon slot A and in hand, as the Clone Labs' display case hands it over.
    static void TakePistol() {
        constexpr int32_t kBurstPistol = 61;
        HoldWeaponA(kBurstPistol);
    }
};

TEST_F(DroneTunnelWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionLab, .progress = [] { DroneTunnelLadderOpen(1); }},
                     42, 900))
        << "up to Neon City";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionCity}, 9, 900)) << "down to the Ion Station hatch";
    DroneTunnelLadderOpen(0);
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionLab}, 1, 400)) << "over the hatch to Harvester VI";
    EXPECT_TRUE(Walk(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionVantrap}, 1, 200)) << "back to Harvester VI";
}

TEST_F(DroneTunnelWalkTest, TheHiddenPathsWallsBreakUnderThePlayersFire) {
    // From Neon City's arrival at the hidden path's end, west along the gallery: both
    // breakable walls (x 800 and 744) stand in the way until the player shoots them.
    constexpr double kGalleryFloor = 192, kPastTheWallsX = 716;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionCity, .progress = [] { TakePistol(); }}));
    const Goal beforeTheWalls{kPastTheWallsX - 4, kGalleryFloor - 32, kPastTheWallsX, kGalleryFloor, -1,
                              "the gallery before the first wall"};
    EXPECT_TRUE(WalkTo(beforeTheWalls, 600));
}

TEST_F(DroneTunnelWalkTest, DeckAsBarrierHoldsThePlayerUntilItsSwitchIsPressed) {
    // The player starts between the deck's switch (x 336) and the barrier.
    constexpr double kDeckATop = 320, kStartX = 300, kBarrierRight = 256, kBarrierLeft = 240;
    for (double pressed : {0.0, 1.0}) {
        SCOPED_TRACE(pressed);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionLadders, {.from = rm::rm_stage_ionLab, .progress = [pressed] {
                                                         DroneTunnelFlag(2, pressed);
                                                     }}));
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        Set(player, "x", kStartX);
        Set(player, "y", kDeckATop - 1);
        ASSERT_TRUE(WalkToSide(-1, 150));
        player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        if (pressed == 0)
            EXPECT_GE(Get(player, "x"), kBarrierRight) << "walked or jumped past the closed barrier" << Trace();
        else
            EXPECT_LT(Get(player, "x"), kBarrierLeft) << "held by the open barrier";
    }
}

}  // namespace
