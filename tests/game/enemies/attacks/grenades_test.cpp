// The grenades: gravity and light, the red pair's knock-back and explosions,
// the no-collision variants, the blue pair on enemies, freezing and the drop
// of a grenade lost outside the room.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Throws the red and blue grenades and their no-collision variants at players, shields, blocks and
// enemies, then checks which contact ends which grenade and with what explosion. Throw and
// OnPlayer place a grenade, and tests that need a lasting overlap set its gravity to 0. Many tests
// loop over several objects in one world, so each pass has to remove what it made. Blocks and
// floor are both obj_184: killing that object takes the floor too, and Row lays it again for the
// next pass.
class GrenadeTest : public AttackTest {
protected:
    // The speeds are written after creation, so they replace whatever the grenade gave itself. Its
    // own gravity stays as it was made.
    static ZMObjectBase* Throw(int32_t object, double x, double y, double hspeed = 0, double vspeed = 0) {
        ZMObjectBase* g = Make(object, x, y);
        Set(g, "hspeed", hspeed);
        Set(g, "vspeed", vspeed);
        return g;
    }
    // Puts the grenade inside the player's body and takes away its gravity, so the first Run tests
    // a certain contact.
    ZMObjectBase* OnPlayer(int32_t object, double hspeed = 0) {
        ZMObjectBase* player = PlayerAt(100);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_NE(player, nullptr);
        ZMObjectBase* g = Throw(object, Get(player, "x") - 4, Get(player, "y") - 20, hspeed);
        Set(g, "gravity", 0);
        return g;
    }
};

TEST_F(GrenadeTest, EachFallsUnderGravityWithOneLightThatEndsWithIt) {
    struct Case {
        int32_t object;
        double colour;
    };
    for (const Case& c : {Case{obj::o_grenade, 255}, Case{obj::o_grenade_nocol, 255},
                          Case{obj::o_grenade_blu, 16776960}, Case{obj::o_grenade_blu_nocol, 16776960}}) {
        // Called again in each pass: the counts of exactly one below need a record that starts
        // with this grenade.
        SpyAttacks();
        ZMObjectBase* g = Throw(c.object, 100, 20);
        EXPECT_NEAR(Get(g, "gravity"), 0.4, 1e-6);
        EXPECT_NEAR(Get(g, "image_speed"), 0.2, 1e-6);
        EXPECT_EQ(CountSound(*m_spy, 105), 1);
        ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
        const CallSpy::Args light = m_spy->Calls("scr_light_create")[0];
        EXPECT_EQ(light.at(0).real(), spr::spr_1431);
        EXPECT_EQ(light.at(4).real(), c.colour);
        // The light's id is kept, since the grenade is gone by the time the light is looked up.
        const double id = Number(g, "mylight");
        Run(3);
        // Three steps of gravity from rest: 3 * 0.4 = 1.2.
        EXPECT_NEAR(Get(g, "vspeed"), 1.2, 1e-6);
        // Brought to a stop so that it still overlaps the objects made on its spot when the next
        // frame tests contact.
        Set(g, "vspeed", 0);
        Set(g, "gravity", 0);
        Make(obj::obj_192, Get(g, "x"), Get(g, "y"));  // sets off the blue ones
        Make(obj::obj_184, Get(g, "x"), Get(g, "y"));  // and the red one
        Make(obj::obj_185, Get(g, "x"), Get(g, "y"));  // and the red one without collisions
        Run(1);
        EXPECT_EQ(Live(c.object), 0) << c.object;
        EXPECT_FALSE(Exists(id)) << "its light went with it";
        Kill(obj::obj_192);
        Kill(obj::obj_184);
        Kill(obj::obj_185);
        // Killing obj_184 above removed the floor as well, and the next grenade needs the same
        // room.
        Row(0, 384, kFloor);
    }
}

TEST_F(GrenadeTest, AMeleeBlowKnocksTheRedOnesBackWithoutAnExplosionEvenOnThePlayer) {
    for (int32_t object : {obj::o_grenade, obj::o_grenade_nocol}) {
        ZMObjectBase* g = OnPlayer(object, 2);
        // The grenade now overlaps both the player and the blow. The blow must win: a knocked-back
        // obj_514 appears and no blast does.
        Make(obj::o_weapon_melee_col, Get(g, "x"), Get(g, "y"), spr::spr_weapon_melee_col);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(object), 0);
        ASSERT_EQ(Live(obj::obj_514), 1) << object;
        ZMObjectBase* back = LiveOne(obj::obj_514);
        // The thrown speed of 2 comes back with its sign turned.
        EXPECT_NEAR(Get(back, "hspeed"), -2, 1e-6);
        EXPECT_NEAR(Get(back, "vspeed"), -5 + 0.4, 1e-6) << "thrown up, then one step of gravity";
        EXPECT_EQ(CountSound(*m_spy, 70), 1);
        // Sound 148 belongs to the plain red grenade's knock-back only, while sound 70 is heard
        // for both.
        EXPECT_EQ(CountSound(*m_spy, 148), object == obj::o_grenade ? 1 : 0);
        EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
        Kill(obj::obj_514);
        Kill(obj::o_weapon_melee_col);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(GrenadeTest, AParryKnocksTheRedGrenadeBackButTheNoCollisionOneExplodes) {
    for (int32_t object : {obj::o_grenade, obj::o_grenade_nocol}) {
        ZMObjectBase* g = OnPlayer(object, 2);
        Make(obj::obj_186, Get(g, "x"), Get(g, "y"));
        // The parry takes three things at once: the shield object on the grenade, player_shield up
        // and player_parry above 0. The globals outlive the instances, so they are put back at the
        // end of the pass.
        SetGlobal("player_shield", 1);
        SetGlobal("player_parry", 5);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(obj::obj_514), object == obj::o_grenade ? 1 : 0) << object;
        EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), object == obj::o_grenade ? 0 : 1) << object;
        Kill(obj::obj_514);
        Kill(obj::obj_186);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        SetGlobal("player_shield", 0);
        SetGlobal("player_parry", 0);
        Run(1);
    }
}

TEST_F(GrenadeTest, TheRedGrenadeExplodesOnThePlayerTheShieldOrABlock) {
    // The block comes last because killing it clears the floor as well, and no later pass needs
    // that floor.
    for (int32_t target : {obj::o_player, obj::obj_186, obj::obj_184}) {
        ZMObjectBase* g = Throw(target == obj::o_player ? obj::o_grenade : obj::o_grenade, 200, 40);
        Set(g, "gravity", 0);
        if (target == obj::o_player) {
            ZMObjectBase* player = PlayerAt(200);
            // The grenade is moved to the player, not the other way round, since the player's
            // final position is known only after PlayerAt.
            Set(g, "x", Get(player, "x") - 4);
            Set(g, "y", Get(player, "y") - 20);
        } else {
            Make(target, 200, 40);
        }
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(obj::o_grenade), 0) << target;
        ASSERT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1) << target;
        ASSERT_EQ(Created(obj::o_fx_explosion), 1) << target;
        EXPECT_EQ(CreatedAt(obj::o_fx_explosion_dmg_quiet).at(2).real(), -400);
        EXPECT_EQ(CreatedAt(obj::o_fx_explosion).at(2).real(), -400);
        EXPECT_TRUE(HitsBy(obj::o_grenade).empty()) << "the blast does the harm, not the grenade";
        // Hits are told apart by the instance that dealt them. The blast harms the player in the
        // very frame it is made, but only in the pass where the player stands there.
        EXPECT_EQ(HitsBy(obj::o_fx_explosion_dmg_quiet).size(), target == obj::o_player ? 1u : 0u) << target;
        if (target != obj::o_player) Kill(target);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(GrenadeTest, TheNoCollisionRedOneFliesThroughBlocksAndGoesOffOnlyBelowTheRoom) {
    ZMObjectBase* g = Throw(obj::o_grenade_nocol, 200, 40);
    Set(g, "gravity", 0);
    Make(obj::obj_184, 200, 40);
    SpyAttacks();
    Run(2);
    EXPECT_EQ(Live(obj::o_grenade_nocol), 1);
    const double h = Get(g, "room_height");
    // Without gravity or speed it stays exactly where it is put, which lets the test probe the
    // edge. At h nothing happens, at h + 0.5 it explodes, so the comparison is a strict "greater
    // than".
    Set(g, "y", h);
    Run(1);
    EXPECT_EQ(Live(obj::o_grenade_nocol), 1) << "at room_height it holds";
    Set(g, "y", h + 0.5);
    Run(1);
    EXPECT_EQ(Live(obj::o_grenade_nocol), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    // Going off below the room makes the damaging blast alone, without the o_fx_explosion that the
    // plain red grenade adds on contact.
    EXPECT_EQ(Created(obj::o_fx_explosion), 0);
}

TEST_F(GrenadeTest, TheBlueOnesPassThePlayerAndGoOffOnEnemiesAndTheBlueOneOnBlocksToo) {
    for (int32_t object : {obj::o_grenade_blu, obj::o_grenade_blu_nocol}) {
        ZMObjectBase* g = OnPlayer(object);
        // Player and block are touched together. The plain blue grenade ends on the block, while
        // the no-collision one survives both and shows that the player does not set it off either.
        Make(obj::obj_184, Get(g, "x"), Get(g, "y"));
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(object), object == obj::o_grenade_blu ? 0 : 1) << object;
        // The survivor gets an enemy object to touch, so both variants reach the checks below with
        // exactly one obj_749.
        if (Live(object) > 0) {
            Make(obj::obj_192, Get(g, "x"), Get(g, "y"));
            Run(1);
            EXPECT_EQ(Live(object), 0);
        }
        ASSERT_EQ(Created(obj::obj_749), 1);
        EXPECT_EQ(CreatedAt(obj::obj_749).at(2).real(), 1200);
        Kill(obj::obj_192);
        Kill(obj::obj_184);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
        Row(0, 384, kFloor);
    }
}

TEST_F(GrenadeTest, FrozenItHangsButStillTestsContact) {
    ZMObjectBase* g = Throw(obj::o_grenade, 200, 40, 1, -2);
    Run(1);
    Frozen(true);
    // One frozen frame passes before the position is noted, so the five that follow are compared
    // with a grenade already at rest.
    Run(1);
    const double x = Get(g, "x"), y = Get(g, "y");
    Run(5);
    EXPECT_EQ(Get(g, "x"), x);
    EXPECT_EQ(Get(g, "y"), y);
    // Placed where the grenade hangs. It ends while the game is still frozen, so the contact test
    // does not depend on movement.
    Make(obj::obj_184, x, y);
    Run(1);
    EXPECT_EQ(Live(obj::o_grenade), 0);
    Frozen(false);
}

TEST_F(GrenadeTest, ABlueGrenadeOverAPitIsDroppedOnceFarBelowTheRoom) {
    // Removes the floor, without which the grenade would go off on the blocks instead of falling
    // out of the room.
    Kill(obj::obj_184);
    ZMObjectBase* g = Throw(obj::o_grenade_blu, 200, 40);
    const double light = Number(g, "mylight");
    SpyAttacks();
    const double h = Get(g, "room_height");
    int frames = 0;
    double last = 0;
    while (Live(obj::o_grenade_blu) > 0 && frames < 2000) {
        // Noted before each step, because the grenade cannot be read once it is dropped.
        last = Get(g, "y");
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Live(obj::o_grenade_blu), 0);
    EXPECT_LT(frames, 2000);
    EXPECT_GT(last, h + 1024) << "dropped once past 1024 px below the room";
    // The grenade is already past the line at the start of the frame that drops it. The 40 px
    // leave room for one step of its fast fall beyond the line.
    EXPECT_LT(last, h + 1024 + 40);
    EXPECT_EQ(Created(obj::obj_749), 0) << "dropped without an explosion";
    EXPECT_FALSE(Exists(light));
}

}  // namespace
