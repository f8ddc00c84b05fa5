// What the player and the level editor's test player share: the hold while
// the inventory is open and the resume with the kept speeds, the debug jump
// to the mouse, and their lights gone with them.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/player_fixture.h"

namespace {

class PlayerCommonTest : public PlayerTest {
protected:
    // The player (brought in by its creator) or the editor's test player, on the floor.
    static ZMObjectBase* Character(int32_t object) {
        if (object == obj::o_player) return Spawn();
        ZMObjectBase* dummy = Instance_Find(CallBuiltin("instance_create_depth", {100, kStand, 550, object}).toInt());
        Run(1);
        return dummy;
    }
    static void EndStep(ZMObjectBase* character) {
        Event_Perform(character, character, EVENT_STEP, EVENT_STEP_END);
    }
};

TEST_F(PlayerCommonTest, TheHoldKeepsTheCharacterWhereItWasAndTheResumeGivesBackItsSpeeds) {
    for (int32_t object : {obj::o_player, obj::o_playerDummy}) {
        ZMObjectBase* character = Character(object);
        ASSERT_NE(character, nullptr) << object;
        Run(5);
        // A step it runs keeps its place, speeds and gravity.
        EndStep(character);
        EXPECT_EQ(Number(character, "preset"), 0) << object;
        const char* const kept[][2] = {{"px", "x"}, {"py", "y"}, {"pvs", "vspeed"}, {"phs", "hspeed"}, {"pgr", "gravity"}};
        for (const auto& pair : kept) EXPECT_EQ(Number(character, pair[0]), Get(character, pair[1])) << object << pair[0];
        const double x = Get(character, "x"), y = Get(character, "y");
        // In hard mode the inventory holds nothing.
        SetGlobal("hardmode", 1);
        SetGlobal("inventory", 1);
        EndStep(character);
        EXPECT_EQ(Number(character, "preset"), 0) << object;
        SetGlobal("hardmode", 0);
        // Held: back at the kept place, without motion, gravity or animation.
        Set(character, "x", x + 40);
        Set(character, "y", y - 20);
        Set(character, "hspeed", 3);
        EndStep(character);
        EXPECT_EQ(Number(character, "preset"), 1) << object;
        EXPECT_EQ(Get(character, "x"), x) << object;
        EXPECT_EQ(Get(character, "y"), y) << object;
        for (const char* still : {"hspeed", "vspeed", "gravity", "image_speed"})
            EXPECT_EQ(Get(character, still), 0) << object << " " << still;
        // The first step it runs again gives back the kept speeds and gravity.
        SetGlobal("inventory", 0);
        SetInstanceValue(character, "pvs", -2);
        SetInstanceValue(character, "phs", 1.5);
        SetInstanceValue(character, "pgr", 0.25);
        EndStep(character);
        EXPECT_EQ(Number(character, "preset"), 0) << object;
        EXPECT_EQ(Get(character, "vspeed"), -2) << object;
        EXPECT_EQ(Get(character, "hspeed"), 1.5) << object;
        EXPECT_EQ(Get(character, "gravity"), 0.25) << object;
        EXPECT_EQ(Get(character, "image_speed"), 1) << object;
        CallBuiltin("instance_destroy", {CValue(Get(character, "id"))});
        Run(1);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerCommonTest, InTheDebugModesTheCharacterJumpsToTheMouseAndItsLightsGoWithIt) {
    for (int32_t object : {obj::o_player, obj::o_playerDummy}) {
        ZMObjectBase* character = Character(object);
        ASSERT_NE(character, nullptr) << object;
        struct Case {
            double zdebug, switchDebug;
            bool jumps;
        };
        for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 0, true}, Case{0, 1, true}}) {
            const double away = Get(character, "mouse_x") + 37;
            Set(character, "x", away);
            Set(character, "y", kStand);
            SetGlobal("zdebug", c.zdebug);
            SetGlobal("switch_debug", c.switchDebug);
            Event_Perform(character, character, EVENT_MOUSE, 53);
            EXPECT_EQ(Get(character, "x"), c.jumps ? Get(character, "mouse_x") : away) << object << " " << c.zdebug;
            EXPECT_EQ(Get(character, "y"), c.jumps ? Get(character, "mouse_y") : kStand) << object << " " << c.zdebug;
        }
        SetGlobal("zdebug", 0);
        SetGlobal("switch_debug", 0);
        const CValue lights[] = {InstanceValue(character, "mylight"), InstanceValue(character, "myspot")};
        CallBuiltin("instance_destroy", {CValue(Get(character, "id"))});
        Run(1);
        for (const CValue& light : lights)
            if (light.real() > 0) {
                EXPECT_FALSE(CallBuiltin("instance_exists", {light}).truth()) << object;
            }
    }
}

}  // namespace
