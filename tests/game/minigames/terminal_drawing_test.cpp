// What the stage terminal draws: the button prompt, the idle screens, the small game
// screen of both games, the enlarged screen with its tunnel marker, and the win flash
// that hides the enlarged screen.
#include <gtest/gtest.h>

#include "tests/game/minigames/minigame_fixture.h"

namespace {

// Checks what a terminal draws by picking one sprite's calls out of the recorded draw calls and
// comparing their frame, place, scale and alpha. Each spy is made right before the frames it
// watches, so earlier drawing does not count. A frame steps the terminal before it draws, so a
// clock or move set by a test has advanced once by the time it shows on the screen. Tests of the
// running game hold up for one frame to engage the terminal and set its variables only then.
class TerminalDrawingTest : public MiniGameTest {
protected:
    // As the base set-up may have failed fatally, this is checked before anything is spawned.
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(Spawn(kAt), nullptr);
        // With no drone in the room, a hit in a game opens no help dialogue that would restart the
        // run under test.
        CallBuiltin("instance_destroy", {obj::o_player_drone});
        Run(1);
    }
    // The icon sprite is asked of the game's own script at each call, not fixed in the test.
    static int32_t Buttons() { return int32_t(CallScript("scr_ui_buttonsprite").real()); }
    // The prompt icons drawn by the terminal: (frame, x, y, alpha) of each.
    static std::vector<CallSpy::Args> Prompt(const CallSpy& spy, const ZMObjectBase* terminal) {
        return ExtDraws(spy, terminal, Buttons());
    }
};

TEST_F(TerminalDrawingTest, ThePromptShowsOnlyWhileALinkedTargetIsLocked) {
    // The three stand at 200, 250 and 300, away from the player at 100. One has no link, one a
    // locked target and one a target whose flag is set.
    ZMObjectBase* unlinked = Hacking(0, 200);
    ZMObjectBase* locked = Hacking(5, 250);
    ZMObjectBase* open = Hacking(6, 300);
    SetFlag(6, 1);
    CallSpy spy({"draw_sprite", "draw_sprite_ext"});
    Run(1);
    EXPECT_TRUE(Prompt(spy, unlinked).empty());
    // Two icons, one for jump and one for up.
    EXPECT_EQ(Prompt(spy, locked).size(), 2u);
    EXPECT_TRUE(Prompt(spy, open).empty());
    // The idle screen tells the two apart as well: frame 17 while the target is locked, 10 once it
    // is open.
    EXPECT_EQ(Frames(PlainDraws(spy, locked, spr::spr_1153)), (std::vector<double>{17}));
    EXPECT_EQ(Frames(PlainDraws(spy, open, spr::spr_1153)), (std::vector<double>{10}));
    EXPECT_EQ(Get(locked, "sprite_index"), spr::spr_724);
}

TEST_F(TerminalDrawingTest, ThePromptsFramesFollowTheInputAndHeldButtonsDimTheirIcon) {
    ZMObjectBase* terminal = Hacking(5, 250);
    const struct {
        double input;
        double jumpFrame, upFrame;
    } inputs[] = {{0, 8, 7}, {1, 8, 7}, {2, 0, 12}};
    // Inputs 0 and 1 share their icon frames, 8 and 7; input 2 has its own, 0 and 12.
    for (const auto& in : inputs) {
        SetGlobal("control_input", in.input);
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        const std::vector<CallSpy::Args> icons = Prompt(spy, terminal);
        ASSERT_EQ(icons.size(), 2u) << in.input;
        // The order of the calls matters here: the jump icon is drawn first, 16 to the right of
        // the terminal, and the up icon second, 16 to the left.
        EXPECT_EQ(icons[0].at(1).real(), in.jumpFrame);
        EXPECT_EQ(icons[0].at(2).real(), 250 + 16);
        EXPECT_EQ(icons[0].at(3).real(), kStand - 67);
        EXPECT_EQ(icons[1].at(1).real(), in.upFrame);
        EXPECT_EQ(icons[1].at(2).real(), 250 - 16);
        EXPECT_EQ(icons[0].at(8).real(), 1);
        EXPECT_EQ(icons[1].at(8).real(), 1);
    }
    SetGlobal("control_input", 0);
    // The terminal stands 150 from the player, so holding up does not engage it and the prompt
    // stays. Only the held button's icon falls to 0.5.
    for (const char* held : {"move_jump", "move_up"}) {
        SetGlobal(held, 1);
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        const std::vector<CallSpy::Args> icons = Prompt(spy, terminal);
        ASSERT_EQ(icons.size(), 2u);
        EXPECT_EQ(icons[0].at(8).real(), std::string(held) == "move_jump" ? 0.5 : 1) << held;
        EXPECT_EQ(icons[1].at(8).real(), std::string(held) == "move_up" ? 0.5 : 1) << held;
        // Released before the next pass, so that one button at a time is held.
        SetGlobal(held, 0);
    }
}

TEST_F(TerminalDrawingTest, AtClock31AndAHalfTheSmallTunnelShowsTwoGatesAndTheEnlargedOne) {
    ZMObjectBase* terminal = Hacking();
    SetInstanceValue(terminal, "gameType", 0);
    SetGlobal("move_up", 1);
    Run(1);
    // Set after the engaging frame, since idle steps draw the obstacles anew. Every gate has a
    // sprite of its own, small and enlarged, so each draw can be traced to its gate.
    SetAll(terminal, {{"iPlayDur", 31.5}, {"playerPosition", 3}, {"gameObstacle1", spr::spr_1388},
                      {"gameObstacle2", spr::spr_1366}, {"gameObstaBig1", spr::spr_760}, {"gameObstaBig2", spr::spr_44},
                      {"gameScale1", -1}, {"gameScale2", 1}});
    CallSpy spy({"draw_sprite", "draw_sprite_ext"});
    Run(1);
    const std::vector<CallSpy::Args> gate1 = ExtDraws(spy, terminal, spr::spr_1388);
    const std::vector<CallSpy::Args> gate2 = ExtDraws(spy, terminal, spr::spr_1366);
    ASSERT_EQ(gate1.size(), 1u);
    ASSERT_EQ(gate2.size(), 1u);
    // Both small gates show in the same frame: the first is at its frame 7 while the second is
    // only at 0.
    EXPECT_EQ(gate1[0].at(1).real(), 7);
    EXPECT_EQ(gate1[0].at(3).real(), kStand - 45);
    EXPECT_EQ(gate1[0].at(4).real(), -1) << "half-turned";
    // A scale of -1 in both directions turns the sprite by half a turn, so x and y have to change
    // sign together.
    EXPECT_EQ(gate1[0].at(5).real(), -1);
    EXPECT_EQ(gate2[0].at(1).real(), 0);
    EXPECT_EQ(ExtDraws(spy, terminal, spr::spr_760).size(), 1u);
    // The enlarged screen shows the first gate alone at this clock.
    EXPECT_TRUE(ExtDraws(spy, terminal, spr::spr_44).empty());
    // The small marker's frame is the place it stands at, here 3.
    EXPECT_EQ(Frames(PlainDraws(spy, terminal, spr::spr_307)), (std::vector<double>{3}));
    EXPECT_EQ(Get(terminal, "sprite_index"), spr::spr_1353);
    // The progress frame after the clock's advance: past 29, progress 1.
    const std::vector<double> screen = Frames(PlainDraws(spy, terminal, spr::spr_1153));
    // The sprite can be drawn more than once in a frame; the check takes the last of its draws.
    EXPECT_EQ(screen.back(), 12);
}

TEST_F(TerminalDrawingTest, TheEnlargedFlightMovesWallOneByPixelsAndTheOthersByThree) {
    ZMObjectBase* terminal = Hacking();
    SetInstanceValue(terminal, "gameType", 1);
    SetGlobal("move_up", 1);
    Run(1);
    const struct {
        double before;  // the clock before the frame's advance of 0.1
        double wall;
        double dx;
    } cases[] = {{10.1, 3, -31}, {42.1, 6, -30}, {70.1, 7, -18}};
    for (const auto& c : cases) {
        // With heldInc at 0 the clock advances by exactly 0.1, for example from 10.1 to 10.2. The
        // obstacles 3, 6 and 7 differ, so the frame drawn tells which of the walls is showing.
        SetAll(terminal, {{"iPlayDur", c.before}, {"heldInc", 0}, {"iFailBlend", 0}, {"iObstacle", 3},
                          {"iObstacle2", 6}, {"iObstacle3", 7}, {"yPlayUp", 12}, {"iPlayUp", 12}});
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        std::vector<CallSpy::Args> walls;
        // The sprite serves for more than walls; its frames 1 to 7 are the ones counted as walls
        // here.
        for (const CallSpy::Args& a : ExtDraws(spy, terminal, spr::spr_1239))
            if (a.at(1).real() >= 1 && a.at(1).real() <= 7) walls.push_back(a);
        // One wall at a time: each of the three clocks falls in the stretch of a different wall.
        ASSERT_EQ(walls.size(), 1u) << c.before;
        EXPECT_EQ(walls[0].at(1).real(), c.wall);
        EXPECT_EQ(walls[0].at(2).real(), kAt + c.dx) << c.before;
        EXPECT_EQ(walls[0].at(3).real(), kStand + 28);
    }
}

TEST_F(TerminalDrawingTest, TheEnlargedTunnelMarkerRestsAboveTheTerminalAndSlidesOnAMove) {
    ZMObjectBase* terminal = Hacking();
    SetInstanceValue(terminal, "gameType", 0);
    SetGlobal("move_up", 1);
    Run(1);
    // At distance 0 the marker rests at the same point for all four places. On a move it slides 5
    // pixels a step sideways or 3 up or down, so distance 4 gives 20 or 12: to the right from
    // place 0, down from 1, to the left from 2 and up from 3.
    const struct {
        double position, distance, dx, dy;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0},
                 {0, 4, 20, 0}, {1, 4, 0, 12}, {2, 4, -20, 0}, {3, 4, 0, -12}};
    for (const auto& c : cases) {
        // The move runs a step further before the drawing.
        SetAll(terminal, {{"playerPosition", c.position}, {"playerDistance", c.distance - (c.distance > 0 ? 1 : 0)},
                          {"playerMove", c.distance > 0 ? 1 : 0}, {"iPlayDur", 10}});
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        const std::vector<CallSpy::Args> marker = ExtDraws(spy, terminal, spr::spr_1288);
        ASSERT_EQ(marker.size(), 1u);
        // During the slide the frame still shows the place being left.
        EXPECT_EQ(marker[0].at(1).real(), c.position);
        EXPECT_EQ(marker[0].at(2).real(), kAt + c.dx) << c.position << " " << c.distance;
        EXPECT_EQ(marker[0].at(3).real(), kStand - 109 + c.dy) << c.position << " " << c.distance;
        EXPECT_EQ(marker[0].at(8).real(), 1);
    }
}

TEST_F(TerminalDrawingTest, TheWinFlashHidesTheEnlargedScreenForItsFiftyFrames) {
    ZMObjectBase* terminal = Hacking(0);
    SetInstanceValue(terminal, "gameType", 0);
    SetGlobal("move_up", 1);
    Run(1);
    // The flash is started by hand, so no game has to be won first.
    SetInstanceValue(terminal, "iWin", 1);
    // One spy watches the whole flash, so its counts add up: after frame i there are i + 1 flash
    // draws.
    CallSpy spy({"draw_sprite_ext"});
    // The flash falls by 0.02 in each Draw before the Draw End looks at it: the
    // enlarged screen comes back in the flash's 50th frame.
    for (int i = 0; i < 49; ++i) {
        Run(1);
        ASSERT_TRUE(ExtDraws(spy, terminal, spr::spr_1239).empty()) << i;
        ASSERT_EQ(ExtDraws(spy, terminal, spr::spr_1153).size(), size_t(i + 1)) << "the flash " << i;
    }
    // Fifty falls of 0.02 use up the 1 it began with. This frame draws both the last of the flash
    // and the enlarged screen.
    Run(1);
    EXPECT_EQ(ExtDraws(spy, terminal, spr::spr_1153).size(), 50u);
    EXPECT_EQ(ExtDraws(spy, terminal, spr::spr_1239).size(), 1u) << "back after the flash";
    Run(1);
    // The total stays at 50, so this frame drew no flash.
    EXPECT_EQ(ExtDraws(spy, terminal, spr::spr_1153).size(), 50u) << "the flash is over";
}

}  // namespace
