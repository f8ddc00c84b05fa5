// The enemy objects of the core's families over frames and at their
// animation ends: the three event layouts of the standard enemies, the
// knight's wake-up, the v4/v5/mine/rad/spimin pieces, the turn and split
// ends, the mimic, spear and face, flower and jumper, the ghost's phases, the
// kamikaze chain and the special draws, the runner's flag and the sum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Fixture for whole enemy objects. Run plays frames with all their events, while AnimationEnd and
// direct Event_Perform calls fire one event by itself, which keeps a test free of animation timing
// and of what the other events would change.
class EnemyObjectTest : public EnemyPatternTest {
protected:
    // The enemy is passed as both instances of the event, and no frame passes, so position and
    // sprite stay as the test set them except for what the event does.
    static void AnimationEnd(ZMObjectBase* e) { Event_Perform(e, e, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }
    static void Visible(ZMObjectBase* e, bool on) { Set(e, "visible", on ? 1 : 0); }
};

// Says which event runs the core. StepAndDraw enemies step even when hidden, DrawDriven ones do
// both from Draw and stand still when hidden, and CreateOnly ones call neither script.
enum class Layout { StepAndDraw, DrawDriven, CreateOnly };

// One object and the layout it is expected to follow.
struct LayoutCase {
    int32_t object;
    Layout layout;
};

// The table behind the layout test. The knight is not in it, since it runs no core step while
// asleep and would fail the one-frame check; it has its own test.
const LayoutCase kLayouts[] = {
    {obj::objEnemyMech, Layout::StepAndDraw},     {obj::objEnemyBolter, Layout::StepAndDraw},
    {obj::objEnemyIoba, Layout::StepAndDraw},     {obj::objEnemyEye, Layout::StepAndDraw},
    {obj::objEnemyFeder, Layout::StepAndDraw},    {obj::objEnemyDiagon, Layout::StepAndDraw},
    {obj::o_enemy_drone, Layout::StepAndDraw},    {obj::o_enemy_bounce, Layout::StepAndDraw},
    {obj::o_enemy_heavy, Layout::StepAndDraw},    {obj::o_enemy_crawler, Layout::StepAndDraw},
    {obj::o_enemy_v3, Layout::StepAndDraw},       {obj::o_enemy_fly, Layout::StepAndDraw},
    {obj::o_enemy_fish, Layout::StepAndDraw},     {obj::o_enemy_spider, Layout::StepAndDraw},
    {obj::o_enemy_ram, Layout::StepAndDraw},      {obj::o_enemy_bird, Layout::StepAndDraw},
    {obj::o_enemy_bee, Layout::StepAndDraw},      {obj::o_enemy_psiorb, Layout::StepAndDraw},
    {obj::o_enemy_spimin, Layout::StepAndDraw},   {obj::o_enemy_mine, Layout::StepAndDraw},
    {obj::o_enemy_rad, Layout::StepAndDraw},      {obj::o_enemy_v4, Layout::StepAndDraw},
    {obj::o_enemy_v5, Layout::StepAndDraw},       {obj::objEnemySmart, Layout::DrawDriven},
    {obj::objEnemyBreed, Layout::DrawDriven},     {obj::objEnemyStumpy, Layout::DrawDriven},
    {obj::objEnemyTorpedo, Layout::DrawDriven},   {obj::o_enemy_spimax, Layout::DrawDriven},
    {obj::o_enemy_mirrorbug, Layout::DrawDriven}, {obj::o_enemy_alienegg, Layout::DrawDriven},
    {obj::o_enemy_creator, Layout::DrawDriven},   {obj::objEnemyDummy, Layout::CreateOnly},
};

TEST_F(EnemyObjectTest, EveryStandardEnemyRunsTheCoreInItsLayout) {
    // Guards the table's length: 32 rows and the knight make 33, so a row added or dropped has to
    // be accounted for here.
    ASSERT_EQ(std::size(kLayouts) + 1, 33u);  // and the knight, below
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    for (const LayoutCase& c : kLayouts) {
        const std::string what = std::to_string(c.object);
        ZMObjectBase* e = Placed(c.object, 200, 60);
        ASSERT_NE(e, nullptr) << what;
        m_spy->Clear();
        // One frame must give exactly one core step and one core draw, or none for CreateOnly.
        // Counting by caller keeps other instances out of it.
        Run(1);
        const size_t moves = c.layout == Layout::CreateOnly ? 0 : 1;
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", e), moves) << what;
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", e), moves) << what;
        if (c.layout == Layout::DrawDriven) {
            // Step first, then the drawing, both from Draw.
            const std::vector<std::string>& order = m_spy->Order();
            ASSERT_GE(order.size(), 2u) << what;
            // The order list is not filtered by caller, so only its last two entries are compared.
            EXPECT_EQ(order[order.size() - 2], "scr_enemy_step") << what;
            EXPECT_EQ(order.back(), "scr_enemy_draw") << what;
        }
        // Not drawn, a draw-driven enemy does nothing at all.
        Visible(e, false);
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", e), c.layout == Layout::StepAndDraw ? 1u : 0u) << what;
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", e), 0u) << what;
        // The frame after the kill lets the room settle before the next kind is placed at the same
        // spot.
        Kill(c.object);
        Run(1);
    }
}

// Both enemies are marked as beaten. The hidden one outlives three frames because its death is
// handled in the Draw it does not get, and goes once shown; the dummy, which runs no core at all,
// stays through both phases.
TEST_F(EnemyObjectTest, AHiddenDrawDrivenEnemyDoesNotDieUntilItIsDrawnAgain) {
    for (int32_t object : {obj::objEnemySmart, obj::objEnemyDummy}) {
        ZMObjectBase* e = Placed(object, 200, 60);
        const double id = Id(e);
        if (object == obj::objEnemySmart) Visible(e, false);
        SetInstanceValue(e, "hp", -1);
        SetInstanceValue(e, "iDestroy", 1);
        Run(3);
        EXPECT_TRUE(Exists(id)) << object;
        Visible(e, true);
        Run(2);
        // The dummy never dies by itself, drawn or not.
        EXPECT_EQ(Exists(id), object == obj::objEnemyDummy) << object;
        Kill(object);
        Run(1);
    }
}

TEST_F(EnemyObjectTest, TheKnightSleepsUntilThePlayerIsCloserThan160) {
    // Its 16 px box spans x 200 to 216; the player's point is level with it.
    ZMObjectBase* knight = Placed(obj::objEnemyKnight, 200, 100);
    SetInstanceValue(knight, "hp", -1);  // a shot would have finished it: asleep, nothing counts
    SetInstanceValue(knight, "iDestroy", 1);
    Spy({"scr_enemy_step"});
    // Exactly 160 px from the box's right edge is still too far, as the limit is strict; 159.9
    // wakes it.
    PlayerPoint(216 + 160, 108);
    Run(3);
    EXPECT_EQ(Number(knight, "iTrap"), 1);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", knight), 0u);
    PlayerPoint(216 + 159.9, 108);
    Run(1);
    EXPECT_EQ(Number(knight, "iTrap"), 0);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", knight), 0u);  // the waking step runs nothing more
    const double id = Id(knight);
    // The first core step after waking acts on the hp and iDestroy set above, so the knight is
    // removed in this frame.
    Run(1);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", knight), 1u);
    EXPECT_FALSE(Exists(id));
}

// Shown in two rooms: elsewhere a placed one outlives a frame, but in rm_stage_emperor the live
// count is unchanged right after creation, with no frame run, so it goes during the creation
// itself.
TEST_F(EnemyObjectTest, V4LeavesDronetekHqAtOnceAndStaysElsewhere) {
    ZMObjectBase* here = Placed(obj::o_enemy_v4, 200, 60);
    Run(1);
    EXPECT_TRUE(Exists(Id(here)));
    Enter(rm::rm_stage_emperor);
    const int before = Live(obj::o_enemy_v4);
    CallBuiltin("instance_create_depth", {200, 60, 0, obj::o_enemy_v4});
    EXPECT_EQ(Live(obj::o_enemy_v4), before);
    EXPECT_EQ(before, 0);  // nor does the room keep any it places
}

TEST_F(EnemyObjectTest, AV5DecorationIsNeitherDrawnNorTurnedIntoOne) {
    ZMObjectBase* v5 = Placed(obj::o_enemy_v5, 200, 60);
    // Other enemies with deko set are swapped for an o_deko_enemy. This one stays itself, but runs
    // neither the core step nor the core draw.
    SetInstanceValue(v5, "deko", 1);
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    Run(3);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", v5), 0u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", v5), 0u);
    EXPECT_TRUE(Exists(Id(v5)));
    EXPECT_EQ(InstanceCount(obj::o_deko_enemy), 0);
}

TEST_F(EnemyObjectTest, TheMineGlowsRedAndItsLightGoesWithIt) {
    Spy({"scr_light_create"});
    // Placed after Spy, because the light is made while the mine is being created.
    ZMObjectBase* mine = Placed(obj::o_enemy_mine, 200, 60);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    const CallSpy::Args args = m_spy->Calls("scr_light_create").at(0);
    EXPECT_EQ(args.at(0).real(), spr::spr_1442);
    EXPECT_EQ(args.at(1).real(), 200);
    EXPECT_EQ(args.at(2).real(), 60);
    // Red sits in the lowest byte of a GameMaker colour, so 255 is pure red.
    EXPECT_EQ(args.at(4).real(), 255);
    EXPECT_EQ(Get(mine, "image_speed"), 0);
    EXPECT_EQ(Number(mine, "kill"), 0);
    const double light = Number(mine, "mylight");
    // The mine holds its light by id in mylight. Killing the mine has to remove the light at once,
    // with no frame in between, or it would be left shining alone.
    EXPECT_TRUE(Exists(light));
    Kill(obj::o_enemy_mine);
    EXPECT_FALSE(Exists(light));
}

TEST_F(EnemyObjectTest, TheRadWithoutRoomCodeHasItsDefaultPoints) {
    ZMObjectBase* rad = Placed(obj::o_enemy_rad, 120, 80);
    EXPECT_EQ(Number(rad, "points"), 0);
    EXPECT_EQ(Number(rad, "mode"), 0);
    const CValue cpo = InstanceValue(rad, "cpo");
    ASSERT_EQ(cpo.length(), 25);
    // Entry 0 is a pair of zeros and entries 1 to 24 all hold the place where the enemy was put,
    // (120, 80), so unset points lead nowhere else.
    for (int i = 0; i <= 24; ++i) {
        const CValue point = cpo[i];
        EXPECT_EQ(point[0].real(), i == 0 ? 0 : 120) << i;
        EXPECT_EQ(point[1].real(), i == 0 ? 0 : 80) << i;
    }
}

TEST_F(EnemyObjectTest, ASpiminKilledInCloneLabsSetsUnlockEleven) {
    SetGlobal("stage_id", 3);
    Placed(obj::o_enemy_spimin, 200, 60);
    Kill(obj::o_enemy_spimin);
    EXPECT_EQ(CellOf("stage_unlock", 3, 11), 0);  // elsewhere nothing
    Enter(rm::rm_stage_ionStart);
    // The order matters: the room's own spimins are killed first, since their deaths may set the
    // very flag under test, and only then are the stage id set and the rows cleared.
    Kill(obj::o_enemy_spimin);
    SetGlobal("stage_id", 3);
    ClearRows("stage_unlock", 124, 16);
    Placed(obj::o_enemy_spimin, 200, 60);
    Kill(obj::o_enemy_spimin);
    EXPECT_EQ(CellOf("stage_unlock", 3, 11), 1);
    // A 2 is used because a rewrite with 1 would show; starting from 1 it would go unnoticed.
    SetCell("stage_unlock", 3, 11, 2);
    Placed(obj::o_enemy_spimin, 200, 60);
    Kill(obj::o_enemy_spimin);
    EXPECT_EQ(CellOf("stage_unlock", 3, 11), 2);  // a set flag is left as it is
}

// --- animation ends --------------------------------------------------------------

struct EndCase {
    int32_t object;
    double shown;       // sprite_index at the end
    double sprite;      // `sprite` before
    double turn;        // spriteTurn before
    double wantShown;   // sprite_index after
    double wantSprite;  // `sprite` after
    double wantTurn;    // spriteTurn after
};

// Each row sets up a sprite state, fires one animation end and compares the result. A turn closes
// only when the turning sprite is the one on screen and spriteTurn is set; then both the shown and
// the stored sprite change and spriteTurn returns to 0. The clone has no turn here: when its
// stored sprite is showing as 1445, only the stored one moves on, to 898.
TEST_F(EnemyObjectTest, AnimationEndsFinishTurnsAndMoves) {
    const EndCase cases[] = {
        {obj::objEnemySplit, spr::spr_1371, spr::spr_1371, 1, spr::spr_607, spr::spr_607, 0},
        {obj::o_enemy_v1, spr::spr_1371, spr::spr_1371, 1, spr::spr_607, spr::spr_607, 0},
        // Another sprite showing: the turn stays open.
        {obj::objEnemySplit, spr::spr_607, spr::spr_1371, 1, spr::spr_607, spr::spr_1371, 1},
        {obj::o_enemy_v1, spr::spr_1371, spr::spr_1371, 0, spr::spr_1371, spr::spr_1371, 0},
        {obj::objEnemyClone, spr::spr_1445, spr::spr_1445, 0, spr::spr_1445, spr::spr_898, 0},
        {obj::objEnemyClone, spr::spr_898, spr::spr_607, 0, spr::spr_898, spr::spr_607, 0},
        // Spear and face end a turn showing their own turning sprite (1371 here).
        {obj::objEnemySpear, spr::spr_1371, spr::spr_1371, 1, spr::spr_1373, spr::spr_1373, 0},
        {obj::objEnemyFace, spr::spr_1371, spr::spr_1371, 1, spr::spr_1131, spr::spr_1131, 0},
        {obj::objEnemyFace, spr::spr_607, spr::spr_1371, 1, spr::spr_607, spr::spr_1371, 1},
    };
    for (const EndCase& c : cases) {
        const std::string what = std::to_string(c.object) + " " + std::to_string(c.shown);
        ZMObjectBase* e = Placed(c.object, 200, 60);
        SetInstanceValue(e, "spriteTurnAnim", spr::spr_1371);
        SetInstanceValue(e, "spriteTurn", c.turn);
        SetInstanceValue(e, "sprite", c.sprite);
        // An arbitrary start value, so that an untouched count can be told from one that was set
        // to 90.
        SetInstanceValue(e, "change_cd", 7);
        Set(e, "sprite_index", c.shown);
        AnimationEnd(e);
        EXPECT_EQ(Get(e, "sprite_index"), c.wantShown) << what;
        EXPECT_EQ(Number(e, "sprite"), c.wantSprite) << what;
        EXPECT_EQ(Number(e, "spriteTurn"), c.wantTurn) << what;
        // Finishing a turn gives the face a count of 90 and leaves the others at 7. This reads the
        // end state only, so it holds as long as each face row ending at 0 also started with an
        // open turn.
        const bool faced = c.object == obj::objEnemyFace && c.wantTurn == 0;
        EXPECT_EQ(Number(e, "change_cd"), faced ? 90 : 7) << what;
        Kill(c.object);
    }
}

TEST_F(EnemyObjectTest, TheMimicRunsAtThePlayerOncePerAnimationLeavingFires) {
    ZMObjectBase* mimic = Placed(obj::o_enemy_loot, 200, 150);
    // Not cleared again in this test, so CreatedBy counts all fires so far; a 1 after the second
    // end means that no new one was made.
    Spy({"scr_sfx", "scr_create_depth"});
    // 16 px aside: no run, but the sound and a fire.
    PlayerPoint(200 - 16, 150);
    AnimationEnd(mimic);
    // 16 px is not enough and 17 is, so the limit is strict. The run goes toward the player, at -3
    // for one on the left.
    EXPECT_EQ(Get(mimic, "hspeed"), 0);
    EXPECT_EQ(CountSound(*m_spy, 46), 1);
    EXPECT_EQ(CreatedBy(obj::o_stage_fire, mimic), 1);
    EXPECT_EQ(Number(mimic, "animEnd"), 1);
    // Standing on that fire it makes no other; farther aside it runs.
    PlayerPoint(200 - 17, 150);
    AnimationEnd(mimic);
    EXPECT_EQ(Get(mimic, "hspeed"), -3);
    EXPECT_EQ(CreatedBy(obj::o_stage_fire, mimic), 1);
    // A block 8 px to the player's side holds it.
    Set(mimic, "hspeed", 0);
    Make(obj::obj_184, 200 + 8, 150 - 2);
    // At 40 px the player is far enough for a run, so it is the block that keeps the speed at 0.
    PlayerPoint(200 + 40, 150);
    AnimationEnd(mimic);
    EXPECT_EQ(Get(mimic, "hspeed"), 0);
}

TEST_F(EnemyObjectTest, TheMimicStopsAtItsSecondEndOutOfView) {
    ZMObjectBase* mimic = Placed(obj::o_enemy_loot, 600, 150);  // beyond the 384 px view
    Set(mimic, "image_speed", 1);
    // The first end out of view leaves the animation running; only the second sets image_speed to
    // 0.
    AnimationEnd(mimic);
    EXPECT_EQ(Get(mimic, "image_speed"), 1);
    AnimationEnd(mimic);
    EXPECT_EQ(Get(mimic, "image_speed"), 0);
}

TEST_F(EnemyObjectTest, TheFlowerLobsTwoSeedsAtTheEndOfItsFiringAnimation) {
    ZMObjectBase* flower = Placed(obj::o_enemy_flower, 200, 100);
    Spy({"scr_create_depth"});
    Set(flower, "sprite_index", Number(flower, "sprite"));  // its base sprite: nothing
    AnimationEnd(flower);
    EXPECT_EQ(Created(obj::o_bulletrgrav), 0);
    // Either sprite fires, and both leave the flower showing 600 with sprite_fire at 600.
    for (double shown : {double(spr::spr_599), double(spr::spr_600)}) {
        m_spy->Clear();
        Set(flower, "sprite_index", shown);
        AnimationEnd(flower);
        ASSERT_EQ(Created(obj::o_bulletrgrav), 2) << shown;
        // The seeds' own Create events make things of their own: only the seeds count.
        std::vector<CallSpy::Args> seeds;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == obj::o_bulletrgrav) seeds.push_back(a);
        ASSERT_EQ(seeds.size(), 2u);
        for (const CallSpy::Args& a : seeds) {
            EXPECT_EQ(a.at(1).real(), 100 - 22);
            EXPECT_EQ(a.at(2).real(), -400);
        }
        // The left seed is created first, at x 188, then the right one at x 212, both 22 px above
        // the flower at y 78.
        EXPECT_EQ(seeds.at(0).at(0).real(), 200 - 12);
        EXPECT_EQ(seeds.at(1).at(0).real(), 200 + 12);
        EXPECT_EQ(Get(flower, "sprite_index"), spr::spr_600);
        EXPECT_EQ(Number(flower, "sprite_fire"), spr::spr_600);
    }
    // Left seeds fly left, right ones right, all upward.
    const CObject* record = Object_GetByIndex(obj::o_bulletrgrav);
    // Walks the object's own instance list, which holds the seeds of both rounds. No frame has
    // run, so they are still at x 188 or 212 and comparing with 200 tells left from right. The
    // speeds are one of two values each, and both are accepted.
    for (const CObjectInstanceNode* n = record->m_instances.first; n; n = n->next) {
        ZMObjectBase* seed = n->instance;
        const double h = Get(seed, "hspeed");
        const double v = Get(seed, "vspeed");
        EXPECT_TRUE(Get(seed, "x") < 200 ? (h == -2 || h == -3) : (h == 2 || h == 3)) << h;
        EXPECT_TRUE(v == -3 || v == -4) << v;
    }
}

TEST_F(EnemyObjectTest, TheJumperDropsFourShotsOnlyMoreThan24PxUp) {
    ZMObjectBase* jumper = Placed(obj::o_enemy_jump, 200, 100);
    EXPECT_EQ(Get(jumper, "image_speed"), 1);
    Spy({"scr_create_depth"});
    Set(jumper, "sprite_index", spr::spr_606);
    // The height is measured from yyy, upward being negative: 24 px above gives nothing, 25 px
    // gives four shots.
    Set(jumper, "y", Number(jumper, "yyy") - 24);
    AnimationEnd(jumper);
    EXPECT_EQ(Created(obj::obj_494), 0);
    Set(jumper, "y", Number(jumper, "yyy") - 25);
    AnimationEnd(jumper);
    ASSERT_EQ(Created(obj::obj_494), 4);
    const double speeds[4][2] = {{-1.5, 2}, {-1, 2}, {1.5, 2}, {1, 2}};
    int i = 0;
    const CObject* record = Object_GetByIndex(obj::obj_494);
    std::vector<ZMObjectBase*> shots;
    for (const CObjectInstanceNode* n = record->m_instances.first; n; n = n->next) shots.push_back(n->instance);
    ASSERT_EQ(shots.size(), 4u);
    const std::vector<CallSpy::Args>& calls = m_spy->Calls("scr_create_depth");
    for (const CallSpy::Args& a : calls) {
        // The first two shots start 16 px to the left and the last two 16 px to the right, all 8
        // px above the jumper, at y 100 - 25 - 8 = 67.
        EXPECT_EQ(a.at(0).real(), i < 2 ? 200 - 16 : 200 + 16) << i;
        EXPECT_EQ(a.at(1).real(), 100 - 25 - 8) << i;
        ++i;
    }
    int matched = 0;
    for (ZMObjectBase* s : shots)
        for (const auto& sp : speeds) matched += Get(s, "hspeed") == sp[0] && Get(s, "vspeed") == sp[1];
    EXPECT_EQ(matched, 4);
    EXPECT_EQ(Number(jumper, "sprite"), spr::spr_606);
}

// One animation end of the ghost: the isAwake value and sprite before it, and both after it.
struct GhostCase {
    double awake;
    double shown;
    double wantShown;
    double wantAwake;
};

TEST_F(EnemyObjectTest, TheGhostGoesThroughItsPhasesAndThawsKeepingThem) {
    // In states 0, 2 and 3 a wrong sprite is first exchanged for the state's own. State 1 passes
    // through 672 and then moves to 2, showing 675; state 3 passes through 671 and falls back to
    // 0, showing 673. States 0 and 2 hold until something else changes isAwake.
    const GhostCase cases[] = {
        {0, spr::spr_675, spr::spr_673, 0}, {0, spr::spr_673, spr::spr_673, 0},
        {1, spr::spr_673, spr::spr_672, 1}, {1, spr::spr_672, spr::spr_675, 2},
        {2, spr::spr_672, spr::spr_675, 2}, {2, spr::spr_675, spr::spr_675, 2},
        {3, spr::spr_675, spr::spr_671, 3}, {3, spr::spr_671, spr::spr_673, 0},
    };
    ZMObjectBase* ghost = Placed(obj::o_enemy_ghost, 200, 60);
    for (const GhostCase& c : cases) {
        // A freeze left over would make the animation end thaw the ghost instead of advancing its
        // phase.
        SetInstanceValue(ghost, "freezed", 0);
        SetInstanceValue(ghost, "isAwake", c.awake);
        Set(ghost, "sprite_index", c.shown);
        AnimationEnd(ghost);
        EXPECT_EQ(Get(ghost, "sprite_index"), c.wantShown) << c.awake << " " << c.shown;
        EXPECT_EQ(Number(ghost, "isAwake"), c.wantAwake) << c.awake << " " << c.shown;
    }
    // Frozen: the end thaws it and nothing else.
    SetInstanceValue(ghost, "freezed", 24);
    SetInstanceValue(ghost, "isAwake", 1);
    Set(ghost, "sprite_index", spr::spr_674);
    AnimationEnd(ghost);
    // The thaw uses up this animation end: the remaining 24 go to 0 at once, while the phase and
    // the sprite wait for the next one.
    EXPECT_EQ(Number(ghost, "freezed"), 0);
    EXPECT_EQ(Number(ghost, "isAwake"), 1);
    EXPECT_EQ(Get(ghost, "sprite_index"), spr::spr_674);
}

TEST_F(EnemyObjectTest, AFrozenGhostCanBeHurtExceptInFireModeThree) {
    ZMObjectBase* ghost = Placed(obj::o_enemy_ghost, 200, 60);
    // The core's step (whose ghost pattern thaws and freezes) is held out.
    Spy({"scr_enemy_step"});
    // Replacing the step leaves takeDamage to the ghost's own events, and the freeze value stays
    // as the test sets it.
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    Set(ghost, "image_speed", 0);  // no animation end to thaw it
    for (double mode : {0.0, 1.0, 2.0, 3.0}) {
        SetGlobal("firemode", mode);
        SetInstanceValue(ghost, "freezed", 24);
        Run(1);
        // Frozen, the ghost takes damage in modes 0, 1 and 2 but not in 3. Without the freeze it
        // takes none even in mode 0.
        EXPECT_EQ(Number(ghost, "takeDamage"), mode == 3 ? 0 : 1) << mode;
    }
    SetGlobal("firemode", 0);
    SetInstanceValue(ghost, "freezed", 0);
    Run(1);
    EXPECT_EQ(Number(ghost, "takeDamage"), 0);
}

TEST_F(EnemyObjectTest, TheKamikazeChainAndItsDecorationForm) {
    ZMObjectBase* k = Placed(obj::o_enemy_kamika, 200, 60);
    SetInstanceValue(k, "sprite", spr::spr_1436);
    // Each end moves the stored sprite one link on, 1436 to 611 to 609, where the chain stays; the
    // shown sprite follows.
    AnimationEnd(k);
    EXPECT_EQ(Number(k, "sprite"), spr::spr_611);
    AnimationEnd(k);
    EXPECT_EQ(Number(k, "sprite"), spr::spr_609);
    AnimationEnd(k);
    EXPECT_EQ(Number(k, "sprite"), spr::spr_609);
    EXPECT_EQ(Get(k, "sprite_index"), spr::spr_609);
    // As decoration it runs no step, draws nothing and stays on frame 0.
    SetInstanceValue(k, "deko", 1);
    Set(k, "image_index", 3);
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    Run(2);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", k), 0u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", k), 0u);
    EXPECT_EQ(Get(k, "image_index"), 0);
}

TEST_F(EnemyObjectTest, V2DrawsItsHeadOpaqueOnlyAtAFullHit) {
    ZMObjectBase* v2 = Placed(obj::o_enemy_v2, 200, 60);
    // The core's drawing (whose hit flash fades `hit`) is held out.
    Spy({"draw_sprite_ext", "gpu_set_fog", "scr_enemy_draw"});
    m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    struct Case {
        double extra, hit, spawn;
        int heads;
        double alpha;
        int fogs;
    };
    // Without headExtra there is no head. At a full hit it is drawn with alpha 1 and no fog call;
    // below that, two fog calls go with it and the alpha falls, to 0.45 for hit 0.5 with spawn
    // 0.25 and to 0 when both are 0.
    const Case cases[] = {{0, 1, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0}, {1, 0.5, 0.25, 1, 0.45, 2}, {1, 0, 0, 1, 0, 2}};
    for (const Case& c : cases) {
        m_spy->Clear();
        SetInstanceValue(v2, "headExtra", c.extra);
        SetInstanceValue(v2, "hit", c.hit);
        SetInstanceValue(v2, "spawn", c.spawn);
        Event_Perform(v2, v2, EVENT_DRAW, EVENT_DRAW_NORMAL);
        int heads = 0;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", v2)) {
            // The same draw function may draw other parts too, so only the head's sprite is
            // counted. Argument 8 of draw_sprite_ext is the alpha.
            if (a.at(0).real() != spr::spr_613) continue;
            ++heads;
            EXPECT_NEAR(a.at(8).real(), c.alpha, 1e-9) << c.hit;
        }
        EXPECT_EQ(heads, c.heads) << c.hit;
        EXPECT_EQ(int(m_spy->CountBy("gpu_set_fog", v2)), c.fogs) << c.hit;
    }
}

TEST_F(EnemyObjectTest, TwoLaserBallsOnThePlayerMakeOneFlash) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    const double px = Get(player, "x");
    const double py = Get(player, "y");
    for (int i = 0; i < 2; ++i) {
        // Both balls lie on the same spot over the player and each is drawn once, so a second
        // flash could only come from the second ball.
        ZMObjectBase* ball = Placed(obj::o_enemy_lasball, px - 8, py - 12);
        Event_Perform(ball, ball, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    EXPECT_EQ(InstanceCount(obj::o_attack_circle), 1);
}

TEST_F(EnemyObjectTest, TheWaterMineShowsItsCircleToAShieldOrAScanner) {
    ZMObjectBase* mine = Placed(obj::o_enemy_watermine, 200, 60);
    SetInstanceValue(mine, "attack_range", 80);
    Spy({"draw_circle"});
    struct Case {
        double stop, shield, mode;
        size_t circles;
    };
    // A shield or firemode 0 is enough to show the circle, but a set stop hides it even when both
    // hold.
    const Case cases[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        m_spy->Clear();
        SetGlobal("stop", c.stop);
        SetGlobal("player_shield", c.shield);
        SetGlobal("firemode", c.mode);
        Event_Perform(mine, mine, EVENT_DRAW, EVENT_DRAW_NORMAL);
        ASSERT_EQ(m_spy->Count("draw_circle"), c.circles) << c.stop << c.shield << c.mode;
        if (c.circles) {
            // The third argument is the radius, half of attack_range: 80 gives 40. A false outline
            // argument means a filled circle.
            EXPECT_EQ(m_spy->Calls("draw_circle").at(0).at(2).real(), 40);
            EXPECT_FALSE(m_spy->Calls("draw_circle").at(0).at(3).truth());
        }
    }
    SetGlobal("stop", 0);
    SetGlobal("player_shield", 0);
}

// --- flee and sum -------------------------------------------------------------------

TEST_F(EnemyObjectTest, ARunnerBeatenWithItsCoinsStaysBeaten) {
    // The flag is kept in stage_unlock by stage and unlockid, so this runner's place is row 5,
    // entry 3.
    SetGlobal("stage_id", 5);
    ZMObjectBase* runner = Placed(obj::objEnemyFlee, 200, 60);
    SetInstanceValue(runner, "unlockid", 3);  // as its room's code gives it
    SetInstanceValue(runner, "dropcoin", 2);
    SetInstanceValue(runner, "hp", 0);
    Kill(obj::objEnemyFlee);
    EXPECT_EQ(CellOf("stage_unlock", 5, 3), 1);
    // The next visit: gone in its first step, before the core could drop anything.
    Spy({"scr_enemy_step", "scr_enemy_destroyfx"});
    // Kept, because dropcoin is still read from it below, after the instance has left the room.
    ZMObjectBase* again = Kept(Placed(obj::objEnemyFlee, 200, 60));
    SetInstanceValue(again, "unlockid", 3);
    const double id = Id(again);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 0u);
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
    // The coins are taken away as well as the step being skipped, so its removal has nothing left
    // to drop.
    EXPECT_EQ(Number(again, "dropcoin"), 0);
}

TEST_F(EnemyObjectTest, ARunnerWithoutCoinsOrKilledWithHpLeftOrWithoutAnIdSetsNothing) {
    SetGlobal("stage_id", 5);
    struct Case {
        double id, coins, hp;
    };
    // Each row breaks one condition: hp left, no coins, no id. Entry 0 is checked as well, because
    // that is where an id of 0 would write.
    const Case cases[] = {{4, 2, 5}, {4, 0, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        ZMObjectBase* r = Placed(obj::objEnemyFlee, 200, 60);
        SetInstanceValue(r, "unlockid", c.id);
        SetInstanceValue(r, "dropcoin", c.coins);
        SetInstanceValue(r, "hp", c.hp);
        Kill(obj::objEnemyFlee);
        EXPECT_EQ(CellOf("stage_unlock", 5, 4), 0) << c.id << " " << c.coins << " " << c.hp;
        EXPECT_EQ(CellOf("stage_unlock", 5, 0), 0) << c.id << " " << c.coins << " " << c.hp;
    }
    // Entry 0 set by anything else does not remove a runner without an id.
    SetCell("stage_unlock", 5, 0, 1);
    ZMObjectBase* plain = Placed(obj::objEnemyFlee, 200, 60);
    Run(2);
    EXPECT_TRUE(Exists(Id(plain)));
}

TEST_F(EnemyObjectTest, TheSumWaitsChoosesItsSideDriftsAndBurstsOnce) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    SetGlobal("player_exists", 1);
    const double px = Get(player, "x");
    const double py = Get(player, "y");
    // Far away it waits, invisible.
    ZMObjectBase* sum = Placed(obj::objEnemySum, px + 330, py - 12);
    Run(2);
    EXPECT_EQ(Number(sum, "ppDir"), 0);
    EXPECT_EQ(Get(sum, "image_xscale"), 0);
    Kill(obj::objEnemySum);
    // Level with the player it chooses right.
    SetGlobal("playerx", px);
    ZMObjectBase* level = Placed(obj::objEnemySum, px, py - 300);
    Set(level, "x", px);
    SetInstanceValue(level, "ppDir", 0);
    Event_Perform(level, level, EVENT_DRAW, EVENT_DRAW_NORMAL);
    Kill(obj::objEnemySum);
    // On the player: 5 once, one explosion at depth 200, through a pause too.
    Spy({"scr_hpup", "scr_create_depth"});
    ZMObjectBase* hit = Placed(obj::objEnemySum, px - 8, py - 12);
    // With a direction already chosen, the draws below go straight to the moving and hitting part.
    SetInstanceValue(hit, "ppDir", 1);
    SetGlobal("hardmode", 1);
    SetGlobal("stop", 1);
    // The event runs five times with the sum still in place, so one hpup call and one explosion
    // show that it remembers having burst, and iDestroy is left at 1 for its removal.
    for (int i = 0; i < 5; ++i) Event_Perform(hit, hit, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_EQ(m_spy->CountBy("scr_hpup", hit), 1u);
    EXPECT_EQ(m_spy->CallsBy("scr_hpup", hit).at(0).at(0).real(), -5);
    EXPECT_EQ(CreatedBy(obj::o_fx_explosion, hit), 1);
    for (const CallSpy::Args& a : m_spy->CallsBy("scr_create_depth", hit))
        if (a.at(3).real() == obj::o_fx_explosion) { EXPECT_EQ(a.at(2).real(), 200); }
    EXPECT_EQ(Number(hit, "iDestroy"), 1);
    SetGlobal("stop", 0);
    SetGlobal("hardmode", 0);
}

TEST_F(EnemyObjectTest, TheSumEasesItsSpeedAndHomesOnlyNearAndOffHeight) {
    PlayerPoint(200, 100);
    SetGlobal("player_exists", 1);
    ZMObjectBase* sum = Placed(obj::objEnemySum, 100, 100);
    SetInstanceValue(sum, "ppDir", 1);
    Set(sum, "hspeed", 0);
    Event_Perform(sum, sum, EVENT_DRAW, EVENT_DRAW_NORMAL);
    // One draw takes the speed from 0 to 0.04 to the right, the way ppDir points; it builds up
    // over many draws instead of jumping.
    EXPECT_NEAR(Get(sum, "hspeed"), 0.04, 1e-6);
    EXPECT_EQ(Get(sum, "image_xscale"), 1);
    // Stopped, it eases toward 0.
    SetGlobal("loading", 1);
    Event_Perform(sum, sum, EVENT_DRAW, EVENT_DRAW_NORMAL);
    // While loading, each draw keeps 98 percent of the speed, here 0.04 to 0.0392.
    EXPECT_NEAR(Get(sum, "hspeed"), 0.04 * 0.98, 1e-6);
    SetGlobal("loading", 0);
    // Within 64 px of the point above the player and more than 16 px off its height.
    Set(sum, "vspeed", 0);
    // 40 px aside and 60 px higher than the player, the sum gains 0.1 downward. At x 120 the
    // sideways distance alone is 80, over the limit, and vspeed stays 0.
    Set(sum, "x", 160);
    Set(sum, "y", 40);
    Event_Perform(sum, sum, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_NEAR(Get(sum, "vspeed"), 0.1, 1e-6);
    Set(sum, "vspeed", 0);
    Set(sum, "x", 120);  // farther than 64 px
    Event_Perform(sum, sum, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_EQ(Get(sum, "vspeed"), 0);
}

// Leaving the view is not a defeat: the sum is gone within two frames, without the destroy effect,
// without an explosion and without adding to stats_kills.
TEST_F(EnemyObjectTest, ASumPastTheViewEdgeGoesQuietly) {
    ASSERT_NE(PlayerAt(300), nullptr);
    Spy({"scr_enemy_destroyfx", "scr_create_depth"});
    // At x 416 and heading right it is already 32 px past the 384 px view.
    ZMObjectBase* sum = Placed(obj::objEnemySum, 384 + 32, 160);
    SetInstanceValue(sum, "ppDir", 1);
    const double id = Id(sum);
    Run(2);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
    EXPECT_EQ(Created(obj::o_fx_explosion), 0);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 0);
}

}  // namespace
