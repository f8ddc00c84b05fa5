// The controller's Create event: alarms, support objects, stage identity,
// secrets on the first visit, dropped energy and the per-stage check value.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Built-in variables are read through Builtin() with these names, while the controller's own
// variables go through InstanceValue() with plain strings.
const BuiltinName b_alarm("alarm");
const BuiltinName b_x("x");
const BuiltinName b_y("y");

CValue Item(const CValue& array, int32_t index) { return array[index]; }

// Writes from the highest index down: for three items the counter starts at 3 and the writes go to
// 2, 1 and 0, so the first one already reaches the final length. An empty list writes nothing and
// returns a default CValue.
CValue Array(std::initializer_list<CValue> items) {
    CValue array;
    int32_t i = int32_t(items.size());
    for (auto it = std::rbegin(items); it != std::rend(items); ++it) array[--i] = *it;
    return array;
}

class ControllerCreateTest : public RunningGameTest {
protected:
    static double Alarm(ZMObjectBase* instance, int32_t i) { return Builtin(instance, b_alarm, i).get().real(); }

    CFakeClock m_clock;
    // Has to stay below m_clock: members are built in declaration order and destroyed in reverse,
    // so the scope refers to a clock that exists for its whole life.
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerCreateTest, AStageGetsItsAlarmsSupportObjectsAndIdentity) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    // The room starts at the end of the frame, so no alarm has ticked yet.
    struct Case {
        int32_t alarm;
        double value;
    };
    // Index 5 is left out of the table, so this test says nothing about that alarm.
    for (const Case& c : {Case{0, 5}, Case{1, 120}, Case{2, 60}, Case{3, 360}, Case{4, 10}, Case{6, 360}})
        EXPECT_EQ(Alarm(control, c.alarm), c.value) << "alarm " << c.alarm;
    for (int32_t object : {obj::obj_123, obj::o_mouse, obj::o_control_front, obj::o_control_backgrounds})
        EXPECT_EQ(InstanceCount(object), 1) << "object " << object;
    EXPECT_EQ(GlobalValue("stage").real(), 1);
    EXPECT_EQ(GlobalValue("stage_id").real(), 1);
    EXPECT_EQ(GlobalValue("planet_id").real(), 4);
    EXPECT_STREQ(GlobalValue("stage_name").text(), "Storage Hub");
    EXPECT_EQ(GlobalValue("stage_loot").real(), 1);
    EXPECT_EQ(InstanceValue(control, "optionSum").real(), 4) << "volumes, rumble and brightness at 1";
    // The literal index is the stage_id of 1 expected above; the two have to change together.
    EXPECT_EQ(Item(GlobalValue("stage_visited"), 1).real(), 1);
}

// The counterpart of the test above: o_mouse and o_control_backgrounds appear here too, while
// obj_123 and o_control_front stay at zero because stage is 0.
TEST_F(ControllerCreateTest, ARoomOutsideTheStagesGetsOnlyTheCommonObjects) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GlobalValue("stage").real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_123), 0);
    EXPECT_EQ(InstanceCount(obj::o_control_front), 0);
    EXPECT_EQ(InstanceCount(obj::o_mouse), 1);
    EXPECT_EQ(InstanceCount(obj::o_control_backgrounds), 1);
    // An alarm that is not running reads as a negative number, so 0 would not pass here.
    EXPECT_LT(Alarm(control, 3), 0) << "no stage alarm";
    EXPECT_EQ(GlobalValue("stage_loot").real(), 1);
    EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 60);
    EXPECT_EQ(GlobalValue("angledir").real(), 7);
}

TEST_F(ControllerCreateTest, ASecretIsFoundOnlyOnTheFirstVisitAndEveryEntryIsCounted) {
    ZMObjectBase* control = Enter(rm::rm_stage_secret);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(InstanceValue(control, "secretFound").real(), 1);
    // Read while the secret stage is the current room and kept, since the same entry is looked at
    // again after the second visit.
    const int32_t id = CallScript("scr_stage_getid", {}).toInt();
    EXPECT_EQ(Item(GlobalValue("stageChecksumSet"), id).real(), 1);
    // A detour through another stage makes the next Enter a real second visit. The found flag then
    // drops from 1 to 0 while the entry count goes from 1 to 2.
    Enter(rm::rm_stage_cave);
    control = Enter(rm::rm_stage_secret);
    EXPECT_EQ(InstanceValue(control, "secretFound").real(), 0);
    EXPECT_EQ(Item(GlobalValue("stageChecksumSet"), id).real(), 2);
    control = Enter(rm::rm_stage_deadend);
    EXPECT_EQ(InstanceValue(control, "secretFound").real(), 0) << "not a secret stage";
}

TEST_F(ControllerCreateTest, DroppedEnergyIsPutDownWithItsAmountClamped) {
    struct Case {
        double amount;
        double buff;
        int casual;
        double x, y, expected;
    };
    // The expected amount is the dropped amount less the buff, but not below zero: 50 - 10 gives
    // 40, and 50 - 80 gives 0 rather than -30. In that second row the energy object must still
    // appear. The third row has casual set and no buff and keeps its 30; its stored position is 0,
    // 0, which must still count as a place.
    for (const Case& c : {Case{50, 10, 0, 100, 200, 40}, Case{50, 80, 0, 100, 200, 0}, Case{30, 0, 1, 0, -2, 30}}) {
        // The slots are room, amount, x and y. It must be set before Enter, because the Create
        // event reads it. The energy lands 2 above the stored y, so a stored 202 is expected back
        // as 200.
        SetGlobal("souls_temp", Array({rm::rm_stage_cave, c.amount, c.x, c.y + 2}));
        SetGlobal("player_energybuff", c.buff);
        SetGlobal("casual", c.casual);
        Enter(rm::rm_stage_cave);
        ZMObjectBase* energy = FirstInstance(obj::o_souls);
        ASSERT_NE(energy, nullptr) << c.amount << " " << c.buff;
        EXPECT_EQ(InstanceValue(energy, "souls").real(), c.expected) << c.amount << " " << c.buff;
        EXPECT_EQ(Builtin(energy, b_x).get().real(), c.x);
        EXPECT_EQ(Builtin(energy, b_y).get().real(), c.y);
        EXPECT_EQ(Item(GlobalValue("souls_temp"), 1).real(), 0) << "the pending copy is moved";
        // Leaves the stage, so that the next row's Enter is a room change again and meets the new
        // globals.
        Enter(rm::rm_menu);
    }
}

TEST_F(ControllerCreateTest, EnergyDroppedInAnotherRoomStaysThere) {
    SetGlobal("souls_temp", Array({rm::rm_stage_deadend, 50, 10, 10}));
    Enter(rm::rm_stage_cave);
    EXPECT_EQ(InstanceCount(obj::o_souls), 0);
    // The test wrote souls_temp but reads souls: the record has moved there with its room still in
    // slot 0, although nothing was put down in this stage.
    EXPECT_EQ(Item(GlobalValue("souls"), 0).real(), rm::rm_stage_deadend);
}

}  // namespace
