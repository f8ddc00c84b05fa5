// Fixture of the walk tests, which prove a stage playable in the real generated game:
// the player arrives in a room the way the creators bring it in, and a scripted player
// walks it to an exit until the room changes to the exit's destination.
//
// The scripted player holds left or right toward the exit's middle; it jumps once (jump held
// to the top, never an air jump) when a wall stops it on the ground, when the exit lies above
// it, and over a pit ahead unless the exit lies below; on a ladder it climbs toward the exit
// (up, or down once off the ground) as a person does: up stays held until the ladder ends
// under the player, then it lets go and steps off toward the exit with one jump, the
// direction held until it lands; standing on a moving platform while the exit lies above or
// below, it rides as long as the platform carries it that way (or waits 120 frames for
// it); over an exit below it holds down until it drops through a one-way platform. On a
// ladder beside a goal at its own height it climbs down to the goal's foot and steps off
// toward it with one jump. Where a breakable block stops it and a weapon is in hand
// (global.firemode above 0), it faces the block and fires for up to kShootFrames frames
// (the fire key held, let go a frame now and then; down held with the direction to aim at
// a block below its gun) until the block breaks; one that stands after that is jumped as
// a wall. It presses jump to close a dialog box that holds the player (a tutorial line). It does not
// search for a path: a layout must lead it there. The player's inputs are held through
// their keys (GameTest::SetGlobal presses and releases them), so the controls script
// makes the same globals of them in every step.
//
// Damage is off during a walk: the one rule for every hit (scr_hpup) is answered with
// nothing, and hit points are topped up before every frame. So the walk proves the
// layout, not the fight; a fixture that keeps the hits clears m_noDamage in its constructor.
//
// The player's reach with the single jump, measured on flat ground (WalkMeasureTest keeps
// these true): the feet rise 34 px (4.2 px a frame at take-off, 0.28 less each frame: 15
// frames up, about 16 down), the same for a tap of the key as for a key held to the top,
// as the take-off speed alone sets the height; running at 2 px a frame, a jump covers 64 px
// from take-off to landing at the same height. So a solid ledge two blocks (32 px) high is
// climbed with 2 px to spare and three blocks are not; a one-way platform holds the player
// only once the feet are 6 px above its top, so one is landed on from below at most 28 px
// up; a gap of three blocks (48 px) is crossed running with room to spare. Level layouts
// are built within these figures. A ladder that serves a ledge stands with the player's
// climbing box (x - 7 to x + 6 of the ladder's x) 1 px beside the ledge's edge and its top
// piece one piece (32 px) above the ledge's walking height (tools/refactor/ladder_ledges.py).
//
// When a walk fails, its message gives the room, the frame count, the exit's box and
// destination, the player's last place and a trace of its places every 30 frames, with
// what it met (blocked, pit, ladder, lift, dialog, handover), so that a layout fault is
// found without a screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

// How the player comes into the room.
struct WalkArrival {
    int32_t from = -1;     // global.stage_prev, the room the player comes from; -1 keeps the start-up's
    double hardmode = 0;   // global.hardmode
    double playIntro = 0;  // global.playIntro
    // Sets any progress globals (flags, unlocks) just before the room is entered.
    std::function<void()> progress = nullptr;
};

// Where a walk goes: a box in the room and the room it leads to.
struct WalkGoal {
    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t destination = -1;  // -1: the goal is met where the player meets the box
    std::string what;  // for the messages
};

class WalkTest : public RunningGameTest {
public:
    static constexpr double kJumpHeight = 34;  // px the feet rise in a jump, tapped or held
    static constexpr double kJumpReach = 64;   // px covered by a running jump, landing at the same height
    static constexpr double kRunSpeed = 2;     // px a frame at full speed on flat ground
    static constexpr int kWalkFrames = 900;    // default frame limit of a walk

    using Arrival = WalkArrival;
    using Goal = WalkGoal;

protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts and builtins the test spies on besides scr_hpup (one spy at a time: this one).
    virtual std::vector<const char*> MoreSpied() const { return {}; }
    CallSpy& Spy() { return *m_spy; }

    // Enters `room` as the arrival says (with no respawn point set, so that the creators
    // bring the player in), lets the stage-name overlay go at once and runs until the
    // player stands in the room (at most 120 frames).
    testing::AssertionResult Arrive(int32_t room, const Arrival& arrival = {});

    // A player stood on the hatch of the folded ladder the current room places with
    // creation code `code`, for 90 frames: succeeds when nothing solid lies over the hatch
    // (room for the player) and its flag `flag` of stage `stage` is then set.
    testing::AssertionResult StandOnHatch(int32_t code, int32_t stage, int32_t flag);
    // Enters `room` as the arrival says and opens the folded ladder of creation code
    // `hatch`: by its flag `flag` of stage `stage`, set before the player arrives, or
    // (flag 0) by the player standing on the hatch until it opens; its pieces then slide
    // down for `frames` frames. Succeeds when no solid ground is left at any of `cells`
    // (points in the ladder's way).
    testing::AssertionResult OpenLadder(int32_t room, const Arrival& arrival, int32_t stage, int32_t flag,
                                        int32_t hatch, const std::vector<std::pair<double, double>>& cells,
                                        int frames);

    // The goal of an exit instance: its box and its destination (-1 for an instance
    // without one, whose box is then the goal).
    static Goal ExitGoal(ZMObjectBase* exit);
    // The player walks to the goal: success once the room changes to its destination
    // within `frames` frames, or, for a goal without one (-1), once the player's box meets
    // the goal's. A change to another room, or a fall out of the room, fails.
    testing::AssertionResult WalkTo(const Goal& goal, int frames = kWalkFrames);
    testing::AssertionResult WalkTo(ZMObjectBase* exit, int frames = kWalkFrames) {
        return WalkTo(ExitGoal(exit), frames);
    }
    // The same for the exit the current room places with creation code `code`.
    testing::AssertionResult WalkToCode(int32_t code, int frames = kWalkFrames);
    // Arrive, then WalkToCode.
    testing::AssertionResult Walk(int32_t room, const Arrival& arrival, int32_t code, int frames = kWalkFrames);

    // Walks onto the mini teleporter the current room places with creation code `code`
    // and holds up on it: fails when that does not put the player elsewhere at once (a
    // slide off the pad is no ride).
    testing::AssertionResult TeleportAtCode(int32_t code, int frames);
    // Whether the player stands on the mini teleporter placed with creation code `code`.
    testing::AssertionResult StandsOnCode(int32_t code);

    // The player walks toward the left (-1) or right (1) side for `frames` frames,
    // jumping where a wall stops it: success when it ends standing inside the room with
    // the room unchanged (a wall or the room's edge held it, no fall out of the room).
    testing::AssertionResult WalkToSide(int direction, int frames);

    // From the start-up to the Clone Labs of a new game, by the menu's keys: the start
    // row, an empty slot, the story skipped; succeeds once the intro has ended in the labs.
    testing::AssertionResult NewGameByTheMenu();
    // Flag `flag` of stage `stage` (global.stage_unlock), 0 where the row has none.
    static double StageFlag(int32_t stage, int32_t flag);

    // The trace of the last walk, as its failure message gives it.
    const std::string& Trace() const { return m_trace; }

    // Keeps hits off (see the header comment); read when the test sets up.
    bool m_noDamage = true;
    // Ends a walk to an exit at its hand-over (global.stage_end raised with
    // global.stage_next at the destination) instead of the room change the fader
    // makes of it some 50 frames later: for tables of many walks.
    bool m_untilHandOver = false;

private:
    struct Walker;
    void Steer(Walker& walker, const Goal& goal, ZMObjectBase* player);
    static bool Riding(Walker& walker, ZMObjectBase* player, bool above, bool below);
    static bool PitAhead(ZMObjectBase* player, bool right);
    enum class Breakable { kNone, kAtTheGun, kBelow };
    static Breakable BreakableAhead(ZMObjectBase* player, bool right);
    // Frames up is held on a teleporter, and the px (across plus up or down) the player
    // must be carried in one frame for the ride to count.
    static constexpr int kTeleportHoldFrames = 90;
    static constexpr double kTeleportedDistance = 16;
    // Frames of one press of fire at a breakable block, let go in the last.
    static constexpr int kFirePeriod = 16;
    // Frames of fire at a breakable block before the player jumps it instead.
    static constexpr int kShootFrames = 240;
    // px above the goal's foot at which a player climbing down beside it steps off.
    static constexpr double kLadderFootMargin = 4;
    void Hold(const char* input, bool on);
    // Stands the player on the top of the hatch, where it is now, for `frames` frames.
    static void HoldOnHatch(ZMObjectBase* player, ZMObjectBase* hatch, int frames);
    void ReleaseAll();
    void TopUp();
    std::string Where(const Goal& goal, int frames) const;

    std::unique_ptr<CallSpy> m_spy;
    std::map<std::string, bool> m_held;
    std::string m_trace;
};
