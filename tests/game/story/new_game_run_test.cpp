// A new game in the real generated game, headless: the start-up reaches the
// intro room, asked for a new game's intro as the story screen asks for it;
// its two sequences play one after the other, and the game
// moves on to the start stage with the new-game loadout; the camera follows
// the steered tribble and, once it has landed, the key that walks it shows
// over it; with that key held the tribble reaches the clone machine, whose
// cloning brings the player in, a landed tribble becomes the companion drone,
// and the drone's greeting is the first line the player meets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

constexpr int32_t kRight = 39;

class NewGameRunTest : public GameTest {
protected:
    // Whether a point of the room lies inside the view the camera shows.
    static bool InView(double x, double y) {
        const double vx = GlobalValue("view_x").real(), vy = GlobalValue("view_y").real();
        return x >= vx && x < vx + GlobalValue("view_w").real() && y >= vy && y < vy + GlobalValue("view_h").real();
    }
    // The tribble the player steers, or null.
    static ZMObjectBase* SteeredTribble() {
        const int32_t count = InstanceCount(obj::objPlayerTribble);
        for (int32_t i = 0; i < count; ++i) {
            ZMObjectBase* t = Instance_Find(CallBuiltin("instance_find", {obj::objPlayerTribble, i}).toInt());
            if (t != nullptr && InstanceValue(t, "iType").real() == 0) return t;
        }
        return nullptr;
    }
    static inline const BuiltinName b_x{"x"};
    static inline const BuiltinName b_y{"y"};

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};

    // The sequence named on a layer of the current room ("" when none).
    static std::string SequenceOn(const char* layer) {
        const CValue id = CallBuiltin("layer_get_id", {layer});
        if (id.real() < 0) return "";
        const CValue all = CallBuiltin("layer_get_all_elements", {id});
        for (int32_t i = 0; i < all.length(); ++i) {
            const CValue element = all[i];
            if (CallBuiltin("layer_get_element_type", {element}).toInt() != 8) continue;
            const CValue name =
                CallBuiltin("variable_struct_get", {CallBuiltin("layer_sequence_get_sequence", {element}), "name"});
            return name.isString() ? name.text() : "<none>";
        }
        return "";
    }
    // The sprite that the first track of the sequence on a layer shows first (-1 when none).
    static int32_t PictureOn(const char* layer) {
        const CValue id = CallBuiltin("layer_get_id", {layer});
        if (id.real() < 0) return -1;
        const CValue all = CallBuiltin("layer_get_all_elements", {id});
        for (int32_t i = 0; i < all.length(); ++i) {
            if (CallBuiltin("layer_get_element_type", {all[i]}).toInt() != 8) continue;
            const CValue sequence = CallBuiltin("layer_sequence_get_sequence", {all[i]});
            const CValue tracks = CallBuiltin("variable_struct_get", {sequence, "tracks"});
            if (!tracks.isArray() || tracks.length() == 0) return -1;
            const CValue keys = CallBuiltin("variable_struct_get", {tracks[0], "keyframes"});
            if (!keys.isArray() || keys.length() == 0) return -1;
            const CValue channels = CallBuiltin("variable_struct_get", {keys[0], "channels"});
            if (!channels.isArray() || channels.length() == 0) return -1;
            return CallBuiltin("variable_struct_get", {channels[0], "spriteIndex"}).toInt();
        }
        return -1;
    }
};

TEST_F(NewGameRunTest, TheIntroLeadsToTheStartStageWhereTheTribbleReachesTheCloneMachine) {
    ASSERT_TRUE(Start()) << m_release.Text();
    SetGlobal("introNewGame", 1);
    int frames = 0;
    std::set<std::string> firstLayer, secondLayer;
    std::set<int32_t> firstPicture, secondPicture;
    while (Run_CurrentRoomIndex() != rm::rm_stage_ionStart && frames < 900) {
        Run(1);
        ++frames;
        if (Run_CurrentRoomIndex() == rm::rm_intro) {
            firstLayer.insert(SequenceOn("layIntro"));
            secondLayer.insert(SequenceOn("layIntro2"));
            firstPicture.insert(PictureOn("layIntro"));
            secondPicture.insert(PictureOn("layIntro2"));
        }
    }
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_ionStart) << "after " << frames << " frames";
    EXPECT_TRUE(firstLayer.count("seqIntro"));
    EXPECT_TRUE(secondLayer.count("seqIntro2"));
    // Each sequence shows its own picture.
    EXPECT_TRUE(firstPicture.count(spr::spr_intro_planet));
    EXPECT_TRUE(secondPicture.count(spr::spr_intro_descent));
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    EXPECT_EQ(GlobalValue("player_headset").real(), 1);
    EXPECT_EQ(GlobalValue("player_light").real(), 1);
    EXPECT_GT(GlobalValue("playIntro").real(), 0) << "a new game";
    // Without the mouse lock an unfocused window does not pause the stage.
    SetGlobal("mouselock", 0);
    // The creator brings the player in and goes within the frame it was made in: its
    // creation is what the run watches for.
    // The right arrow is held through the engine's keyboard input from the stage's first frame.
    bool creator = false;
    int tribbleFrames = 0, tribbleInView = 0, hintFrames = 0;
    IO_OnKeyDown(kRight, 0, false);
    {
        CallSpy spy({"scr_create_depth", "draw_sprite"});
        while (!creator && frames < 2400) {
            spy.Clear();
            Run(1);
            ++frames;
            for (const CallSpy::Args& a : spy.Calls("scr_create_depth")) creator |= a.at(3).real() == obj::o_player_creator;
            if (ZMObjectBase* tribble = SteeredTribble()) {
                ++tribbleFrames;
                tribbleInView += InView(Builtin(tribble, b_x).get().real(), Builtin(tribble, b_y).get().real());
            }
            // The button hint draws the right arrow's icon (frame 4) where the view shows it.
            for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
                hintFrames += a.at(1).real() == 4 && InView(a.at(2).real(), a.at(3).real()) &&
                              InstanceCount(obj::o_stage_showbutton) > 0;
        }
    }
    IO_OnKeyUp(kRight, 0);
    EXPECT_TRUE(creator) << "no player creator within 2400 frames";
    ASSERT_GT(tribbleFrames, 0);
    EXPECT_GE(tribbleInView * 10, tribbleFrames * 9) << tribbleInView << " of " << tribbleFrames << " frames in view";
    EXPECT_GT(hintFrames, 0) << "no key hint on screen";
    EXPECT_EQ(InstanceCount(obj::o_stage_showbutton), 1) << "the hint goes with the tribble; the lever's stays";
    EXPECT_EQ(InstanceCount(obj::objPlayerTribble), 0);
    for (int i = 0; i < 120 && (InstanceCount(obj::o_player) == 0 || InstanceCount(obj::objTribbleDown) > 0); ++i) Run(1);
    EXPECT_EQ(InstanceCount(obj::o_player), 1);
    static const BuiltinName b_depth{"depth"};
    ASSERT_NE(FirstInstance(obj::objStoryClone), nullptr);
    ASSERT_NE(FirstInstance(obj::o_player), nullptr);
    EXPECT_GT(Builtin(FirstInstance(obj::objStoryClone), b_depth).get().real(),
              Builtin(FirstInstance(obj::o_player), b_depth).get().real())
        << "the player it brings in stands in front of the clone machine";
    EXPECT_EQ(InstanceCount(obj::o_player_drone), 1);
    EXPECT_EQ(InstanceCount(obj::objTribbleDown), 0);
    EXPECT_EQ(GlobalValue("playIntro").real(), 0);
    // The first line the new player meets is the companion's greeting, with its own answers.
    for (int i = 0; i < 600 && GlobalValue("dialog").isString() && GlobalValue("dialog").text()[0] == '\0'; ++i) Run(1);
    ASSERT_TRUE(GlobalValue("dialog").isString());
    EXPECT_EQ(std::string(GlobalValue("dialog").text()), "Are you ok Van..?");
    EXPECT_EQ(GlobalValue("conversation").real(), 251);
    Stop();
    EXPECT_EQ(Errors(), "");
}

}  // namespace
