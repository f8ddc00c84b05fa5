// The ground of the generated stages: the first stage's grid places metal
// floor blocks, a stone step and a crate, and its table the one-way platforms
// beside them, which are drawn and carry the real player.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"

#include "tests/game/call_spy.h"
#include "tests/game/player_fixture.h"

namespace {

class StageGroundTest : public PlayerTest {
protected:
    ZMObjectBase* EnterFirstStage() {
        Enter(rm::rm_stage_start);
        SetGlobal("mouselock", 0);
        SetGlobal("loading", 0);
        Run(120);
        return Player();
    }
};

TEST_F(StageGroundTest, TheFirstStageIsBuiltOfBlockObjectsThatAreDrawn) {
    ASSERT_NE(EnterFirstStage(), nullptr);
    EXPECT_EQ(Live(obj::obj_184), 0) << "no bare solid parent is placed";
    // The grid's metal cells (the hall's floor less the gap over the down exit, the
    // walls, the ceiling, the upper floors) and the table's twenty metal blocks.
    EXPECT_EQ(Live(obj::o_blockmetal16), 838 + 20);
    EXPECT_EQ(Live(obj::o_blockstone16), 6);
    EXPECT_EQ(Live(obj::o_block_16161), 1);
    ASSERT_EQ(Live(obj::o_block_desert), 6);
    for (const CObjectInstanceNode* node = Object_GetByIndex(obj::o_block_desert)->m_instances.first; node;
         node = node->next)
        EXPECT_EQ(Number(node->instance, "platform"), 1);
    // Each letter's block sits centred in its 16 px cell: the floor runs from the
    // room's left edge to its right edge in its first two rows.
    for (const auto& [x, y] : {std::pair{8.0, 808.0}, {1416.0, 808.0}, {8.0, 824.0}, {1416.0, 824.0}}) {
        const CValue at = CallBuiltin("instance_position", {x, y, obj::o_blockmetal16});
        ASSERT_GT(at.real(), 0) << x << " " << y;
        ZMObjectBase* block = Instance_Find(at.toInt());
        EXPECT_EQ(Get(block, "x"), x);
        EXPECT_EQ(Get(block, "y"), y);
    }
    EXPECT_LT(CallBuiltin("instance_position", {8, 796, obj::obj_184}).real(), 0) << "the opening of the left exit";
    // The floor is drawn where the player stands, the step and platform once the
    // player is near them.
    CallSpy spy({"draw_sprite_ext"});
    Run(1);
    // One painter in the stage: each body is drawn exactly once.
    EXPECT_EQ(Live(obj::obj_123), 1);
    std::map<std::pair<double, double>, int> metal;
    for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext"))
        if (a.at(0).real() == spr::spr_187) ++metal[{a.at(2).real(), a.at(3).real()}];
    EXPECT_GT(metal.size(), 16u);
    for (const auto& [at, times] : metal) EXPECT_EQ(times, 1) << at.first << " " << at.second;
    ZMObjectBase* player = Player();
    Set(player, "x", 364);
    Set(player, "y", 786);
    Run(60);
    spy.Clear();
    Run(1);
    int stone = 0, platform = 0;
    for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext")) {
        stone += a.at(0).real() == spr::spr_177;
        platform += a.at(0).real() == spr::spr_160;
    }
    EXPECT_EQ(stone, 6);
    EXPECT_EQ(platform, 6);
}

TEST_F(StageGroundTest, ThePlayerWalksTheFloorAndPushesTheCrate) {
    ZMObjectBase* player = EnterFirstStage();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Get(player, "y"), 799) << "standing on the metal floor";
    ZMObjectBase* crate = FirstInstance(obj::o_block_16161);
    ASSERT_NE(crate, nullptr);
    const double crateX = Get(crate, "x");
    // The medkit on the way shows its tutorial line, which holds the player while it is
    // on screen: here the tutorials have been seen before.
    CValue seen;
    for (int32_t k = 69; k >= 0; --k) seen[k] = 1;
    SetGlobal("stage_tutorial", seen);
    SetGlobal("move_right", 1);
    for (int i = 0; i < 120 && Get(player, "x") < crateX - 16; ++i) {
        Run(5);
        ASSERT_EQ(Get(player, "y"), 799) << "x " << Get(player, "x");
    }
    EXPECT_GT(Get(player, "x"), 204);
    Run(30);
    EXPECT_GT(Get(crate, "x"), crateX) << "the crate is pushed along the floor";
    EXPECT_EQ(Get(crate, "y"), 792);
    EXPECT_EQ(Get(player, "y"), 799);
}

TEST_F(StageGroundTest, ThePlayerJumpsFromTheStepOntoThePlatformAndDropsThroughIt) {
    ZMObjectBase* player = EnterFirstStage();
    ASSERT_NE(player, nullptr);
    Set(player, "x", 326);
    Set(player, "y", 746);
    Run(20);
    EXPECT_EQ(Get(player, "y"), 767) << "on the stone step";
    // Up through the platform from below, onto its top.
    SetGlobal("move_right", 1);
    Jump(true);
    for (int i = 0; i < 30; ++i) {
        Run(1);
        if (Get(player, "x") > 374) SetGlobal("move_right", 0);
    }
    SetGlobal("move_jump", 0);
    Run(20);
    EXPECT_EQ(Get(player, "y"), 735);
    EXPECT_GT(Get(player, "x"), 352);
    // Down held, then jump: the player drops through onto the floor.
    SetGlobal("move_down", 1);
    Run(10);
    EXPECT_EQ(Get(player, "y"), 735);
    // A passable platform keeps its collision through the no-collision mask,
    // which overlaps nothing.
    ZMObjectBase* ghost = Make(obj::obj_184, 700, 700, spr::spr_1263);
    EXPECT_EQ(CallBuiltin("collision_point", {700, 700, obj::obj_184, true, false}).real(), -4);
    CallBuiltin("instance_destroy", {Get(ghost, "id")});
    Jump();
    SetGlobal("move_down", 0);
    Run(40);
    EXPECT_EQ(Get(player, "y"), 799);
}

}  // namespace

namespace {

// A broken icicle falling through a standing player, with the real hit rules.
class IcicleHitTest : public PlayerTest {};

// The falling block's crush hits as the icicle comes within a step of the
// player's head, twice, as the crush does not remove an icicle; then the icicle
// falls on through the player, which takes an explosion's damage on every
// frame of overlap. With no invulnerability frames after a hit, the total is
// more than a fresh character's full health.
TEST_F(IcicleHitTest, ABrokenIcicleHitsOnEveryFrameItFallsThroughAStandingPlayer) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    for (const char* name : {"iframes", "highlight", "armor", "stage_end", "player_shield", "player_oxygen"})
        SetGlobal(name, 0);
    SetGlobal("dmg_explosive", 12);
    Run(5);
    const double fresh = GlobalValue("player_hpmax").real();
    ASSERT_GT(fresh, 0);
    // Enough health to live through the whole fall.
    SetGlobal("player_hpmax", 1000);
    SetGlobal("player_hp", 1000);
    ZMObjectBase* icicle = Make(obj::o_block_zapfen, 100, kStand - 80, spr::spr_164);
    PerformEvent(icicle, icicle, obj::o_block_zapfen, EVENT_CREATE, 0);
    // What breaking leaves: a falling block that can no longer break.
    SetInstanceValue(icicle, "bottom", 0);
    SetInstanceValue(icicle, "destroyable", 0);
    SetInstanceValue(icicle, "hp", 10);
    CallSpy spy({"scr_hpup"});
    Run(60);
    const std::vector<CallSpy::Args>& hits = spy.Calls("scr_hpup");
    ASSERT_GE(hits.size(), 5u);
    EXPECT_EQ(hits[0].at(0).real(), -20);
    EXPECT_EQ(hits[1].at(0).real(), -20);
    double asked = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        asked -= hits[i].at(0).real();
        if (i > 1) { EXPECT_EQ(hits[i].at(0).real(), -12) << i; }
    }
    EXPECT_GT(asked, fresh);
    EXPECT_EQ(GlobalValue("player_hp").real(), 1000 - asked);
    EXPECT_EQ(Live(obj::o_block_zapfen), 1) << "the icicle stays where it lands";
}

}  // namespace
