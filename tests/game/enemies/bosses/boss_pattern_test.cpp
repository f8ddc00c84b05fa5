// The boss objects' own events: which events each object registers, whether
// its frame runs in Step or in Draw, whether its Create runs the boss set-up,
// and that a plain boss beaten before never steps or draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/object.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// These tests hold boss objects to a table of expectations and then try the beaten flags against
// them. One loop looks up the events registered for each object without creating an instance.
// Another creates each object under script spies, runs a few frames and compares call counts with
// the same table. The last two tests fill the global stage_boss table before creating a boss,
// because they check what Create makes of those flags.
class BossPatternTest : public BossTest {};

// One expected row, filled by position. The last two flags default to false, so most rows stop
// after seven values, and a new flag should go at the end with a default to leave those rows
// valid.
struct RosterRow {
    int32_t object;
    const char* name;
    bool step;       // its own Step event
    bool draw;       // its own Draw event
    bool animation;  // its own animation-end event
    bool bossInit;   // its Create runs scr_boss_init
    bool enemy;      // its Create runs the enemy set-up
    bool destroy = false;  // its own Destroy event
    bool idle = false;     // its Draw runs the common step only once made vulnerable
};

// The flags are unnamed bools, so two swapped values still compile and only show up as a failing
// row. For example, objBossVisage reads as no Step, Draw, no animation end, boss set-up, enemy
// set-up and a Destroy event.
const RosterRow kRoster[] = {
    {obj::objBossLarva, "objBossLarva", true, true, false, true, true},
    {obj::objBossFish, "objBossFish", true, true, false, true, true},
    {obj::objBossFalla, "objBossFalla", true, true, false, true, true},
    {obj::o_enemy_boss1, "o_enemy_boss1", true, true, false, true, true},
    {obj::o_enemy_boss2_finale, "o_enemy_boss2_finale", true, true, false, true, true},
    {obj::o_enemy_boss2, "o_enemy_boss2", false, true, false, false, false},
    {obj::o_enemy_arkboss, "o_enemy_arkboss", false, true, false, false, true},
    {obj::o_enemy_techboss, "o_enemy_techboss", false, true, false, false, true},
    {obj::o_enemy_arkboss_spawn, "o_enemy_arkboss_spawn", true, false, true, false, false},
    {obj::o_enemy_techboss_spawn, "o_enemy_techboss_spawn", true, false, true, false, false},
    {obj::objBossEnigma, "objBossEnigma", false, true, false, true, true},
    {obj::objBossEnigmaShield, "objBossEnigmaShield", true, false, false, false, false},
    {obj::o_enemy_tboss, "o_enemy_tboss", false, true, true, true, true},
    {obj::o_enemy_tboss_spawn, "o_enemy_tboss_spawn", false, true, false, false, false},
    {obj::o_enemy_swampboss_fists, "o_enemy_swampboss_fists", false, true, false, false, false},
    {obj::o_enemy_swampboss_vrdo, "o_enemy_swampboss_vrdo", true, false, false, false, false},
    {obj::o_swampboss_hand, "o_swampboss_hand", false, true, false, false, false},
    {obj::o_enemy_eyeboss, "o_enemy_eyeboss", false, true, true, true, true},
    {obj::o_enemy_eyeboss_las, "o_enemy_eyeboss_las", false, true, false, false, false},
    {obj::o_enemy_eyeboss_shield, "o_enemy_eyeboss_shield", false, true, false, false, false},
    {obj::objBossIcebreaker, "objBossIcebreaker", true, true, false, true, true},
    {obj::objBossPurple, "objBossPurple", true, true, true, true, true},
    {obj::objBossPurpleBalls, "objBossPurpleBalls", true, false, false, false, false},
    {obj::objBossShip, "objBossShip", false, true, false, true, true},
    {obj::objBossShipTank, "objBossShipTank", false, true, false, false, true, true, true},
    {obj::objBossBotArm, "objBossBotArm", false, true, false, false, false},
    {obj::objBossBigbot, "objBossBigbot", false, true, false, true, true},
    {obj::o_enemy_tankboss, "o_enemy_tankboss", true, true, false, true, true, true},
    {obj::o_enemy_boss4, "o_enemy_boss4", false, true, false, true, true},
    {obj::o_enemy_boss4_laser, "o_enemy_boss4_laser", false, true, false, false, false},
    {obj::objBossVisage, "objBossVisage", false, true, false, true, true, true},
    {obj::objBossVisageArmor, "objBossVisageArmor", false, true, false, true, true},
    {obj::o_enemy_mirror_spawner, "o_enemy_mirror_spawner", false, true, true, false, false},
    {obj::o_enemy_mirror, "o_enemy_mirror", true, true, true, true, true},
    {obj::o_enemy_mirror_spawn, "o_enemy_mirror_spawn", true, false, true, false, false},
    {obj::o_enemy_mirror2, "o_enemy_mirror2", false, true, false, false, true},
    {obj::o_enemy_mirror_backup, "o_enemy_mirror_backup", false, true, false, false, true},
};

// Presence is compared with the row's flag in both directions, so an unexpected extra event fails
// just as a missing one does. Create is required of every row and therefore has no flag.
TEST_F(BossPatternTest, EachObjectRegistersItsOwnEventSet) {
    for (const RosterRow& row : kRoster) {
        SCOPED_TRACE(row.name);
        const CObject* object = Object_GetByIndex(row.object);
        // The lines below dereference the pointer, so a null one has to end the test here, leaving
        // later rows unchecked.
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->FindOwnEvent(EVENT_CREATE, 0), nullptr);
        EXPECT_EQ(object->FindOwnEvent(EVENT_STEP, EVENT_STEP_NORMAL) != nullptr, row.step);
        EXPECT_EQ(object->FindOwnEvent(EVENT_DRAW, EVENT_DRAW_NORMAL) != nullptr, row.draw);
        EXPECT_EQ(object->FindOwnEvent(EVENT_OTHER, EVENT_OTHER_ANIMATION_END) != nullptr, row.animation);
        EXPECT_EQ(object->FindOwnEvent(EVENT_DESTROY, 0) != nullptr, row.destroy);
    }
}

TEST_F(BossPatternTest, CreateRunsTheSetUpsOfItsRowAndTheFrameRunsWhereTheRowSays) {
    for (const RosterRow& row : kRoster) {
        SCOPED_TRACE(row.name);
        m_spy.reset();  // one spy at a time
        // The spies must be in place before the instance is created, since the set-up scripts are
        // called from Create and would otherwise go uncounted.
        Spy({"scr_enemy_init", "scr_boss_init", "scr_enemy_step", "scr_enemy_draw", "scr_create_depth"});
        ZMObjectBase* boss = Fresh(row.object, 200, 100);
        ASSERT_NE(boss, nullptr);
        // Calls are counted for this instance alone, so companions that run the same scripts do
        // not distort the numbers.
        EXPECT_EQ(m_spy->CountBy("scr_enemy_init", boss), row.enemy ? 1u : 0u);
        EXPECT_EQ(m_spy->CountBy("scr_boss_init", boss), row.bossInit ? 1u : 0u);
        // With three frames, a script run once a frame counts 3, while one run from both Step and
        // Draw would count 6.
        Run(3);
        // Plain bosses step in Step and draw in Draw; the Draw-driven ones
        // take the common step from their Draw; the others run neither.
        const size_t frames = row.enemy && row.draw ? 3u : 0u;
        // objBossShipTank is the idle row: it expects 0 common steps but still 3 draws.
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", boss), row.idle ? 0u : frames);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", boss), frames);
        EXPECT_EQ(Errors(), "");
        // Destroying by object index leaves companions of other objects standing, so these are
        // removed by name before the next row is created.
        CallBuiltin("instance_destroy", {row.object});
        Kill(obj::o_enemy_boss2_fists);
        Kill(obj::o_enemy_boss2_head);
        Kill(obj::o_enemy_down);
        Kill(obj::o_stage_spikes);
        Kill(obj::obj_17);
        Kill(obj::objBossShipTank);
        Run(1);
    }
}

TEST_F(BossPatternTest, APlainBossBeatenBeforeNeverStepsOrDraws) {
    struct Beaten {
        int32_t object;
        int32_t bossId;
    };
    for (const Beaten& b : {Beaten{obj::objBossLarva, 22}, Beaten{obj::objBossFish, 23},
                            Beaten{obj::objBossFalla, 17}, Beaten{obj::o_enemy_boss2_finale, 6},
                            Beaten{obj::objBossPurple, 14}, Beaten{obj::objBossBigbot, 20},
                            Beaten{obj::objBossShip, 21}, Beaten{obj::o_enemy_tankboss, 11},
                            Beaten{obj::o_enemy_boss4, 8}, Beaten{obj::objBossVisage, 18},
                            Beaten{obj::o_enemy_mirror, 4}}) {
        SCOPED_TRACE(b.object);
        // Clearing first leaves just this boss's flag set, so its removal cannot be due to a flag
        // from an earlier pass.
        ClearTable("stage_boss", 24);
        SetItem("stage_boss", b.bossId, 1);
        m_spy.reset();
        Spy({"scr_enemy_step", "scr_enemy_draw", "scr_enemy_bossunlocks"});
        // The id is kept instead of a pointer because the instance is expected to be gone by the
        // time the call returns.
        const double id = CallBuiltin("instance_create_depth", {200, 100, 0, b.object}).real();
        EXPECT_FALSE(Exists(id));
        // The unlock script must still run for a beaten boss, even though the boss itself does not
        // stay.
        EXPECT_GE(m_spy->Count("scr_enemy_bossunlocks"), 1u);
        Run(3);
        EXPECT_EQ(m_spy->Count("scr_enemy_step"), 0u);
        EXPECT_EQ(m_spy->Count("scr_enemy_draw"), 0u);
    }
}

TEST_F(BossPatternTest, TheFirstBossStartsWithoutABossIdSoNoBeatenFlagRemovesIt) {
    // Slot 0 is set too, so the boss's iamboss value of 0 is tested against a raised flag.
    for (int32_t id = 0; id < 24; ++id) SetItem("stage_boss", id, 1);
    ZMObjectBase* boss = Fresh(obj::o_enemy_boss1, 200, 100);
    ASSERT_NE(boss, nullptr);
    // The id is read while the instance is known to exist, so the check after the frames does not
    // need the pointer.
    const double self = Id(boss);
    EXPECT_EQ(Number(boss, "iamboss"), 0);
    Run(2);
    EXPECT_TRUE(Exists(self));
}

}  // namespace
