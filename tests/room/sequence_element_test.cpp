// Sequence elements: the builtins over a sequence player of the test's own,
// the change flags scripts set, the keyframe search and frame wrap of the
// track walk, and the world matrix the element and its origin give the
// drawing of the tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/code/sequence_provider.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/room/sequence_element.h"
#include "tests/support/graphics_fixture.h"
#include "tests/room/tilemap_fixture.h"

namespace {

// A sequence player: sequence 2 is 60 frames long with origin (10, 10);
// instances are made as elements are built.
struct FakePlayer : CNullSequenceProvider {
    // Keyed by handle. A std::map keeps its entries in place when others are added, so a pointer
    // given out by InstanceState holds until that instance is erased.
    std::map<int32_t, SequenceInstanceState> instances;
    // Handles are never used again after a free, so a number in the log stands for one instance
    // only.
    int32_t nextInstance = 0;
    // Records creation, destroy events and frees in call order; tests compare the whole list, so
    // an extra or missing call fails too.
    std::vector<std::string> log;
    float worldX = 0, worldY = 0;  // where the track walk saw the sequence point (10, 10)

    int32_t CreateInstance(CLayerSequenceElement* e) override {
        SequenceInstanceState s;
        s.sequenceIndex = e->sequenceIndex;
        s.headPosition = s.previousHeadPosition = e->headPosition;
        s.speedScale = e->speedScale;
        const int32_t index = nextInstance++;
        instances[index] = s;
        log.push_back("create " + std::to_string(index));
        return index;
    }
    void FreeInstance(int32_t i) override {
        log.push_back("free " + std::to_string(i));
        instances.erase(i);
    }
    // Uses find rather than the index operator, which would add an empty entry for an unknown
    // handle instead of giving null.
    SequenceInstanceState* InstanceState(int32_t i) override {
        auto it = instances.find(i);
        return it == instances.end() ? nullptr : &it->second;
    }
    bool SequenceFacts(int32_t seq, float* length, float* ox, float* oy) override {
        if (seq != 2) return false;
        *length = 60;
        *ox = 10;
        *oy = 10;
        return true;
    }
    // Sequence 2 is the only one known; any other value gives -1, which is how the tests provoke
    // the unknown-sequence report.
    int32_t Resolve(const RValue* v) override { return RValue_ToReal(v) == 2 ? 2 : -1; }
    void Pause(int32_t i) override { instances[i].paused = true; }
    void Resume(int32_t i) override { instances[i].paused = false; }
    void DestroyEvent(int32_t i) override { log.push_back("destroy " + std::to_string(i)); }
    bool HasEvaluatedTree(int32_t) override { return true; }
    // Draws nothing. It takes the point (10, 10) through the world matrix in force at the call,
    // with the translation in elements 12 and 13, so a test can see where the sequence origin
    // would land.
    void DrawTracks(const CullRect*, CLayer*, CLayerSequenceElement*, int32_t) override {
        const float* w = GR_Matrix_Ref(MATRIX_WORLD);
        worldX = 10 * w[0] + 10 * w[4] + w[12];
        worldY = 10 * w[1] + 10 * w[5] + w[13];
    }
};

class SequenceElementTest : public LayerBuiltinTest {
protected:
    void SetUp() override {
        LayerBuiltinTest::SetUp();
        // The fake player is already installed, since members are built before SetUp runs. So this
        // creation, at (100, 50) with sequence 2, is the first entry in every test's log.
        element = static_cast<int32_t>(Num("layer_sequence_create", {"Tiles", 100, 50, 2}));
    }
    void TearDown() override {
        Graphics_ResetState();
        LayerBuiltinTest::TearDown();  // frees the room's sequence instances through the player
    }
    // Looks the element up afresh on each call. The cast is unchecked, so the id must belong to a
    // sequence element.
    CLayerSequenceElement* Element() { return static_cast<CLayerSequenceElement*>(Layer_FindElement(room, element)); }
    // Valid only while the element has an instance: the index operator would add a blank state for
    // an unknown handle.
    SequenceInstanceState& State() { return player.instances[Element()->sequenceInstance]; }

    FakePlayer player;
    // Declared after the player, so it is built later and destroyed earlier; the player outlives
    // its own installation.
    ProviderScope<ISequenceProvider> installed{Sequence_SetProvider, &player};
    int32_t element = -1;
};

TEST_F(SequenceElementTest, CreatingInTheCurrentRoomMakesItsInstanceAndDestroyRunsItsEvents) {
    ASSERT_GE(element, 0);
    EXPECT_EQ(player.log, std::vector<std::string>{"create 0"});
    EXPECT_EQ(Num("layer_sequence_exists", {"Tiles", element}), 1);
    EXPECT_EQ(Num("layer_sequence_get_x", {element}), 100);
    CValue exists = Call("sequence_instance_exists", {2});
    EXPECT_EQ(RValue_ToReal(exists.raw()), 1);
    Num("layer_sequence_destroy", {element});
    // The destroy event comes before the free, so the instance's state still exists while its
    // event runs.
    EXPECT_EQ(player.log, (std::vector<std::string>{"create 0", "destroy 0", "free 0"}));
    exists = Call("sequence_instance_exists", {2});
    EXPECT_EQ(RValue_ToReal(exists.raw()), 0);
    // The layer is valid here and only the sequence is unknown; the next check swaps the two.
    // Texts are compared exactly, including the line break that only this one ends with.
    EXPECT_EQ(ReportOf([&] { Num("layer_sequence_create", {"Tiles", 0, 0, 7}); }),
              "layer_sequence_create() - couldn't find specified sequence\n");
    EXPECT_EQ(ReportOf([&] { Num("layer_sequence_create", {"nowhere", 0, 0, 2}); }),
              "layer_sequence_create() - could not find specified layer in current room");
}

TEST_F(SequenceElementTest, PlacementSettersMarkTheirChangesAndForeignIdsAreReported) {
    ASSERT_GE(element, 0);
    struct Case {
        const char* setter;
        const char* getter;
        uint32_t flag;
    } cases[] = {
        {"layer_sequence_x", "layer_sequence_get_x", SEQUENCE_CHANGED_POSITION},
        {"layer_sequence_y", "layer_sequence_get_y", SEQUENCE_CHANGED_POSITION},
        {"layer_sequence_xscale", "layer_sequence_get_xscale", SEQUENCE_CHANGED_SCALE},
        {"layer_sequence_yscale", "layer_sequence_get_yscale", SEQUENCE_CHANGED_SCALE},
        {"layer_sequence_angle", "layer_sequence_get_angle", SEQUENCE_CHANGED_ANGLE},
    };
    // A tilemap on the same layer gives an id that exists but is of another element type, so the
    // setters must check the type and not just that something was found. Setters report it;
    // getters quietly give -1.
    const int32_t map = static_cast<int32_t>(Num("layer_tilemap_create", {"Tiles", 0, 0, 0, 1, 1}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        // Flags add up between cases, so they are cleared first; the comparison below then shows
        // that the setter marks its own change and no other.
        Element()->changeFlags = 0;
        Num(c.setter, {element, 7.5});
        EXPECT_EQ(Num(c.getter, {element}), 7.5);
        EXPECT_EQ(Element()->changeFlags, c.flag);
        ClearDebug();
        Num(c.setter, {map, 1});
        EXPECT_EQ(Debug(), std::string(c.setter) + "() - invalid sequence element specified");
        ClearDebug();
        EXPECT_EQ(Num(c.getter, {map}), -1);
        EXPECT_EQ(Debug(), "");
    }
}

TEST_F(SequenceElementTest, HeadPositionIsKeptInsideTheSequence) {
    ASSERT_GE(element, 0);
    // The rows depend on their order, as each starts from the head the previous one left.
    // Positions are held within 0 to 60, and the flag is set only if the held value differs: -5
    // becomes 0, where the head already is, while 500 becomes 60. NaN becomes 0, which counts as a
    // move from 60.
    struct Case {
        double position;
        float head;
        bool changed;
    } cases[] = {
        {-5, 0, false},  // already at 0 and not moved since the last update
        {12.5, 12.5f, true},
        {12.5, 12.5f, false},
        {500, 60, true},
        {std::nan(""), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Element()->changeFlags = 0;
        Num("layer_sequence_headpos", {element, c.position});
        EXPECT_EQ(State().headPosition, c.head);
        EXPECT_EQ(State().previousHeadPosition, c.head);
        EXPECT_EQ(Element()->changeFlags, c.changed ? SEQUENCE_CHANGED_HEAD : 0u);
    }
    EXPECT_EQ(Num("layer_sequence_get_headpos", {element}), 0);
    EXPECT_EQ(Num("layer_sequence_get_length", {element}), 60);
}

TEST_F(SequenceElementTest, PlayRestartsAFinishedSequenceInItsDirection) {
    ASSERT_GE(element, 0);
    // A finished sequence restarts at the end it plays away from: frame 59 of 60 when running
    // backwards, 0 when running forwards. One that was only paused goes on from 33.
    struct Case {
        float direction;
        bool finished;
        float head;
    } cases[] = {{-1, true, 59}, {1, true, 0}, {1, false, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        State() = SequenceInstanceState{2, 33, 33, c.direction, 1, true, c.finished};
        Num("layer_sequence_play", {element});
        EXPECT_FALSE(State().paused);
        EXPECT_FALSE(State().finished);
        EXPECT_EQ(State().headPosition, c.head);
    }
    Num("layer_sequence_pause", {element});
    EXPECT_EQ(Num("layer_sequence_is_paused", {element}), 1);
    // Only the sign of the direction is kept, so -3 is stored as -1.
    Num("layer_sequence_headdir", {element, -3});
    EXPECT_EQ(Num("layer_sequence_get_headdir", {element}), -1);
    Num("layer_sequence_headdir", {element, 0});
    EXPECT_EQ(Num("layer_sequence_get_headdir", {element}), -1) << "0 keeps the direction";
    Num("layer_sequence_speedscale", {element, 2});
    EXPECT_EQ(Num("layer_sequence_get_speedscale", {element}), 2);
    EXPECT_EQ(Num("layer_sequence_get_headdir", {4242}), 1) << "a missing element gives 1";
    EXPECT_EQ(Num("layer_sequence_is_finished", {4242}), -1);
}

TEST_F(SequenceElementTest, ElementsOfAnotherRoomPlayNothingUntilThatRoomRuns) {
    CRoom* other = nullptr;
    const int32_t index = AddStoredRoom(&other);
    Layer_Create(other, 0, "Far");
    // Until it is reset, layer names are looked up in the stored room, which is how "Far" is
    // found.
    Num("layer_set_target_room", {index});
    const int32_t far = static_cast<int32_t>(Num("layer_sequence_create", {"Far", 0, 0, 2}));
    EXPECT_GE(far, 0);
    EXPECT_EQ(player.log, std::vector<std::string>{"create 0"}) << "no instance made for a stored room";
    // The element exists but has no instance, so the getters give their fallback values: -1 for
    // the head position and 1 for the direction.
    EXPECT_EQ(Num("layer_sequence_get_headpos", {far}), -1);
    EXPECT_EQ(Num("layer_sequence_get_headdir", {far}), 1);
    Num("layer_reset_target_room", {});
}

TEST_F(SequenceElementTest, TheElementPlacesTheSequenceOriginAtItsPosition) {
    ASSERT_GE(element, 0);
    GpuRecordingScope gpu;
    ResetGraphicsState();
    GR_Display().maxWidth = GR_Display().maxHeight = 4096;
    ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
    Num("layer_sequence_xscale", {element, 2});
    Num("layer_sequence_yscale", {element, 2});
    const CullRect region{0, 0, 640, 480};
    Layer_DrawSequence(&region, layer, Element());
    // With scale 2 the origin (10, 10) is moved by 20 each way, so the translation must be (80,
    // 30): 20 + 80 = 100 and 20 + 30 = 50. Without the origin taken off, the point would land at
    // (120, 70).
    EXPECT_FLOAT_EQ(player.worldX, 100);
    EXPECT_FLOAT_EQ(player.worldY, 50);
    const float* w = GR_Matrix_Ref(MATRIX_WORLD);
    EXPECT_EQ(w[0], 1.0f) << "the world matrix is put back";
    EXPECT_EQ(w[12], 0.0f);

    // The scale goes back to 1 so that the turn is tested alone. The origin is the centre of the
    // turn and stays at (100, 50) whatever the angle; the tolerance allows for rounding in the
    // sine and cosine.
    Num("layer_sequence_angle", {element, 90});
    Num("layer_sequence_xscale", {element, 1});
    Num("layer_sequence_yscale", {element, 1});
    Layer_DrawSequence(&region, layer, Element());
    EXPECT_NEAR(player.worldX, 100, 1e-4);
    EXPECT_NEAR(player.worldY, 50, 1e-4);
    ResetGraphicsState();
}

TEST(SequenceKeyframes, TheActiveKeyframeIsFoundBySpanAndTheLastOneAtTheEnd) {
    // Each key is start, length and stretched. Key 1 covers 10 up to 15 and leaves a gap until 20;
    // key 2 has length 0 but is stretched, so it lasts until key 3 starts at 30.
    const SequenceKeySpan keys[] = {{0, 10, false}, {10, 5, false}, {20, 0, true}, {30, 10, false}};
    // A span includes its start but not its end. The one exception is a head standing exactly at
    // the sequence length: 40 of 40 still gives key 3, while 40 of 50 gives -1.
    struct Case {
        float head, length;
        int32_t expected;
    } cases[] = {
        {0, 40, 0},   {9.9f, 40, 0}, {10, 40, 1}, {14.9f, 40, 1}, {15, 40, -1},  // gap after a short key
        {20, 40, 2},  {29, 40, 2},   {30, 40, 3}, {39.9f, 40, 3}, {40, 40, 3},   // the end counts for the last key
        {40, 50, -1}, {-1, 40, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Sequence_FindActiveKeyframe(keys, 4, c.head, c.length), c.expected) << c.head;
    const SequenceKeySpan stretched[] = {{0, 1, false}, {5, 1, true}};
    EXPECT_EQ(Sequence_FindActiveKeyframe(stretched, 2, 1e9f, 10), 1) << "the last stretched key has no end";
    // Head and length are equal here too, but with no keys there is no last one to fall back on,
    // so the answer must be -1.
    EXPECT_EQ(Sequence_FindActiveKeyframe(nullptr, 0, 0, 0), -1);
}

TEST(SequenceKeyframes, GraphicFramesWrapIntoTheSpritesFrames) {
    // The fraction is dropped and negative positions count back from the end: -2 of 5 gives 3.
    // Exact multiples such as -5 must give 0, not 5, which would be past the last frame. No frames
    // at all gives 0 instead of dividing by zero, and so does 1e30, which does not fit a 32-bit
    // integer.
    struct Case {
        float position;
        int32_t frames, expected;
    } cases[] = {{-2, 5, 3}, {7, 5, 2}, {4.9f, 5, 4}, {-5, 5, 0}, {-10, 5, 0}, {3, 0, 0}, {1e30f, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Sequence_WrapImageIndex(c.position, c.frames), c.expected) << c.position << " of " << c.frames;
}

}  // namespace
