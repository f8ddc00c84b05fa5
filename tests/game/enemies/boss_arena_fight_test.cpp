// Every boss fights a player who stands in its arena: placed where the arena
// puts the fight, the player is hit by the boss's attack (its body, its shot
// or the projectile it fires) within the frames given. Bosses that wake only
// once hurt are shot once first. A dialogue line that comes up is closed with
// jump, as a player does. The hit is the rule for every hit, scr_hpup,
// called with a loss by an instance of the attack's object. Each fight runs on a
// fake clock with its random numbers reseeded, so that a boss's choices are the
// same in every run, and the frames given hold with room to spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/walk_fixture.h"

namespace {

// The seed every fight draws its random numbers from.
constexpr double kFightSeed = 1;

// A fight in the running game on a fake clock, its random numbers reseeded
// before the player arrives: the start-up seeds them from the clock, and the
// frame rate and time the game reads (its explosions make fewer pieces on a slow
// frame) come from it too, so a loaded machine would change the boss's draws.
class FightTest : public WalkTest {
protected:
    static void SeedFight() { CallBuiltin("random_set_seed", {kFightSeed}); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

struct BossFight {
    const char* what;
    int32_t room;
    int32_t boss;
    double x, y;       // where the player stands; x below 0: where the arrival puts them (on the car)
    int32_t attack;    // the object whose instance hits the player (the player's own for a body that rams it)
    int frames;        // room over the latest hit seen with other seeds: a change of draws keeps the fight
    bool shotFirst = false;  // the boss wakes once it is hurt
    int levers = 0;          // the stage's flags 1 up to this one are set: the levers that wake it are pulled
    bool hatches = false;    // it hatches from its spawner once the player stands in the arena
};

const BossFight kFights[] = {
    {"the Visage over Scout Rift's ledge", rm::rm_stage_transit, obj::objBossVisage, 700, 140, obj::objBossVisage, 200},
    {"the larva of Gaea Camp", rm::rm_stage_ionGaeaCity, obj::objBossLarva, 540, 500, obj::obj_268, 400},
    {"the Enigma of the Temple of Ai", rm::rm_stage_ionFinale, obj::objBossEnigma, 420, 500, obj::obj_494, 500, true},
    {"the snake of Reactor Zone", rm::rm_stage_ionSnake, obj::objEnemySnake, 660, 500, obj::obj_494, 1800},
    {"the snake of Spike Canyon", rm::rm_stage_ionByup, obj::objEnemySnake, 460, 580, obj::obj_494, 1400},
    {"the purple boss of Byron Sim", rm::rm_stage_ionPurple, obj::objBossPurple, 1090, 480, obj::obj_494, 1500, true},
    {"the big bot of Ring of Fire", rm::rm_stage_ionByBoss, obj::objBossBigbot, 512, 500, obj::o_bosslaser, 400},
    {"the ship of Hyper Rail", rm::rm_stage_ionRoad, obj::objBossShip, 320, 500, obj::obj_494, 1400},
    {"the eye of Vulcan Heat", rm::rm_stage_inside, obj::o_enemy_eyeboss, 672, 400, obj::obj_494, 500},
    {"the eye of Cargo Lift", rm::rm_stage_ionBoss, obj::o_enemy_eyeboss, 500, 880, obj::obj_494, 500},
    {"the tank of Dronetek HQ", rm::rm_stage_emperor, obj::o_enemy_tankboss, 860, 680, obj::obj_494, 2000},
    {"the swamp boss of the Wastelands", rm::rm_stage_wasteland, obj::o_enemy_swampboss, 760, 470, obj::o_attack_swamp, 900},
    {"the ark boss of the Frozen Lab", rm::rm_stage_sky, obj::o_enemy_arkboss, 540, 500, obj::o_arkboss_weapon, 2400, true, 2},
    {"the Icebreaker", rm::rm_stage_ionIcebreaker, obj::objBossIcebreaker, 400, 520, obj::o_player, 1000},
    {"the fourth boss of Excavation", rm::rm_stage_underground, obj::o_enemy_boss4, 1300, 607, obj::boss_aimed_shot, 400, true},
    {"the rotating boss of Road Hunter", rm::rm_stage_roboss, obj::o_enemy_rotaboss, -1, -1, obj::boss_aimed_shot, 2400},
    {"the second boss of Production", rm::rm_stage_industrial, obj::o_enemy_boss2, 500, 367, obj::o_enemy_boss2_fists, 400},
    // Hatched by its levers, it bombs the player it passes over: the bombs' blasts hurt.
    {"the tech boss in Cybercomplex's hall", rm::rm_stage_tech, obj::o_enemy_techboss, 400, 500, obj::o_fx_explosion_dmg_quiet,
     2000, false, 2},
    // Its rings leave at slants: a player straight under its spawner meets only its body.
    {"the T-boss over Sentry Tower's top floor", rm::rm_stage_tower, obj::o_enemy_tboss, 500, 170, obj::obj_494, 400, false,
     0, true},
};

void PrintTo(const BossFight& fight, std::ostream* out) { *out << fight.what; }

class BossArenaFightTest : public FightTest, public testing::WithParamInterface<BossFight> {};

TEST_P(BossArenaFightTest, TheBossHitsAPlayerStandingInItsArena) {
    const BossFight& fight = GetParam();
    const BuiltinName x("x"), y("y");
    SeedFight();
    ASSERT_TRUE(Arrive(fight.room));
    if (fight.levers > 0) {
        CValue unlock = GlobalValue("stage_unlock");
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue row = CValue(unlock[stage]);
        for (int flag = 1; flag <= fight.levers; ++flag) row[flag] = 1;
        unlock[stage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ZMObjectBase* boss = FirstInstance(fight.boss);
    ASSERT_NE(player, nullptr);
    if (fight.levers == 0 && !fight.hatches) {
        ASSERT_NE(boss, nullptr) << fight.what << " is placed";
    }
    if (fight.x >= 0) {
        Builtin(player, x) = fight.x;
        Builtin(player, y) = fight.y;
    }
    bool shot = !fight.shotFirst;
    Spy().Clear();
    for (int frame = 0; frame < fight.frames; ++frame) {
        // A boss its levers wake hatches from its spawner first.
        if (!shot && (boss = FirstInstance(fight.boss)) != nullptr) {
            SetInstanceValue(boss, "hp", InstanceValue(boss, "hp").real() - 1);
            shot = true;
        }
        const CValue dialog = GlobalValue("dialog");
        SetGlobal("move_jump", dialog.isString() && dialog.text()[0] != 0 && frame % 4 == 0 ? 1 : 0);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), fight.room);
        const std::vector<CallSpy::Args>& hits = Spy().Calls("scr_hpup");
        const std::vector<int32_t>& by = Spy().CallerObjects("scr_hpup");
        for (size_t i = 0; i < hits.size(); ++i)
            if (!hits[i].empty() && hits[i][0].real() < 0 && by[i] == fight.attack) return;
    }
    ADD_FAILURE() << fight.what << " did not hit the player standing "
                  << (fight.x >= 0 ? "at (" + std::to_string(fight.x) + "," + std::to_string(fight.y) + ")" : "where they arrived")
                  << " in " << fight.frames << " frames";
}

// The bot boss's attack is its arms, dropped beside it as it follows the
// player and drifting onto them: one explodes on a player standing in the
// arena. The four spawners it visits stand in the arena.
class BotArmFightTest : public FightTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"instance_create_depth"}; }

    // The player stands under the bot in its arena, as arrived from the dark stage.
    ZMObjectBase* StandUnderTheBot() {
        const BuiltinName x("x"), y("y");
        SeedFight();
        if (!Arrive(rm::rm_stage_ionBot, {.from = rm::rm_stage_ionDark})) return nullptr;
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (player == nullptr) return nullptr;
        Builtin(player, x) = 540;
        Builtin(player, y) = 520;
        Spy().Clear();
        return player;
    }

    // Whether, within `frames`, an instance of `object` takes hit points from the player.
    bool HurtBy(int32_t object, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Run(1);
            const std::vector<CallSpy::Args>& hits = Spy().Calls("scr_hpup");
            const std::vector<int32_t>& by = Spy().CallerObjects("scr_hpup");
            for (size_t i = 0; i < hits.size(); ++i)
                if (!hits[i].empty() && hits[i][0].real() < 0 && by[i] == object) return true;
        }
        return false;
    }
};

TEST_F(BotArmFightTest, AnArmExplodesOnAPlayerStandingUnderTheBot) {
    const BuiltinName x("x"), y("y");
    ZMObjectBase* player = StandUnderTheBot();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(InstanceCount(obj::bot_arena_spawner), 4);
    for (int frame = 0; frame < 1200; ++frame) {
        Run(1);
        const std::vector<CallSpy::Args>& made = Spy().Calls("instance_create_depth");
        const std::vector<int32_t>& by = Spy().CallerObjects("instance_create_depth");
        const double px = Builtin(player, x).get().real(), py = Builtin(player, y).get().real();
        for (size_t i = 0; i < made.size(); ++i)
            if (by[i] == obj::objBossBotArm && made[i].size() == 4 && made[i][3].real() == obj::o_fx_explosion &&
                std::abs(made[i][0].real() - px) < 16 && std::abs(made[i][1].real() - py) < 48)
                return;
    }
    ADD_FAILURE() << "no arm of the bot exploded on the player in 1200 frames";
}

// The arm's blast is what hurts: the player standing under the bot takes its hit.
TEST_F(BotArmFightTest, AnArmsBlastHurtsAPlayerStandingUnderTheBot) {
    ASSERT_NE(StandUnderTheBot(), nullptr);
    EXPECT_TRUE(HurtBy(obj::o_fx_explosion_dmg_quiet, 1200)) << "no blast of the bot's arms hurt the player in 1200 frames";
}

// Back at home between its volleys the bot makes its side attacks, which drop to
// the floor and run along it to the player standing in the arena, between the crates.
TEST_F(BotArmFightTest, ASideAttackRunsIntoAPlayerStandingInTheArena) {
    ASSERT_NE(StandUnderTheBot(), nullptr);
    EXPECT_TRUE(HurtBy(obj::side_attack, 2400)) << "no side attack of the bot reached the player in 2400 frames";
}

// Sentry Tower's T-boss hatches once the player stands in its arena over the top
// floor (a region of the room its spawner watches). The only way in is the
// ladder from the middle floor: it comes up at the arena's floor inside that
// region, so the climb as a person does it (up held to the ladder's end) hatches
// the boss before the player steps off, and the boss then fights them.
class TowerArenaEntryTest : public FightTest {};

TEST_F(TowerArenaEntryTest, ClimbingTheLadderIntoTheArenaHatchesTheBossWhichFights) {
    const BuiltinName x("x"), y("y");
    SeedFight();
    ASSERT_TRUE(Arrive(rm::rm_stage_tower));
    // The ladder's top piece: the highest over the middle floor, left of the shaft's lift.
    double ladderX = 0, top = 1e9;
    for (const CObjectInstanceNode* node = Object_GetByIndex(obj::o_stage_ladder)->m_instances.first; node; node = node->next) {
        ZMObjectBase* piece = node->instance;
        const double px = Builtin(piece, x).get().real(), py = Builtin(piece, y).get().real();
        if (px < 600 && py < top) ladderX = px, top = py;
    }
    ASSERT_LT(top, 200) << "a ladder reaches the top floor";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, x) = ladderX;
    Builtin(player, y) = 400;  // at the ladder's foot on the middle floor
    Run(10);
    ASSERT_TRUE(WalkTo({ladderX - 4, top - 40, ladderX + 4, top, -1, "the ladder's top"}, 600)) << Trace();
    Run(2);
    ASSERT_NE(FirstInstance(obj::o_enemy_tboss), nullptr) << "the climb into the arena hatched the boss";
    Spy().Clear();
    for (int frame = 0; frame < 400; ++frame) {
        Run(1);
        const std::vector<CallSpy::Args>& hits = Spy().Calls("scr_hpup");
        const std::vector<int32_t>& by = Spy().CallerObjects("scr_hpup");
        for (size_t i = 0; i < hits.size(); ++i)
            if (!hits[i].empty() && hits[i][0].real() < 0 && by[i] == obj::obj_494) return;
    }
    ADD_FAILURE() << "the T-boss did not hit the player who climbed into its arena in 400 frames";
}

// The T-boss's ring of shots comes at the end of each pass of its animation: a
// few rings a couple of seconds, not a ring every frame.
class TBossRingTest : public FightTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_create_depth"}; }
};

TEST_F(TBossRingTest, ARingComesOncePerPassOfItsAnimation) {
    const BuiltinName x("x"), y("y");
    SeedFight();
    ASSERT_TRUE(Arrive(rm::rm_stage_tower));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, x) = 500;
    Builtin(player, y) = 170;
    Run(1);
    ZMObjectBase* boss = FirstInstance(obj::o_enemy_tboss);
    ASSERT_NE(boss, nullptr) << "hatched";
    constexpr int kFrames = 120;
    Spy().Clear();
    Run(kFrames);
    const std::vector<CallSpy::Args>& made = Spy().Calls("scr_create_depth");
    const std::vector<int32_t>& by = Spy().CallerObjects("scr_create_depth");
    int shots = 0;
    for (size_t i = 0; i < made.size(); ++i)
        if (by[i] == obj::o_enemy_tboss && made[i].size() == 4 && made[i][3].real() == obj::obj_494) ++shots;
    EXPECT_GE(shots, 4) << "a ring came";
    EXPECT_LE(shots, 5 * 4) << "at most a ring a second";
}

// The bosses that fly the rounds of an arena read its bounds from the room's
// anchors: hatched, each keeps inside them, over the floor the player fights on.
struct ArenaRound {
    const char* what;
    int32_t room;
    int32_t boss;
    double x, y;  // where the player stands to wake it
    double left, right, top, bottom;
    int levers;
};

const ArenaRound kRounds[] = {
    {"the T-boss over Sentry Tower's top floor", rm::rm_stage_tower, obj::o_enemy_tboss, 440, 170, 40, 984, 40, 152, 0},
    {"the tech boss in Cybercomplex's hall", rm::rm_stage_tech, obj::o_enemy_techboss, 400, 500, 0, 1024, 232, 504, 2},
};

class BossArenaRoundTest : public FightTest, public testing::WithParamInterface<ArenaRound> {};

void PrintTo(const ArenaRound& round, std::ostream* out) { *out << round.what; }

TEST_P(BossArenaRoundTest, TheBossKeepsInsideItsArena) {
    const ArenaRound& round = GetParam();
    const BuiltinName x("x"), y("y");
    SeedFight();
    ASSERT_TRUE(Arrive(round.room));
    if (round.levers > 0) {
        CValue unlock = GlobalValue("stage_unlock");
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue row = CValue(unlock[stage]);
        for (int flag = 1; flag <= round.levers; ++flag) row[flag] = 1;
        unlock[stage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, x) = round.x;
    Builtin(player, y) = round.y;
    double lowest = 1e9, highest = -1e9;
    int seen = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Run(1);
        ZMObjectBase* boss = FirstInstance(round.boss);
        if (boss == nullptr) continue;
        const double bx = Builtin(boss, x).get().real(), by = Builtin(boss, y).get().real();
        if (++seen < 120) continue;  // hatching and rising into the round
        lowest = std::min(lowest, bx);
        highest = std::max(highest, bx);
        ASSERT_GE(bx, round.left) << round.what << " at frame " << frame;
        ASSERT_LE(bx, round.right) << round.what << " at frame " << frame;
        ASSERT_GE(by, round.top) << round.what << " at frame " << frame;
        ASSERT_LE(by, round.bottom) << round.what << " at frame " << frame;
    }
    ASSERT_GT(seen, 120) << round.what << " hatched";
    EXPECT_GT(highest - lowest, 200) << round.what << " flies its rounds";
}

INSTANTIATE_TEST_SUITE_P(EveryRound, BossArenaRoundTest, testing::ValuesIn(kRounds),
                         [](const testing::TestParamInfo<ArenaRound>& info) { return std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossArenaFightTest, testing::ValuesIn(kFights),
                         [](const testing::TestParamInfo<BossFight>& info) { return std::to_string(info.index); });

}  // namespace
