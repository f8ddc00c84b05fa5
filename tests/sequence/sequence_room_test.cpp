// Sequences in a room through the room's own code: the placed-sequence
// layer, element activation and release through the layer services, the
// per-frame update of the room's sequence elements and "elementID".
#include <cstring>
#include <memory>

#include "engine/code/sequence_provider.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_state.h"
#include "engine/sequence/sequence_install.h"
#include "tests/sequence/seam_guard.h"
#include "tests/sequence/sequence_fixture.h"

namespace {

// Runs sequences inside a real room, with the layer system on and the sequence code installed
// behind the provider interface. A room list in raw bytes is loaded into a layer of elements, the
// layer code then makes an instance for each element, and the room update moves those instances by
// way of the ids the room keeps. Each test gets a new room, made current for its duration.
class SequenceRoomTest : public SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        // Installed before the room exists, so the room and layer calls in the tests already reach
        // the sequence code.
        Sequence_Install();
        m_room = std::make_unique<CRoom>();
        Room_SetCurrent(m_room.get(), 0);
    }
    void TearDown() override {
        // The current room is cleared before the object is deleted, so nothing is left pointing at
        // a freed room.
        Room_SetCurrent(nullptr, -1);
        m_room.reset();
        Room_ResetState();
        SequenceTest::TearDown();
    }
    // A room list: int32 count and indices, after 8 bytes of other data.
    static std::vector<uint8_t> List(std::vector<int32_t> indices) {
        std::vector<uint8_t> bytes(8 + 4 + 4 * indices.size());
        const int32_t count = static_cast<int32_t>(indices.size());
        std::memcpy(&bytes[8], &count, 4);
        // With no indices the buffer is 12 bytes long, so element 12 does not exist and must not
        // be addressed.
        if (!indices.empty()) std::memcpy(&bytes[12], indices.data(), 4 * indices.size());
        return bytes;
    }

    // A member, so it exists before SetUp installs anything and is destroyed after TearDown has
    // finished.
    SequenceSeamGuard m_seams;
    std::unique_ptr<CRoom> m_room;
};

TEST_F(SequenceRoomTest, PlacedSequencesPlayOnTheirLayer) {
    // Three sequences make index 2 valid, while -1 and 99 stay outside the table.
    for (int i = 0; i < 3; ++i) SequenceManager_NewSequence();
    CSequence* s = SequenceManager_GetSequence(2);
    s->length = 100;
    s->loopMode = SEQUENCE_LOOP;
    const std::vector<uint8_t> list = List({2, -1, 99});
    ASSERT_TRUE(Sequence_Provider().LoadRoomSequences(m_room.get(), list.data(), list.size(), 8));
    CLayer* layer = Layer_FindByName(m_room.get(), "Sequence");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->depth, 0);
    ASSERT_NE(layer->elementsHead, nullptr);
    EXPECT_EQ(layer->elementsHead->next, nullptr);  // one element: 2; -1 and 99 skipped
    auto* element = static_cast<CLayerSequenceElement*>(layer->elementsHead);
    EXPECT_EQ(element->sequenceIndex, 2);
    // Loading places the element but does not start it; the instance is made when the element's
    // runtime is built.
    EXPECT_EQ(element->sequenceInstance, -1);

    Layer_BuildElementRuntime(m_room.get(), layer, element);
    CSequenceInstance* instance = SequenceManager_GetInstance(element->sequenceInstance);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sequenceIndex, 2);
    EXPECT_EQ(m_room->sequenceElementIds, std::vector<int32_t>{element->id});

    SequenceManager_UpdateAll(m_room.get(), 60);
    EXPECT_FLOAT_EQ(instance->headPosition, 0.5f);
    EXPECT_EQ(Real(Get(instance, "elementID")), element->id);
    EXPECT_EQ(instance->elementId, element->id);

    // Undoes the build: the instance leaves the table, the room forgets the element id, and the
    // instance's elementID goes back to -1.
    Layer_FreeElementRuntime(m_room.get(), element);
    EXPECT_EQ(SequenceManager_GetInstance(instance->index), nullptr);
    EXPECT_TRUE(m_room->sequenceElementIds.empty());
    EXPECT_EQ(Real(Get(instance, "elementID")), -1);
}

TEST_F(SequenceRoomTest, DamagedOrEmptyListsAddNothing) {
    SequenceManager_NewSequence();
    std::vector<uint8_t> list = List({0});
    // The list is 16 bytes long, so a 4-byte count at offset 14 would end at 18.
    EXPECT_FALSE(Sequence_AddRoomSequenceLayer(m_room.get(), list.data(), list.size(), 14));  // the count runs past the end
    list = List({0});
    const int32_t huge = 1000;
    std::memcpy(&list[8], &huge, 4);
    // A count of 1000 needs 4000 bytes of indices, but just 4 follow it.
    EXPECT_FALSE(Sequence_AddRoomSequenceLayer(m_room.get(), list.data(), list.size(), 8));
    list = List({});
    EXPECT_TRUE(Sequence_AddRoomSequenceLayer(m_room.get(), list.data(), list.size(), 8));
    // The bytes at offset 0 are zero, so there is nothing to add here either, and that is a
    // success.
    EXPECT_TRUE(Sequence_AddRoomSequenceLayer(m_room.get(), list.data(), list.size(), 0));
    // Neither the refused lists nor the empty ones leave a layer behind.
    EXPECT_EQ(Layer_FindByName(m_room.get(), "Sequence"), nullptr);
}

}  // namespace
