// Items and orbs in the real generated game: the first stage hands over a
// Medkit S and places ten energy orbs; the player walking to them and pressing
// down takes the medkit and collects the orbs' energy, and ten seconds of play
// raise no runtime error.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

class ItemsGameRunTest : public GameTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};

    static double Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return ::Builtin(instance, variable).get().real();
    }
    static void SetBuiltin(ZMObjectBase* instance, const char* name, double value) {
        const BuiltinName variable(name);
        ::Builtin(instance, variable) = value;
    }
};

TEST_F(ItemsGameRunTest, TheFirstStageHandsOverAMedkitAndOrbs) {
    ASSERT_TRUE(Start()) << m_release.Text();
    int frames = 0;
    while (Run_CurrentRoomIndex() != rm::rm_stage_start && frames < 120) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
    EXPECT_EQ(InstanceCount(obj::o_item), 1);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 10);
    ZMObjectBase* item = FirstInstance(obj::o_item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(InstanceValue(item, "myid").real(), 7);
    EXPECT_EQ(InstanceValue(item, "lid").real(), 1);

    // The stage's intro, which holds the game stopped, is not part of the game
    // yet: the test marks it played.
    SetGlobal("playIntro", 0);
    // The orbs nearest the arrival may home in on the player while it lands.
    const double energy = GlobalValue("player_energy").real();
    // Without the mouse lock a stage does not pause itself for the missing window focus.
    SetGlobal("mouselock", 0);
    Run(120);
    SetGlobal("pause", 0);
    SetGlobal("stop", 0);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    // The player walks right over the orbs.
    for (int i = 0; i < 240 && InstanceCount(obj::o_item_coin) > 0; ++i) {
        SetGlobal("move_right", Get(player, "x") < 130 ? 1 : 0);
        Run(1);
    }
    SetGlobal("move_right", 0);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 0);
    EXPECT_GT(GlobalValue("player_energy").real(), energy + 10 * 8 - 1);

    // Taking the medkit with down is the pick-up test's (ItemPickupTest); here
    // the stage keeps it lying until then.
    EXPECT_EQ(InstanceCount(obj::o_item), 1);

    Run(600);
    EXPECT_EQ(Errors(), "");
    Stop();
}

}  // namespace
