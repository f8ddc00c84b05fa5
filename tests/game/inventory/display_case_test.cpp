// Display cases: the Clone Labs case handing over the burst pistol (slot A or
// the bag by quality and difficulty, never a second one, never lost), its
// waiting for dialogues and loading, the fade with its one sound and the
// removal by unlock flag, the guard rooms' cases fading once the last gate
// key is gone, and the contents watch of a blueprint's case.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// These tests put an o_stage_vitrine instance into a room and drive it in one of two ways: Step
// performs only the case's own step event, while Run advances whole frames. They judge it by its
// instance variables, the grid rows, the unlock row and the calls the spy recorded. Control goes
// through globals, mainly playerx, dialog and loading, so EnterRoom has to come before a test's
// own values because it resets them. Where one test hands over twice, the dialogue has to be
// emptied in between.
constexpr int32_t kPistol = 61;

class DisplayCaseTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"draw_sprite"}; }
    // The room entered with its placed instances, without the player: the
    // test moves global.playerx itself.
    void EnterRoom(int32_t room) {
        // The placed cases are destroyed so that counts and events concern only the test's own.
        // The globals are set after the frame has run, so nothing that frame does to them reaches
        // the test. A playerx of 0 is left of any case made here.
        Enter(room);
        RemovePlayer();
        CallBuiltin("instance_destroy", {obj::o_stage_vitrine});
        Run(1);
        SetGlobal("loading", 0);
        SetGlobal("dialog", "");
        SetGlobal("playerx", 0);
        SetGlobal("firemode", 0);
        m_spy->Clear();
    }
    static ZMObjectBase* Case(double x = kCaseX, double y = 300) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, obj::o_stage_vitrine}).toInt());
    }
    // The case is both self and other. No frame passes, so animation, drawing and the other
    // instances stand still between steps.
    static void Step(ZMObjectBase* c, int steps = 1) {
        for (int i = 0; i < steps; ++i) Event_Perform(c, c, EVENT_STEP, EVENT_STEP_NORMAL);
    }
    static double Stage() { return G("stage_id"); }
    // A stage whose row is no array, or is too short for the index, reads as 0, the same as a flag
    // that was never set.
    static double Unlock(int index) {
        const CValue row = GlobalValue("stage_unlock")[static_cast<int32_t>(Stage())];
        return row.isArray() && index < row.length() ? CValue(row[index]).real() : 0;
    }
    static constexpr double kCaseX = 300;
};

TEST_F(DisplayCaseTest, TheCloneLabsCasePutsThePistolIntoSlotAByDifficulty) {
    EnterRoom(rm::rm_stage_ionStart);
    for (double hardmode : {0, 1, 2}) {
        SetGlobal("hardmode", hardmode);
        // This empties slot A and also takes away the pistol of the previous round, so each
        // difficulty starts without one.
        Put(8, 0, 0);
        SetGlobal("playerx", 0);
        ZMObjectBase* c = Case();
        Step(c, 3);
        EXPECT_EQ(Cell(8, 2), 0) << "the player is still left of the case";
        // The player now stands at 292.5, so the case reacts slightly before the player reaches
        // its own x of 300.
        SetGlobal("playerx", kCaseX - 7.5);
        m_spy->Clear();
        Step(c);
        EXPECT_EQ(Cell(8, 2), kPistol);
        EXPECT_EQ(Cell(8, 3), 1);
        // Column 4 is the quality: hardmode 0, 1 and 2 give 1, 2 and 3.
        EXPECT_EQ(Cell(8, 4), 1 + hardmode);
        EXPECT_EQ(G("firemode"), 1);
        EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"BURST PISTOL FOUND!", 16777215}}));
        ASSERT_EQ(Dialogs().size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix check and the
        // rest of the text stays free.
        EXPECT_EQ(Dialogs()[0].rfind("I've found a manual for your Host in the database.#", 0), 0u);
        EXPECT_EQ(Number(FirstInstance(obj::o_control), "showShoot"), 380);
        EXPECT_EQ(Number(c, "fadeOut"), 1);
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(c)->m_id)});
        // The next case hands over only once the dialogue line is gone.
        SetGlobal("dialog", "");
    }
    // EnterRoom does not reset hardmode, so the test puts it back itself.
    SetGlobal("hardmode", 0);
}

TEST_F(DisplayCaseTest, WithSlotAFullThePistolGoesIntoTheBagAndAFullBagLeavesItLying) {
    EnterRoom(rm::rm_stage_ionStart);
    Put(8, 60, 1, 2);
    SetGlobal("hardmode", 1);
    // Far to the right of the case, so the very first step triggers it.
    SetGlobal("playerx", 1000);
    ZMObjectBase* c = Case();
    Step(c);
    EXPECT_EQ(Cell(8, 2), 60);
    const double row = CallScript("scr_inv_get_itemslot", {kPistol}).real();
    // Bag rows begin at 11, and the script gives 0 when the item is nowhere. The assert stops the
    // test before such a row is used as an index below.
    ASSERT_GE(row, 11);
    EXPECT_EQ(Cell(static_cast<int32_t>(row), 4), 2);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(c)->m_id)});
    // A bag with no free row: the pistol lies at the case instead.
    Put(static_cast<int32_t>(row), 0, 0);
    // The filler items run from 1 to 9, for example row 11 gets 1 + 11 % 9 = 3. None of them is
    // 61, so the lookup below can still report that no pistol is in the grid.
    for (int32_t r = 11; r <= 10 + static_cast<int32_t>(G("invsize")); ++r) Put(r, 1 + (r % 9), 1, 4);
    // Taken before the step, since the room may already hold items; only the difference counts.
    const int items = InstanceCount(obj::o_item);
    // The first handover can leave its dialogue open, and an open dialogue would hold the second
    // case back.
    SetGlobal("dialog", "");
    c = Case();
    Step(c);
    EXPECT_EQ(CallScript("scr_inv_get_itemslot", {kPistol}).real(), 0);
    ASSERT_EQ(InstanceCount(obj::o_item), items + 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_item), "myid"), kPistol);
    SetGlobal("hardmode", 0);
}

TEST_F(DisplayCaseTest, APistolInTheBagMeansNoSecondOneButTheCaseStillFades) {
    EnterRoom(rm::rm_stage_ionStart);
    Put(8, 0, 0);
    Put(12, kPistol, 1, 1);
    SetGlobal("playerx", 1000);
    ZMObjectBase* c = Case();
    // The flag has to be set even when nothing is handed over, so the unlock does not depend on
    // the pistol being given.
    SetInstanceValue(c, "unlockid", 6);
    Step(c);
    // Slot A was free, so only the pistol in bag row 12 can have held the handover back.
    EXPECT_EQ(Cell(8, 2), 0);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Number(c, "fadeOut"), 1);
    EXPECT_EQ(Unlock(6), 1);
}

TEST_F(DisplayCaseTest, TheTriggerWaitsForTheDialogueAndTheLoading) {
    EnterRoom(rm::rm_stage_ionStart);
    Put(8, 0, 0);
    SetGlobal("playerx", 1000);
    ZMObjectBase* c = Case();
    // Each of the first two steps has exactly one obstacle, first the dialogue and then the
    // loading, so a case that ignored either would already have once at 1 below.
    SetGlobal("dialog", "Hello");
    Step(c);
    SetGlobal("dialog", "");
    SetGlobal("loading", 1);
    Step(c);
    SetGlobal("loading", 0);
    EXPECT_EQ(Number(c, "once"), 0);
    EXPECT_EQ(Cell(8, 2), 0);
    // The same case is stepped again with both obstacles gone: waiting has not used up its
    // trigger.
    Step(c);
    EXPECT_EQ(Number(c, "once"), 1);
    EXPECT_EQ(Cell(8, 2), kPistol);
}

TEST_F(DisplayCaseTest, TheFadePlaysOnceThenACaseWithAnUnlockIdGoes) {
    EnterRoom(rm::rm_stage_ionStart);
    SetGlobal("playerx", 1000);
    ZMObjectBase* c = Case();
    SetInstanceValue(c, "unlockid", 7);
    bool iconWhileClosed = false;
    // Drawn before any step, while the case is still closed. The icon's frame number is the item
    // id, 61.
    Event_Perform(c, c, EVENT_DRAW, EVENT_DRAW_NORMAL);
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", c))
        iconWhileClosed |= a[0].real() == spr::spr_1018 && a[1].real() == kPistol;
    EXPECT_TRUE(iconWhileClosed);
    int frames = 0;
    // The limit of 120 frames turns a case that never goes into a failed check instead of an
    // endless loop.
    while (Live(obj::o_stage_vitrine) > 0 && frames < 120) {
        Run(1);
        ++frames;
        // The frame just run may have removed the case, so its variables are read only while one
        // is alive.
        if (Live(obj::o_stage_vitrine) > 0) {
            EXPECT_LE(Get(c, "image_index"), 9);
        }
    }
    EXPECT_EQ(Live(obj::o_stage_vitrine), 0);
    // The fade may not be cut short: the case has to last for more than nine frames before it
    // goes.
    EXPECT_GT(frames, 9);
    const std::vector<double> sounds = Sounds();
    // Other sounds may play as well; only sound 54 is held to a single time, however many frames
    // the fade takes.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 54.0), 1);
}

TEST_F(DisplayCaseTest, ACaseWithoutUnlockIdStaysOpenOnItsLastFrame) {
    EnterRoom(rm::rm_stage_ionStart);
    SetGlobal("playerx", 1000);
    ZMObjectBase* c = Case();
    // No unlockid is set here, the one difference from the test above. The 60 frames leave time
    // for the fade to end, after which fadeOut is back at 0 and the case remains.
    Run(60);
    ASSERT_EQ(Live(obj::o_stage_vitrine), 1);
    EXPECT_EQ(Get(c, "image_index"), 9);
    EXPECT_EQ(Get(c, "image_speed"), 0);
    EXPECT_EQ(Number(c, "fadeOut"), 0);
}

TEST_F(DisplayCaseTest, TheGuardRoomsCasesFadeOnceTheLastGateKeyIsGone) {
    for (int32_t room : {rm::rm_stage_stone, rm::rm_stage_emperor, rm::rm_stage_ionIcity, rm::rm_stage_ionByronTrap}) {
        EnterRoom(room);
        // The room's own keys are removed, so the two made below are the only ones the cases can
        // find.
        CallBuiltin("instance_destroy", {obj::gate_key});
        ZMObjectBase* key1 = Instance_Find(CallBuiltin("instance_create_depth", {40, 40, 0, obj::gate_key}).toInt());
        ZMObjectBase* key2 = Instance_Find(CallBuiltin("instance_create_depth", {80, 40, 0, obj::gate_key}).toInt());
        ZMObjectBase* a = Case(300);
        ZMObjectBase* b = Case(400);
        Step(a);
        Step(b);
        EXPECT_EQ(Number(a, "fadeOut"), 0) << room;
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(key1)->m_id)});
        Run(1);
        // One key is still alive. The fade hangs on the last key going, not on any key going. The
        // player's x is still 0, left of both cases.
        EXPECT_EQ(Number(a, "fadeOut"), 0) << room;
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(key2)->m_id)});
        Run(1);
        EXPECT_EQ(Number(a, "fadeOut"), 1) << room;
        EXPECT_EQ(Number(b, "fadeOut"), 1) << room;
    }
}

TEST_F(DisplayCaseTest, TheIceCliffCaseWatchesItsGuardObject) {
    EnterRoom(rm::rm_stage_giant);
    // This object plays the part here that the gate keys play in the rooms above: the case holds
    // while it lives and fades once it is destroyed.
    ZMObjectBase* guard = Instance_Find(CallBuiltin("instance_create_depth", {40, 40, 0, obj::obj_807}).toInt());
    ZMObjectBase* c = Case();
    Step(c);
    EXPECT_EQ(Number(c, "fadeOut"), 0);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(guard)->m_id)});
    Run(1);
    EXPECT_EQ(Number(c, "fadeOut"), 1);
}

TEST_F(DisplayCaseTest, ABlueprintsCaseFadesOnceTheBlueprintIsGone) {
    RemovePlayer();
    Run(1);
    // The blueprint lies 10 px above the first case and 200 px to the side of the second, so only
    // the first may start watching.
    ZMObjectBase* c = Case(300, 300);
    ZMObjectBase* away = Case(500, 300);
    ZMObjectBase* blueprint =
        Instance_Find(CallBuiltin("instance_create_depth", {300, 290, 0, obj::objItemArtifact}).toInt());
    // This step has to come while the blueprint still lies there. It takes checkArtifact from 0 to
    // 1, and only then can the loss be noticed, which makes it 2 and starts the fade.
    Step(c);
    Step(away);
    EXPECT_EQ(Number(c, "checkArtifact"), 1);
    EXPECT_EQ(Number(away, "checkArtifact"), 0);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(blueprint)->m_id)});
    Run(1);
    EXPECT_EQ(Number(c, "checkArtifact"), 2);
    EXPECT_EQ(Number(c, "fadeOut"), 1);
    // A blueprint appearing away from the other case is no concern of it.
    Instance_Find(CallBuiltin("instance_create_depth", {900, 100, 0, obj::objItemArtifact}).toInt());
    Run(1);
    EXPECT_EQ(Number(away, "checkArtifact"), 0);
    EXPECT_EQ(Number(away, "fadeOut"), 0);
}

}  // namespace
