// The small stage objects known by what the game's other code says of them:
// the guide arrow that goes with its flag, the arrow hint and tutorial sign
// that hide with theirs, the two turret-like hints' cool-down, the riddle
// help's timing, and the glitch message that starts two glitch bands and a
// burst once its wait has run out.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Each test places its objects by hand in a room without a player and then steps single frames, so
// the only things that change are the flags and variables the test sets.
class StageHintObjectsTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the room would be entered on a half-built game.
        if (HasFatalFailure()) return;
        Enter(rm::rm_stage_minigame);
        RemovePlayer();
        for (const char* name : {"loading", "pause", "stop"}) SetGlobal(name, 0);
    }
    static ZMObjectBase* Make(int32_t object) {
        return Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, object}).toInt());
    }
    // Asks by id rather than by pointer, so a test can still ask about an instance that has
    // removed itself.
    static bool Exists(const CValue& id) { return CallBuiltin("instance_exists", {id}).truth(); }
    static CValue IdOf(ZMObjectBase* instance) {
        const BuiltinName id("id");
        return Builtin(instance, id).get();
    }
    // Writes one flag of the current stage. The changed row is put back into the table and the
    // table into the global, so the write holds whether or not indexing hands out a copy.
    static void SetUnlock(int32_t flag, double value) {
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue unlocks = GlobalValue("stage_unlock");
        CValue row = unlocks[stage];
        row[flag] = value;
        unlocks[stage] = row;
        SetGlobal("stage_unlock", unlocks);
    }
};

TEST_F(StageHintObjectsTest, TheArrowGoesAndTheHintsHideOnceTheirFlagIsSet) {
    SetUnlock(5, 0);
    ZMObjectBase* arrow = Make(obj::o_stage_arrow);
    ZMObjectBase* hint = Make(obj::o_stage_arrowhint);
    ZMObjectBase* tuto = Make(obj::objStageTuto);
    for (ZMObjectBase* o : {arrow, hint, tuto}) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(InstanceValue(o, "unlockid").real(), 0);
        SetInstanceValue(o, "unlockid", 5);
    }
    // The ids are taken while all three objects still exist, for the checks after the arrow has
    // gone.
    const CValue arrowId = IdOf(arrow), hintId = IdOf(hint), tutoId = IdOf(tuto);
    {
        CallSpy spy({"draw_self"});
        Run(1);
        EXPECT_EQ(spy.CountBy("draw_self", arrow), 1u);
        EXPECT_EQ(spy.CountBy("draw_self", hint), 1u);
        EXPECT_EQ(spy.CountBy("draw_self", tuto), 1u);
    }
    SetUnlock(5, 1);
    CallSpy spy({"draw_self"});
    Run(1);
    EXPECT_FALSE(Exists(arrowId)) << "the arrow removes itself";
    // A removed object would also draw nothing, so the zero counts below mean hiding only if both
    // objects are still there.
    ASSERT_TRUE(Exists(hintId));
    ASSERT_TRUE(Exists(tutoId));
    EXPECT_EQ(spy.CountBy("draw_self", hint), 0u) << "the hint hides";
    EXPECT_EQ(spy.CountBy("draw_self", tuto), 0u) << "the tutorial sign hides";
}

TEST_F(StageHintObjectsTest, TheTurretLikeHintsAndTheRiddleHelpKeepTheirTimings) {
    for (int32_t object : {obj::o_stage_hovhint, obj::o_blockhint_wp1})
        EXPECT_EQ(InstanceValue(Make(object), "firecd_init").real(), 120) << object;
    EXPECT_EQ(InstanceValue(Make(obj::o_riddlehelp), "wait").real(), 400);
}

TEST_F(StageHintObjectsTest, TheGlitchMessageStartsTwoBandsAndABurstOnceItsWaitHasRunOut) {
    ZMObjectBase* message = Make(obj::o_fx_message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(InstanceValue(message, "wait").real(), 120);
    EXPECT_EQ(InstanceValue(message, "type").real(), 0);
    CallSpy spy({"scrGlitch"});
    // Counted relative to what the room already holds.
    const int32_t before = InstanceCount(obj::o_fx_error);
    // With a wait of 120, the first 120 frames start nothing and frame 121 starts everything.
    Run(120);
    EXPECT_EQ(InstanceCount(obj::o_fx_error), before);
    EXPECT_EQ(spy.Count("scrGlitch"), 0u);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_fx_error), before + 2);
    ASSERT_EQ(spy.Count("scrGlitch"), 1u);
    Run(5);
    EXPECT_EQ(spy.Count("scrGlitch"), 1u) << "it starts once";
}

}  // namespace
