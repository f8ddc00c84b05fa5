// A game run frame by frame from a writer-made data file (layer system on,
// instance ids from 100000): objects with parents and inherited events,
// placed instances with creation codes, the frame passes, instances made and
// destroyed in mid-pass, a room change from a Step event with a persistent
// instance carried along, and a persistent room entered again. Every handler
// is one native function bound through the link table that logs its run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "tests/room/room_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using datafile::RoomRecord;

enum : int32_t { kParent, kChild, kGrandchild, kKeeper, kActor, kVictim };

class WorldRunTest : public RoomTest {
protected:
    int frame = 0;

    void SetUp() override {
        RoomTest::SetUp();
        Game game = NewGame();
        game.objects = {
            LoggingObject("o_parent", {{EVENT_CREATE, 0}, {EVENT_STEP, EVENT_STEP_NORMAL}, {EVENT_ALARM, 0}}),
            LoggingObject("o_child",
                          {{EVENT_PRE_CREATE, 0},
                           {EVENT_CREATE, 0},
                           {EVENT_STEP, EVENT_STEP_BEGIN},
                           {EVENT_STEP, EVENT_STEP_END}},
                          kParent),
            LoggingObject("o_grandchild", {}, kChild),
            LoggingObject("o_keeper",
                          {{EVENT_STEP, EVENT_STEP_NORMAL},
                           {EVENT_OTHER, EVENT_OTHER_ROOM_START},
                           {EVENT_OTHER, EVENT_OTHER_ROOM_END}},
                          -1, true),
            LoggingObject("o_actor", {{EVENT_STEP, EVENT_STEP_NORMAL},
                                      {EVENT_OTHER, EVENT_OTHER_GAME_START},
                                      {EVENT_OTHER, EVENT_OTHER_ROOM_START}}),
            LoggingObject("o_victim", {{EVENT_CREATE, 0}, {EVENT_STEP, EVENT_STEP_NORMAL}, {EVENT_STEP, EVENT_STEP_END}}),
        };
        auto first = Placed(kChild, 100001);
        first.creationCode = kCreationCode;
        first.preCreateCode = kPreCreateCode;
        RoomRecord a;
        a.name = "rm_first";
        a.persistent = true;
        a.creationCode = kRoomCreationCode;
        a.instances = {first, Placed(kGrandchild, 100002), Placed(kKeeper, 100003), Placed(kActor, 100004),
                       Placed(kVictim, 100005)};
        a.layers = {InstanceLayer("Instances", 1, 0, {100001, 100002, 100003, 100004, 100005})};
        RoomRecord b;
        b.name = "rm_second";
        b.instances = {Placed(kChild, 100006)};
        b.layers = {InstanceLayer("Front", 2, -10, {}), InstanceLayer("Instances", 3, 100, {100006})};
        game.rooms = {a, b};
        ASSERT_TRUE(Load(game)) << DataFile_Error();

        // The parent's Create sets alarm 0 to 2 through alarm_set; the child's
        // Create calls event_inherited.
        OnEvent(kParent, EVENT_CREATE, 0, [](CInstance* self) {
            CallBuiltinByName("alarm_set", {CValue(0.0), CValue(2.0)}, self, self);
        });
        OnEvent(kChild, EVENT_CREATE, 0, [](CInstance* self) { CallBuiltinByName("event_inherited", {}, self, self); });
        // The actor: frame 1 makes a victim at depth -500 (as instance_create_depth
        // does), frame 2 destroys the placed victim, frame 3 goes to the second room.
        OnEvent(kActor, EVENT_STEP, EVENT_STEP_NORMAL, [this](CInstance* self) {
            if (frame == 1) {
                CInstance* made = Room_CreateInstanceAtDepth(Room_Current(), 0, 0, -500, kVictim);
                Event_Perform(made, made, EVENT_CREATE, 0);
            } else if (frame == 2) {
                Instance_Destroy(self, self, 100005, true, false);
            } else if (frame == 3) {
                CallBuiltinByName("room_goto", {CValue(1.0)}, self, self);
            }
        });
        // The keeper goes back to the first room in frame 4.
        OnEvent(kKeeper, EVENT_STEP, EVENT_STEP_NORMAL, [this](CInstance* self) {
            if (frame == 4) CallBuiltinByName("room_goto", {CValue(0.0)}, self, self);
        });
    }

    void RunFrame() {
        ++frame;
        Log().push_back("frame " + std::to_string(frame));
        Frame();
    }
};

TEST_F(WorldRunTest, EventsRunInTheEnginesOrderFrameByFrame) {
    StartGame();
    for (int i = 0; i < 3; ++i) RunFrame();

    // In the second room the keeper stands on the layer of the name it had.
    ASSERT_EQ(Room_CurrentIndex(), 1);
    const CLayer* instances = Layer_FindByName(Room_Current(), "Instances");
    ASSERT_NE(instances, nullptr);
    EXPECT_EQ(Instance_Find(100003)->m_layerId, instances->id);
    EXPECT_FLOAT_EQ(Instance_Find(100003)->m_depth, 100.0f) << "it takes the layer's depth";
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100003, 100006}));

    RunFrame();

    const std::vector<std::string> expected = {
        // First room: every placed instance in placement order (Pre-Create,
        // pre-create code, Create, creation code), then Game Start, the
        // room's creation code and Room Start.
        "precreate 100001", "pcc 100001", "create 100001", "create 100001@0", "cc 100001",
        "precreate 100002@1", "create 100002@1", "create 100002@0",
        "create 100005",
        "gamestart 100004", "room code", "roomstart 100003", "roomstart 100004",
        "frame 1",
        // Inherited handlers: the nearest ancestor's. The victim made in the
        // step pass runs its Create at once but not the rest of that pass.
        "beginstep 100001", "beginstep 100002@1",
        "step 100001@0", "step 100002@0", "step 100003", "step 100004", "create 100007", "step 100005",
        "endstep 100001", "endstep 100002@1", "endstep 100005", "endstep 100007",
        "frame 2",
        // Alarms set to 2 at creation fire when they reach 0; the victim
        // destroyed in mid-pass runs nothing later in the frame.
        "beginstep 100001", "beginstep 100002@1",
        "alarm0 100001@0", "alarm0 100002@0",
        "step 100001@0", "step 100002@0", "step 100003", "step 100004", "step 100007",
        "endstep 100001", "endstep 100002@1", "endstep 100007",
        "frame 3",
        // room_goto in the step pass: no later handler of the frame runs;
        // Room End; the new room's creation order; Room Start with the
        // carried keeper at the front.
        "beginstep 100001", "beginstep 100002@1",
        "step 100001@0", "step 100002@0", "step 100003", "step 100004",
        "roomend 100003",
        "precreate 100006", "create 100006", "create 100006@0",
        "roomstart 100003",
        "frame 4",
        // Passes walk objects in ascending index: the child before the keeper.
        "beginstep 100006",
        "step 100006@0", "step 100003",
        "roomend 100003",
        // The persistent first room again: only Room Start.
        "roomstart 100003", "roomstart 100004",
    };
    EXPECT_EQ(Log(), expected) << LogText();

    // The created victim got the next id after the header's highest and a
    // dynamic layer at its depth.
    CRoom* first = Room_Current();
    ASSERT_EQ(Room_CurrentIndex(), 0);
    const CLayer* dynamic = Layer_FindAtDepth(first, -500, true);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    ASSERT_NE(Instance_Find(100007), nullptr);
    EXPECT_EQ(Instance_Find(100007)->m_layerId, dynamic->id);
    EXPECT_EQ(Instance_Find(100005), nullptr) << "destroyed in frame 2";
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100003, 100001, 100002, 100004, 100007}));
}

}  // namespace
