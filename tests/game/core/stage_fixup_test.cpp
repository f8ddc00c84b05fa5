// The stage fix-up objects: the unlock repair of the Road Hunter stage and
// the inventory opened for a player stuck in the Storage Hub.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Sets up the situation each fix-up object waits for, runs a few frames around its threshold and
// checks that it acts just after it and not before. Both tests go through a table of rooms, since
// the same object must act in one stage and do nothing in another. Globals outlive a room change,
// so the order of cases and the resets between them matter.
const BuiltinName b_sprite_index("sprite_index");

CValue Item(const CValue& array, int32_t index) { return array[index]; }

class StageFixupTest : public RunningGameTest {
protected:
    static void Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
    }
    static CValue Create(int32_t object, double x = 100, double y = 100) {
        return CallBuiltin("instance_create_depth", {x, y, 0, object});
    }
    // Reads entry 1 in the row of the current stage, so the result depends on the room entered
    // last.
    static double UnlockFlag() {
        return Item(Item(GlobalValue("stage_unlock"), GlobalValue("stage_id").toInt()), 1).real();
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(StageFixupTest, TheUnlockRepairActsOnlyInItsStageAndOnlyWithoutTheBoss) {
    struct Case {
        int32_t room;
        bool boss;
        double flag;
        bool removed;
    };
    // The flag stays set once repaired, so the case with the boss comes first.
    for (const Case& c : {Case{rm::rm_stage_roboss, true, 0, true}, Case{rm::rm_stage_roboss, false, 1, true},
                          Case{rm::rm_stage_cave, false, 0, false}}) {
        Enter(c.room);
        // The Road Hunter places its boss; the case without it takes it away.
        if (!c.boss) CallBuiltin("instance_destroy", {obj::o_enemy_rotaboss});
        // Covers a room start that left no boss, so that the case always runs with one present.
        if (c.boss && InstanceCount(obj::o_enemy_rotaboss) == 0) Create(obj::o_enemy_rotaboss);
        Create(obj::o_bugfix);
        SetGlobal("time_room", 3);
        Run(2);
        EXPECT_EQ(InstanceCount(obj::o_bugfix), 1) << "waits until the room has run more than 3 seconds";
        SetGlobal("time_room", 4);
        Run(2);
        EXPECT_EQ(UnlockFlag(), c.flag) << c.room << " boss " << c.boss;
        EXPECT_EQ(InstanceCount(obj::o_bugfix) == 0, c.removed) << c.room << " boss " << c.boss;
    }
}

// The counter starts at 1199: the first frame brings it to 1200, twenty seconds at 60 steps each,
// and the second opens the inventory.
TEST_F(StageFixupTest, AStuckPlayerGetsTheInventoryOnlyInTheStorageHub) {
    struct Case {
        int32_t room;
        double inventory;
    };
    for (const Case& c : {Case{rm::rm_stage_cave, 2}, Case{rm::rm_stage_deadend, 0}}) {
        Enter(c.room);
        const CValue player = Create(obj::o_player);
        Builtin(Instance_Find(player.toInt()), b_sprite_index) = spr::spr_309;
        const CValue trigger = Create(obj::o_stuck_trigger);
        // The same sprite at the same position as the player makes the two overlap.
        Builtin(Instance_Find(trigger.toInt()), b_sprite_index) = spr::spr_309;
        CallBuiltin("variable_instance_set", {trigger, "stuck", 1199});
        Run(1);
        EXPECT_EQ(GlobalValue("inventory").real(), 0) << "the last step of the twenty seconds only counts";
        Run(1);
        EXPECT_EQ(GlobalValue("inventory").real(), c.inventory) << c.room;
        // Clears what the first case opened; otherwise the next one would fail its check for 0.
        SetGlobal("inventory", 0);
    }
}

}  // namespace
