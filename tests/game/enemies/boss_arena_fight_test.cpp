// Every boss fights a player who stands in its arena: placed where the arena
// puts the fight, the player is hit by the boss's attack (its body, its shot
// or the projectile it fires) within the frames given. Bosses that wake only
// once hurt are shot once first. The hit is the rule for every hit, scr_hpup,
// called with a loss by an instance of the attack's object.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

struct BossFight {
    const char* what;
    int32_t room;
    int32_t boss;
    double x, y;       // where the player stands
    int32_t attack;    // the object whose instance hits the player (the player's own for a body that rams it)
    int frames;
    bool shotFirst = false;  // the boss wakes once it is hurt
};

const BossFight kFights[] = {
    {"the Visage over Scout Rift's ledge", rm::rm_stage_transit, obj::objBossVisage, 700, 140, obj::objBossVisage, 200},
    {"the larva of Gaea Camp", rm::rm_stage_ionGaeaCity, obj::objBossLarva, 540, 500, obj::obj_268, 400},
    {"the Enigma of the Temple of Ai", rm::rm_stage_ionFinale, obj::objBossEnigma, 420, 500, obj::obj_494, 500, true},
    {"the snake of Reactor Zone", rm::rm_stage_ionSnake, obj::objEnemySnake, 660, 500, obj::obj_494, 1000},
    {"the snake of Spike Canyon", rm::rm_stage_ionByup, obj::objEnemySnake, 460, 580, obj::obj_494, 600},
    {"the purple boss of Byron Sim", rm::rm_stage_ionPurple, obj::objBossPurple, 1090, 480, obj::obj_494, 700, true},
    {"the big bot of Ring of Fire", rm::rm_stage_ionByBoss, obj::objBossBigbot, 512, 500, obj::o_bosslaser, 400},
    {"the ship of Hyper Rail", rm::rm_stage_ionRoad, obj::objBossShip, 320, 500, obj::obj_494, 1100},
    {"the eye of Vulcan Heat", rm::rm_stage_inside, obj::o_enemy_eyeboss, 672, 400, obj::obj_494, 500},
    {"the eye of Cargo Lift", rm::rm_stage_ionBoss, obj::o_enemy_eyeboss, 500, 880, obj::obj_494, 500},
    {"the tank of Dronetek HQ", rm::rm_stage_emperor, obj::o_enemy_tankboss, 860, 680, obj::obj_494, 1500},
    {"the Icebreaker", rm::rm_stage_ionIcebreaker, obj::objBossIcebreaker, 400, 520, obj::o_player, 1000},
};

void PrintTo(const BossFight& fight, std::ostream* out) { *out << fight.what; }

class BossArenaFightTest : public WalkTest, public testing::WithParamInterface<BossFight> {};

TEST_P(BossArenaFightTest, TheBossHitsAPlayerStandingInItsArena) {
    const BossFight& fight = GetParam();
    const BuiltinName x("x"), y("y");
    ASSERT_TRUE(Arrive(fight.room));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ZMObjectBase* boss = FirstInstance(fight.boss);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(boss, nullptr) << fight.what << " is placed";
    Builtin(player, x) = fight.x;
    Builtin(player, y) = fight.y;
    if (fight.shotFirst) SetInstanceValue(boss, "hp", InstanceValue(boss, "hp").real() - 1);
    Spy().Clear();
    for (int frame = 0; frame < fight.frames; ++frame) {
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), fight.room);
        const std::vector<CallSpy::Args>& hits = Spy().Calls("scr_hpup");
        const std::vector<int32_t>& by = Spy().CallerObjects("scr_hpup");
        for (size_t i = 0; i < hits.size(); ++i)
            if (!hits[i].empty() && hits[i][0].real() < 0 && by[i] == fight.attack) return;
    }
    ADD_FAILURE() << fight.what << " did not hit the player standing at (" << fight.x << "," << fight.y << ") in "
                  << fight.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossArenaFightTest, testing::ValuesIn(kFights),
                         [](const testing::TestParamInfo<BossFight>& info) { return std::to_string(info.index); });

}  // namespace
