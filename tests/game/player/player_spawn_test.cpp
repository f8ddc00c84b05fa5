// The player creator and the player's set-up: the parts and companions made with the
// player, the alarms, health on entry, the moon jump, the spawn point rules, the
// autosave request and the one-player rule.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player_fixture.h"

namespace {

using PlayerSpawnTest = PlayerTest;

TEST_F(PlayerSpawnTest, TheCreatorsFirstStepBringsInThePlayerWithItsPartsAndLeaves) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Live(obj::o_player), 1);
    EXPECT_EQ(Live(obj::o_player_creator), 0);
    // A lower depth is drawn nearer to the viewer. The body at 550 is furthest back, followed by
    // the upper body at 540, the drone at 538 and the front part at 530.
    EXPECT_EQ(Get(player, "depth"), 550);
    ZMObjectBase* top = FirstInstance(obj::o_player_top);
    ZMObjectBase* front = FirstInstance(obj::o_player_front);
    ZMObjectBase* drone = FirstInstance(obj::o_player_drone);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(Get(top, "depth"), 540);
    EXPECT_EQ(Get(front, "depth"), 530);
    EXPECT_EQ(Get(drone, "depth"), 538);
    // The drone may start up to 24 px to either side of the player, so only the distance is
    // checked. Its height is fixed at 32 px above the spawn position.
    EXPECT_LE(std::fabs(Get(drone, "x") - 100), 24);
    EXPECT_EQ(Get(drone, "y"), kStand - 32);
    EXPECT_EQ(GlobalValue("view_follow").real(), obj::o_player);
    EXPECT_EQ(GlobalValue("spawnx").real(), 100) << "the creator's own position became the spawn point";
    // spawnz holds the room that the spawn point belongs to, which later decides whether the
    // stored point may be used.
    EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_stats);
}

TEST_F(PlayerSpawnTest, AlarmsAreArmedAndReArmThemselves) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    const BuiltinName alarm("alarm");
    EXPECT_EQ(Builtin(player, alarm, 1).get().real(), 60);
    EXPECT_EQ(Builtin(player, alarm, 2).get().real(), 120);
    EXPECT_EQ(Builtin(player, alarm, 5).get().real(), 300);
    // 300 frames on, alarm 5 has just run once and alarm 1 once more (every 30 steps
    // after its first run); alarm 2 ran at 120 and 240.
    Run(300);
    // Armed with 300, the alarm reaches its end on the last of these steps and is set to 300 again
    // by its own event.
    EXPECT_EQ(Builtin(player, alarm, 5).get().real(), 300);
    // Alarm 1 runs at 60, then at 90, 120 and so on up to 300, so it too has only just been set
    // back to 30.
    EXPECT_EQ(Builtin(player, alarm, 1).get().real(), 30);
    // The run at step 240 armed alarm 2 with 120, which makes it due at 360 and leaves 60.
    EXPECT_EQ(Builtin(player, alarm, 2).get().real(), 60);
}

TEST_F(PlayerSpawnTest, HealthOnEntry) {
    struct Case {
        const char* what;
        double hot, hp, hpmin;
        double hp_after, hot_after;
    };
    // A hot above 0 marks a return after a death and overrides the floor: health 3 becomes the
    // maximum, not 10. Without it the floor only ever raises health, so 3 becomes 10 and 20 is
    // left as it is.
    const Case cases[] = {
        {"after a death the player comes back full", 1, 3, 10, 100, 0},
        {"below the floor it is raised to it", 0, 3, 10, 10, 0},
        {"above the floor it stays", 0, 20, 10, 20, 0},
    };
    for (const Case& c : cases) {
        // The three globals are set before the spawn because the player's set-up is what reads
        // them.
        SetGlobal("hot", c.hot);
        SetGlobal("player_hp", c.hp);
        SetGlobal("player_hpmin", c.hpmin);
        ASSERT_NE(Spawn(), nullptr) << c.what;
        // Coming back full means the balance's maximum.
        const double expected = c.hot > 0 ? GlobalValue("player_hpmax").real() : c.hp_after;
        EXPECT_EQ(GlobalValue("player_hp").real(), expected) << c.what;
        EXPECT_EQ(GlobalValue("hot").real(), c.hot_after) << c.what;
        // The old player has to be gone before the next case, since a creator makes no second
        // player while one is alive. The step after the destroy call gives the room time to drop
        // it.
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(PlayerSpawnTest, OnTheMoonTheDefaultJumpIsOneWhileTheJumpStaysAtFourPointTwo) {
    // The moon flag has to be set before the spawn, as the jump values are chosen during the
    // set-up.
    SetGlobal("iMoon", 1);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Number(player, "jump_height_default"), 1);
    EXPECT_DOUBLE_EQ(Number(player, "jump_height"), 4.2);
}

TEST_F(PlayerSpawnTest, TheStoredSpawnPointIsUsedOnlyInItsRoomAndInsideIt) {
    struct Case {
        const char* what;
        double room, sx, sy;
        bool used;
    };
    const double w = 384, h = 216;
    // Both edges belong to the room: x 0 and x 384 are accepted with y 0 and y 216, while x -1 and
    // y 217 are refused. In the last case the position is good but the room is wrong, which is
    // enough to refuse it.
    const Case cases[] = {
        {"inside its own room", rm::rm_stats, 200, 100, true},
        {"on the left and top edges", rm::rm_stats, 0, 0, true},
        {"on the right and bottom edges", rm::rm_stats, w, h, true},
        {"left of the room", rm::rm_stats, -1, 100, false},
        {"below the room", rm::rm_stats, 200, h + 1, false},
        {"of another room", rm::rm_init, 200, 100, false},
    };
    for (const Case& c : cases) {
        SetGlobal("spawnx", c.sx);
        SetGlobal("spawny", c.sy);
        SetGlobal("spawnz", c.room);
        // The creator stands at x 60, a value none of the stored points has, so spawnx alone tells
        // whether the stored point or the creator's position was used.
        ZMObjectBase* player = Spawn(60, kStand);
        ASSERT_NE(player, nullptr) << c.what;
        // The frame that made the player moved it no further than its own step allows.
        EXPECT_EQ(GlobalValue("spawnx").real(), c.used ? c.sx : 60) << c.what;
        // Whichever point wins, spawnz ends up as the current room, even when it held another room
        // before.
        EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_stats) << c.what;
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(PlayerSpawnTest, AnAutosaveIsAskedOnlyWhenThePlayerCameFromAnotherRoom) {
    struct Case {
        double previous;
        bool saves;
    };
    // The player spawns in rm_stats, so that case means the same room was entered again. Coming
    // from the save slot room does not count as a change of room either, and only rm_init leads to
    // a save.
    for (const Case& c : {Case{rm::rm_saveslot, false}, Case{rm::rm_stats, false}, Case{rm::rm_init, true}}) {
        SetGlobal("stage_prev", c.previous);
        // A new spy for each case starts its count at zero, and it has to exist before the spawn
        // because the request comes during the set-up.
        CallSpy spy({"scr_save"});
        ASSERT_NE(Spawn(), nullptr);
        EXPECT_EQ(spy.Count("scr_save"), c.saves ? 1u : 0u) << "previous room " << c.previous;
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(PlayerSpawnTest, ASecondCreatorMakesNoSecondPlayer) {
    // Both creators are placed before any step runs, so they compete within the same step. The
    // loser still has to remove itself.
    Make(obj::o_player_creator, 100, kStand, spr::spr_504);
    Make(obj::o_player_creator, 200, kStand, spr::spr_504);
    Run(1);
    EXPECT_EQ(Live(obj::o_player), 1);
    EXPECT_EQ(Live(obj::o_player_creator), 0);
    EXPECT_EQ(Live(obj::o_player_front), 1);
    // The controller counted no player in that step, so the upper body's first Draw
    // removed it; the body script makes exactly one again in the next end step.
    EXPECT_EQ(Live(obj::o_player_top), 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_player_top), 1);
    EXPECT_EQ(Live(obj::o_player), 1);
}

}  // namespace

TEST_F(PlayerSpawnTest, EveryStageRoomBringsInThePlayerAtItsCreator) {
    for (int32_t room : {rm::rm_audiotest, rm::rm_stage_test}) {
        Enter(room);
        SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
        ASSERT_EQ(Live(obj::o_player_creator), 1) << room;
        ZMObjectBase* creator = FirstInstance(obj::o_player_creator);
        EXPECT_EQ(Get(creator, "x"), 64) << room;
        EXPECT_EQ(Get(creator, "y"), 512) << room;
        // Entering the room only places the creator, so this has to be checked before the first
        // step.
        EXPECT_EQ(Live(obj::o_player), 0) << "the player comes with the creator's first step";
        Run(1);
        ZMObjectBase* player = Player();
        ASSERT_NE(player, nullptr) << room;
        EXPECT_EQ(Live(obj::o_player), 1) << room;
        EXPECT_EQ(Live(obj::o_player_creator), 0) << room;
        EXPECT_EQ(Get(player, "x"), 64) << room;
        EXPECT_EQ(GlobalValue("spawnz").real(), room);
    }
    // In a stage the player falls onto the floor (its top at 544) and stands there.
    Enter(rm::rm_stage_test);
    SetGlobal("mouselock", 0);
    SetGlobal("loading", 0);
    // The player falls from y 512 to 543, only 31 px, so 120 steps leave ample time to land and
    // come to rest.
    Run(120);
    ZMObjectBase* player = Player();
    ASSERT_NE(player, nullptr);
    // A standing player's y is one pixel above the floor's top: 544 - 1 = 543.
    EXPECT_EQ(Get(player, "y"), 543);
    EXPECT_EQ(Get(player, "visible"), 1);
    EXPECT_EQ(Live(obj::o_player_top), 1);
}

class PlayerArraysTest : public PlayerTest {
protected:
    // The lengths the player's scripts and the save code index up to.
    static void ExpectPaddedArrays(const char* when) {
        // Each entry pairs a global array with the least length it must have. Longer arrays pass,
        // so a script may grow them further.
        for (const auto& [name, length] :
             {std::pair<const char*, int32_t>{"player_drone", 2}, {"drone_hp", 2}, {"souls", 4}, {"souls_temp", 4},
              {"stage_tutorial", 64}, {"skill", 89}}) {
            const CValue value = GlobalValue(name);
            // A failed ASSERT leaves only this helper: the remaining names are skipped but the
            // calling test goes on. It also keeps length from being asked of something that is not
            // an array.
            ASSERT_TRUE(value.isArray()) << name << " " << when;
            EXPECT_GE(value.length(), length) << name << " " << when;
        }
    }
};

TEST_F(PlayerArraysTest, ShortArraysFromADamagedSaveAreGrownAndDefendersCappedAtThree) {
    CValue skill;
    // Ten entries stand in for the full 89. Entry 2 is the only nonzero one, so a set-up that
    // rebuilt the array instead of growing it would lose the 1.
    for (int i = 0; i < 10; ++i) skill[i] = i == 2 ? 1 : 0;
    SetGlobal("skill", skill);
    // These two are not arrays at all, one a number and the other a string, so the set-up has to
    // replace them and not merely lengthen them.
    SetGlobal("souls", 0);
    SetGlobal("souls_temp", "");
    CValue tutorial;
    tutorial[0] = 1;
    SetGlobal("stage_tutorial", tutorial);
    CValue drones;
    drones[0] = 5000000;
    SetGlobal("player_drone", drones);
    CValue hp;
    hp[0] = 2;
    SetGlobal("drone_hp", hp);
    ASSERT_NE(Spawn(), nullptr);
    ExpectPaddedArrays("at the set-up");
    EXPECT_EQ(GlobalValue("skill")[2], CValue(1)) << "entries already there keep their values";
    EXPECT_EQ(GlobalValue("skill")[88], CValue(0));
    EXPECT_EQ(GlobalValue("stage_tutorial")[0], CValue(1));
    // The cap applies to the defenders that are created, not to the stored count: 5000000 stays in
    // the array while only three instances appear.
    EXPECT_EQ(GlobalValue("player_drone")[0], CValue(5000000));
    EXPECT_EQ(Live(obj::o_player_defender), 3);
    EXPECT_EQ(Errors(), "");
    // A reset leaves them at their full lengths too.
    SetGlobal("souls_temp", 0);
    CallScriptAs(FirstInstance(obj::o_control), "scr_ini_reset");
    ExpectPaddedArrays("after a reset");
}
