// A new game played from start-up with the keyboard, as a player meets it: the main
// menu's start row and an empty slot lead through the story and the intro into the
// Clone Labs; holding right steers the tribble into the clone machine, which brings
// the player in; the companion's greeting is answered; the player walks up to the
// terminal the companion sends it to, facing it with the scanner the game starts with,
// which wakes it as the companion's line says (the woken terminal stands in front of the
// room's background), closes the companion's line and holds up there, which opens the
// labs; it then leaves by each of the three exits in turn, coming back each time from the
// room it went to; the room's edge holds it where no exit is.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace clone_labs_new_game_test {

constexpr int32_t kEnter = 13;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kCloneLabs = 65;
constexpr int32_t kTerminal = 15;

class CloneLabsNewGameTest : public WalkTest {
protected:
    CloneLabsNewGameTest() { m_untilHandOver = true; }

    static double Flag(int32_t stage, int32_t flag) { return StageFlag(stage, flag); }
};

TEST_F(CloneLabsNewGameTest, TheIntroEndsInTheLabsTheTerminalOpensThemAndEveryExitLeads) {
    ASSERT_TRUE(NewGameByTheMenu());
    EXPECT_GT(GlobalValue("playIntro").real(), 0) << "a new game";
    // The steered tribble is held right until the clone machine brings the player in.
    SetGlobal("mouselock", 0);
    IO_OnKeyDown(kRight, 0, false);
    for (int i = 0; i < 2400 && FirstInstance(obj::o_player) == nullptr; ++i) Run(1);
    IO_OnKeyUp(kRight, 0);
    ASSERT_NE(FirstInstance(obj::o_player), nullptr) << "no player after the tribble's run";
    for (int i = 0; i < 300 && GlobalValue("playIntro").real() > 0; ++i) Run(1);
    EXPECT_EQ(GlobalValue("playIntro").real(), 0) << "the intro is over";
    static const BuiltinName id("id");
    ASSERT_NE(RoomCode_Instance(kTerminal), nullptr);
    EXPECT_EQ(GlobalValue("questa").real(), Builtin(RoomCode_Instance(kTerminal), id).get().real())
        << "the dormant terminal is the quest target";

    // The companion's greeting comes first; its answer is picked with confirm.
    std::string first;
    for (int i = 0; i < 600 && first.empty(); ++i) {
        Run(1);
        const CValue dialog = GlobalValue("dialog");
        if (dialog.isString()) first = dialog.text();
    }
    EXPECT_NE(first.find("Are you ok Van"), std::string::npos) << "first line: " << first;
    for (int i = 0; i < 40 && GlobalValue("dialog").isString() && std::string(GlobalValue("dialog").text()) != ""; ++i) {
        Run(30);
        PressKey(kEnter);
    }
    EXPECT_EQ(std::string(GlobalValue("dialog").text()), "") << "the greeting is answered";
    // The terminal the companion sends the player to: walked up to from the right, the
    // gun (the scanner) meets it and it wakes, the working terminal in its place.
    ZMObjectBase* dormant = RoomCode_Instance(kTerminal);
    ASSERT_NE(dormant, nullptr);
    EXPECT_EQ(GlobalValue("firemode").real(), 0) << "the scanner is equipped";
    Goal at = ExitGoal(dormant);
    at.destination = -1;
    at.what = "the terminal";
    ASSERT_TRUE(WalkTo(at, 900));
    for (int i = 0; i < 120 && FirstInstance(obj::objStageTerminal) == nullptr; ++i) Run(1);
    ZMObjectBase* terminal = FirstInstance(obj::objStageTerminal);
    ASSERT_NE(terminal, nullptr) << "the scan wakes the terminal";
    static const BuiltinName depth("depth");
    const double background = CallBuiltin("layer_get_depth", {CallBuiltin("layer_get_id", {"Background"})}).real();
    EXPECT_LT(Builtin(terminal, depth).get().real(), background) << "drawn in front of the room's background";
    // The companion's line about the scanner holds the terminal until it is closed.
    for (int i = 0; i < 10 && std::string(GlobalValue("dialog").text()) != ""; ++i) {
        PressKey(kEnter);
        Run(30);
    }
    EXPECT_EQ(std::string(GlobalValue("dialog").text()), "");
    IO_OnKeyDown(kUp, 0, false);
    for (int i = 0; i < 600 && Flag(kCloneLabs, 1) == 0; ++i) {
        SetGlobal("player_hp", GlobalValue("player_hpmax"));
        Run(1);
    }
    IO_OnKeyUp(kUp, 0);
    ASSERT_EQ(Flag(kCloneLabs, 1), 1) << "holding up at the terminal opens the labs";
    // The start lab's left wall is the room's edge: it holds the player.
    EXPECT_TRUE(WalkToSide(-1, 400));

    // Each exit in turn; the player comes back from where it went.
    const std::pair<int32_t, int32_t> exits[] = {
        {3, rm::rm_stage_ionFall}, {9, rm::rm_stage_ionShortcut}, {10, rm::rm_stage_ionJump}};
    for (const auto& [code, destination] : exits) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(WalkToCode(code, 2400)) << "to exit " << code;
        EXPECT_EQ(GlobalValue("stage_next").real(), destination);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionStart, {.from = destination}));
        EXPECT_EQ(Flag(kCloneLabs, 1), 1) << "the labs stay open";
    }
}

}  // namespace clone_labs_new_game_test
}  // namespace
