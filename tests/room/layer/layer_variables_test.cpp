// The instance variables that reach the layer code: `layer` reads and moves
// an instance between layers, `depth` queues the instance for the next flush.
#include <gtest/gtest.h>

#include <optional>

#include "engine/code/builtin_variables.h"
#include "engine/object/instance_variables.h"
#include "engine/object/room_provider.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/room/room.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/room/layer/layer_fixture.h"

namespace {

class LayerVariables : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // After the fixture's event object, which installs a room provider of its own.
        rooms.emplace(Room_SetProvider, &Room_EngineProvider());
        JS_InitObjectModel();
        BuiltinVariable_RegisterAll();
        room = MakeRoom();
        SetCurrent(room);
    }
    void TearDown() override {
        BuiltinVariable_Clear();
        Value_ResetState();
        rooms.reset();
        LayerTest::TearDown();
    }
    bool Write(CInstance* instance, const char* name, double value) {
        RValue v;
        RValue_InitReal(&v, value);
        return BuiltinVariable_Set(instance, BuiltinVariable_Find(name), ARRAY_INDEX_NONE, &v);
    }
    double Read(CInstance* instance, const char* name) {
        RValue out;
        RValue_InitUndefined(&out);
        EXPECT_TRUE(BuiltinVariable_Get(instance, BuiltinVariable_Find(name), ARRAY_INDEX_NONE, &out));
        return out.real;
    }
    CRoom* room = nullptr;
    // The rooms' own provider: the layers and depth list of the current room.
    std::optional<ProviderScope<IRoomProvider>> rooms;
};

TEST_F(LayerVariables, LayerReadsNamedLayersAndMovesTheInstance) {
    CLayer* a = Layer_Create(room, 0, "A");
    CLayer* b = Layer_Create(room, 10, "B");
    CInstance* inst = MakeInstance(100001);
    Layer_AddInstanceToLayer(room, a, inst);
    EXPECT_EQ(Read(inst, "layer"), a->id);

    ASSERT_TRUE(Write(inst, "layer", b->id));
    EXPECT_EQ(a->elementCount, 0);
    EXPECT_EQ(b->elementCount, 1);
    EXPECT_EQ(Read(inst, "layer"), b->id);
    EXPECT_FLOAT_EQ(Read(inst, "depth"), 10.0f);

    // A dynamic layer is not one the game named: it reads as -1.
    CInstance* loose = MakeInstance(100002, 77.0f);
    Layer_AddInstance(room, loose);
    EXPECT_NE(loose->m_layerId, -1);
    EXPECT_EQ(Read(loose, "layer"), -1);

    // No such layer: the instance is taken off and keeps the id it was given.
    ASSERT_TRUE(Write(inst, "layer", 999));
    EXPECT_EQ(b->elementCount, 0);
    EXPECT_EQ(inst->m_layerId, 999);
    EXPECT_EQ(Read(inst, "layer"), -1);
}

TEST_F(LayerVariables, DepthWritesWaitForTheFlush) {
    CInstance* inst = MakeInstance(100001, 10.0f);
    Layer_AddInstance(room, inst);
    const int32_t start = inst->m_layerId;
    ASSERT_TRUE(Write(inst, "depth", 60));
    ASSERT_TRUE(Write(inst, "depth", 70));
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 1);
    EXPECT_EQ(inst->m_layerId, start) << "nothing moves inside the event";
    Layer_FlushDepthChanges();
    CLayer* now = Layer_Find(room, inst->m_layerId);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->depth, 70);
    EXPECT_EQ(Layer_Find(room, start), nullptr) << "the emptied dynamic layer is gone";
}

}  // namespace
