// Repairing TR1P: once a dialogue reaction has made it repairable, 200 frames
// of contact in scanner mode and a completing frame set its unlock flag, give
// its repaired look and its karma once; a selected weapon holds the repair and
// hides its talk button.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/story/npc_fixture.h"

namespace {

class NpcRepairTest : public NpcTest {
protected:
    // TR1P touching the player, made repairable as its dialogue does, the scanner out.
    ZMObjectBase* Trip() {
        SetStageFlag("stage_unlock", 7, 0);
        ZMObjectBase* trip = Make(obj::objNpcTrip, m_px, m_py);
        SetInstanceValue(trip, "canRepair", 1);
        SetGlobal("firemode", 0);
        return trip;
    }
    std::vector<double> Karma() const {
        std::vector<double> karma;
        for (const CallSpy::Args& args : m_spy->Calls("scrKarma")) karma.push_back(args.at(0).real());
        return karma;
    }
};

TEST_F(NpcRepairTest, TwoHundredFramesOfContactAndOneMoreRepairTheRobot) {
    ZMObjectBase* trip = Trip();
    EXPECT_EQ(Value(trip, "unlockid"), 7);
    EXPECT_EQ(Value(trip, "questKarma"), 2);
    for (int frame = 1; frame <= 200; ++frame) {
        Run(1);
        ASSERT_EQ(Value(trip, "iRepair"), frame);
        ASSERT_EQ(Get(trip, b_sprite_index), spr::spr_848) << frame;
        ASSERT_EQ(Get(trip, b_image_index), std::min(std::floor(frame / 20.0), 10.0)) << frame;
        ASSERT_EQ(StageFlag("stage_unlock", 7), 0) << frame;
    }
    EXPECT_TRUE(Karma().empty());
    EXPECT_EQ(Sounds(snd::snd_10), 0);
    Run(1);
    EXPECT_EQ(StageFlag("stage_unlock", 7), 1);
    EXPECT_EQ(Karma(), std::vector<double>{2});
    EXPECT_EQ(Value(trip, "questKarma"), 0);
    EXPECT_EQ(Get(trip, b_sprite_index), spr::spr_79);
    EXPECT_EQ(Value(trip, "canRepair"), 0);
    EXPECT_EQ(Value(trip, "iRepair"), 0);
    EXPECT_EQ(Sounds(snd::snd_10), 1);
    // Repaired: it now thanks the player with its second line.
    SetGlobal("firemode", 1);
    Run(1);
    m_spy->Clear();
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(400), 18}}));
}

TEST_F(NpcRepairTest, ContactMayBreakAndResumeAndAWeaponHoldsTheRepairWithTheButtonHidden) {
    ZMObjectBase* trip = Trip();
    Run(50);
    EXPECT_EQ(Value(trip, "iRepair"), 50);
    // Out of contact: the progress stays.
    Set(trip, b_x, m_px + 200);
    Run(10);
    EXPECT_EQ(Value(trip, "iRepair"), 50);
    EXPECT_EQ(Get(trip, b_image_index), 2) << "the repair frame follows the progress";
    // A weapon: nothing counts, however long the contact, and the button hides.
    Set(trip, b_x, m_px);
    SetGlobal("firemode", 2);
    m_spy->Clear();
    Run(30);
    EXPECT_EQ(Value(trip, "iRepair"), 50);
    EXPECT_EQ(Value(trip, "hideButton"), 1);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", trip), 1u) << "only before the first frame hid it";
    // While hidden, TR1P shows its waiting mark 6 px above its feet.
    const std::vector<CallSpy::Args> marks = CallsWith("draw_sprite", trip, spr::spr_397);
    ASSERT_EQ(marks.size(), 30u);
    EXPECT_EQ(marks[0].at(1).real(), -1);
    EXPECT_EQ(marks[0].at(2).real(), Get(trip, b_x));
    EXPECT_EQ(marks[0].at(3).real(), Get(trip, b_y) - 6);
    // Back to the scanner: the repair goes on, the button stays hidden.
    SetGlobal("firemode", 0);
    Run(1);
    EXPECT_EQ(Value(trip, "iRepair"), 51);
    EXPECT_EQ(Value(trip, "hideButton"), 1);
    // Once nothing is left to repair it comes back.
    SetInstanceValue(trip, "canRepair", 0);
    m_spy->Clear();
    Run(2);
    EXPECT_EQ(Value(trip, "hideButton"), 0);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", trip), 1u);
    EXPECT_TRUE(CallsWith("draw_sprite", trip, spr::spr_397).size() <= 1u);
}

TEST_F(NpcRepairTest, ACompletionInAnotherSpriteStartsAgainAndTheKarmaIsGrantedOnce) {
    ZMObjectBase* trip = Trip();
    Run(200);
    Set(trip, b_sprite_index, spr::spr_npc_trip);
    Run(1);
    EXPECT_EQ(StageFlag("stage_unlock", 7), 0);
    EXPECT_EQ(Value(trip, "iRepair"), 0);
    EXPECT_EQ(Value(trip, "canRepair"), 1);
    EXPECT_EQ(Sounds(snd::snd_10), 1) << "the completion sound all the same";
    EXPECT_TRUE(Karma().empty());
    Run(200);
    Set(trip, b_sprite_index, spr::spr_950);
    Run(1);
    EXPECT_EQ(StageFlag("stage_unlock", 7), 1) << "sprite 950 completes too";
    EXPECT_EQ(Karma(), std::vector<double>{2});
    // Broken again and repaired again: no more karma.
    SetStageFlag("stage_unlock", 7, 0);
    SetInstanceValue(trip, "canRepair", 1);
    Run(201);
    EXPECT_EQ(StageFlag("stage_unlock", 7), 1);
    EXPECT_EQ(Karma(), std::vector<double>{2});
}

TEST_F(NpcRepairTest, OnlyACharacterWithAFlagLeftToSetIsRepairable) {
    struct Case {
        const char* name;
        double unlockid, killid;
        bool repairs;
    };
    const Case cases[] = {
        {"no flags", 0, 0, false},
        {"kill flag still 0, no unlock flag", 0, 5, true},
        {"unlock flag already set", 7, 0, false},
    };
    for (const Case& c : cases) {
        SetStageFlag("stage_unlock", 0, 0);
        SetStageFlag("stage_unlock", 5, 0);
        ZMObjectBase* trip = Trip();
        SetStageFlag("stage_unlock", 7, c.unlockid == 7 ? 1 : 0);
        SetInstanceValue(trip, "unlockid", c.unlockid);
        SetInstanceValue(trip, "iKilledUnlock", c.killid);
        Run(5);
        EXPECT_EQ(Value(trip, "iRepair"), c.repairs ? 5 : 0) << c.name;
        if (c.repairs) {
            Run(196);
            EXPECT_EQ(StageFlag("stage_unlock", 0), 1) << c.name << ": completion sets flag 0";
        }
        Destroy(trip);
    }
    SetStageFlag("stage_unlock", 0, 0);
}

}  // namespace
