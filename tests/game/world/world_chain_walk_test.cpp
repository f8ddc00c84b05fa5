// The world crossed from a new game: started by the menu's keys, the labs opened at
// the first terminal as a new player opens them (the tribble steered into the clone
// machine, the companion's lines closed, up held at the terminal), then every stage
// reached only through a way out of a stage reached before: an exit walked into, a
// portal or a virtual world gate entered with up, or a virtual room's way out walked
// into, keys only, damage off (a way the walk does not find directly
// is tried again by the room's teleporters first: each alone, then each followed by one
// on the ledge it lands the player on, and then by the room's lead, where it has one: the
// places the player is walked to first, as the Frozen Lab's lift up to the teleporter
// that leads to the Rooftop's ladder, or the Gene Pools' lift up to the gallery and the
// ladder from there to the top floor). Each stage reached is
// entered again for each of its ways out, on each arrival the chain has brought the
// player in by (the room global.stage_prev named), keeping all the progress made so far.
// The progress the gates need is taken as the game gives it (Grant): the power cores
// picked up where the rooms place them (Ice City's bought at its stand), the flags the
// rooms' own switches and terminals set (by scrSetUnlock, as they set them), and each
// boss, which the walk does not fight, beaten by what its fall runs
// (scr_enemy_bossunlocks); the cities' Betaverse gates open on the constructor's
// upgrade, built as the inventory's constructor builds it. A way that fails is tried again while the chain still finds
// new ones. The stages the player is never brought into by play are left out: those
// without a start (the story alone brings the player in) and those the stage table gives
// no id (the world map cannot go there) that no other room's way names (the test and
// tool rooms). Long, so it runs only when asked (docs/testing.md):
//
//     build/world/tests/test_game --gtest_also_run_disabled_tests --gtest_filter='WorldChain*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/core/process_services.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "game/world/harvesters.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"
#include "tests/game/world/world_tables.h"
#include "tools/content/stage_table.h"

namespace {
namespace world_chain_walk_test {

constexpr int32_t kEnter = 13;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kAlt = 164;  // the left Alt key
constexpr int kScannerHoldFrames = 60;
constexpr int32_t kCloneLabsStage = 65;
constexpr int32_t kLabsFlag = 1;
constexpr int32_t kFirstTerminal = 15;
// The frames a walk to one exit may take (Moontrap's floor, crossed at a slow walk,
// takes some 2300), and a portal's hold of up.
constexpr int kChainWalkFrames = 3000;
constexpr int kPortalHoldFrames = 90;
// The frames a key is held at a lever or a key panel until it has worked.
constexpr int kWorkHoldFrames = 120;
// The frames the fader takes from a hand-over to the next room.
constexpr int kRoomChangeFrames = 300;
// A placement row of a boss: its reason begins with this.
constexpr const char* kBossReason = "boss";
// A teleporter stands on the ledge another one lands the player on when it is this near
// to the other's target (px across, px up or down).
constexpr int32_t kSameLedgeAcross = 160;
constexpr int32_t kSameLedgeUpDown = 48;
// The energy a player has gathered by the time it buys Ice City's core.
constexpr double kGatheredEnergy = 30000;

// A way the walk, which does not look for a path, is led on in a room: the places the
// player is walked to first and the teleporters it then rides.
struct ChainLead {
    WalkGoal first;
    std::vector<int32_t> pads;
    std::vector<WalkGoal> then;  // places walked to after the first, in turn, before the teleporters
};

// The Frozen Lab's way to the Rooftop: lift 20 (its left half, x 832-864) ridden from
// the floor up to ledge D, teleporter 46 there over to ledge C, then the ladder.
const std::map<int32_t, ChainLead>& ChainLeads() {
    static const std::map<int32_t, ChainLead> leads = [] {
        std::map<int32_t, ChainLead> all;
        ChainLead& sky = all[rm::rm_stage_sky];
        sky.first = WalkGoal{836, 400, 860, 420, -1, "lift 20 on its way up to ledge D"};
        sky.pads = {46};
        // The Gene Pools' way up to the Sentry Tower: lift 0 from the bottom floor up to the
        // gallery, its right part through door 24 to the ladder up to the top floor.
        ChainLead& pools = all[rm::rm_stage_lift];
        pools.first = WalkGoal{730, 900, 742, 936, -1, "lift 0 at the bottom floor"};
        pools.then = {WalkGoal{730, 530, 742, 560, -1, "lift 0 up at the gallery"},
                      WalkGoal{790, 540, 800, 576, -1, "the gallery's right part, through door 24"},
                      WalkGoal{806, 400, 810, 440, -1, "the ladder from the gallery up to the top floor"}};
        return all;
    }();
    return leads;
}

// One way out of a stage: an exit walked into or a portal entered with up, or a way of
// the virtual rooms, which carries no code and is found by its object and place: a gate
// into one entered with up, or a virtual room's way out walked into.
struct ChainWay {
    int32_t code = -1;
    bool portal = false;
    int32_t line = 0;
    const char* vrObject = nullptr;  // none: an exit or a portal
    int32_t x = 0, y = 0;
};
// The setting of an exit that names the room it leads to.
constexpr const char* kDestination = "destination";
constexpr const char* kVrGate = "o_stage_vr";
constexpr const char* kVrExit = "o_stage_vrexit";
// The frames a virtual room's way out takes from the touch to its change of room.
constexpr int kVrExitWaitFrames = 150;
// The constructor upgrade that opens the Betaverse gates, and its row of built flags
// (global.stage_drop).
constexpr int32_t kBetaverseUpgrade = 2;
constexpr int32_t kConstructorBuiltRow = 94;

class WorldChainTest : public WalkTest {
protected:
    WorldChainTest() { m_untilHandOver = true; }

    static double Flag(int32_t stage, int32_t flag) { return StageFlag(stage, flag); }
    static double Real(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }

    // From the start-up to the Clone Labs of a new game, by the menu's keys, and the
    // labs opened as the README's first minutes say: the tribble steered right into the
    // clone machine, the companion's lines answered, the terminal walked up to and up
    // held there.
    testing::AssertionResult NewGameWithTheLabsOpen() {
        if (testing::AssertionResult started = NewGameByTheMenu(); !started) return started;
        SetGlobal("mouselock", 0);
        IO_OnKeyDown(kRight, 0, false);
        for (int i = 0; i < 2400 && FirstInstance(obj::o_player) == nullptr; ++i) Run(1);
        IO_OnKeyUp(kRight, 0);
        if (FirstInstance(obj::o_player) == nullptr) return testing::AssertionFailure() << "no player after the tribble";
        CloseLines(600);
        ZMObjectBase* dormant = RoomCode_Instance(kFirstTerminal);
        if (dormant == nullptr) return testing::AssertionFailure() << "no first terminal";
        Goal at = ExitGoal(dormant);
        at.destination = -1;
        at.what = "the first terminal";
        testing::AssertionResult reached = WalkTo(at, 900);
        if (!reached) return reached;
        for (int i = 0; i < 120 && FirstInstance(obj::objStageTerminal) == nullptr; ++i) Run(1);
        CloseLines(300);
        IO_OnKeyDown(kUp, 0, false);
        for (int i = 0; i < 600 && Flag(kCloneLabsStage, kLabsFlag) == 0; ++i) {
            SetGlobal("player_hp", GlobalValue("player_hpmax"));
            Run(1);
        }
        IO_OnKeyUp(kUp, 0);
        if (Flag(kCloneLabsStage, kLabsFlag) == 0) return testing::AssertionFailure() << "the terminal did not open the labs";
        return testing::AssertionSuccess();
    }

    // Presses confirm while a line of the companion or a tutorial is shown (at most `frames` frames).
    void CloseLines(int frames) {
        bool seen = false;
        for (int i = 0; i < frames; i += 30) {
            const CValue dialog = GlobalValue("dialog");
            const bool open = dialog.isString() && dialog.text()[0] != 0;
            if (!open && seen) return;
            seen = seen || open;
            if (open) PressKey(kEnter);
            Run(30);
        }
    }

    // Walks into the portal of code `code`, lets go and holds up alone: success once it
    // hands the player over.
    testing::AssertionResult EnterPortal(int32_t code) {
        ZMObjectBase* portal = RoomCode_Instance(code);
        if (portal == nullptr) return testing::AssertionFailure() << "no portal " << code << " on this arrival";
        Goal in = ExitGoal(portal);
        in.destination = -1;
        in.left = Real(portal, "x") - 4;
        in.right = Real(portal, "x") + 4;
        in.what = "the portal";
        testing::AssertionResult reached = WalkTo(in, kChainWalkFrames);
        if (!reached) return reached;
        for (const char* input : {"move_left", "move_right", "move_down", "move_jump"}) SetGlobal(input, 0);
        Run(20);
        SetGlobal("move_up", 1);
        bool handed = false;
        for (int i = 0; i < kPortalHoldFrames && !handed; ++i) {
            Run(1);
            handed = GlobalValue("stage_end").real() > 0;
        }
        SetGlobal("move_up", 0);
        if (!handed)
            return testing::AssertionFailure() << "holding up in portal " << code << " does nothing (open "
                                               << InstanceValue(portal, "iUnlock").real() << ", cores "
                                               << GlobalValue("player_key").real() << ")";
        return testing::AssertionSuccess();
    }

    // Stands the player where the room places instance `code` until flag `flag` of
    // stage `stage` is set: a power core picked up as a player picks it up.
    void TakeCore(int32_t code, int32_t stage, int32_t flag) {
        if (Flag(stage, flag) > 0) return;
        ZMObjectBase* core = RoomCode_Instance(code);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (core == nullptr || player == nullptr) return;
        // A core out of a scan mark shows to the scanner: a player who took up another
        // weapon holds Alt to take the scanner again.
        IO_OnKeyDown(kAlt, 0, false);
        for (int i = 0; i < kScannerHoldFrames && GlobalValue("firemode").real() != 0; ++i) Run(1);
        IO_OnKeyUp(kAlt, 0);
        Run(1);
        static const BuiltinName x("x"), y("y");
        Builtin(player, x) = Real(core, "x");
        Builtin(player, y) = Real(core, "bbox_bottom");
        for (int i = 0; i < 600 && Flag(stage, flag) == 0; ++i) Run(1);
        CloseLines(300);
    }

    // Walks to the instance of code `code` (a lever, a key panel) and holds `input` there
    // as a player works it, until flag `flag` of stage `stage` is set.
    void HoldAt(int32_t code, const char* input, int32_t stage, int32_t flag) {
        if (Flag(stage, flag) > 0) return;
        ZMObjectBase* at = RoomCode_Instance(code);
        if (at == nullptr) return;
        Goal goal = ExitGoal(at);
        goal.destination = -1;
        goal.what = "the instance worked by a key";
        if (!WalkTo(goal, kChainWalkFrames)) return;
        for (const char* key : {"move_left", "move_right", "move_up", "move_down", "move_jump", "move_fire"})
            SetGlobal(key, 0);
        SetGlobal(input, 1);
        for (int i = 0; i < kWorkHoldFrames && Flag(stage, flag) == 0; ++i) Run(1);
        SetGlobal(input, 0);
    }

    // Holds up at the stand of code `code` until flag `flag` of stage `stage` is set.
    void BuyAtStand(int32_t code, int32_t stage, int32_t flag) {
        if (Flag(stage, flag) > 0) return;
        ZMObjectBase* stand = RoomCode_Instance(code);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (stand == nullptr || player == nullptr) return;
        if (GlobalValue("player_energy").real() < kGatheredEnergy) SetGlobal("player_energy", kGatheredEnergy);
        static const BuiltinName x("x"), y("y");
        Builtin(player, x) = Real(stand, "x");
        Builtin(player, y) = Real(stand, "y");
        Run(20);
        SetGlobal("move_up", 1);
        for (int i = 0; i < 300 && Flag(stage, flag) == 0; ++i) Run(1);
        SetGlobal("move_up", 0);
        CloseLines(300);
    }

    // The progress a stage's gates need, taken in the stage once the player is in:
    // the power cores where the rooms place them, the flags the rooms' own switches
    // set (by the script the game sets them with), the bosses the walk does not fight
// beaten.
    void Grant(int32_t room) {
        auto unlock = [](int32_t stage, int32_t flag) {
            if (Flag(stage, flag) == 0) CallScript("scrSetUnlock", {stage, flag, 1});
        };
        switch (room) {
            case rm::rm_stage_cave:
                unlock(1, 1);  // the left deck's lever 80: the storage's doors
                unlock(1, 3);  // the storage's lever 81: its middle door
                break;
            case rm::rm_stage_roboss: unlock(5, 4); break;           // the right ledge's switch 7: the left ledge's door
            case rm::rm_stage_lift:
                unlock(8, 4);  // the bottom floor's switch 43: lift 0
                unlock(8, 8);  // the teleporter ledge's switch 46: the gallery's door 24
                unlock(8, 1);  // the top floor's switch 57: its door 66
                break;
            case rm::rm_stage_ionLadders: unlock(84, 1); break;      // the hidden path's switch 12: its folded ladder
            case rm::rm_stage_ionSnake: unlock(69, 5); break;        // the reactor's switch, lever 17
            case rm::rm_stage_ionBiomes: unlock(73, 2); break;       // the floor switches under the crates
            case rm::rm_stage_bossroom: unlock(48, 10); break;       // the portal terminal, seven stations linked
            case rm::rm_stage_ionDark: TakeCore(55, 71, 4); break;   // Gaea Portal's core
            case rm::rm_stage_ionByronTrap: TakeCore(13, 114, 3); break;  // Harvester III's core
            case rm::rm_stage_emperor: TakeCore(100, 40, 12); break;      // Dronetek HQ's core
            case rm::rm_stage_ionIcity: BuyAtStand(19, 112, 8); break;    // Ice City's core at its stand
            case rm::rm_stage_ionTower: HoldAt(36, "move_up", 70, 3); break;     // Moontrap's key panel: the key door
            case rm::rm_stage_ionLiftMoon: HoldAt(8, "move_down", 102, 1); break; // the Orbit Lift's ride, its lever 8
            default: break;
        }
        RescueHarvester(room);
        switch (room) {  // the cities' Betaverse gates: the constructor's upgrade, built in the inventory
            case rm::rm_stage_ionCity:
            case rm::rm_stage_ionByCity:
            case rm::rm_stage_ionIcity: BuildBetaverseUpgrade(); break;
            default: break;
        }
        BeatBosses(room);
    }

    // The harvester decision's rescue reply (flag 1), given at the stage's decision terminal
    // as a player gives it: Moontrap's key door counts the harvesters rescued.
    static void RescueHarvester(int32_t room) {
        struct Rescue {
            int32_t room, stage;
        };
        static const Rescue rescues[] = {
            {rm::rm_stage_ionVantrap, 87},    // the mezzanine's terminal 10
            {rm::rm_stage_ionGaeaTrap, 113},  // the floor's terminal 2
            {rm::rm_stage_ionByronTrap, 114}, // the floor's terminal 2
            {rm::rm_stage_ionPaxTrap, 117},   // terminal 2 by the arrival
            {rm::rm_stage_ionIcarTrap, 115},  // terminal 2 on the harvester's ledge
            {rm::rm_stage_ionOutrap, 116},    // the terminal on the floor under the gallery
        };
        for (const Rescue& rescue : rescues)
            if (rescue.room == room && Flag(rescue.stage, kHarvesterRescued) == 0)
                CallScript("scrSetUnlock", {rescue.stage, kHarvesterRescued, 1});
    }

    // The room's bosses (rows whose reason begins "boss"), which the walk does not
    // fight, beaten: each leaves behind what a beaten boss leaves (scr_enemy_bossunlocks,
    // run as the boss, as its fall runs it) and is gone.
    static void BeatBosses(int32_t room) {
        const auto table = WorldTables().find(room);
        if (table == WorldTables().end()) return;
        for (const content::StageRow& row : table->second.rows) {
            if (row.reason.rfind(kBossReason, 0) != 0) continue;
            const int32_t object = CallBuiltin("asset_get_index", {CValue(row.object.c_str())}).toInt();
            if (object < 0) continue;
            if (ZMObjectBase* boss = FirstInstance(object)) CallScriptAs(boss, "scr_enemy_bossunlocks");
            CallBuiltin("instance_destroy", {object});
        }
        Run(1);
    }

    static std::vector<ChainWay> Ways(const content::StageTable& table) {
        static const std::set<std::string> exits = {"o_stage_exit", "o_stage_exit_blend", "o_stage_exit_kanal"};
        std::vector<ChainWay> ways;
        for (const content::StageRow& row : table.rows) {
            for (const char* vr : {kVrGate, kVrExit})
                if (row.object == vr) ways.push_back({-1, false, row.line, vr, row.x, row.y});
            if (row.number < 0) continue;
            if (exits.count(row.object)) ways.push_back({row.number, false, row.line});
            if (row.object == "objStagePortal") ways.push_back({row.number, true, row.line});
        }
        return ways;
    }

    // "exit code 3", "portal code 5", "o_stage_vr at 600,527".
    static std::string WayName(const ChainWay& way) {
        if (way.vrObject != nullptr)
            return std::string(way.vrObject) + " at " + std::to_string(way.x) + "," + std::to_string(way.y);
        return std::string(way.portal ? "portal" : "exit") + " code " + std::to_string(way.code);
    }

    // Whether no way of play brings the player into `room`: the stage table gives it no
    // id (so the world map's teleport, which goes by id, cannot go there) and no row of
    // another room's table names it as its destination (a test or tool room).
    static bool NoWayIn(int32_t room) {
        if (CallScript("scr_stage_getid_remote", {room}).real() > 0) return false;
        const std::string name = CallBuiltin("room_get_name", {room}).text();
        for (const auto& [index, table] : WorldTables()) {
            if (index == room) continue;
            for (const content::StageRow& row : table.rows)
                for (const content::StageStatement& statement : row.statements)
                    if (statement.variable == kDestination && statement.value == name) return false;
        }
        return true;
    }

    // Enters `room` from `from`, takes the room's progress, rides the teleporters of
    // `pads` in turn (none: walks directly) and takes the way out.
    // `lead`: the places walked to first (none: nullptr).
    testing::AssertionResult TakeWay(int32_t room, int32_t from, const ChainWay& way, const std::vector<int32_t>& pads,
                                     const ChainLead* lead = nullptr) {
        testing::AssertionResult walk = Arrive(room, {.from = from});
        if (!walk) return walk;
        Grant(room);
        if (lead != nullptr) {
            walk = WalkLead(*lead);
            if (!walk) return walk;
        }
        for (const int32_t pad : pads) {
            walk = TeleportAtCode(pad, kChainWalkFrames);
            if (!walk) return walk;
        }
        if (way.vrObject != nullptr) return TakeVrWay(way);
        return way.portal ? EnterPortal(way.code) : WalkToCode(way.code, kChainWalkFrames);
    }

    // Walks the lead's places in turn: its first, then the ones after it.
    testing::AssertionResult WalkLead(const ChainLead& lead) {
        testing::AssertionResult walk = WalkTo(lead.first, kChainWalkFrames);
        for (size_t i = 0; i < lead.then.size() && walk; ++i) walk = WalkTo(lead.then[i], kChainWalkFrames);
        return walk;
    }

    // Walks to the virtual rooms' way `way` (a gate: to its middle, on the place it lowers
    // onto) and takes it: holds up alone at a gate, waits at a way out; success once it
    // asks the controller for the change of room (its room in m_handedTo).
    testing::AssertionResult TakeVrWay(const ChainWay& way) {
        const int32_t object = CallBuiltin("asset_get_index", {CValue(way.vrObject)}).toInt();
        ZMObjectBase* instance = Instance_Find(CallBuiltin("instance_nearest", {way.x, way.y, object}).toInt());
        if (instance == nullptr) return testing::AssertionFailure() << "no " << way.vrObject << " on this arrival";
        const bool gate = std::string(way.vrObject) == kVrGate;
        Goal in = ExitGoal(instance);
        const double lowered = way.y - Real(instance, "y");
        in.top += lowered;
        in.bottom += lowered;
        if (gate) {
            in.left = way.x - 4;
            in.right = way.x + 4;
        }
        in.destination = -1;
        in.what = gate ? "the virtual world gate" : "the virtual room's way out";
        m_handedTo = -1;
        testing::AssertionResult reached = WalkTo(in, kChainWalkFrames);
        if (!reached) return reached;
        for (const char* input : {"move_left", "move_right", "move_down", "move_jump"}) SetGlobal(input, 0);
        if (gate) SetGlobal("move_up", 1);
        ZMObjectBase* control = FirstInstance(obj::o_control);
        for (int i = 0; i < kVrExitWaitFrames && m_handedTo < 0 && control != nullptr; ++i) {
            Run(1);
            const CValue skip = InstanceValue(control, "skip");
            if (!skip.isUndefined() && skip.real() > 0) m_handedTo = InstanceValue(control, "skipto").toInt();
        }
        SetGlobal("move_up", 0);
        if (m_handedTo < 0)
            return testing::AssertionFailure() << (gate ? "holding up at the gate" : "touching the way out")
                                               << " changes no room";
        return testing::AssertionSuccess();
    }

    // The constructor's upgrade that opens the Betaverse gates, built as the constructor builds it.
    static void BuildBetaverseUpgrade() {
        CValue drop = GlobalValue("stage_drop");
        CValue row = drop[kConstructorBuiltRow];
        if (row[kBetaverseUpgrade] > CValue(0)) return;
        row[kBetaverseUpgrade] = 1;
        drop[kConstructorBuiltRow] = row;
        SetGlobal("stage_drop", drop);
    }

    // The routes over the room's coded teleporters that send the player somewhere: each
    // one alone, then each one followed by one standing on the ledge it lands the player on.
    static std::vector<std::vector<int32_t>> TeleporterRoutes(const content::StageTable& table) {
        std::vector<const content::StageRow*> pads;
        for (const content::StageRow& row : table.rows)
            if (row.object == "o_stage_telemin" && row.number >= 0 && row.hasTarget) pads.push_back(&row);
        std::vector<std::vector<int32_t>> routes;
        for (const content::StageRow* pad : pads) routes.push_back({pad->number});
        for (const content::StageRow* first : pads)
            for (const content::StageRow* then : pads)
                if (then != first && std::abs(then->x - first->targetX) <= kSameLedgeAcross &&
                    std::abs(then->y - first->targetY) <= kSameLedgeUpDown)
                    routes.push_back({first->number, then->number});
        return routes;
    }

    // Lets the fader change the room after a hand-over: the room it brought the player
    // into, or -1 when it changed none.
    int32_t FinishRoomChange() {
        const int32_t next = m_handedTo >= 0 ? m_handedTo : GlobalValue("stage_next").toInt();
        m_handedTo = -1;
        for (int i = 0; i < kRoomChangeFrames; ++i) {
            if (Run_CurrentRoomIndex() == next && FirstInstance(obj::o_player) != nullptr) return next;
            Run(1);
        }
        return Run_CurrentRoomIndex() == next ? next : -1;
    }

    // The room a virtual rooms' way asked the controller for; -1: none (the hand-over names it).
    int32_t m_handedTo = -1;
};

TEST_F(WorldChainTest, DISABLED_FromANewGameEveryStageIsReachedAndEveryWayOutTaken) {
    ASSERT_TRUE(NewGameWithTheLabsOpen());
    // Each stage reached and the ways in the chain brought the player in by: the rooms
    // the game's arrivals named (global.stage_prev), the first first.
    std::map<int32_t, std::vector<int32_t>> arrivals = {{rm::rm_stage_ionStart, {GlobalValue("stage_prev").toInt()}}};
    std::vector<int32_t> rooms = {rm::rm_stage_ionStart};
    std::map<std::string, std::string> failed;  // "file:line: way" and why, for the ways not taken yet
    std::set<std::string> taken;
    bool progress = true;
    while (progress) {
        progress = false;
        for (size_t i = 0; i < rooms.size(); ++i) {
            const int32_t room = rooms[i];
            const auto table = WorldTables().find(room);
            if (table == WorldTables().end()) continue;
            for (const ChainWay& way : Ways(table->second)) {
                const std::string key = table->second.file + ":" + std::to_string(way.line) + ": " + WayName(way);
                if (taken.count(key)) continue;
                std::string tried;
                bool walked = false;
                for (size_t k = 0; k < arrivals[room].size() && !walked; ++k) {
                    const int32_t from = arrivals[room][k];
                    testing::AssertionResult walk = TakeWay(room, from, way, {});
                    // The walk does not look for a way round: a player who cannot walk there
                    // takes one of the room's teleporters first, or two from ledge to ledge.
                    for (const std::vector<int32_t>& route : TeleporterRoutes(table->second)) {
                        if (walk) break;
                        if (TakeWay(room, from, way, route)) walk = testing::AssertionSuccess();
                    }
                    const auto lead = ChainLeads().find(room);
                    if (!walk && lead != ChainLeads().end() &&
                        TakeWay(room, from, way, lead->second.pads, &lead->second))
                        walk = testing::AssertionSuccess();
                    walked = walk;
                    if (!walked)
                        tried += std::string("\n  from ") + CallBuiltin("room_get_name", {from}).text() + ": " + walk.message();
                }
                if (!walked) {
                    failed[key] = tried;
                    continue;
                }
                taken.insert(key);
                failed.erase(key);
                progress = true;
                const int32_t reached = FinishRoomChange();
                if (reached < 0) continue;
                // The game's own arrival: the room it names as the one the player came from.
                const int32_t named = GlobalValue("stage_prev").toInt();
                std::vector<int32_t>& ways = arrivals[reached];
                if (ways.empty()) rooms.push_back(reached);
                if (std::find(ways.begin(), ways.end(), named) == ways.end()) {
                    ways.push_back(named);
                    // A new way in may lead to what the others did not: the room's ways are tried again.
                    const auto reachedTable = WorldTables().find(reached);
                    if (reachedTable != WorldTables().end()) {
                        const std::string prefix = reachedTable->second.file + ":";
                        for (auto it = failed.begin(); it != failed.end();)
                            it = it->first.rfind(prefix, 0) == 0 ? failed.erase(it) : std::next(it);
                    }
                }
            }
        }
    }
    size_t stages = 0, reachedStages = 0, total = 0;
    std::string unreached;
    for (const auto& [index, table] : WorldTables()) {
        bool hasArrival = false;
        for (const content::StageRow& row : table.rows)
            hasArrival = hasArrival || row.object == content::kStageArrivalObject ||
                         row.object == content::kStageSpareArrivalObject;
        if (!hasArrival) continue;  // the story alone brings the player in
        if (NoWayIn(index)) continue;
        ++stages;
        if (!arrivals.count(index)) unreached += "\n  " + table.file;
        else ++reachedStages, total += Ways(table).size();
    }
    std::string names;
    for (const auto& [room, from] : arrivals) names += std::string(" ") + CallBuiltin("room_get_name", {room}).text();
    std::printf("world chain: %zu of %zu stages reached, %zu of their %zu ways out taken, %g power cores:%s\n",
                reachedStages, stages, taken.size(), total, GlobalValue("player_key").real(), names.c_str());
    EXPECT_EQ(unreached, "") << "stages no way from the new game reaches";
    for (const auto& [key, why] : failed) ADD_FAILURE() << key << " is taken from none of the chain's arrivals" << why;
}

}  // namespace world_chain_walk_test
}  // namespace
