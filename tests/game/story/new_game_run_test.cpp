// A new game in the real generated game, headless: the start-up reaches the
// intro room, asked for a new game's intro as the story screen asks for it;
// its two sequences play one after the other, and the game
// moves on to the start stage with the new-game loadout; with right held the
// steered tribble reaches the clone machine, whose cloning brings the player
// in, a landed tribble becomes the companion drone, and the drone's greeting
// is the first line the player meets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class NewGameRunTest : public GameTest {
protected:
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
};

TEST_F(NewGameRunTest, TheIntroLeadsToTheStartStageWhereTheTribbleReachesTheCloneMachine) {
    ASSERT_TRUE(Start()) << m_release.Text();
    SetGlobal("introNewGame", 1);
    int frames = 0;
    std::set<std::string> firstLayer, secondLayer;
    while (Run_CurrentRoomIndex() != rm::rm_stage_ionStart && frames < 900) {
        Run(1);
        ++frames;
        if (Run_CurrentRoomIndex() == rm::rm_intro) {
            firstLayer.insert(SequenceOn("layIntro"));
            secondLayer.insert(SequenceOn("layIntro2"));
        }
    }
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_ionStart) << "after " << frames << " frames";
    EXPECT_TRUE(firstLayer.count("seqIntro"));
    EXPECT_TRUE(secondLayer.count("seqIntro2"));
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    EXPECT_EQ(GlobalValue("player_headset").real(), 1);
    EXPECT_EQ(GlobalValue("player_light").real(), 1);
    EXPECT_GT(GlobalValue("playIntro").real(), 0) << "a new game";
    // Without the mouse lock an unfocused window does not pause the stage.
    SetGlobal("mouselock", 0);
    // The creator brings the player in and goes within the frame it was made in: its
    // creation is what the run watches for.
    bool creator = false;
    {
        CallSpy spy({"scr_create_depth"});
        while (!creator && frames < 2400) {
            SetGlobal("move_right", 1);
            Run(1);
            ++frames;
            for (const CallSpy::Args& a : spy.Calls("scr_create_depth")) creator |= a.at(3).real() == obj::o_player_creator;
        }
    }
    SetGlobal("move_right", 0);
    EXPECT_TRUE(creator) << "no player creator within 2400 frames";
    EXPECT_EQ(InstanceCount(obj::objPlayerTribble), 0);
    for (int i = 0; i < 120 && (InstanceCount(obj::o_player) == 0 || InstanceCount(obj::objTribbleDown) > 0); ++i) Run(1);
    EXPECT_EQ(InstanceCount(obj::o_player), 1);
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
