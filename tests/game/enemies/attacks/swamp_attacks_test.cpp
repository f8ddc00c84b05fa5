// The swamp shots' switch from emerging to travelling, the swamp splash and
// the burst flash.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Checks the swamp shots, the splash and the burst flash at creation and at the end of their
// animation. The swamp shots are given their animation-end event directly, so no frames have to
// pass, while the splash and the flash are stepped until they are gone. Their lifetime is compared
// with PassFrames for the same sprite and speed, which is why those tests pass the sprite to Make.
class SwampAttackTest : public AttackTest {
protected:
    static int FramesToEnd(int32_t object, int limit = 300) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SwampAttackTest, TheSwampShotsAreLoadedOnlyOnceTheirEmergingAnimationHasEnded) {
    SpyAttacks();
    ZMObjectBase* fly = Instance_Find(CallBuiltin("instance_create_depth", {100, 60, 0, obj::o_attack_swamp}).toInt());
    ZMObjectBase* ground =
        Instance_Find(CallBuiltin("instance_create_depth", {140, 60, 0, obj::o_attack_swampi}).toInt());
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{105}) << "only the flying one rises with a sound";
    for (ZMObjectBase* s : {fly, ground}) {
        const double emerging = Get(s, "sprite_index");
        EXPECT_EQ(Number(s, "loaded"), 0);
        // The first animation end loads the shot and swaps its sprite: 794 becomes 792, and the
        // other shot takes 795.
        PerformEvent(s, s, static_cast<int32_t>(Get(s, "object_index")), EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Number(s, "loaded"), 1);
        const double travelling = Get(s, "sprite_index");
        EXPECT_EQ(travelling, emerging == spr::spr_794 ? spr::spr_792 : spr::spr_795) << emerging;
        // A second end must leave the sprite alone, or the shot would change again on each loop.
        PerformEvent(s, s, static_cast<int32_t>(Get(s, "object_index")), EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Get(s, "sprite_index"), travelling) << "the travelling sprite loops";
    }
}

TEST_F(SwampAttackTest, ASplashLivesOnePassAtItsOwnSpeedWithItsSound) {
    SpyAttacks();
    ZMObjectBase* s = Make(obj::o_attack_swado, 100, 60, spr::spr_attack_emitter);
    // The speed differs from splash to splash within 0.2 to 0.4, so the expected lifetime is
    // worked out from the value read here. A fractional speed need not end on a whole step, hence
    // the margin of 1.5.
    const double speed = Get(s, "image_speed");
    EXPECT_GE(speed, 0.2);
    EXPECT_LE(speed, 0.4);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{94});
    const int frames = FramesToEnd(obj::o_attack_swado);  // before the probe's frames
    EXPECT_NEAR(frames, PassFrames(spr::spr_attack_emitter, speed), 1.5);
}

TEST_F(SwampAttackTest, TheBurstFlashPlaysOnceWithItsSoundAndHoldsWhileFrozen) {
    SpyAttacks();
    Make(obj::o_attack_circle, 100, 60, spr::spr_attack_emitter);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{113});
    const int frames = FramesToEnd(obj::o_attack_circle);  // before the probe's frames
    EXPECT_EQ(frames, PassFrames(spr::spr_attack_emitter, 1));
    ZMObjectBase* c = Make(obj::o_attack_circle, 100, 60, spr::spr_attack_emitter);
    Run(3);
    Frozen(true);
    // Two steps let the freeze take hold before the frame is noted; the 30 after them must not
    // move it.
    Run(2);
    const double index = Get(c, "image_index");
    Run(30);
    EXPECT_EQ(Live(obj::o_attack_circle), 1);
    EXPECT_EQ(Get(c, "image_index"), index);
    Frozen(false);
    const int held = FramesToEnd(obj::o_attack_circle);  // before the probe's frames
    // Fewer steps than a full pass remain, which shows that the animation goes on from the held
    // frame and does not start over.
    EXPECT_LT(held, PassFrames(spr::spr_attack_emitter, 1));
}

}  // namespace
