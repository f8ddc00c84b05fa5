// The draw-family event passes over the layers when several objects handle
// the event and few instances do: every layer's opening runs, each handler
// gets its event in layer order, and an instance that a layer's script or an
// event makes, or changes into a handler, gets its event in the same pass.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tests/support/room_draw_fixture.h"
#include "tests/support/texture_fixture.h"

namespace {

constexpr int32_t kEventPassDraw = 8;
constexpr int32_t kEventPassEnd = 73;
// Objects of the fixture: two Draw End handlers and an object without any
// draw-family event, whose instances fill the layers' element lists.
constexpr int32_t kEventPassA = 0, kEventPassB = 1, kEventPassPlain = 2;
// Layers: the back one is walked first.
constexpr int32_t kEventPassBack = 2, kEventPassFront = 1;

// What the begin script of a layer does, by the layer's id; the script logs
// "begin <layer>" for the Draw End pass first.
std::function<void(int32_t layer)>& EventPassBeginAction() {
    static std::function<void(int32_t)> action;
    return action;
}

RValue EventPassBeginScript(ZMObjectBase*, ZMObjectBase*, int, const RValue*);

class RoomDrawEventPassTest : public RoomDrawTest {
public:
    // The room fixture's log, for the layers' begin script.
    static std::vector<std::string>& SharedLog() { return Log(); }

protected:
    void SetUp() override {
        ResetTextureAreas();
        RoomDrawTest::SetUp();
        ASSERT_TRUE(InitTexturedDevice(640, 480));
    }
    void TearDown() override {
        EventPassBeginAction() = nullptr;
        RoomDrawTest::TearDown();
        ResetTextureAreas();
    }

    // Two instances of the plain object on each layer and one of the second
    // handler object (100005) after them on the back layer: more than one
    // object handles the event, so the pass walks the layers. Each layer's
    // begin script is the logging one.
    void StartRoom() {
        Game game = NewGame();
        game.objects.push_back(LoggingObject("o_end_a", {{kEventPassDraw, kEventPassEnd}}));
        game.objects.push_back(LoggingObject("o_end_b", {{kEventPassDraw, kEventPassEnd}}));
        game.objects.push_back(LoggingObject("o_plain", {}));
        datafile::RoomRecord room;
        room.name = "rm_end_pass";
        room.instances = {Placed(kEventPassPlain, 100001), Placed(kEventPassPlain, 100002),
                          Placed(kEventPassPlain, 100003), Placed(kEventPassPlain, 100004),
                          Placed(kEventPassB, 100005)};
        room.layers = {InstanceLayer("Front", kEventPassFront, -100, {100001, 100002}),
                       InstanceLayer("Back", kEventPassBack, 100, {100003, 100004, 100005})};
        game.rooms.push_back(room);
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        CValue script = Method_New(&EventPassBeginScript);
        for (int32_t id : {kEventPassFront, kEventPassBack}) {
            CLayer* layer = Layer_Find(Room_Current(), id);
            ASSERT_NE(layer, nullptr);
            layer->SetBeginScript(*script.raw());
        }
    }

    // The log of the Draw End pass alone (its begin scripts and events).
    static std::string EndPassLog() {
        std::string text;
        for (const std::string& line : Log()) {
            if (line.rfind("begin ", 0) != 0 && line.rfind("ev8.73 ", 0) != 0) continue;
            if (!text.empty()) text += ", ";
            text += line;
        }
        return text;
    }

    GpuRecordingScope m_gpu;
};

RValue EventPassBeginScript(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    const EventContext context = Event_GetContext();
    if (context.type == kEventPassDraw && context.number == kEventPassEnd) {
        RoomDrawEventPassTest::SharedLog().push_back("begin " + std::to_string(context.object));
        if (EventPassBeginAction()) EventPassBeginAction()(context.object);
    }
    RValue none;
    RValue_InitUndefined(&none);
    return none;
}

// A handler made on the front layer by whatever runs first.
void EventPassMakeOnFront(int32_t object) { Instance_CreateOnLayerId(object, 0, 0, kEventPassFront, nullptr, nullptr); }

struct EventPassCase {
    const char* name;
    std::function<void(int32_t layer)> onBegin;         // in a layer's begin script
    std::function<void(CInstance* self)> onHandler;     // in the Draw End of 100005
    const char* expected;
};

void PrintTo(const EventPassCase& c, std::ostream* os) { *os << c.name; }

class RoomDrawEventPassCaseTest : public RoomDrawEventPassTest, public testing::WithParamInterface<EventPassCase> {};

TEST_P(RoomDrawEventPassCaseTest, EveryHandlerGetsItsEventInLayerOrder) {
    const EventPassCase& c = GetParam();
    StartRoom();
    if (c.onHandler) OnEvent(kEventPassB, kEventPassDraw, kEventPassEnd, c.onHandler);
    EventPassBeginAction() = c.onBegin;
    Log().clear();
    DrawRoom();
    EXPECT_EQ(EndPassLog(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomDrawEventPassCaseTest,
    testing::Values(
        EventPassCase{"PlacedHandlerAndBothOpenings", nullptr, nullptr, "begin 2, ev8.73 100005, begin 1"},
        EventPassCase{"BackOpeningMakesAHandlerOnTheFrontLayer",
                      [](int32_t layer) {
                          if (layer == kEventPassBack) EventPassMakeOnFront(kEventPassA);
                      },
                      nullptr, "begin 2, ev8.73 100005, begin 1, ev8.73 100006"},
        EventPassCase{"FrontOpeningMakesAHandlerOnItsOwnLayer",
                      [](int32_t layer) {
                          if (layer == kEventPassFront) EventPassMakeOnFront(kEventPassB);
                      },
                      nullptr, "begin 2, ev8.73 100005, begin 1, ev8.73 100006"},
        EventPassCase{"HandlerEventMakesAHandlerOnTheFrontLayer", nullptr,
                      [](CInstance* self) {
                          if (self && self->m_id == 100005) EventPassMakeOnFront(kEventPassA);
                      },
                      "begin 2, ev8.73 100005, begin 1, ev8.73 100006"},
        EventPassCase{"BackOpeningChangesAFrontInstanceIntoAHandler",
                      [](int32_t layer) {
                          if (layer == kEventPassBack) Instance_Change(Instance_Find(100002), kEventPassA, false);
                      },
                      nullptr, "begin 2, ev8.73 100005, begin 1, ev8.73 100002"}),
    [](const testing::TestParamInfo<EventPassCase>& info) { return std::string(info.param.name); });

}  // namespace
