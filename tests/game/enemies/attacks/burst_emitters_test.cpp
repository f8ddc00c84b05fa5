// The burst emitters: the ring, the fan towards the player and the trigun's
// charged volley, with their directions as the shots hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// The emitters are judged by the obj_494 shots they leave, so every round has to kill those shots
// before the next emitter fires.
class BurstEmitterTest : public AttackTest {
protected:
    // The directions of the live enemy shots, sorted, rounded to whole degrees.
    static std::vector<double> ShotDirections() {
        std::vector<double> directions;
        const CObject* record = Object_GetByIndex(obj::obj_494);
        // Instances flagged as not live can still be in the list and are skipped, or shots killed
        // in an earlier round would be counted. Sorting makes the result independent of creation
        // order, which is why 330 and 345 come after 0 and 15.
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK))
                directions.push_back(std::round(Get(node->instance, "direction")));
        std::sort(directions.begin(), directions.end());
        return directions;
    }
    // Returns the limit if the object never goes, so a stuck emitter fails the comparison instead
    // of hanging the test.
    static int FramesToEnd(int32_t object, int limit = 200) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(BurstEmitterTest, TheRingFiresEightShotsAtOnceAndTheEmitterLivesTenSteps) {
    Make(obj::o_bullet_multi, 100, 60);
    EXPECT_EQ(ShotDirections(), (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    ZMObjectBase* shot = LiveOne(obj::obj_494);
    EXPECT_DOUBLE_EQ(Get(shot, "speed"), 3);
    EXPECT_NEAR(Get(shot, "gravity"), 0.1, 1e-6);
    EXPECT_EQ(FramesToEnd(obj::o_bullet_multi), 10);
}

TEST_F(BurstEmitterTest, TheFanSpansThirtyDegreesBelowTheAimAndFifteenAbove) {
    struct Case {
        double x, y;
        std::vector<double> want;
    };
    // The four shots stand at -30, -15, 0 and +15 degrees from the aim. An aim of 90 gives 60 to
    // 105; an aim of 0 wraps round to 330 and 345.
    const Case cases[] = {
        {150, 150, {60, 75, 90, 105}},  // straight below the player
        {150, 50, {0, 15, 330, 345}},   // on the player: aimed at 0
    };
    SetGlobal("playerx", 150);
    SetGlobal("playery", 50);
    for (const Case& c : cases) {
        Make(obj::o_bullet_direction, c.x, c.y);
        EXPECT_EQ(ShotDirections(), c.want) << c.y;
        EXPECT_DOUBLE_EQ(Get(LiveOne(obj::obj_494), "speed"), 3);
        EXPECT_EQ(FramesToEnd(obj::o_bullet_direction), 10);
        Kill(obj::obj_494);
        Run(1);
    }
}

TEST_F(BurstEmitterTest, TheTrigunFiresItsVolley21StepsAfterCreationInTheDirectionOfItsWord) {
    struct Case {
        CValue word;
        std::vector<double> want;
    };
    // The volley is the direction of the word and 22 degrees to either side, so "left" gives 158,
    // 180 and 202. Anything but the three known words, of whatever type, fires upwards around 90.
    const Case cases[] = {
        {CValue("left"), {158, 180, 202}},
        {CValue("right"), {0, 22, 338}},
        {CValue("down"), {248, 270, 292}},
        {CValue("sideways"), {68, 90, 112}},
        {CValue(3), {68, 90, 112}},  // a number is no word: upwards
    };
    for (const Case& c : cases) {
        ZMObjectBase* t = Make(obj::o_bullet_trigun, 100, 60, spr::spr_attack_emitter);
        EXPECT_EQ(Number(t, "chargeVal"), 10);
        // Set after creation, so the word is read when the volley fires and not when the emitter
        // is made.
        SetInstanceValue(t, "budir", c.word);
        Run(20);
        EXPECT_TRUE(ShotDirections().empty());
        EXPECT_EQ(Live(obj::o_bullet_trigun), 1);
        Run(1);
        EXPECT_EQ(Live(obj::o_bullet_trigun), 0);
        EXPECT_EQ(ShotDirections(), c.want);
        EXPECT_DOUBLE_EQ(Get(LiveOne(obj::obj_494), "speed"), 8);
        Kill(obj::obj_494);
        Run(1);
    }
}

TEST_F(BurstEmitterTest, ATrigunOfFourFramesOrFewerLeavesWithoutFiring) {
    ZMObjectBase* t = Make(obj::o_bullet_trigun, 100, 60, spr::spr_attack_emitter);
    SetInstanceValue(t, "chargeVal", 4);
    // Both lifetimes fit two steps for each unit of chargeVal and one more: 10 gives 21 and 4
    // gives 9. At 4 the emitter ends without a volley.
    EXPECT_EQ(FramesToEnd(obj::o_bullet_trigun), 9);
    EXPECT_TRUE(ShotDirections().empty());
}

}  // namespace
