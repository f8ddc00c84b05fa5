// The stage counter, the number plates and unlock displays, the difficulty
// signs and the dormant hacking terminal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Exercises the small displays and the dormant terminal by placing an instance, assigning its
// settings, running frames and reading its image, its sprite or the draws recorded under its name.
// Settings arrive after placement, so what depends on them shows once a frame has run. Flags are
// the shared state: counters set them, while displays and dormant terminals react to them. Globals
// such as dialog, pause, firemode and hardcore also outlive a frame, so tests that change them put
// them back or set them afresh for each case.
class CounterTest : public TerminalTest {
protected:
    static ZMObjectBase* Counter(double x = 200, double y = 100) { return Place(obj::objStageCount, x, y); }
};

// Returns the text of the counter's latest draw, or "-" when it drew none since the spy was made
// or cleared. A counter that stopped drawing therefore fails the comparison instead of passing on
// an old number.
std::string CountShown(const CallSpy& spy, const ZMObjectBase* counter) {
    const std::vector<CallSpy::Args> calls = spy.CallsBy("draw_text_pixel", counter);
    return calls.empty() ? std::string("-") : std::string(calls.back().at(0).text());
}

TEST_F(CounterTest, ItCountsObjectsWithTheirChildrenMissingUplinksOrEnemiesWithTheOffset) {
    ZMObjectBase* objects = Counter(100);
    SetInstanceValue(objects, "iObject", obj::obj_184);
    ZMObjectBase* terminals = Counter(200);
    SetInstanceValue(terminals, "iTerminal", 1);
    ZMObjectBase* enemies = Counter(300);
    SetInstanceValue(enemies, "iObject", obj::obj_192);
    SetInstanceValue(enemies, "iEnemies", 1);
    // The offset is added to the number of enemies before clamping. With none alive the sum is -2
    // and 0 is shown; later three enemies give 3 - 2 = 1, and an offset of 200 gives 203, shown as
    // 99.
    SetInstanceValue(enemies, "iChangeAmount", -2);
    CallSpy spy({"draw_text_pixel", "draw_sprite_ext"});
    Run(1);
    // The room may hold blocks of its own, so the expected number is taken from the live count and
    // not written as a constant.
    const int blocks = InstanceCount(obj::obj_184);
    EXPECT_EQ(CountShown(spy, objects), std::to_string(blocks));
    EXPECT_EQ(CountShown(spy, terminals), "4");
    EXPECT_EQ(CountShown(spy, enemies), "0") << "clamped at 0";
    EXPECT_EQ(spy.CallsBy("draw_sprite_ext", objects)[0].at(0).real(), spr::spr_898);
    EXPECT_EQ(spy.CallsBy("draw_sprite_ext", terminals)[0].at(0).real(), spr::spr_222);
    EXPECT_EQ(spy.CallsBy("draw_sprite_ext", enemies)[0].at(0).real(), spr::spr_591);
    // obj_24 is a different object from the counted obj_184, so the count rises by one only if
    // instances of child objects are included.
    Make(obj::obj_24, 0, 0, spr::spr_block);
    // Two of the four uplinks are now set. The counter shows those still to be set, so it goes
    // from 4 to 2.
    SetUplink(1, 1);
    SetUplink(3, 1);
    for (int i = 0; i < 3; ++i) Make(obj::obj_192, 20 * i, 20);
    // Dropping the earlier draws makes the next check depend on this frame alone.
    spy.Clear();
    Run(1);
    EXPECT_EQ(CountShown(spy, objects), std::to_string(blocks + 1)) << "a child counts";
    EXPECT_EQ(CountShown(spy, terminals), "2");
    EXPECT_EQ(CountShown(spy, enemies), "1");
    SetInstanceValue(enemies, "iChangeAmount", 200);
    spy.Clear();
    Run(1);
    EXPECT_EQ(CountShown(spy, enemies), "99");
}

TEST_F(CounterTest, AtZeroItShowsItsDoneFrameAndSetsItsFlagOnceWithTheCamera) {
    ZMObjectBase* counter = Counter();
    SetInstanceValue(counter, "iObject", obj::obj_192);
    SetInstanceValue(counter, "iEnemies", 1);
    // Two enemies with an offset of -2 count as zero, so the flag is expected although both are
    // alive.
    SetInstanceValue(counter, "iChangeAmount", -2);
    SetInstanceValue(counter, "unlockid", 6);
    Make(obj::obj_192, 10, 20);
    Make(obj::obj_192, 30, 20);
    CallSpy spy({"scr_camove"});
    Run(1);
    EXPECT_EQ(Get(counter, "image_index"), 1);
    EXPECT_EQ(Flag(6).real(), 1) << "two still alive";
    // Five more frames at zero must not move the camera again: the total over six frames stays at
    // one call.
    Run(5);
    EXPECT_EQ(spy.Count("scr_camove"), 1u);
    // A third enemy lifts the count to 3 - 2 = 1. The image follows the count back to 0, but the
    // flag is a latch and keeps its 1.
    Make(obj::obj_192, 50, 20);
    Run(1);
    EXPECT_EQ(Get(counter, "image_index"), 0);
    EXPECT_EQ(Flag(6).real(), 1) << "the flag never falls";
}

TEST_F(CounterTest, OutOfViewDuringADialogueOrPausedTheFlagWaits) {
    // 65 pixels past the right edge of the 384-wide view is too far, and 63 is near enough. The
    // two positions bracket the margin, so a change of either comparison or distance shows up
    // here.
    ZMObjectBase* far = Counter(384 + 65, 100);
    SetInstanceValue(far, "unlockid", 2);
    SetInstanceValue(far, "iObject", obj::o_stage_door);
    CallSpy spy({"draw_self"});
    Run(2);
    EXPECT_EQ(Flag(2).real(), 0);
    EXPECT_EQ(spy.CountBy("draw_self", far), 0u);
    Set(far, "x", 384 + 63);
    Run(1);
    EXPECT_EQ(Flag(2).real(), 1);

    ZMObjectBase* talking = Counter(100, 100);
    SetInstanceValue(talking, "unlockid", 3);
    SetInstanceValue(talking, "iObject", obj::o_stage_door);
    SetGlobal("dialog", "hello");
    Run(2);
    // A dialogue holds back the done image as well as the flag, though the counter keeps drawing
    // itself. A pause, checked next, holds back the flag alone: the image already reads 1.
    EXPECT_EQ(Get(talking, "image_index"), 0);
    EXPECT_EQ(Flag(3).real(), 0);
    EXPECT_EQ(spy.CountBy("draw_self", talking), 2u);
    SetGlobal("dialog", "");
    SetGlobal("pause", 1);
    Run(1);
    EXPECT_EQ(Get(talking, "image_index"), 1);
    EXPECT_EQ(Flag(3).real(), 0);
    SetGlobal("pause", 0);
    Run(1);
    EXPECT_EQ(Flag(3).real(), 1);
}

// --- number plates, unlock displays and difficulty signs ----------------------------------------

TEST_F(CounterTest, APlateShowsItsNumberClampedFromItsSecondFrame) {
    // The cases cover both clamps and a value in range: 7 shows image 4, -1 shows image 0 and 3
    // shows image 3.
    for (double num : {7.0, -1.0, 3.0}) {
        ZMObjectBase* plate = Place(obj::o_stage_num4, 100, 100);
        SetInstanceValue(plate, "num", num);
        CallSpy spy({"draw_self"});
        Run(1);
        EXPECT_EQ(Get(plate, "image_index"), num > 4 ? 4 : num < 0 ? 0 : num);
        EXPECT_EQ(Get(plate, "image_alpha"), 1);
        CallBuiltin("instance_destroy", {Get(plate, "id")});
    }
    EnterRoom(rm::rm_stage_cave);
    ZMObjectBase* dim = Place(obj::o_stage_num4, 100, 100);
    // No frame has run since placement, so the dimmed alpha must already be set when the plate is
    // created in this room. The tolerance allows for 0.6 not being stored exactly.
    EXPECT_NEAR(Get(dim, "image_alpha"), 0.6, 1e-6);
}

TEST_F(CounterTest, AnUnlockDisplayLightsTheFrameAfterItsFlagEvenFrozen) {
    ZMObjectBase* display = Place(obj::objStageDisplay56, 100, 100);
    SetInstanceValue(display, "unlockid", 4);
    ZMObjectBase* none = Place(obj::objStageDisplay56, 200, 100);
    Run(2);
    EXPECT_EQ(Get(display, "sprite_index"), spr::spr_stage_display56);
    Freeze();
    SetFlag(4, 1);
    // Flag 0 is set on purpose. A display left at unlockid 0 would light if it simply looked up
    // its flag, so this shows that 0 is excluded.
    SetFlag(0, 1);
    Run(1);
    EXPECT_EQ(Get(display, "image_speed"), 0);
    EXPECT_EQ(Get(display, "sprite_index"), spr::spr_1453);
    Thaw();
    Run(1);
    EXPECT_EQ(Get(none, "sprite_index"), spr::spr_stage_display56) << "unlockid 0 never lights";
}

TEST_F(CounterTest, ADifficultySignGlowsForItsValueUnderTheLitBase) {
    // In rm_stats the sign whose myid equals noob is lit. In rm_stage_cavehide the rows follow
    // hardcore instead: myid 0 is lit at hardcore 0 even with noob at 2, and myid 5 at hardcore 1.
    const struct {
        int32_t room;
        int noob, hardcore, myid;
        bool lit;
    } cases[] = {{rm::rm_stats, 2, 0, 2, true},          {rm::rm_stats, 2, 0, 1, false},
                 {rm::rm_stage_cavehide, 2, 0, 0, true}, {rm::rm_stage_cavehide, 0, 0, 5, false},
                 {rm::rm_stage_cavehide, 0, 1, 5, true}, {rm::rm_stage_cavehide, 0, 1, 0, false}};
    for (const auto& c : cases) {
        EnterRoom(c.room);
        SetGlobal("noob", c.noob);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* sign = Place(obj::o_stage_winoob, 100, 100);
        SetInstanceValue(sign, "myid", c.myid);
        CallSpy spy({"draw_sprite_ext", "draw_self"});
        Run(20);
        // Reset right after the frames, before the checks, so the setting does not reach the next
        // case.
        SetGlobal("hardcore", 0);
        const std::vector<CallSpy::Args> glows = spy.CallsBy("draw_sprite_ext", sign);
        EXPECT_EQ(glows.size(), c.lit ? 20u : 0u) << c.room << " myid " << c.myid;
        std::set<double> alphas;
        for (const CallSpy::Args& a : glows) {
            // The glow image is one above the sign's number: myid 2 draws image 3.
            EXPECT_EQ(a.at(1).real(), c.myid + 1);
            alphas.insert(a.at(8).real());
        }
        if (c.lit) {
            // Comparing sets demands that both alphas occur within the 20 frames and that no third
            // one does.
            EXPECT_EQ(alphas, (std::set<double>{0.6, 0.7}));
        }
        EXPECT_EQ(Get(sign, "image_index"), c.lit ? 5 : 0);
        // A lit sign with myid 5 draws its glow without its base; the other cases draw the base in
        // all 20 frames.
        EXPECT_EQ(spy.CountBy("draw_self", sign), c.lit && c.myid == 5 ? 0u : 20u);
    }
}

// --- dormant hacking terminal ---------------------------------------------------------------

TEST_F(CounterTest, TheScannerBeamWakesTheTerminalInOneFrameOnlyInScannerMode) {
    for (int firemode : {1, 0}) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        ASSERT_NE(Spawn(340), nullptr);
        ZMObjectBase* terminal = Place(obj::objStageTerminalOff, 100, 100);
        SetInstanceValue(terminal, "unlockid", 9);
        // The fire mode as the player chose it, kept by the switch.
        CallSpy keep({"scr_firemode_switch"});
        // Answering the switch with a fixed value stops it from changing the fire mode during the
        // frame. The assertion after Run confirms that the mode under test was really in force.
        keep.Answer("scr_firemode_switch", [](const CallSpy::Args&) { return CValue(0); });
        SetGlobal("firemode", firemode);
        ZMObjectBase* beam = Make(obj::o_weapon_gun, 90, 70);
        Run(1);
        ASSERT_EQ(GlobalValue("firemode").real(), firemode);
        // Flag 9 has not been set by this test, so the beam is what wakes the terminal, and only
        // at fire mode 0.
        EXPECT_EQ(Number(terminal, "iCreated"), firemode == 0 ? 1 : 0) << firemode;
        EXPECT_EQ(Get(terminal, "sprite_index"),
                  firemode == 0 ? spr::spr_stage_terminal_powerup : spr::spr_stage_terminal_off);
        (void)beam;
    }
}

TEST_F(CounterTest, APoweredUpTerminalBecomesTheHackingTerminalWithItsSettings) {
    const struct {
        int32_t room;
        bool handsObjective;
        bool instructions;
    } cases[] = {{rm::rm_stats, false, false}, {rm::rm_stage_ionStart, true, false}, {rm::rm_stage_ionCloud, false, true}};
    for (const auto& c : cases) {
        EnterRoom(c.room);
        // The room's own dormant terminals (the Clone Labs has one) stand aside.
        CallBuiltin("instance_destroy", {obj::objStageTerminalOff});
        SetFlag(1, 0);
        SetGlobal("iScanBar", 40);
        ZMObjectBase* terminal = Place(obj::objStageTerminalOff, 100, 100);
        SetInstanceValue(terminal, "showTut", 1);
        // questa points at the dormant terminal, which is about to be replaced. In
        // rm_stage_ionStart it must end up holding the id of the new terminal; in the other two
        // rooms it must not.
        SetGlobal("questa", Get(terminal, "id"));
        // One frame passes while the terminal is still dormant, so the power-up that follows is a
        // change and not its starting state.
        Run(1);
        SetFlag(5, 1);
        SetInstanceValue(terminal, "unlockid", c.room == rm::rm_stage_ionCloud ? 1 : 5);
        if (c.room == rm::rm_stage_ionCloud) {
            // Woken by the beam, its flag still clear.
            SetGlobal("firemode", 0);
            Make(obj::o_weapon_gun, 90, 70);
        }
        CallSpy spy({"scr_sfx", "scr_create_depth", "scr_light_destroy"});
        Run(20);
        ASSERT_EQ(InstanceCount(obj::objStageTerminalOff), 0) << c.room;
        ZMObjectBase* hacking = FirstInstance(obj::objStageTerminal);
        ASSERT_NE(hacking, nullptr);
        EXPECT_EQ(Get(hacking, "depth"), 2000);
        EXPECT_EQ(Number(hacking, "unlockid"), c.room == rm::rm_stage_ionCloud ? 1 : 5);
        EXPECT_EQ(Number(hacking, "showTut"), 1);
        EXPECT_EQ(CountSound(spy, 168), 1);
        EXPECT_EQ(spy.Count("scr_light_destroy"), 1u);
        EXPECT_EQ(GlobalValue("iScanBar").real(), 0);
        EXPECT_EQ(GlobalValue("questa").real() == Get(hacking, "id"), c.handsObjective) << c.room;
        EXPECT_EQ(GlobalValue("dialog").text() != std::string(""), c.instructions);
        if (c.instructions) {
            // rfind with position 0 matches only at the start, so this checks the opening words
            // and leaves the rest of the text free to change.
            EXPECT_EQ(std::string(GlobalValue("dialog").text()).rfind("To hack this Terminal, hold ", 0), 0u);
        }
        // Clears the instructions so they cannot be taken for the next case's text.
        SetGlobal("dialog", "");
    }
}

TEST_F(CounterTest, TheHintComesAtMostOncePer302FramesAndNotWhenBlocked) {
    ASSERT_NE(Spawn(100), nullptr);
    ZMObjectBase* terminal = Place(obj::objStageTerminalOff, 100, kStand);
    SetInstanceValue(terminal, "unlockid", 9);
    ZMObjectBase* blocked = Place(obj::objStageTerminalOff, 100, kStand);
    SetInstanceValue(blocked, "unlockid", 9);
    SetInstanceValue(blocked, "blockHint", 1);
    // A weapon in hand: the player's gun does not wake the terminals.
    CallSpy spy({"scr_dialog", "scr_firemode_switch"});
    spy.Answer("scr_firemode_switch", [](const CallSpy::Args&) { return CValue(0); });
    SetGlobal("firemode", 1);
    SetGlobal("move_up", 1);
    std::vector<int> shown;
    // 700 frames leave room for a second hint even if the first is late by up to 398 frames.
    for (int frame = 1; frame <= 700; ++frame) {
        const size_t before = spy.CountBy("scr_dialog", terminal);
        // The previous hint's text is removed before each frame, so an open dialogue does not hold
        // back the next hint and the measured gap is the terminal's own wait.
        SetGlobal("dialog", "");
        Run(1);
        if (spy.CountBy("scr_dialog", terminal) > before) shown.push_back(frame);
    }
    SetGlobal("move_up", 0);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1] - shown[0], 302);
    EXPECT_EQ(spy.CountBy("scr_dialog", blocked), 0u);
    EXPECT_EQ(std::string(spy.CallsBy("scr_dialog", terminal)[0].at(0).text()).rfind("This object needs", 0), 0u);
}

}  // namespace
