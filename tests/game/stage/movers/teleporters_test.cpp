// Teleporters: the door, the hold of up that opens the map, the shuttle
// stages, the discovery of a planet and the dormant teleporter; the local
// teleporter's charge and jump; the red gate's waves.
#include <gtest/gtest.h>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Works the teleporters through the globals they read: the player's position, the up input, the
// time in the room and the flags. A door opens first while the player stands at it, and only then
// does holding up count towards the map. The local teleporter tests need a real player instance,
// because the jump shows in its x and y. The red gate is steered by the global wave number and by
// its own table of enemies per wave.
class TeleporterTest : public MoverTest {
protected:
    static constexpr double kX = 160;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        // A new array of nine zeros for each test, so a planet discovered in one test is not known
        // in the next.
        SetGlobal("player_teleport", CallBuiltin("array_create", {9, 0}));
        SetGlobal("inventory", 0);
        SetGlobal("highlight", 0);
        SetGlobal("stage_id", 1);
        PlayerAt(-500, -500);
        Run(1);
    }
    // The teleporter with the player standing at its door.
    static ZMObjectBase* TeleporterWithPlayer() {
        ZMObjectBase* t = Place(obj::o_stage_teleporter, kX, kStand + 1, spr::spr_stage_teleporter);
        return t;
    }
    // Writes position and input before each frame, so nothing a frame does to them carries over.
    // With up at 0 the player merely stands there. The final reset runs no frame, so the
    // teleporter doesn't see a release between two calls in a row: 48 frames and then 1 count as
    // one hold of 49.
    static void HoldAt(double x, double y, int frames, double up = 1) {
        for (int i = 0; i < frames; ++i) {
            PlayerAt(x, y);
            SetGlobal("move_up", up);
            Run(1);
        }
        SetGlobal("move_up", 0);
    }
};

TEST_F(TeleporterTest, HoldingUpAtTheOpenDoorFor49FramesOpensTheMap) {
    ZMObjectBase* t = TeleporterWithPlayer();
    CallSpy spy({"scr_sfx", "scr_goto"});
    // Standing at the door without pressing up is enough to open it; 36 frames bring anim to 9
    // with a single opening sound.
    HoldAt(kX, kStand, 36, 0);
    EXPECT_EQ(Number(t, "open"), 1);
    EXPECT_EQ(CountSound(spy, 24), 1);
    EXPECT_EQ(Number(t, "anim"), 9);
    HoldAt(kX, kStand, 48);
    EXPECT_EQ(GlobalValue("inventory").real(), 0);
    HoldAt(kX, kStand, 1);
    EXPECT_EQ(GlobalValue("inventory").real(), 4);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stats);
    // The map opens through the inventory value and the remembered room, without a call to
    // scr_goto.
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    EXPECT_EQ(Number(t, "changeCd"), 60);
}

TEST_F(TeleporterTest, ReleasingUpResetsTheCount) {
    ZMObjectBase* t = TeleporterWithPlayer();
    HoldAt(kX, kStand, 36, 0);
    HoldAt(kX, kStand, 40);
    // One frame without up is enough to clear the count. Had it been kept, 40 + 48 = 88 frames
    // would be well past the 49 that open the map.
    HoldAt(kX, kStand, 1, 0);
    EXPECT_EQ(Number(t, "countUp"), 0);
    HoldAt(kX, kStand, 48);
    EXPECT_EQ(GlobalValue("inventory").real(), 0);
}

TEST_F(TeleporterTest, DiscoveryNeedsTheOpenDoorTwoSecondsAndThePlayerOnIt) {
    ZMObjectBase* t = TeleporterWithPlayer();
    // A real player is needed here, since discovery asks for the instance on the teleporter and
    // not just for the recorded position.
    ZMObjectBase* player = Spawn(kX, kStand);
    ASSERT_NE(player, nullptr);
    SetGlobal("time_room", 1);
    HoldAt(kX, kStand, 40, 0);
    // The index comes from the teleporter itself, so the test doesn't depend on which planet the
    // stage belongs to.
    const double planet = Number(t, "planetId");
    EXPECT_EQ(At(GlobalValue("player_teleport"), int(planet)).real(), 0) << "the room's first two seconds";
    SetGlobal("time_room", 5);
    // A single frame with up released is enough: discovery needs no hold, only the open door, the
    // elapsed time and the player.
    HoldAt(kX, kStand, 1, 0);
    EXPECT_EQ(At(GlobalValue("player_teleport"), int(planet)).real(), 1);
    EXPECT_EQ(GlobalValue("highlight").real(), 51);
}

TEST_F(TeleporterTest, TheDormantTeleporterWakesByItsFlagAndBecomesATeleporter) {
    SetFlag(1, 0);
    SetGlobal("stage_id", kStage);
    ZMObjectBase* d = Place(obj::o_stage_teleporter_spawn, kX, 100, spr::spr_stage_teleporter, {{"unlockid", 1}});
    Run(10);
    EXPECT_EQ(Get(d, "image_speed"), 0);
    SetFlag(1, 1);
    Run(1);
    // Compared with a tolerance because 0.2 has no exact binary form.
    EXPECT_NEAR(Get(d, "image_speed"), 0.2, 1e-6);
    Freeze(true);
    Run(2);
    EXPECT_EQ(Get(d, "image_speed"), 0) << "a freeze halts the build-up";
    Freeze(false);
    EXPECT_GT(FramesUntil([] { return Live(obj::o_stage_teleporter) == 1; }, 80), 0);
    // The new teleporter takes the dormant one's place; the two don't stay side by side.
    EXPECT_EQ(Live(obj::o_stage_teleporter_spawn), 0);
    EXPECT_EQ(Get(FirstInstance(obj::o_stage_teleporter), "depth"), 1200);
}

class LocalTeleporterTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("underwater", 0);
        SetGlobal("look_up", 0);
        player_ = Spawn(108, kStand);
        ASSERT_NE(player_, nullptr);
        Run(1);
    }
    static ZMObjectBase* Telemin(double x, double y, double tarx, double tary) {
        return Place(obj::o_stage_telemin, x, y, spr::spr_stage_telemin, {{"tarx", tarx}, {"tary", tary}});
    }
    ZMObjectBase* player_ = nullptr;
};

TEST_F(LocalTeleporterTest, SixtyFramesOfUpMoveThePlayerToTheTeleporterNearestTheTarget) {
    Telemin(108, kStand + 1, 300, 100);
    ZMObjectBase* target = Telemin(300, 100, 108, kStand);
    CallSpy spy({"scr_sfx"});
    SetGlobal("move_up", 1);
    int frames = 0;
    // Sound 80 marks the jump. The count includes the frame in which it is heard, so 61 means 60
    // frames of charging and then the jump. The cap of 80 ends the loop if no jump comes, and the
    // count then fails the check below.
    for (; frames < 80 && CountSound(spy, 80) == 0; ++frames) Run(1);
    SetGlobal("move_up", 0);
    EXPECT_EQ(frames, 61);
    EXPECT_GE(CountSound(spy, 42), 59);
    EXPECT_EQ(Get(player_, "x"), Get(target, "x"));
}

TEST_F(LocalTeleporterTest, ATargetSumOfZeroNeverChargesAndAnUpsideDownTargetAdds16) {
    // The coordinates are added to tell whether a target is set: 100 + -100 = 0 counts as none,
    // although neither is zero.
    ZMObjectBase* zero = Telemin(108, kStand + 1, 100, -100);
    SetGlobal("move_up", 1);
    // Longer than the 61 frames of a full charge and jump, so hold at 0 means that charging never
    // began.
    Run(70);
    EXPECT_EQ(Number(zero, "hold"), 0);
    SetInstanceValue(zero, "tarx", 300);
    SetInstanceValue(zero, "tary", 40);
    // Its own target is (0, 0), a sum of zero, so it can't charge and send the player on after the
    // jump.
    ZMObjectBase* hanging = Telemin(300, 40, 0, 0);
    Set(hanging, "image_yscale", -1);
    CallSpy spy({"scr_sfx"});
    for (int i = 0; i < 80 && CountSound(spy, 80) == 0; ++i) Run(1);
    SetGlobal("move_up", 0);
    EXPECT_EQ(CountSound(spy, 80), 1);
    // Read right after the frame of the jump, before the player can fall any further.
    EXPECT_EQ(Get(player_, "y"), 40 + 16);
}

class RedGateTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("arena", 0);
        Run(1);
    }
    // The table is read from the gate, filled with an enemy object at the index of its wave, and
    // written back. Waves not listed keep the entry the gate gave them.
    static ZMObjectBase* Gate(std::initializer_list<std::pair<int, int32_t>> waves) {
        ZMObjectBase* g = Place(obj::o_stage_telered, 160, 100, spr::spr_297);
        CValue phase = InstanceValue(g, "phase");
        for (const auto& [w, e] : waves) phase[w] = e;
        SetInstanceValue(g, "phase", phase);
        return g;
    }
    // Runs one cycle of the gate: until it leaves idle, then until it is idle again.
    static void RunCycle(ZMObjectBase* gate, int limit = 40) {
        // Both loops share one counter, so the limit covers the whole cycle. A gate that stays
        // idle uses it up in the first loop and the call returns without failing, as with the
        // repeated wave; a gate already at work skips the first loop and is only awaited.
        int i = 0;
        for (; i < limit && Get(gate, "sprite_index") == spr::spr_297; ++i) Run(1);
        for (; i < limit && Get(gate, "sprite_index") != spr::spr_297; ++i) Run(1);
    }
};

TEST_F(RedGateTest, EachWaveBringsItsEnemyOnceAndSkippedWavesAreLost) {
    ZMObjectBase* gate = Gate({{1, obj::obj_287}, {2, obj::obj_182}, {3, obj::obj_287}});
    Run(10);
    EXPECT_EQ(Get(gate, "sprite_index"), spr::spr_297) << "idle while the wave stays";
    SetGlobal("arena", 1);
    RunCycle(gate);
    EXPECT_EQ(Live(obj::obj_287), 1);
    EXPECT_EQ(Number(FirstInstance(obj::obj_287), "dropChance"), 0);
    SetGlobal("arena", 2);
    Run(6);  // opening or spawning for wave 2 has begun
    SetGlobal("arena", 3);
    RunCycle(gate);
    RunCycle(gate);
    Run(5);
    // Both kinds are added up because the cycle begun for wave 2 may bring the enemy of either
    // wave 2 or wave 3.
    EXPECT_EQ(Live(obj::obj_287) + Live(obj::obj_182), 2) << "one enemy per cycle; one wave was skipped or taken late";
    SetGlobal("arena", 1);
    RunCycle(gate);
    EXPECT_LE(Live(obj::obj_287), 2) << "a repeated wave brings nothing new";
}

TEST_F(RedGateTest, AnUpsideDownGatePutsTheAutogunAboveAndFlipsIt) {
    ZMObjectBase* gate = Gate({{1, obj::o_enemy_turret}});
    Set(gate, "image_yscale", -1);
    CallSpy spy({"scr_create_depth"});
    // The spy answers with -4, GameMaker's value for no instance, so no turret is made and the
    // test looks only at the arguments of the call.
    spy.Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
    SetGlobal("arena", 1);
    RunCycle(gate);
    ASSERT_EQ(spy.Count("scr_create_depth"), 1u);
    // Smaller y is higher up, so 100 - 32 = 68 puts the turret above the gate.
    EXPECT_EQ(spy.Calls("scr_create_depth")[0].at(1).real(), 100 - 32);
    EXPECT_EQ(spy.Calls("scr_create_depth")[0].at(3).real(), obj::o_enemy_turret);
}

}  // namespace
