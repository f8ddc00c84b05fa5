// The pop-up hint: drawn at once without flags, only after its unlock with an
// unlock id, and gone for good once its lock flag is set.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Three hints that differ only in their flag ids run side by side, and the draw_self calls counted
// for each instance show which of them is visible. The unlock and lock cells start at 0 and are
// then both set, so one hint appears while another is removed.
class PopUpHintTest : public WorldTest {};

TEST_F(PopUpHintTest, ItsFlagsShowAndRemoveIt) {
    EnterStage();
    constexpr int32_t kUnlock = 7, kLock = 8;
    SetStageCell("stage_unlock", kUnlock, 0);
    SetStageCell("stage_unlock", kLock, 0);
    ZMObjectBase* plain = Make(obj::o_ui_gpup, 400, 500);
    ZMObjectBase* waiting = Make(obj::o_ui_gpup, 450, 500);
    // The pointer is still passed to CountBy after this hint is gone, so it goes through Kept.
    ZMObjectBase* locked = Kept(Make(obj::o_ui_gpup, 500, 500));
    EXPECT_EQ(InstanceValue(plain, "unlockid").real(), 0);
    EXPECT_EQ(InstanceValue(plain, "lockid").real(), 0);
    SetInstanceValue(waiting, "unlockid", kUnlock);
    SetInstanceValue(locked, "lockid", kLock);

    CallSpy spy({"draw_self"});
    Run(3);
    EXPECT_EQ(spy.CountBy("draw_self", plain), 3u) << "no flags: drawn every frame";
    EXPECT_EQ(spy.CountBy("draw_self", waiting), 0u) << "its unlock is not set";
    EXPECT_EQ(spy.CountBy("draw_self", locked), 3u) << "its lock flag is not set";

    spy.Clear();
    SetStageCell("stage_unlock", kUnlock, 1);
    SetStageCell("stage_unlock", kLock, 1);
    Run(3);
    EXPECT_EQ(spy.CountBy("draw_self", waiting), 3u) << "its unlock is set";
    EXPECT_EQ(spy.CountBy("draw_self", locked), 0u);
    EXPECT_EQ(InstanceCount(obj::o_ui_gpup), 2) << "the locked hint is gone";

    // Clearing the flag again tells removal from mere hiding: a hidden hint would return and make
    // the count 3.
    SetStageCell("stage_unlock", kLock, 0);
    Run(2);
    EXPECT_EQ(InstanceCount(obj::o_ui_gpup), 2) << "and does not come back";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
