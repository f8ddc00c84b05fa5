// The story screen's sequences: the intro's typed texts, animation states
// and skip input in the intro story room; the outro's wait, text, blend-out,
// closing line and move to the credits; the typewriter's speeds; the looping
// outro background and the ending pictures with their blink windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "tests/game/story/story_screen_fixture.h"

namespace {

// Runs the opened story screen frame by frame and checks what it leaves in its variables, in the
// recorded sounds and draws, and in the requested rooms. One test plays the intro to its hold;
// many others write anim, a text position or a counter after Open and so start right at the step
// they check. Such writes must follow Open, because Open creates a new screen. FirstSounds and
// Pictures read everything recorded since the last clearing, and Open clears just before it enters
// the room.
class StoryScreenSequenceTest : public StoryScreenTest {
protected:
    // The distinct sounds in the order they were first played.
    std::vector<double> FirstSounds() const {
        // A linear search keeps the order of first playing, which a sorted set would lose: 121,
        // 71, 71, 111 becomes 121, 71, 111.
        std::vector<double> out;
        for (double s : Sounds())
            if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        return out;
    }
    // (frame, alpha) of each ending picture drawn since the calls were cleared.
    std::vector<std::pair<double, double>> Pictures() const {
        std::vector<std::pair<double, double>> out;
        // The arguments are those of GameMaker's draw_sprite_ext, so index 1 is the frame and
        // index 8 the alpha.
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_4262) out.emplace_back(a[1].real(), a[8].real());
        return out;
    }
};

TEST_F(StoryScreenSequenceTest, WithoutInputTheIntroStopsOpenAndOneSkipLeavesForTheFirstStage) {
    Open(rm::rm_story);
    // RunUntil gives -1 when the limit passes first, so the assertion below also stops the test if
    // the hold is never reached.
    const int frames = RunUntil([&] { return V("anim") == 5; }, 20000);
    ASSERT_GT(frames, 0) << "the intro reaches its hold";
    const std::vector<double> first = FirstSounds();
    EXPECT_EQ(first, (std::vector<double>{121, 71, 111, 123}));
    EXPECT_EQ(S("typotext"), S("typofull2"));
    Run(600);
    EXPECT_EQ(V("anim"), 5) << "nothing but the skip leaves the hold";
    EXPECT_EQ(V("imix"), 12);
    EXPECT_EQ(Get(m_story, "image_index"), 12);
    EXPECT_TRUE(Gotos().empty());
    PressBack();
    EXPECT_EQ(V("anim"), 6);
    // The animation closes at a quarter frame a step, then the screen asks for the intro room.
    Run(47);
    // Closing from frame 12 at a quarter a step takes 48 steps, so nothing is asked for after 47
    // frames and the request is there after 49.
    EXPECT_TRUE(Gotos().empty());
    Run(2);
    ASSERT_FALSE(Gotos().empty());
    // The number of requests is left open, since the screen may ask again in the next frame; the
    // target is what counts.
    for (double room : Gotos()) EXPECT_EQ(room, rm::rm_intro);
}

// The intro's skip hint: the skip input's icon in the style of the input in
// use, bottom right, for as long as a skip moves the intro on.
TEST_F(StoryScreenSequenceTest, TheIntroShowsTheSkipInputsIconUntilTheSkipClosesIt) {
    // A sprite of -1 means that no icon was drawn, which the last check of this test relies on.
    struct Hint {
        double sprite = -1, frame = -1, x = 0, y = 0;
    };
    // The last matching draw wins, and all calls since the last clearing are read. Without
    // ClearCalls before a new check, an icon from an earlier frame would still be found.
    auto hint = [&] {
        Hint h;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            for (int32_t icons : {spr::spr_845, spr::spr_847, spr::spr_850, spr::spr_851})
                if (a[0].real() == icons) h = {a[0].real(), a[1].real(), a[2].real(), a[3].real()};
        return h;
    };
    SetGlobal("control_input", 1);
    Open(rm::rm_story);
    Run(2);
    Hint shown = hint();
    EXPECT_EQ(shown.sprite, spr::spr_851) << "the keyboard's icons";
    EXPECT_EQ(shown.frame, 3) << "Escape";
    EXPECT_EQ(shown.x, 384 - 14);
    EXPECT_EQ(shown.y, 216 - 14);

    SetGlobal("control_input", 2);
    SetGlobal("control_gptype", 0);
    ClearCalls();
    Run(1);
    shown = hint();
    EXPECT_EQ(shown.sprite, spr::spr_845) << "the Xbox pad's icons";
    EXPECT_EQ(shown.frame, 3) << "the cancel button, B";

    SetGlobal("control_input", 1);
    // Writing the hold state skips the typing, so that the press closes the intro at once.
    SetV("anim", 5);
    PressBack();
    ASSERT_EQ(V("anim"), 6);
    ClearCalls();
    Run(1);
    EXPECT_EQ(hint().sprite, -1) << "once the skip has closed the intro";
}

TEST_F(StoryScreenSequenceTest, ASkipDuringTheFirstTextGoesOnTypingTheSecondFromTheSamePosition) {
    Open(rm::rm_story);
    Run(40);
    ASSERT_EQ(V("anim"), 0);
    PressBack();
    ASSERT_EQ(V("anim"), 1);
    const double position = V("typopos");
    EXPECT_GT(position, 1);
    EXPECT_FALSE(S("typotext").empty()) << "the typed text stays";
    Run(1);
    // The frame cuts the text at the position it starts with and advances afterwards, so the
    // expected length uses the position read before Run. The position carries over from the first
    // text, but the letters now come from text 233.
    const long shown = std::lround(position);
    EXPECT_EQ(S("typotext"), TextOf(233).substr(0, size_t(shown)));
    EXPECT_GT(V("typopos"), position);
}

TEST_F(StoryScreenSequenceTest, AFullStopSlowsTheTypewriter) {
    struct Case {
        int32_t room;
        int anim;
        const char* text;
        const char* length;
        double position, step;
    };
    // Each pair sets the position on the full stop and then beside it. The intro slows from 0.5 to
    // 0.1 in its first text and to 0.2 in its second, the outro from 0.25 to 0.1.
    const Case cases[] = {
        {rm::rm_story, 0, "typofull", "typolett", 3, 0.1},    {rm::rm_story, 0, "typofull", "typolett", 2, 0.5},
        {rm::rm_story, 1, "typofull2", "typolett2", 3, 0.2},  {rm::rm_story, 1, "typofull2", "typolett2", 4, 0.5},
        {rm::rm_outro3, 1, "typofull3", "typolett3", 3, 0.1}, {rm::rm_outro3, 1, "typofull3", "typolett3", 4, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << " state " << c.anim << " at " << c.position);
        Open(c.room);
        SetV("anim", c.anim);
        // Positions count from 1, so the full stop is at 3. From there the frame shows "ab." and a
        // step of 0.1 leaves the position at 3.1.
        SetV(c.text, "ab.cd");
        SetV(c.length, 5);
        SetV("typopos", c.position);
        // The base speed is written too, because the rows beside the full stop expect exactly this
        // value as their step.
        SetV("textspeed", c.room == rm::rm_story ? 0.5 : 0.25);
        Run(1);
        EXPECT_NEAR(V("typopos"), c.position + c.step, 1e-9);
        EXPECT_EQ(S("typotext"), std::string("ab.cd").substr(0, size_t(std::lround(c.position))));
    }
}

TEST_F(StoryScreenSequenceTest, ACompleteTextHoldsSixtyFramesBeforeTheNextState) {
    Open(rm::rm_story);
    SetV("anim", 1);
    // With the position at the text's length the text counts as complete from the first frame, so
    // the 60 frames measure nothing but the hold.
    SetV("typopos", V("typolett2"));
    Run(60);
    EXPECT_EQ(V("anim"), 1);
    // The countdown is already at 0 after frame 60, but the state changes one frame later, in the
    // 61st.
    EXPECT_EQ(V("typocd2"), 0);
    Run(1);
    EXPECT_EQ(V("anim"), 2);
    EXPECT_EQ(S("typotext"), TextOf(233));
}

TEST_F(StoryScreenSequenceTest, TheOutroWaitsTypesBlendsOutTheFiguresAndMovesToTheCredits) {
    Open(rm::rm_outro3);
    ZMObjectBase* figure = FirstInstance(obj::objVantorOutro);
    ASSERT_NE(figure, nullptr);
    // The screen's alpha runs down for 1000 frames.
    const int wait = RunUntil([&] { return V("anim") == 1; }, 1100);
    EXPECT_GE(wait, 990);
    EXPECT_LE(wait, 1010);
    EXPECT_EQ(V("tcolo"), 16777215);
    EXPECT_EQ(InstanceValue(figure, "blendOut").real(), 0);
    // Jumps to the end of the text. The 61 frames that follow are the 60 of the hold and the one
    // that changes the state.
    SetV("typopos", V("typolett3"));
    Run(61);
    EXPECT_EQ(V("anim"), 2);
    EXPECT_EQ(S("typotext"), S("typofull3"));
    EXPECT_EQ(V("blendVan"), 0);
    ASSERT_EQ(InstanceCount(obj::objVantorOutro), 2);
    // Both figures must get the flag; setting it on the first instance found would leave the other
    // one standing.
    for (int i = 0; i < 2; ++i) {
        ZMObjectBase* f = Instance_Find(CallBuiltin("instance_find", {obj::objVantorOutro, i}).toInt());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(InstanceValue(f, "blendOut").real(), 1) << i;
    }
    // 480 frames' wait, the alpha back up in 100, then 480 more before the credits.
    const int credits = RunUntil([&] { return !Gotos().empty(); }, 1200);
    // 480 + 100 + 480 makes 1060 frames, with five either way for the frames in which one phase
    // hands over to the next.
    EXPECT_GE(credits, 1055);
    EXPECT_LE(credits, 1065);
    EXPECT_NEAR(Get(m_story, "image_alpha"), 1, 1e-3);
    EXPECT_NEAR(V("tbcinc"), 1, 0.011);
    Run(2);
    // One request ended RunUntil and the two further frames add one each.
    EXPECT_EQ(Gotos().size(), 3u) << "asked every frame";
    for (double room : Gotos()) EXPECT_EQ(room, rm::rm_credits);
}

TEST_F(StoryScreenSequenceTest, TheBackInputCutsTheLastPauseShort) {
    Open(rm::rm_outro3);
    SetV("anim", 2);
    // With no wait left and the alpha already at 1, these frames count down the last pause alone:
    // 480 - 10 = 470.
    SetV("blendOutWait", 0);
    Set(m_story, "image_alpha", 1);
    Run(10);
    EXPECT_EQ(V("chacd"), 470);
    EXPECT_TRUE(Gotos().empty());
    PressBack();
    ASSERT_EQ(Gotos().size(), 1u);
    EXPECT_EQ(Gotos()[0], rm::rm_credits);
    // The press leaves in its own frame without taking a step off the countdown.
    EXPECT_EQ(V("chacd"), 470);
}

TEST_F(StoryScreenSequenceTest, TheOutroBackgroundRunsThroughOnceThenLoopsOverItsLastFour) {
    Open(rm::rm_outro3);
    const CValue element = InstanceValue(m_story, "layerAnim");
    Run(400);
    EXPECT_NEAR(V("layerIndex"), 400 * 0.025, 1e-6);
    EXPECT_EQ(CallBuiltin("layer_background_get_index", {element}).real(), 10);
    // One step from 21 leads back to 18 and not to 0, so frames 0 to 17 are seen in the first pass
    // alone.
    SetV("layerIndex", 21);
    Run(1);
    EXPECT_EQ(V("layerIndex"), 18);
    EXPECT_EQ(CallBuiltin("layer_background_get_index", {element}).real(), 18);
}

TEST_F(StoryScreenSequenceTest, NoPictureIsDrawnWhileTheTextHasNotStartedToScroll) {
    Open(rm::rm_outro3);
    Run(500);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(V("countUp"), -120);
    EXPECT_NEAR(V("hDiffa"), 0, 1e-9);
    // The text scrolls from the 961st frame on; the pictures' counter runs from
    // then and frame 0 follows 120 frames later.
    const int scroll = RunUntil([&] { return V("hDiffa") > 0; }, 600);
    // The wait starts at 16 x 60 = 960 and 500 frames of it have run already, so the search should
    // end after 461 more.
    EXPECT_EQ(500 + scroll, 961);
    const int shown = RunUntil([&] { return !Pictures().empty(); }, 300);
    EXPECT_EQ(shown, 120);
    EXPECT_EQ(Pictures()[0].first, 0);
}

TEST_F(StoryScreenSequenceTest, EachPictureBlinksInItsWindowAndThenStays) {
    struct Case {
        double countUp;
        std::vector<double> frames;  // with storyString 2, 3 and 1
        int blinking;                // index in `frames` of the blinking one, -1 for none
    };
    // Frame 0 comes first. Each paragraph then has three frames, picked by its choice: 0 + 2 = 2,
    // 3 + 3 = 6 and 6 + 1 = 7. A picture blinks from its start until the next one appears, and the
    // last one until the counter reaches 4081 at the latest.
    const Case cases[] = {
        {0, {}, -1},
        {1, {0}, -1},
        {601, {0, 2}, 1},
        {1201, {0, 2, 6}, 2},
        {2641, {0, 2, 6, 7}, 3},
        {4081, {0, 2, 6, 7}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countUp);
        Open(rm::rm_outro3);
        SetV("anim", 1);
        SetV("typocd3", 100000);
        // Ends the wait before the scrolling, so that the picture counter runs in this very frame.
        SetV("countDown", 0);
        SetV("countUp", c.countUp);
        SetV("streamAlpha", 0.5);
        SetV("storyString1", 2);
        SetV("storyString2", 3);
        SetV("storyString3", 1);
        ClearCalls();
        Run(1);
        // The common alpha gains 0.002 a frame once the counter is above 0; at 0 it stays as
        // written.
        const double stream = c.countUp > 0 ? 0.502 : 0.5;
        EXPECT_NEAR(V("streamAlpha"), stream, 1e-9);
        EXPECT_EQ(V("countUp"), c.countUp + 1);
        const auto pictures = Pictures();
        ASSERT_EQ(pictures.size(), c.frames.size());
        const double blink = G("blink3");
        for (size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i].first, c.frames[i]) << i;
            // The first picture stays at half strength, the blinking one follows blink3 and the
            // others are full. The common alpha scales them all, so the first one is drawn at 0.5
            // x 0.502 = 0.251.
            const double alpha = i == 0 ? 0.5 : int(i) == c.blinking ? blink : 1;
            EXPECT_NEAR(pictures[i].second, alpha * stream, 1e-6) << i;
        }
    }
}

TEST_F(StoryScreenSequenceTest, ThePicturesFadeOutOnceTheOutroReachesItsLastState) {
    Open(rm::rm_outro3);
    SetV("anim", 2);
    SetV("countDown", 0);
    // A positive counter would raise the alpha in state 1, so the fall shows that the state
    // decides. Ten frames take off 0.01, half the pace of the rise.
    SetV("countUp", 100);
    SetV("streamAlpha", 0.5);
    Run(10);
    EXPECT_NEAR(V("streamAlpha"), 0.49, 1e-9);
}

}  // namespace
