// Items and orbs in the real generated game: the first stage hands over a
// Medkit S and places ten energy orbs; once the stage-entry overlay lets the
// player go, walking to them and pressing down takes the medkit and collects
// the orbs' energy, and ten seconds of play raise no runtime error. The
// shops and the Clone Labs' display case run in their rooms, and walking past
// the case hands over the burst pistol.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/room_code_fixture.h"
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
    // A new game plays the intro and the start stage's scene first: the tests go to
    // the first stage themselves once the start-up has run.
    static bool ReachFirstStage() {
        Run(2);
        Run_SetNewRoom(rm::rm_stage_start);
        return ReachRoom(rm::rm_stage_start);
    }
    // Runs until `room` is current; false when it does not come within 120 frames.
    static bool ReachRoom(int32_t room) {
        for (int frames = 0; Run_CurrentRoomIndex() != room && frames < 120; ++frames) Run(1);
        return Run_CurrentRoomIndex() == room;
    }
    // Runs until the stage-entry overlay has let the player go: it holds the
    // player for its 180-frame countdown and its 50-frame fade.
    static bool UntilLoaded() {
        for (int frames = 0; GlobalValue("loading").real() > 0 && frames < 400; ++frames) Run(1);
        return GlobalValue("loading").real() == 0;
    }
    // The stage's intro, which holds the game stopped, is not part of the game
    // yet: it is marked played. Without the mouse lock a stage does not pause
    // itself for the missing window focus.
    static void PlayWithoutIntro() {
        SetGlobal("playIntro", 0);
        SetGlobal("mouselock", 0);
    }
    static void ReleaseWalk() {
        for (const char* key : {"move_right", "move_left", "move_down"}) SetGlobal(key, 0);
    }
};

TEST_F(ItemsGameRunTest, TheFirstStageHandsOverAMedkitAndOrbs) {
    ASSERT_TRUE(Start()) << m_release.Text();
    ASSERT_TRUE(ReachFirstStage());
    // The hall's Medkit S is the item pickup of code 134, past the orbs from the arrival.
    const int32_t items = InstanceCount(obj::o_item);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 10);
    ZMObjectBase* item = RoomCode_Instance(134);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(InstanceValue(item, "myid").real(), 7);
    EXPECT_EQ(InstanceValue(item, "lid").real(), 10);
    const double itemX = Get(item, "x");

    PlayWithoutIntro();
    // The orbs nearest the arrival may home in on the player while it lands,
    // some or all of them before the overlay lets the player go.
    const double energy = GlobalValue("player_energy").real();
    ASSERT_TRUE(UntilLoaded());
    SetGlobal("pause", 0);
    SetGlobal("stop", 0);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    // The medkit's tutorial line would hold the player while it is up: here
    // the tutorials have been seen before.
    {
        CValue seen;
        for (int32_t k = 69; k >= 0; --k) seen[k] = 1;
        SetGlobal("stage_tutorial", seen);
    }
    // The player walks right over the orbs.
    for (int i = 0; i < 240 && (Get(player, "x") < itemX - 10 || InstanceCount(obj::o_item_coin) > 0); ++i) {
        SetGlobal("move_right", Get(player, "x") < itemX - 10 ? 1 : 0);
        Run(1);
    }
    ReleaseWalk();
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 0);
    EXPECT_GT(GlobalValue("player_energy").real(), energy + 10 * 8 - 1);

    // Onto the medkit, pressing down every other frame.
    for (int i = 0; i < 120 && InstanceCount(obj::o_item) == items; ++i) {
        const double x = Get(player, "x");
        SetGlobal("move_right", x < itemX - 5 ? 1 : 0);
        SetGlobal("move_left", x > itemX + 5 ? 1 : 0);
        SetGlobal("move_down", x >= itemX - 5 && x <= itemX + 5 && i % 2 == 0 ? 1 : 0);
        Run(1);
    }
    ReleaseWalk();
    EXPECT_EQ(InstanceCount(obj::o_item), items - 1) << "player at " << Get(player, "x") << "," << Get(player, "y");
    EXPECT_EQ(CallScript("scr_inv_get_amount", {7, 0}).real(), 1);

    Run(600);
    EXPECT_EQ(Errors(), "");
    Stop();
}

TEST_F(ItemsGameRunTest, TheShopsAndTheCloneLabsCaseRunInTheirRooms) {
    ASSERT_TRUE(Start()) << m_release.Text();
    ASSERT_TRUE(ReachFirstStage());
    PlayWithoutIntro();
    struct Placed {
        int32_t room, object, count;
    };
    for (const Placed& p : {Placed{rm::rm_stage_ionStore, obj::o_stage_store, 1},
                            Placed{rm::rm_stage_ionStore, obj::objStageStoreDude, 1},
                            Placed{rm::rm_stage_ionTrader, obj::o_stage_sell, 3},
                            Placed{rm::rm_stage_ionTrader, obj::o_stage_trader, 1},
                            Placed{rm::rm_stage_ionIcity, obj::o_stage_sell, 5}}) {
        if (Run_CurrentRoomIndex() != p.room) {
            Run_SetNewRoom(p.room);
            ASSERT_TRUE(ReachRoom(p.room));
            PlayWithoutIntro();
            Run(300);
        }
        EXPECT_EQ(InstanceCount(p.object), p.count) << p.room << " " << p.object;
    }
    // Of Ice City's stands, one offers the key.
    int keys = 0;
    const int32_t stands = InstanceCount(obj::o_stage_sell);
    for (int32_t i = 0; i < stands; ++i) {
        ZMObjectBase* stand = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_sell, i}).toInt());
        if (stand != nullptr && InstanceValue(stand, "objectKey").real() == 1) ++keys;
    }
    EXPECT_EQ(keys, 1);

    // The Clone Labs: walking past the case puts the pistol into slot A.
    {
        CValue rows = GlobalValue("invdata");
        CValue slotA = rows[8];
        slotA[2] = 0;
        rows[8] = slotA;
        SetGlobal("invdata", rows);
    }
    Run_SetNewRoom(rm::rm_stage_ionStart);
    ASSERT_TRUE(ReachRoom(rm::rm_stage_ionStart));
    PlayWithoutIntro();
    ASSERT_EQ(InstanceCount(obj::o_stage_vitrine), 1);
    // Kept: once open, a case with an unlock id leaves; its last frame is read after.
    ZMObjectBase* vitrine = Kept(FirstInstance(obj::o_stage_vitrine));
    const double caseX = Get(vitrine, "x");
    ASSERT_TRUE(UntilLoaded());
    ASSERT_NE(FirstInstance(obj::o_player), nullptr);
    // The player is looked up every frame: the stage may bring in a new one.
    const auto playerX = [] {
        ZMObjectBase* player = FirstInstance(obj::o_player);
        return player != nullptr ? Get(player, "x") : -1.0;
    };
    for (int i = 0; i < 240 && playerX() <= caseX; ++i) {
        SetGlobal("move_right", 1);
        Run(1);
    }
    ReleaseWalk();
    Run(2);
    EXPECT_EQ(CValue(CValue(GlobalValue("invdata")[8])[2]).real(), 61);
    EXPECT_EQ(GlobalValue("firemode").real(), 1);
    Run(120);
    EXPECT_EQ(Get(vitrine, "image_index"), 9);
    EXPECT_EQ(Errors(), "");
    Stop();
}

}  // namespace
