// The controller's interface drawing: whether the HUD is shown, the frame
// counter's refresh, the encyclopedia's mode switch and the shoot hint's
// countdown in the first stage; the television frame lies over the whole
// interface while its option is on.
#include <gtest/gtest.h>

#include "engine/core/debug_provider.h"
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

const BuiltinName b_fps_real("fps_real");

class ControllerGuiTest : public RunningGameTest {
protected:
    // Needs m_control, which is null until a test stores the result of Enter. Tests that change
    // rooms store it again after each Enter, so the value comes from the controller of the current
    // room.
    double Value(const char* name) const { return InstanceValue(m_control, name).real(); }

    ZMObjectBase* m_control = nullptr;
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerGuiTest, TheHudHidesForAHighlightOrAStageEndAndTheHarvesterKeepsItsChoice) {
    struct Case {
        int32_t room;
        double highlight, stageEnd, before, after;
    };
    // In rm_stage_cave showUi is worked out afresh, so each row starts from the opposite of what
    // it expects and an untouched value would fail. In rm_stage_ionOutrap a 0 stays 0 and a 1
    // stays 1, but a highlight still forces it to 0.
    const Case cases[] = {
        {rm::rm_stage_cave, 0, 0, 0, 1},          {rm::rm_stage_cave, 1, 0, 1, 0},
        {rm::rm_stage_cave, 0, 1, 1, 0},          {rm::rm_stage_ionOutrap, 0, 0, 0, 0},
        {rm::rm_stage_ionOutrap, 0, 0, 1, 1},     {rm::rm_stage_ionOutrap, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        m_control = Enter(c.room);
        ASSERT_NE(m_control, nullptr);
        SetGlobal("highlight", c.highlight);
        SetGlobal("stage_end", c.stageEnd);
        SetInstanceValue(m_control, "showUi", c.before);
        Run(1);
        EXPECT_EQ(Value("showUi"), c.after) << c.room << " highlight " << c.highlight << " end " << c.stageEnd;
        // Cleared before the next row enters its room, so that the room does not start under the
        // old state.
        SetGlobal("highlight", 0);
        SetGlobal("stage_end", 0);
    }
}

TEST_F(ControllerGuiTest, TheFrameCounterTakesTheRateOnceItsCountdownHasRunOut) {
    m_control = Enter(rm::rm_menu);
    // The measured rate changes from frame to frame: hold it still.
    struct HeldFps : CNullDebugProvider {
        // A quarter fraction is exact in float, so the comparison with 57.75 at the end can be an
        // exact one. It also tells cutting off from rounding: fpsnow must become 57, not 58.
        float FpsReal() override { return 57.75f; }
    } held;
    // Declared after held, so it is destroyed first and the provider is still alive while it is
    // installed.
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &held);
    // With 1 left, the first frame only counts down to 0. The second finds 0, takes the rate and
    // starts again from 60. The -1 in fpsnow cannot come from the held rate, so it proves that the
    // first frame wrote nothing.
    SetInstanceValue(m_control, "fpscd", 1);
    SetInstanceValue(m_control, "fpsnow", -1);
    Run(1);
    EXPECT_EQ(Value("fpscd"), 0);
    EXPECT_EQ(Value("fpsnow"), -1) << "not refreshed while counting";
    Run(1);
    EXPECT_EQ(Value("fpscd"), 60);
    EXPECT_EQ(Value("fpsnow"), 57);
    EXPECT_EQ(Builtin(m_control, b_fps_real).get().real(), 57.75);
}

TEST_F(ControllerGuiTest, TheSprintKeySwitchesTheEncyclopediaModeOnlyWhileItIsOpenAndUnpaused) {
    struct Case {
        double inventory, pause, sprint, after;
    };
    // Only the first row has the encyclopedia open (inventory 5), no pause and the key pressed.
    // Each of the others changes one of these and must leave the mode at 0.
    const Case cases[] = {{5, 0, 1, 1}, {5, 0, 0, 0}, {5, 1, 1, 0}, {1, 0, 1, 0}};
    m_control = Enter(rm::rm_menu);
    for (const Case& c : cases) {
        // Reset for every row, since the mode would otherwise carry over from the row before; the
        // room is entered just once.
        SetGlobal("wikiMode", 0);
        SetGlobal("inventory", c.inventory);
        SetGlobal("pause", c.pause);
        SetGlobal("move_sprint_press", c.sprint);
        Run(1);
        EXPECT_EQ(GlobalValue("wikiMode").real(), c.after)
            << "inventory " << c.inventory << " pause " << c.pause << " sprint " << c.sprint;
    }
    SetGlobal("inventory", 0);
    SetGlobal("pause", 0);
    SetGlobal("move_sprint_press", 0);
}

TEST_F(ControllerGuiTest, TheShootHintCountsDownInTheFirstStageOnlyWithoutADialogue) {
    struct Case {
        int32_t room;
        const char* dialog;
        double learnt, input, counted;
    };
    // The count runs whether the hint is drawn (pad input) or not (keys).
    const Case cases[] = {
        {rm::rm_stage_ionStart, "", 0, 2, 1},      {rm::rm_stage_ionStart, "", 0, 0, 1},
        {rm::rm_stage_ionStart, "hello", 0, 2, 0}, {rm::rm_stage_ionStart, "", 1, 2, 0},
        {rm::rm_stage_cave, "", 0, 2, 0},
    };
    for (const Case& c : cases) {
        m_control = Enter(c.room);
        SetGlobal("loading", 0);
        SetGlobal("dialog", c.dialog);
        SetGlobal("control_input", c.input);
        // Read after Enter, so stage_id belongs to this row's room. The stage's flags are taken
        // out, changed and put back into the table, and the table into the global, so the test
        // does not depend on whether arrays are shared or copied. Flag 11 marks the hint as
        // learnt.
        CValue flags = GlobalValue("stage_unlock")[GlobalValue("stage_id").toInt()];
        flags[11] = c.learnt;
        CValue table = GlobalValue("stage_unlock");
        table[GlobalValue("stage_id").toInt()] = flags;
        SetGlobal("stage_unlock", table);
        SetInstanceValue(m_control, "showShoot", 10);
        Run(1);
        // From 10 the frame leaves 9 where the row counts and 10 where it does not.
        EXPECT_EQ(Value("showShoot"), 10 - c.counted)
            << c.room << " dialog '" << c.dialog << "' learnt " << c.learnt << " input " << c.input;
        SetGlobal("dialog", "");
    }
}

TEST_F(ControllerGuiTest, TheTelevisionFrameLiesOverTheWholeInterfaceWhileItsOptionIsOn) {
    m_control = Enter(rm::rm_stage_cave);
    ASSERT_NE(m_control, nullptr);
    // Must come before the loop, which overwrites the default.
    EXPECT_EQ(GlobalValue("fx_tv").real(), 1) << "on by default";
    for (const double tv : {1.0, 0.0}) {
        SetGlobal("fx_tv", tv);
        // A new spy for each pass, so that the calls looked at belong to the frame run just below.
        CallSpy spy({"draw_sprite"});
        Run(1);
        std::vector<CallSpy::Args> frames;
        for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
            if (a.at(0).real() == spr::spr_879) frames.push_back(a);
        if (tv == 0) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        // Stops the test here if the count is wrong, since frames[0] is used next. A second draw
        // of the frame in one step would fail as well.
        ASSERT_EQ(frames.size(), 1u);
        const double sprite = spr::spr_879;
        // draw_sprite takes the sprite, the subimage, x and y, and places the sprite's origin at
        // that point. Taking the origin's offset away gives the top left corner. With that corner
        // at 0, 0 and the sprite as large as the interface, the whole area is covered.
        const double left = frames[0].at(2).real() - CallBuiltin("sprite_get_xoffset", {sprite}).real();
        const double top = frames[0].at(3).real() - CallBuiltin("sprite_get_yoffset", {sprite}).real();
        EXPECT_EQ(left, 0);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(CallBuiltin("sprite_get_width", {sprite}).real(), CallBuiltin("display_get_gui_width").real());
        EXPECT_EQ(CallBuiltin("sprite_get_height", {sprite}).real(), CallBuiltin("display_get_gui_height").real());
    }
}

}  // namespace
