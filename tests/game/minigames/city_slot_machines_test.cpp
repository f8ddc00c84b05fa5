// The cities' slot machines are played in the real generated game: from an
// arrival the scripted player walks up to the street's machine, holds up with
// the stake in energy, and the machine takes the stake, spins and comes to rest
// with every reel on a symbol; with too little energy it stays idle.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace city_slot_machines_test {

class CitySlotMachinesTest : public WalkTest {
protected:
    static double Number(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    static double Sprite(ZMObjectBase* instance) {
        const BuiltinName sprite("sprite_index");
        return Builtin(instance, sprite).get().real();
    }
    static void HoldUp(int frames) {
        SetGlobal("move_up", 1);
        Run(frames);
        SetGlobal("move_up", 0);
        Run(1);
    }
};

TEST_F(CitySlotMachinesTest, EachCitysMachineIsReachedFromAnArrivalAndPlays) {
    struct Case {
        const char* city;
        int32_t room, from;
    };
    const Case cases[] = {{"Neon City, from Exo Prison", rm::rm_stage_ionCity, rm::rm_stage_ionLaser},
                          {"Heat City, from the dungeon", rm::rm_stage_ionByCity, rm::rm_stage_dungeon},
                          {"Heat City, from Harvester III", rm::rm_stage_ionByCity, rm::rm_stage_ionByronTrap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        ASSERT_TRUE(Arrive(c.room, {.from = c.from}));
        ASSERT_EQ(InstanceCount(obj::objStageBandit), 1);
        ZMObjectBase* bandit = FirstInstance(obj::objStageBandit);
        ASSERT_TRUE(WalkTo(bandit, 700)) << Trace();
        Run(30);
        SetGlobal("player_energy", 99);
        HoldUp(5);
        EXPECT_EQ(Number(bandit, "iState"), 0) << "too little energy";
        EXPECT_EQ(GlobalValue("player_energy").real(), 99);
        SetGlobal("player_energy", 100);
        HoldUp(2);
        EXPECT_EQ(Number(bandit, "iState"), 1) << "spinning";
        EXPECT_EQ(GlobalValue("player_energy").real(), 0);
        EXPECT_EQ(Sprite(bandit), spr::slot_machine_spinning);
        // 240 steps of spinning, then the reels ease onto their stops and it pays or not.
        for (int frames = 0; frames < 900 && Number(bandit, "iState") != 0; ++frames) Run(1);
        EXPECT_EQ(Number(bandit, "iState"), 0) << "at rest again";
        for (const char* reel : {"rSp1", "rSp2", "rSp3"}) {
            const double at = Number(bandit, reel);
            EXPECT_TRUE(at == 24 || at == 32 || at == 40) << reel << " at " << at;
        }
        Run(1);
        EXPECT_EQ(Sprite(bandit), spr::slot_machine_idle) << "idle on the next frame";
    }
}

}  // namespace city_slot_machines_test
}  // namespace
