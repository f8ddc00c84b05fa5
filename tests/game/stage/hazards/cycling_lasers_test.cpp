// Cycling laser barriers: the four modes with their masks, the first beam's
// length, what a pan or a dialogue holds, and the trap.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Steps cycling laser barriers through xmode 0, 1, 2, 3 and back to 0, and checks what holds that
// cycle and what springs the trap. Cycler puts a barrier at (kX, kY), and SetUp keeps the player
// at (40, 300) until a test moves him across a trap line. Crossing it first sets trapIt, and in
// the following step the cycler gives way to a plain barrier. Trap offsets therefore have to be
// written before the player is moved.
class CyclingLaserTest : public HazardTest {
protected:
    static constexpr double kX = 160, kY = 96;

    void SetUp() override {
        HazardTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(40, 300);
    }
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    static ZMObjectBase* Cycler(int32_t object) {
        ZMObjectBase* c = Instance_Find(CallBuiltin("instance_create_depth", {kX, kY, 0, object}).toInt());
        Set(c, "image_xscale", 3);
        return c;
    }
};

TEST_F(CyclingLaserTest, TheFirstBeamLasts108StepsPlusOneAndOnlyTheBeamHasAMask) {
    struct Case {
        int32_t object;
        double beamSprite;
    };
    for (const Case& c : {Case{obj::o_laserbarrier_mod, spr::spr_436}, Case{obj::o_laserbarrier_mfast, spr::spr_436},
                          Case{obj::o_laserbarrier_m48, spr::spr_438}}) {
        ZMObjectBase* cycler = Cycler(c.object);
        EXPECT_EQ(Number(cycler, "xmode"), 0);
        int beam = 0;
        bool masksRight = true;
        std::string modes;
        double previous = 0;
        // Ends once a sixth mode shows up, with 400 steps as a limit in case the cycle stalls.
        for (int i = 0; i < 400 && modes.size() < 6; ++i) {
            Run(1);
            const double mode = Number(cycler, "xmode");
            // A digit is added only when the mode changes, so a full round reads "01230" however
            // long the modes last.
            if (modes.empty() || modes.back() != '0' + int(mode)) modes += char('0' + int(mode));
            // A length of at most 2 means that modes is still "01", which limits the count to the
            // first beam.
            if (mode == 1 && modes.size() <= 2) ++beam;
            // A mode sets its mask at the start of a step; the step that ends a
            // mode still shows the mask of the mode it ends.
            if (mode == previous) {
                const double mask = Get(cycler, "mask_index");
                // During the beam the mask must be the beam's sprite. In the other modes it must
                // be spr_1263 and no sprite may be set.
                if (mode == 1 ? mask != c.beamSprite : (mask != spr::spr_1263 || Get(cycler, "sprite_index") != -1))
                    masksRight = false;
            }
            previous = mode;
        }
        EXPECT_EQ(beam, 109) << c.object;
        EXPECT_EQ(modes.substr(0, 5), "01230") << c.object;
        EXPECT_TRUE(masksRight) << c.object;
        CallBuiltin("instance_destroy", {Get(cycler, "id")});
    }
}

TEST_F(CyclingLaserTest, LaterFastBeamsAreShorter) {
    ZMObjectBase* cycler = Cycler(obj::o_laserbarrier_mfast);
    for (int i = 0; i < 400 && Number(cycler, "xmode") != 2; ++i) Run(1);
    // Read as soon as the first beam is over, when xtime already holds the shorter length of 43.
    EXPECT_EQ(Number(cycler, "xtime"), 43);
    ZMObjectBase* random = Cycler(obj::o_laserbarrier_mfast);
    // With ramod set the length varies, so only its range from 32 to 75 can be checked.
    SetInstanceValue(random, "ramod", 1);
    for (int i = 0; i < 400 && Number(random, "xmode") != 2; ++i) Run(1);
    EXPECT_GE(Number(random, "xtime"), 32);
    EXPECT_LE(Number(random, "xtime"), 75);
}

TEST_F(CyclingLaserTest, APanHoldsTheCycleButNotTheFastTrap) {
    ZMObjectBase* cycler = Cycler(obj::o_laserbarrier_mfast);
    Run(3);
    const double img = Number(cycler, "sprite_img");
    SetGlobal("stage_camx", 50);
    SetInstanceValue(cycler, "trapy", -8);
    Run(10);
    // An unchanged sprite_img after ten steps shows that the animation stood still, which xmode
    // alone would not, as mode 0 may last longer than that.
    EXPECT_EQ(Number(cycler, "sprite_img"), img);
    EXPECT_EQ(Number(cycler, "xmode"), 0);
    PlayerAt(kX, kY - 10);
    // Two steps are needed, one to notice the player and one to replace the cycler.
    Run(2);
    EXPECT_EQ(Live(obj::o_laserbarrier_mfast), 0);
    SetGlobal("stage_camx", 0);
}

TEST_F(CyclingLaserTest, ADialogueHoldsTheFastBeamOn) {
    ZMObjectBase* cycler = Cycler(obj::o_laserbarrier_m48);
    for (int i = 0; i < 100 && Number(cycler, "xmode") != 1; ++i) Run(1);
    ASSERT_EQ(Number(cycler, "xmode"), 1);
    SetGlobal("dialog", "Hello");
    const double xtime = Number(cycler, "xtime");
    // Longer than the 108 steps of a first beam, so the beam would have ended by now without the
    // dialogue.
    Run(200);
    EXPECT_EQ(Number(cycler, "xmode"), 1);
    EXPECT_EQ(Number(cycler, "xtime"), xtime);
    SetGlobal("dialog", "");
}

TEST_F(CyclingLaserTest, TheTrapMakesAFlagBoundScaleOneBarrierTheNextStep) {
    struct Case {
        int32_t object, trapObject;
    };
    for (const Case& c : {Case{obj::o_laserbarrier_mod, obj::o_laserbarrier},
                          Case{obj::o_laserbarrier_m48, obj::o_laserbarrier48}}) {
        // The previous case left the player beyond the trap line, where the new cycler would fire
        // too early.
        PlayerAt(40, 300);
        ZMObjectBase* cycler = Cycler(c.object);
        Set(cycler, "image_angle", 90);
        SetInstanceValue(cycler, "trapx", 0);
        SetInstanceValue(cycler, "trapy", -8);
        SetInstanceValue(cycler, "trapUnlock", 5);
        Run(2);
        // Exactly on the line at kY - 8, which does not count as crossed; one pixel further up
        // does.
        PlayerAt(kX, kY - 8);
        Run(3);
        EXPECT_EQ(Number(cycler, "trapIt"), 0) << "8 above is not beyond";
        PlayerAt(kX, kY - 9);
        Run(1);
        EXPECT_EQ(Number(cycler, "trapIt"), 1);
        EXPECT_EQ(Live(c.trapObject), 0);
        Run(1);
        EXPECT_EQ(Live(c.object), 0);
        ZMObjectBase* trap = FirstInstance(c.trapObject);
        ASSERT_NE(trap, nullptr);
        // The angle of 90 is taken over from the cycler, but its scale of 3 is not. The trapUnlock
        // value of 5 arrives as unlockid.
        EXPECT_EQ(Get(trap, "image_xscale"), 1);
        EXPECT_EQ(Get(trap, "image_angle"), 90);
        EXPECT_EQ(Number(trap, "unlockid"), 5);
        EXPECT_EQ(Get(trap, "depth"), 1100);
        CallBuiltin("instance_destroy", {Get(trap, "id")});
        Run(1);
    }
}

TEST_F(CyclingLaserTest, TheStandardTrapWaitsForTheRoomAndForLoading) {
    struct Case {
        double timeRoom, loading;
        bool fires;
    };
    // The first case is too early in the room, the second is late enough but still loading, and
    // only the third meets both conditions.
    for (const Case& c : {Case{1, 0, false}, Case{5, 1, false}, Case{5, 0, true}}) {
        PlayerAt(40, 300);
        ZMObjectBase* cycler = Cycler(obj::o_laserbarrier_mod);
        SetInstanceValue(cycler, "trapx", -8);
        SetGlobal("time_room", c.timeRoom);
        SetGlobal("loading", c.loading);
        // The trap line is at 160 - 8 = 152 and the player at 140, so position is no obstacle in
        // the three cases.
        PlayerAt(kX - 20, kY);
        Run(1);
        EXPECT_EQ(Number(cycler, "trapIt"), c.fires ? 1 : 0) << c.timeRoom << " " << c.loading;
        SetGlobal("loading", 0);
        CallBuiltin("instance_destroy", {Get(cycler, "id")});
        Run(1);
    }
}

TEST_F(CyclingLaserTest, OppositeTrapOffsetsNeverFire) {
    ZMObjectBase* cycler = Cycler(obj::o_laserbarrier_mfast);
    SetInstanceValue(cycler, "trapx", 5);
    SetInstanceValue(cycler, "trapy", -5);
    // The player is past both offsets, 20 px right against 5 and 20 px up against 5, and still
    // trapIt stays 0.
    PlayerAt(kX + 20, kY - 20);
    Run(30);
    EXPECT_EQ(Number(cycler, "trapIt"), 0);
}

}  // namespace
