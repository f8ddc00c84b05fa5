// The scripted player of the walk tests: arrival, the walk to a goal, and the trace a
// failed walk reports.
#include "tests/game/walk_fixture.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"

namespace {

double WalkBuiltin(ZMObjectBase* instance, const char* name) {
    const BuiltinName variable(name);
    return Builtin(instance, variable).get().real();
}

struct WalkBox {
    double left, top, right, bottom;
};

WalkBox WalkBoxOf(ZMObjectBase* instance) {
    return {WalkBuiltin(instance, "bbox_left"), WalkBuiltin(instance, "bbox_top"), WalkBuiltin(instance, "bbox_right"),
            WalkBuiltin(instance, "bbox_bottom")};
}

bool WalkOverlap(const WalkBox& a, const WalkBox& b, double margin = 0) {
    return a.left < b.right + margin && b.left < a.right + margin && a.top < b.bottom + margin &&
           b.top < a.bottom + margin;
}

// Whether the box meets a live instance of the object.
bool WalkTouches(const WalkBox& box, int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next) {
        if (node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) continue;
        if (WalkOverlap(box, WalkBoxOf(node->instance), 1)) return true;
    }
    return false;
}

std::string WalkNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 10) / 10);
    return text;
}

int32_t WalkRoomWidth() { return Room_Current() ? Room_Current()->width : 0; }
int32_t WalkRoomHeight() { return Room_Current() ? Room_Current()->height : 0; }

}  // namespace

void WalkTest::SetUp() {
    RunningGameTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<const char*> names = MoreSpied();
    names.push_back("scr_hpup");
    m_spy = std::make_unique<CallSpy>(names);
    if (m_noDamage) m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
}

void WalkTest::TearDown() {
    m_spy.reset();
    RunningGameTest::TearDown();
}

void WalkTest::Hold(const char* input, bool on) {
    bool& held = m_held[input];
    if (held == on) return;
    held = on;
    SetGlobal(input, on ? 1 : 0);
}

void WalkTest::ReleaseAll() {
    for (const char* name : {"move_left", "move_right", "move_up", "move_down", "move_jump", "move_fire"})
        Hold(name, false);
}

void WalkTest::TopUp() {
    if (!m_noDamage) return;
    SetGlobal("player_hp", GlobalValue("player_hpmax"));
    const CValue oxygen = GlobalValue("player_oxygen_max");
    if (oxygen.real() > 0) SetGlobal("player_oxygen", oxygen);
}

testing::AssertionResult WalkTest::Arrive(int32_t room, const Arrival& arrival) {
    m_held.clear();
    for (const char* name :
         {"move_left", "move_right", "move_up", "move_down", "move_jump", "move_jump_press", "move_fire"})
        SetGlobal(name, 0);
    if (arrival.from >= 0) SetGlobal("stage_prev", arrival.from);
    // No respawn point in the room: the creators bring the player in, not the spawn rules.
    SetGlobal("spawnz", -1);
    SetGlobal("hardmode", arrival.hardmode);
    SetGlobal("playIntro", arrival.playIntro);
    if (arrival.progress) arrival.progress();
    Enter(room);
    if (Run_CurrentRoomIndex() != room) return testing::AssertionFailure() << "room " << room << " was not entered";
    // The unfocused test window does not pause the stage; the stage name's overlay lets go at once.
    SetGlobal("mouselock", 0);
    SetGlobal("loading", 0);
    for (int frame = 0; frame < 120; ++frame) {
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (player != nullptr && InstanceValue(player, "ground").real() > 0) return testing::AssertionSuccess();
        TopUp();
        Run(1);
    }
    ZMObjectBase* player = FirstInstance(obj::o_player);
    if (player == nullptr) return testing::AssertionFailure() << "no player came into room " << room << " in 120 frames";
    return testing::AssertionFailure() << "the player did not land in room " << room << " in 120 frames: at ("
                                       << WalkNumber(WalkBuiltin(player, "x")) << "," << WalkNumber(WalkBuiltin(player, "y"))
                                       << ")";
}

testing::AssertionResult WalkTest::NewGameByTheMenu() {
    constexpr int32_t kEnter = 13, kEscape = 27;
    constexpr int kStorySkips = 8;
    if (!RunUntilRoom(rm::rm_menu, 200)) return testing::AssertionFailure() << "no main menu";
    Run(5);
    PressKey(kEnter);  // lights the start row
    PressKey(kEnter);  // start
    if (!RunUntilRoom(rm::rm_saveslot, 60)) return testing::AssertionFailure() << "no save-slot screen";
    Run(5);
    PressKey(kEnter);  // the empty slot
    PressKey(kEnter);  // starts it
    if (!RunUntilRoom(rm::rm_story, 60)) return testing::AssertionFailure() << "no story screen";
    for (int i = 0; i < kStorySkips && Run_CurrentRoomIndex() == rm::rm_story; ++i) {
        Run(20);
        PressKey(kEscape);  // skips the story
    }
    if (!RunUntilRoom(rm::rm_stage_ionStart, 700))
        return testing::AssertionFailure() << "the intro did not end in the Clone Labs: room " << Run_CurrentRoomIndex();
    return testing::AssertionSuccess();
}

double WalkTest::StageFlag(int32_t stage, int32_t flag) {
    const CValue unlock = GlobalValue("stage_unlock");
    if (!unlock.isArray() || unlock.length() <= stage) return 0;
    const CValue row = unlock[stage];
    return row.isArray() && row.length() > flag ? CValue(row[flag]).real() : 0;
}

testing::AssertionResult WalkTest::StandOnHatch(int32_t code, int32_t stage, int32_t flag) {
    constexpr double kNoone = -4, kPlayerHeight = 32, kHatchWidth = 16;
    constexpr int kStandFrames = 90;
    ZMObjectBase* hatch = RoomCode_Instance(code);
    if (hatch == nullptr) return testing::AssertionFailure() << "no instance of code " << code;
    const double x = WalkBuiltin(hatch, "x"), y = WalkBuiltin(hatch, "y");
    const double over =
        CallBuiltin("collision_rectangle", {x, y - kPlayerHeight, x + kHatchWidth - 1, y - 1, obj::obj_184, 0, 0})
            .real();
    if (over != kNoone) return testing::AssertionFailure() << "hatch " << code << " lies under something solid";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    if (player == nullptr) return testing::AssertionFailure() << "no player";
    HoldOnHatch(player, hatch, kStandFrames);
    const CValue row = GlobalValue("stage_unlock")[stage];
    if (CValue(row[flag]).real() != 1)
        return testing::AssertionFailure() << "hatch " << code << " did not open (stage " << stage << ", flag " << flag
                                           << ")";
    return testing::AssertionSuccess();
}

testing::AssertionResult WalkTest::OpenLadder(int32_t room, const Arrival& arrival, int32_t stage, int32_t flag,
                                              int32_t hatch, const std::vector<std::pair<double, double>>& cells,
                                              int frames) {
    constexpr double kNoone = -4;
    constexpr int kOpenFrames = 30;  // on the hatch's top until it opens
    Arrival opened = arrival;
    opened.progress = [&arrival, stage, flag] {
        if (arrival.progress) arrival.progress();
        if (flag == 0) return;
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock[stage];
        row[flag] = 1;
        unlock[stage] = row;
        SetGlobal("stage_unlock", unlock);
    };
    if (testing::AssertionResult arrived = Arrive(room, opened); !arrived) return arrived;
    if (flag == 0) {
        ZMObjectBase* hatchInstance = RoomCode_Instance(hatch);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (hatchInstance == nullptr) return testing::AssertionFailure() << "no instance of code " << hatch;
        if (player == nullptr) return testing::AssertionFailure() << "no player";
        HoldOnHatch(player, hatchInstance, kOpenFrames);
    }
    Run(frames);
    testing::AssertionResult result = testing::AssertionSuccess();
    bool clear = true;
    for (const auto& [x, y] : cells) {
        if (CallBuiltin("collision_point", {x, y, obj::obj_184, 0, 0}).real() == kNoone) continue;
        if (clear) result = testing::AssertionFailure();
        clear = false;
        result << "solid ground stays at (" << x << "," << y << ") ";
    }
    return result;
}

void WalkTest::HoldOnHatch(ZMObjectBase* player, ZMObjectBase* hatch, int frames) {
    constexpr double kHatchMiddle = 8;
    // Read once: an opened hatch goes as its ladder unfolds.
    const double x = WalkBuiltin(hatch, "x") + kHatchMiddle, y = WalkBuiltin(hatch, "y") - 1;
    const BuiltinName xName("x"), yName("y"), vspeedName("vspeed");
    for (int i = 0; i < frames; ++i) {
        Builtin(player, xName) = x;
        Builtin(player, yName) = y;
        Builtin(player, vspeedName) = 0;
        Run(1);
    }
}

WalkTest::Goal WalkTest::ExitGoal(ZMObjectBase* exit) {
    Goal goal;
    if (exit == nullptr) return goal;
    const WalkBox box = WalkBoxOf(exit);
    goal.left = box.left;
    goal.top = box.top;
    goal.right = box.right;
    goal.bottom = box.bottom;
    const CValue destination = InstanceValue(exit, "destination");
    goal.destination = destination.isUndefined() ? -1 : destination.toInt();
    goal.what = "exit at (" + WalkNumber(WalkBuiltin(exit, "x")) + "," + WalkNumber(WalkBuiltin(exit, "y")) + ")";
    return goal;
}

std::string WalkTest::Where(const Goal& goal, int frames) const {
    std::string text = std::string("in ") + CallBuiltin("room_get_name", {Run_CurrentRoomIndex()}).text() + " after " +
                       std::to_string(frames) + " frames, " + goal.what + " box [" + WalkNumber(goal.left) + "," +
                       WalkNumber(goal.top) + " - " + WalkNumber(goal.right) + "," + WalkNumber(goal.bottom) + "]";
    if (goal.destination >= 0) text += std::string(" to ") + CallBuiltin("room_get_name", {goal.destination}).text();
    if (ZMObjectBase* player = FirstInstance(obj::o_player))
        text += "; player at (" + WalkNumber(WalkBuiltin(player, "x")) + "," + WalkNumber(WalkBuiltin(player, "y")) + ")";
    else
        text += "; no player";
    return text + "; trace:" + m_trace;
}

testing::AssertionResult WalkTest::WalkToCode(int32_t code, int frames) {
    if (!RoomCode_Placed(code))
        return testing::AssertionFailure() << "room " << Run_CurrentRoomIndex() << " places no instance with code "
                                           << code;
    ZMObjectBase* exit = RoomCode_Instance(code);
    if (exit == nullptr)
        return testing::AssertionFailure() << "the instance with code " << code << " of room "
                                           << Run_CurrentRoomIndex() << " is gone";
    Goal goal = ExitGoal(exit);
    goal.what = "exit " + std::to_string(code) + " at (" + WalkNumber(WalkBuiltin(exit, "x")) + "," +
                WalkNumber(WalkBuiltin(exit, "y")) + ")";
    return WalkTo(goal, frames);
}

testing::AssertionResult WalkTest::TeleportAtCode(int32_t code, int frames) {
    const RoomPlacedInstance* placed = RoomCode_Record(code);
    if (placed == nullptr) return testing::AssertionFailure() << "no teleporter " << code;
    const Goal pad{placed->x - 8.0, placed->y - 32.0, placed->x + 8.0, placed->y + 0.0, -1, "teleporter"};
    testing::AssertionResult reached = WalkTo(pad, frames);
    if (!reached) return reached;
    const int32_t room = Run_CurrentRoomIndex();
    ZMObjectBase* player = FirstInstance(obj::o_player);
    const double fromX = WalkBuiltin(player, "x"), fromY = WalkBuiltin(player, "y");
    // A ride puts the player onto the other teleporter at once: a jump in one frame
    // further than any run, dash or fall carries it (a slide off the pad is no ride).
    double x = fromX, y = fromY;
    bool carried = false;
    SetGlobal("move_up", 1);
    for (int frame = 0; frame < kTeleportHoldFrames; ++frame) {
        Run(1);
        player = FirstInstance(obj::o_player);
        if (player == nullptr || Run_CurrentRoomIndex() != room) break;
        const double nx = WalkBuiltin(player, "x"), ny = WalkBuiltin(player, "y");
        carried = carried || std::abs(nx - x) + std::abs(ny - y) >= kTeleportedDistance;
        x = nx;
        y = ny;
    }
    SetGlobal("move_up", 0);
    player = FirstInstance(obj::o_player);
    if (player == nullptr || Run_CurrentRoomIndex() != room || carried) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "holding up on teleporter " << code << " at (" << fromX << "," << fromY
                                       << ") sends the player nowhere (at (" << x << "," << y << ") after "
                                       << kTeleportHoldFrames << " frames)";
}

testing::AssertionResult WalkTest::StandsOnCode(int32_t code) {
    const RoomPlacedInstance* placed = RoomCode_Record(code);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    if (placed == nullptr || player == nullptr) return testing::AssertionFailure() << "no teleporter or player";
    const double x = WalkBuiltin(player, "x"), y = WalkBuiltin(player, "y");
    if (std::abs(x - placed->x) <= 16 && std::abs(y - placed->y) <= 32) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "player at (" << x << "," << y << ")";
}

testing::AssertionResult WalkTest::Walk(int32_t room, const Arrival& arrival, int32_t code, int frames) {
    testing::AssertionResult arrived = Arrive(room, arrival);
    if (!arrived) return arrived;
    return WalkToCode(code, frames);
}

// What the scripted player remembers from frame to frame.
struct WalkTest::Walker {
    std::deque<double> xs;  // the player's x in the last frames
    int jumpHold = 0;       // frames the jump stays held
    int downFrames = 0;     // frames down has been held over a goal below
    int rideWait = 0;       // frames spent on a lift that does not carry the player on
    int climbStall = 0;     // frames on a ladder without climbing
    bool climbingUp = false;  // up held on a ladder in the frame before
    int leaveDir = 0;       // off the ladder's top toward this side (-1, 1) until the player lands
    int fireFrames = 0;     // frames fire has been pressed at a breakable block
    double lastY = 0;
    std::string notes;  // what held the player since the last trace point

    void Note(const char* what) {
        if (notes.find(what) == std::string::npos) notes += std::string(" ") + what;
    }
};

// Whether the player stands on a lift that carries it toward a goal above or below, or
// on one it waits for a while to do so.
bool WalkTest::Riding(Walker& walker, ZMObjectBase* player, bool above, bool below) {
    const double px = WalkBuiltin(player, "x"), py = WalkBuiltin(player, "y");
    const CValue under = CallBuiltin("collision_point", {px, py + 2, obj::obj_184, false, true});
    ZMObjectBase* block = under.real() >= 0 ? Instance_Find(under.toInt()) : nullptr;
    if (block == nullptr || InstanceValue(block, "move").real() != 2) {
        walker.rideWait = 0;
        return false;
    }
    const double speed = WalkBuiltin(block, "vspeed");
    const bool toward = (above && speed < 0) || (below && speed > 0);
    walker.rideWait = toward ? 0 : walker.rideWait + 1;
    return walker.rideWait < 120;
}

// No ground at the player's feet a step ahead, nor a block below it.
bool WalkTest::PitAhead(ZMObjectBase* player, bool right) {
    const double ahead = WalkBuiltin(player, "x") + (right ? 12 : -12), py = WalkBuiltin(player, "y");
    return CallBuiltin("collision_point", {ahead, py + 4, obj::obj_184, false, true}).real() < 0 &&
           CallBuiltin("collision_point", {ahead, py + 20, obj::obj_184, false, true}).real() < 0;
}

// Where a breakable block (one the player's attacks break) stands just ahead of the
// player: none, at the height of its gun, or below it (at its legs).
WalkTest::Breakable WalkTest::BreakableAhead(ZMObjectBase* player, bool right) {
    constexpr double kReach = 6, kBodyStep = 4, kGunHeight = 16;
    // The block kinds (destroyable) that the player's attacks, shots among them, wear down.
    constexpr double kByAttacks = 1, kByAttacksToo = 4;
    const WalkBox me = WalkBoxOf(player);
    const double x = right ? me.right + kReach : me.left - kReach;
    auto breakable = [x](double y) {
        const CValue hit = CallBuiltin("collision_point", {x, y, obj::obj_184, false, true});
        ZMObjectBase* block = hit.real() >= 0 ? Instance_Find(hit.toInt()) : nullptr;
        if (block == nullptr) return false;
        const double kind = InstanceValue(block, "destroyable").real();
        return kind == kByAttacks || kind == kByAttacksToo;
    };
    const double gun = WalkBuiltin(player, "y") - kGunHeight;
    if (breakable(gun)) return Breakable::kAtTheGun;
    for (double y = gun + kBodyStep; y < me.bottom - 1; y += kBodyStep)
        if (breakable(y)) return Breakable::kBelow;
    return Breakable::kNone;
}

// The inputs of one frame toward the goal.
void WalkTest::Steer(Walker& walker, const Goal& goal, ZMObjectBase* player) {
    const double px = WalkBuiltin(player, "x"), py = WalkBuiltin(player, "y");
    const WalkBox me = WalkBoxOf(player);
    const double dx = (goal.left + goal.right) / 2 - px;
    const bool above = goal.bottom <= me.top;
    const bool below = goal.top >= me.bottom;
    const bool ground = InstanceValue(player, "ground").real() > 0;
    const bool ladder = WalkTouches(me, obj::o_stage_ladder);
    walker.xs.push_back(px);
    if (walker.xs.size() > 8) walker.xs.pop_front();

    bool left = dx < -2, right = dx > 2, up = false, down = false, jump = false;
    // The ladder has ended under the player climbing up (it no longer holds on): as a
    // person does, up is let go and the player steps off toward the goal with one jump,
    // the direction held until it lands.
    const bool holding = InstanceValue(player, "climbing").real() >= 1;
    if (walker.climbingUp && !holding && walker.leaveDir == 0) {
        walker.leaveDir = dx < 0 ? -1 : 1;
        walker.Note("off the top");
        if (!m_held["move_jump"]) {
            jump = true;
            walker.jumpHold = 12;
        }
    }
    const bool wasClimbingUp = walker.climbingUp;
    walker.climbingUp = false;
    if (walker.leaveDir != 0 && ground) walker.leaveDir = 0;
    if (walker.leaveDir != 0) {
        left = walker.leaveDir < 0;
        right = walker.leaveDir > 0;
    } else if (ladder && (above || wasClimbingUp || (below && !ground))) {
        // On a ladder: climb toward the goal while the ladder carries the player (down only
        // off the ground: at a ladder's foot the floor holds the player); once climbing up,
        // up stays held until the ladder ends.
        walker.climbStall = std::fabs(py - walker.lastY) < 0.5 ? walker.climbStall + 1 : 0;
        if (walker.climbStall < 20) {
            walker.Note("ladder");
            up = wasClimbingUp || above;
            down = !up && below;
            left = right = false;
            walker.climbingUp = up && holding;
        }
    } else if (ladder && holding && !ground && !above && !below) {
        // On a ladder beside a goal at the player's height: as a person does, down to the
        // goal's floor (its box's foot) while the ladder carries the player there, then off
        // toward the goal with one jump, the direction held until it lands.
        walker.climbStall = std::fabs(py - walker.lastY) < 0.5 ? walker.climbStall + 1 : 0;
        left = right = false;
        if (me.bottom < goal.bottom - kLadderFootMargin && walker.climbStall < 20) {
            walker.Note("ladder");
            down = true;
        } else if (!m_held["move_jump"]) {
            walker.Note("off the side");
            walker.leaveDir = dx < 0 ? -1 : 1;
            left = walker.leaveDir < 0;
            right = walker.leaveDir > 0;
            jump = true;
            walker.jumpHold = 12;
        }
    } else {
        walker.climbStall = 0;
    }
    const bool riding = ground && (above || below) && !ladder && Riding(walker, player, above, below);
    if (riding) {
        walker.Note("lift");
        left = right = false;
    }
    // A breakable block holds the player: as a person with a weapon in hand does, it faces
    // the block and fires (let go for a frame now and then, for single-shot weapons),
    // aiming down (down held with the direction) at a block below the gun, until the
    // block breaks.
    // Without a weapon in hand, or once a while of fire has not broken it, the block is
    // jumped as any wall.
    const bool armed = GlobalValue("firemode").real() > 0;
    const Breakable breakable =
        (left || right) && ground && !riding && armed ? BreakableAhead(player, right) : Breakable::kNone;
    if (breakable == Breakable::kNone) walker.fireFrames = 0;
    const bool shoot = breakable != Breakable::kNone && walker.fireFrames < kShootFrames;
    if (shoot) {
        walker.Note("shoot");
        ++walker.fireFrames;
        if (breakable == Breakable::kBelow) down = true;
    }
    // Over a goal below: hold down (and then jump) to drop through a one-way platform.
    if (below && ground && std::fabs(dx) <= 8 && !riding && !shoot) {
        left = right = false;
        down = true;
        ++walker.downFrames;
    } else {
        walker.downFrames = 0;
    }
    const bool blocked =
        (left || right) && ground && walker.xs.size() >= 8 && std::fabs(px - walker.xs.front()) < 1;
    if (blocked) walker.Note("blocked");
    // A pit just ahead, with the goal not below: jump it.
    const bool pit = (left || right) && ground && !below && PitAhead(player, right);
    if (pit) walker.Note("pit");
    if (jump) {
        // Pressed above, off a ladder's top.
    } else if (walker.jumpHold > 0) {
        // Held to the top of the jump.
        jump = true;
        --walker.jumpHold;
        if (WalkBuiltin(player, "vspeed") >= 0 && walker.jumpHold < 18) walker.jumpHold = 0;
    } else if (ground && !riding && !up && !down && !shoot && (blocked || above || pit) && !m_held["move_jump"]) {
        // A press needs the key released in the frame before.
        jump = true;
        walker.jumpHold = 24;
    }
    if (walker.downFrames > 7) jump = true;
    Hold("move_left", left);
    Hold("move_right", right);
    Hold("move_up", up);
    Hold("move_down", down);
    Hold("move_jump", jump);
    Hold("move_fire", shoot && walker.fireFrames % kFirePeriod != 0);
    walker.lastY = py;
}

testing::AssertionResult WalkTest::WalkTo(const Goal& goal, int frames) {
    m_trace.clear();
    // From nothing held, whatever the test held before.
    for (const char* name : {"move_left", "move_right", "move_up", "move_down", "move_jump", "move_fire"}) {
        SetGlobal(name, 0);
        m_held[name] = false;
    }
    const int32_t start = Run_CurrentRoomIndex();
    const int32_t height = WalkRoomHeight();
    Walker walker;
    for (int frame = 0; frame <= frames; ++frame) {
        const int32_t room = Run_CurrentRoomIndex();
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (goal.destination == -1 && player != nullptr &&
            WalkOverlap(WalkBoxOf(player), WalkBox{goal.left, goal.top, goal.right, goal.bottom})) {
            ReleaseAll();
            return testing::AssertionSuccess() << "met in " << frame << " frames";
        }
        if (room == goal.destination) {
            ReleaseAll();
            return testing::AssertionSuccess() << "reached in " << frame << " frames";
        }
        if (room != start) {
            ReleaseAll();
            return testing::AssertionFailure() << "went to " << CallBuiltin("room_get_name", {room}).text()
                                               << " instead; " << Where(goal, frame);
        }
        if (frame == frames) break;
        TopUp();
        if (player == nullptr) {
            if (frame % 30 == 0) m_trace += " " + std::to_string(frame) + ":-";
            ReleaseAll();
            Run(1);
            continue;
        }
        if (frame % 30 == 0) {
            m_trace += " " + std::to_string(frame) + ":(" + WalkNumber(WalkBuiltin(player, "x")) + "," +
                       WalkNumber(WalkBuiltin(player, "y")) + ")" + walker.notes;
            walker.notes.clear();
        }
        // The hand-over has begun: the fader changes the room (a player falling through
        // a down exit may leave the room meanwhile).
        if (GlobalValue("stage_end").real() > 0) {
            if (m_untilHandOver && GlobalValue("stage_next").real() == goal.destination) {
                ReleaseAll();
                return testing::AssertionSuccess() << "handed over in " << frame << " frames";
            }
            walker.Note("handover");
            ReleaseAll();
            Run(1);
            continue;
        }
        if (WalkBuiltin(player, "y") > height + 16) {
            ReleaseAll();
            return testing::AssertionFailure() << "the player fell out of the room; " << Where(goal, frame);
        }
        // A dialog box holds the player: a press closes it (the first may complete the line).
        const CValue dialog = GlobalValue("dialog");
        if (dialog.isString() && dialog.text()[0] != 0) {
            walker.Note("dialog");
            for (const char* name : {"move_left", "move_right", "move_up", "move_down"}) Hold(name, false);
            Hold("move_jump", frame % 4 == 0);
            walker.jumpHold = 0;
            Run(1);
            continue;
        }
        Steer(walker, goal, player);
        Run(1);
    }
    ReleaseAll();
    return testing::AssertionFailure() << (goal.destination == -1 ? "not met; " : "no room change; ")
                                       << Where(goal, frames);
}

testing::AssertionResult WalkTest::WalkToSide(int direction, int frames) {
    // A goal beyond the side, out of reach: the walk runs its frames.
    Goal goal;
    goal.left = direction < 0 ? -100000 : WalkRoomWidth() + 99990;
    goal.right = goal.left + 10;
    goal.top = 0;
    goal.bottom = WalkRoomHeight();
    goal.destination = -2;
    goal.what = direction < 0 ? "the left side" : "the right side";
    const testing::AssertionResult walked = WalkTo(goal, frames);
    const std::string message = walked.message();
    if (message.find("no room change") != 0) return testing::AssertionFailure() << message;
    ZMObjectBase* player = FirstInstance(obj::o_player);
    if (player == nullptr) return testing::AssertionFailure() << "no player; " << Where(goal, frames);
    const double px = WalkBuiltin(player, "x"), py = WalkBuiltin(player, "y");
    if (px < 0 || px > WalkRoomWidth() || py > WalkRoomHeight())
        return testing::AssertionFailure() << "the player left the room; " << Where(goal, frames);
    return testing::AssertionSuccess() << "held at (" << px << "," << py << ")";
}
