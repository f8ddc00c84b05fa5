// The backup station: the save icon on the first step at it, the respawn
// point, the switch-on with its sound and the quest marker, the save with its
// popup after the room's first seconds, and the running loop.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/instance.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_id("id");

class BackupStationTest : public SaveTest {
protected:
    void Open(int32_t room) {
        Enter(room);
        if (room == rm::rm_stage_test) ClearTestArea();
        RemovePlayer();
        SetGlobal("mouselock", 0);
        m_station = Make(obj::o_stage_laterne, 400, 300);
        m_spy.reset();
        m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{"scr_sfx", "scr_popup", "scr_save"});
    }
    void TearDown() override {
        m_spy.reset();
        SaveTest::TearDown();
    }
    static ZMObjectBase* Make(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // One step with the player at (x, y) and the room's clock at `seconds`.
    void StepAt(double x, double y, double seconds = 10) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
        SetGlobal("time_room", seconds);
        Run(1);
    }
    double Own(const char* name) { return InstanceValue(m_station, name).real(); }
    size_t Sounds(double code) {
        size_t n = 0;
        for (const auto& args : m_spy->Calls("scr_sfx")) n += args[0].real() == code ? 1 : 0;
        return n;
    }

    ZMObjectBase* m_station = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};

TEST_F(BackupStationTest, TheFirstStepShowsTheIconAndTheSecondSwitchesOnAndSaves) {
    // In the Clone Center idle uplink terminals leave the objective alone, so the
    // hand-over to the terminal nearest (0, 0) stays.
    Open(rm::rm_stage_start);
    ZMObjectBase* terminal = Make(obj::o_stage_terminal, 40, 40);
    Make(obj::o_stage_terminal, 900, 500);
    SetGlobal("questa", Builtin(m_station, b_id).get());
    SetInstanceValue(Control(), "salpha", 0);
    StepAt(401, 290);
    EXPECT_GT(InstanceValue(Control(), "salpha").real(), 0.9) << "the save icon";
    EXPECT_EQ(Own("active"), 0);
    EXPECT_EQ(Sounds(snd::snd_30), 0u);
    StepAt(401, 290);
    EXPECT_EQ(Own("active"), 1);
    EXPECT_EQ(Sounds(snd::snd_30), 1u);
    EXPECT_EQ(GlobalValue("spawnx").real(), 400);
    EXPECT_EQ(GlobalValue("spawny").real(), 300);
    EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_stage_start);
    EXPECT_EQ(GlobalValue("questa"), Builtin(terminal, b_id).get()) << "the terminal nearest (0, 0)";
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
    ASSERT_EQ(m_spy->Count("scr_popup"), 1u);
    EXPECT_STREQ(m_spy->Calls("scr_popup")[0][0].text(), "CLOUD BACKUP COMPLETE");
    EXPECT_EQ(m_spy->Calls("scr_popup")[0][1].real(), 12632256);
    StepAt(401, 290);
    EXPECT_EQ(Sounds(snd::snd_30), 1u) << "the sound plays once";
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
    // The switch-on animation (8 frames, one a step) plays once, then the
    // running loop starts.
    Run(4);
    EXPECT_EQ(Builtin(m_station, b_sprite_index).get().real(), spr::spr_226);
    EXPECT_EQ(Own("active"), 1);
    Run(4);
    EXPECT_EQ(Builtin(m_station, b_sprite_index).get().real(), spr::spr_225);
    EXPECT_EQ(Own("active"), 2);
}

TEST_F(BackupStationTest, OnlyAPlayerInTheStationsColumnAndHeightCounts) {
    struct Case {
        double x, y;
        bool at;
    };
    const Case cases[] = {{400, 300, true},  {401.9, 300, true}, {406, 300, false}, {394, 300, false},
                          {400, 252, false}, {400, 253, true},   {400, 315, true},  {400, 316, false}};
    for (const Case& c : cases) {
        Open(rm::rm_stage_test);
        StepAt(c.x, c.y);
        StepAt(c.x, c.y);
        EXPECT_EQ(Own("active") > 0, c.at) << c.x << ", " << c.y;
    }
}

TEST_F(BackupStationTest, EarlyInTheRoomItSwitchesOnWithoutSavingAndWithNoTerminalTheMarkerGoes) {
    Open(rm::rm_stage_test);
    SetGlobal("questa", Builtin(m_station, b_id).get());
    StepAt(400, 300, 2);
    StepAt(400, 300, 2);
    EXPECT_EQ(Own("active"), 1);
    EXPECT_EQ(Sounds(snd::snd_30), 1u);
    EXPECT_EQ(m_spy->Count("scr_save"), 0u);
    EXPECT_EQ(m_spy->Count("scr_popup"), 0u);
    EXPECT_EQ(GlobalValue("questa").real(), -4);
}

TEST_F(BackupStationTest, TheMetalAbyssSetsNoRespawnPointAndAStoppedGameNothing) {
    Open(rm::rm_stage_pool);
    SetGlobal("spawnz", 0);
    StepAt(400, 300);
    StepAt(400, 300);
    EXPECT_EQ(Own("active"), 1);
    EXPECT_EQ(GlobalValue("spawnz").real(), 0);
    Open(rm::rm_stage_test);
    SetGlobal("hardmode", 1);  // keeps the controller from clearing stop
    SetGlobal("stop", 1);
    StepAt(400, 300);
    StepAt(400, 300);
    EXPECT_EQ(Own("symbolStep"), 1);
    EXPECT_EQ(Own("active"), 0);
    SetGlobal("stop", 0);
    SetGlobal("hardmode", 0);
}

}  // namespace
