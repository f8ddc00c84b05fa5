// Objects the game's code names by index, creates, tests for or collides
// with: each is a real object of the generated game (it has events of its
// own or inherited, or other objects come under it), under the name and
// parent the code relies on.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

// Compares a hand-written table of object indices with the objects the running game has loaded,
// then checks parent links and lifetimes. The first test walks the table, looks up each index,
// compares the name and picks one further check by the row's use. The two ancestry tests only
// query the object data and create nothing. The last test creates instances in the room the
// fixture has running and steps frames until they are gone. The table holds plain numbers while
// the other tests take constants from asset_ids.h, so a change of numbering has to reach both.
class NamedObjectsTest : public RunningGameTest {};

// Carried: a part its creator moves, shown by its sprite as the engine draws an
// object without a draw event of its own. Anchor: an invisible object whose
// instances the code makes and runs its own work over. Collider: an object the
// code makes for others to meet, by a mask of its own. Zone: an invisible object
// with a mask of its own that rooms place and the code meets where it lies.
enum class Use { Creates, TestsFor, CollidesWith, Carried, Anchor, Collider, Zone };

// One expectation about one object. Index and name both identify it: after a renumbering the index
// alone could still find some object, and the name shows that it is a different one.
struct Named {
    int32_t index;
    const char* name;
    // Selects the one structural check the row gets. Creates and TestsFor have no branch of their
    // own and share the last one.
    Use use;
    // Printed only when a check of the row fails. It has no part in the result, so it must be kept
    // true by hand.
    const char* where;
};

// The order of the rows does not affect the result. An object used in two ways has one row and so
// one check: obj_498 is created and also counted in flight, and stands under Creates. Moving a row
// to another use changes what is demanded of the object, such as children for CollidesWith or
// being invisible for Zone.
const Named kNamed[] = {
    {491, "obj_491", Use::Creates, "the enemy shooting fires the drone's, zombie arm's and bug's shots"},
    {492, "obj_492", Use::Creates, "turrets, blasters, gunners and the mirror fire it"},
    {494, "obj_494", Use::Creates, "the triple shot, the bursts, bosses and mines fire it"},
    {762, "obj_762", Use::Creates, "enemy shots end in the impact"},
    {229, "obj_229", Use::Creates, "the basic shot fizzles on enemies"},
    {793, "obj_793", Use::Creates, "fast basic shots puff smoke"},
    {20, "obj_20", Use::Creates, "rockets, round and homing shots and the boomerang flash as they appear"},
    {495, "obj_495", Use::Creates, "the eye boss's emplacement fires it"},
    {496, "obj_496", Use::Creates, "the tank head fires it as its lance"},
    {517, "obj_517", Use::Creates, "the lasers mark their beam's end"},
    {518, "obj_518", Use::Creates, "a followed shot ends in it"},
    {614, "obj_614", Use::Creates, "the small laser shot leaves it as a trail"},
    {737, "obj_737", Use::Creates, "every player shot ends in it"},
    {749, "obj_749", Use::Creates, "the blue grenades and the bot boss's arm explode in it"},
    {751, "obj_751", Use::Creates, "chests, pods and orbs burst in it"},
    {789, "obj_789", Use::Creates, "a boss's finish shows it"},
    {791, "obj_791", Use::Creates, "the second boss's fist slams in it"},
    {792, "obj_792", Use::Creates, "the lava bolt splashes in it"},
    {787, "obj_787", Use::Creates, "a broken shield shows it, and rises again only once it is gone"},
    {498, "obj_498", Use::Creates, "the rotating boss and the fourth boss fire it, and count it in flight"},
    {538, "o_enemy_v1", Use::Creates, "the drill and the second boss's head release walkers"},
    {527, "o_enemy_drone", Use::Creates, "the spawner releases it"},
    {545, "o_enemy_kamika", Use::Creates, "the spawner releases it in hard mode"},
    {546, "o_enemy_v2", Use::Creates, "a dormant enemy wakes as it"},
    {547, "o_enemy_v3", Use::Creates, "a dormant enemy wakes as it"},
    {557, "o_enemy_fly", Use::Creates, "a dormant enemy wakes as it"},
    {558, "o_enemy_fish", Use::Creates, "the fish boss drops fish robots"},
    {563, "o_enemy_bird", Use::Creates, "the rotating boss keeps minions"},
    {565, "o_enemy_watermine", Use::Creates, "the fish boss drops water mines"},
    {147, "objEnemyFace", Use::TestsFor, "the aggro rule's wildfire probe"},
    {559, "o_enemy_spider", Use::TestsFor, "resting wrecks stay while a repair spider exists"},
    {529, "o_enemy_spimax", Use::TestsFor, "the hit-point bar and the shooting single out the crane bot"},
    {573, "o_enemy_creator", Use::TestsFor, "the hit-point bar singles out the spawner"},
    {33, "obj_33", Use::Creates, "the crawler, the purple boss and the bot boss make their side attack"},
    {101, "obj_101", Use::Creates, "the ship, the T-boss and the big bot make their heavy attack, one at a time"},
    {268, "obj_268", Use::Creates, "the larva boss spits, and spits again once it is gone"},
    {404, "obj_404", Use::Creates, "the big bot makes its close attack as a mirrored pair"},
    {500, "obj_500", Use::Creates, "the downward gun keeps its twin lasers"},
    {501, "obj_501", Use::Creates, "the snake head, the eye boss and the tank make the second shot"},
    {512, "obj_512", Use::Creates, "the icebreaker and the lobbing shooters fire the lobbed rocket"},
    {513, "obj_513", Use::Creates, "the mirror and the lobbing shooters fire the lobbed shot"},
    {234, "obj_234", Use::Creates, "the drill boss and the tech boss's spawner flash at the player as the fight starts"},
    {570, "o_enemy_spawn", Use::TestsFor, "the bot boss counts the spawners SP4WN, the hit-point bar names them"},
    {53, "objStageTerminalOff", Use::TestsFor, "the scanner gates and claims again the switched-off terminal"},
    {48, "objJexGlitch", Use::Creates, "the controller makes the glitch-effect controller while screen noise is on"},
    {96, "obj_uls_controller", Use::TestsFor, "the room check and the controller count the light controllers"},
    {17, "obj_17", Use::Carried, "the icebreaker carries its top part"},
    {123, "obj_123", Use::Anchor, "the controller makes the block-body anchor; the block drawing runs over it"},
    {182, "obj_182", Use::CollidesWith, "destroyable blocks, spikes, stones and decorations break on the attacks"},
    {183, "obj_183", Use::CollidesWith, "blocks, enemies and switches meet the player shots"},
    {186, "obj_186", Use::CollidesWith, "enemy shots meet the raised shield"},
    {286, "obj_286", Use::CollidesWith, "items, enemies and falling spikes stand on the platform colliders"},
    {709, "obj_709", Use::Collider, "a 16 px platform block makes its collider"},
    {138, "obj_138", Use::Collider, "a 32 px platform block makes its collider"},
    {318, "o_stage_edoor_item", Use::Creates, "key sale stands make the gate key, display cases watch for it"},
    {193, "obj_193", Use::TestsFor, "the room check and the minimap find the bosses"},
    {803, "obj_803", Use::CollidesWith, "a cryo cabin stays shut over the module inside it"},
    {287, "obj_287", Use::Anchor, "each ladder top makes its marker"},
    {413, "obj_413", Use::Carried, "a liquid keeps its backdrop on its area"},
    {185, "obj_185", Use::Zone, "the player, the defender, grenades, buttons, ice pillars and blocks meet it"},
    {195, "obj_195", Use::Zone, "the player's damage and antistuck and the blocks meet it"},
    {86, "obj_86", Use::Zone, "the player's step slows down in it"},
    {78, "obj_78", Use::Zone, "the snake's segments splash in it"},
    {159, "obj_159", Use::Zone, "a wreck that touches it goes"},
    {515, "obj_515", Use::Zone, "the player's gravity tests it above the head"},
    {579, "obj_579", Use::Zone, "the antistuck leaves a player in it alone"},
    {21, "obj_21", Use::Zone, "a patrol walker may turn at it"},
    {208, "obj_208", Use::Zone, "the fleeing runner hops at it"},
    {261, "obj_261", Use::Zone, "the clone jumps high at it"},
    {598, "obj_598", Use::Zone, "road-room ground; an enemy on it is destroyed"},
    {19, "obj_19", Use::Zone, "a leftward dash through it lifts the player"},
    {90, "obj_90", Use::Zone, "a rightward dash through it lifts the player"},
    {30, "obj_30", Use::Zone, "the player in it lifts the camera"},
    {128, "obj_128", Use::Zone, "falling through it with the shield up lowers the camera"},
    {52, "obj_52", Use::Zone, "on the moon the player floats up in it"},
    {562, "o_enemy_psiorb", Use::Creates, "a dormant psi orb wakes as it; the flying spawner stands it in front"},
    {571, "o_enemy_bee", Use::Creates, "the flying spawner stands it in front"},
    {506, "obj_506", Use::Creates, "the ark boss fires six of it before each disc"},
    {508, "obj_508", Use::Creates, "the tech boss fires it"},
    {189, "obj_189", Use::Zone, "a projectile that touches it ends"},
    {190, "obj_190", Use::Zone, "a projectile that touches it ends, piercing or not"},
    {194, "obj_194", Use::Zone, "a projectile with it one step ahead ends"},
    {237, "obj_237", Use::Zone, "the desert wind blows the player in it"},
    {156, "obj_156", Use::Zone, "the desert wind leaves the player in it alone"},
    {181, "obj_181", Use::Zone, "the player in it may use an object"},
    {489, "obj_489", Use::Zone, "the jetpack and the glide stop near it"},
    {695, "obj_695", Use::Zone, "rain drops and snow flakes stop in it"},
};

// The name and the use are checked independently once the lookup has succeeded. Take obj_17 under
// Carried: without events it still passes if it is visible and its sprite index is 0 or more, as
// only a negative index means no sprite. Take obj_185 under Zone: it passes when invisible with a
// mask index of 0, or without a mask if other objects come under it, and a visible one fails
// whatever its mask.
TEST_F(NamedObjectsTest, EveryObjectTheCodeUsesByIndexIsARealObject) {
    for (const Named& n : kNamed) {
        // Lives to the end of this round of the loop, so a failure below, the fatal one included,
        // carries the index and the row's reason.
        SCOPED_TRACE(testing::Message() << "object " << n.index << ": " << n.where);
        const CObject* object = Object_GetByIndex(n.index);
        // Has to be fatal, as the lines below read through the pointer. It leaves the test
        // function, so the rows after a missing object are not checked in that run.
        ASSERT_NE(object, nullptr);
        // Made a std::string so that characters are compared and not two pointers. A wrong name
        // does not end the round: the use is still checked on the object found.
        EXPECT_EQ(std::string(Object_GetName(n.index)), n.name);
        const bool events = object->m_events.Count() > 0;
        const bool children = object->m_children.Count() > 0;
        // Events of its own do not help here: a collision parent with events but no children
        // fails.
        if (n.use == Use::CollidesWith)
            EXPECT_TRUE(children) << "nothing comes under it, so nothing is ever met";
        else if (n.use == Use::Carried)
            EXPECT_TRUE(events || (object->IsVisible() && object->m_spriteIndex >= 0)) << "a part that never shows";
        else if (n.use == Use::Anchor)
            EXPECT_FALSE(object->IsVisible()) << "an anchor that is drawn";
        else if (n.use == Use::Collider)
            EXPECT_GE(object->m_maskIndex, 0) << "a collider without a mask meets nothing";
        else if (n.use == Use::Zone)
            EXPECT_TRUE(!object->IsVisible() && (object->m_maskIndex >= 0 || children))
                << "a zone that shows, or that nothing placed can ever meet";
        else
            EXPECT_TRUE(events || children) << "an empty object";
    }
}

// The arguments are child first, ancestor second. Code that collides with the parent meets these
// objects through this link, so giving one of them another parent would end those hits without any
// error at run time.
TEST_F(NamedObjectsTest, TheAttacksAndTheShieldHaveTheObjectsThatCarryThem) {
    // The player shots break destroyable blocks through the attacks parent.
    EXPECT_TRUE(Object_IsAncestor(obj::o_bullet, obj::obj_182));
    EXPECT_TRUE(Object_IsAncestor(obj::o_weapon_melee_col, obj::obj_182));
    // The front layer carries the raised shield's mask; the bubble as well.
    EXPECT_TRUE(Object_IsAncestor(obj::o_player_front, obj::obj_186));
    EXPECT_TRUE(Object_IsAncestor(obj::o_player_bubble, obj::obj_186));
}

// The last check spans two links of the table, objBossFish under boss and boss under enemy_parent.
// With both intact it can fail only if the ancestor search stops before the top of the chain.
TEST_F(NamedObjectsTest, TheGroundBossAndCabinParentsHoldWhatTheirUsersMeet) {
    const struct {
        int32_t child, parent;
    } kUnder[] = {
        {obj::platform_collider_single, obj::second_ground},
        {obj::platform_collider_double, obj::second_ground},
        {obj::objBossFish, obj::boss},
        {obj::o_enemy_tankboss, obj::boss},
        {obj::objBossIcebreaker, obj::boss},
        {obj::boss, obj::enemy_parent},
        {obj::o_item_cryo, obj::cryo_cabin_content},
    };
    for (const auto& u : kUnder)
        EXPECT_TRUE(Object_IsAncestor(u.child, u.parent)) << u.child << " under " << u.parent;
    // A boss stays an enemy for counts, auto aim and shot contact.
    EXPECT_TRUE(Object_IsAncestor(obj::objBossFish, obj::enemy_parent));
}

// An effect is created at 100, 100 and followed frame by frame until its count is 0. A shot is
// created beyond the room's edge and must be gone after three frames. An object that stayed would
// pile up in play with each shot or hit.
TEST_F(NamedObjectsTest, TheEffectsAndShotsTheCodeCreatesGoByThemselves) {
    // Effects go within a few frames; the blue explosion when its animation ends.
    for (int32_t effect : {obj::obj_20, obj::obj_229, obj::obj_517, obj::obj_518, obj::obj_614, obj::obj_737,
                           obj::obj_749, obj::obj_751, obj::obj_762, obj::obj_787, obj::obj_789, obj::obj_791,
                           obj::obj_792, obj::obj_793, obj::boss_fight_flash}) {
        SCOPED_TRACE(testing::Message() << "object " << effect);
        CallBuiltin("instance_create_depth", {100, 100, 0, effect});
        // Shows that the creation worked and that no instance was there before. Without it an
        // effect that was never created would pass the count of 0 below.
        ASSERT_EQ(InstanceCount(effect), 1);
        // Counts the frames run, up to 120. An effect that goes in its 30th frame ends the loop at
        // 30; one that stays ends it at 120 with the count still above 0, and the check below
        // fails.
        int frames = 0;
        while (InstanceCount(effect) > 0 && frames < 120) Run(1), ++frames;
        EXPECT_EQ(InstanceCount(effect), 0) << "still there after " << frames << " frames";
    }
    // Shots outside the room end there.
    for (int32_t shot : {obj::obj_495, obj::obj_496, obj::obj_498, obj::ark_boss_shot, obj::tech_boss_shot}) {
        SCOPED_TRACE(testing::Message() << "object " << shot);
        // The vertical axis points down, so a y of -100 lies 100 px above the room's top edge.
        CallBuiltin("instance_create_depth", {100, -100, 0, shot});
        Run(3);
        EXPECT_EQ(InstanceCount(shot), 0);
    }
}

}  // namespace
