// The per-frame layer animation: layer scrolling, background and sprite
// image indices by speed type with their wrap, and the stop at the elements
// of deactivated instances.
#include <gtest/gtest.h>

#include "engine/assets/assets_state.h"
#include "engine/datafile/data_file.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "tests/room/room_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

using datafile::RoomLayerRecord;

class RoomAnimationTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Sprite 3: four frames at 30 frames per second; sprite 4: two frames
        // per game frame (0 to 2 are fillers).
        for (int32_t i = 0; i < 3; ++i) SpriteFixture_Add({});
        // The tests name these sprites by number, so the returned indices are asserted. A failure
        // here also keeps the test body from running.
        ASSERT_EQ(SpriteFixture_Add({.frames = 4, .playbackSpeed = 30.0f, .playbackSpeedType = 0}), 3);
        ASSERT_EQ(SpriteFixture_Add({.frames = 2, .playbackSpeed = 1.0f, .playbackSpeedType = 1}), 4);
    }
    void TearDown() override {
        Assets_ResetState();
        RoomTest::TearDown();
    }

    // Builds a game with one room and one object, so placed instances use object 0. The function
    // returns a value and cannot use a fatal assertion; a failed load is reported and gives null,
    // which each caller must check before going on.
    CRoom* LoadRoom(std::vector<RoomLayerRecord> layers, std::vector<datafile::RoomInstanceRecord> instances = {}) {
        Game game = NewGame();
        game.objects = {LoggingObject("o_thing", {})};
        datafile::RoomRecord room;
        room.name = "rm_anim";
        room.layers = std::move(layers);
        room.instances = std::move(instances);
        game.rooms = {room};
        if (!Load(game)) {
            ADD_FAILURE() << DataFile_Error();
            return nullptr;
        }
        StartGame();
        return Room_Current();
    }

    // The speed type picks the unit of `speed`: 1 counts images per game frame, 0 images per
    // second. The scroll speeds are fixed, so each update moves the layer by 1.5 and -2.
    static RoomLayerRecord BackgroundLayer(int32_t id, int32_t sprite, float speed, int32_t speedType) {
        RoomLayerRecord layer;
        layer.name = "Background" + std::to_string(id);
        layer.id = id;
        layer.type = datafile::kLayerBackground;
        layer.hSpeed = 1.5f;
        layer.vSpeed = -2.0f;
        layer.background.sprite = sprite;
        layer.background.imageSpeed = speed;
        layer.background.speedType = speedType;
        return layer;
    }

    // Reads the list's head without checking its type or the lookup, so the layer must exist and
    // its first element must be the background.
    static float BackgroundIndex(CRoom* room, int32_t layerId) {
        const CLayer* layer = Layer_Find(room, layerId);
        const auto* element = static_cast<const CLayerBackgroundElement*>(layer->elementsHead);
        return element->background->imageIndex;
    }
};

TEST_F(RoomAnimationTest, BackgroundsAdvanceBySpeedTypeAndWrapOnce) {
    // Per game frame 1.5, and 30 per second at the fixture's 60 frames per
    // second (0.5 a frame); both wrap at four frames.
    CRoom* room = LoadRoom({BackgroundLayer(1, 3, 1.5f, 1), BackgroundLayer(2, 3, 30.0f, 0)});
    ASSERT_NE(room, nullptr);
    // Layer 1 after each update: 1.5, 3.0, then 4.5 less the four frames is 0.5, then 2.0. The
    // remainder is kept; a reset to zero would give 0 and 1.5 instead.
    const float perFrame[] = {1.5f, 3.0f, 0.5f, 2.0f};
    for (float expected : perFrame) {
        Room_UpdateLayerAnimation(room);
        EXPECT_FLOAT_EQ(BackgroundIndex(room, 1), expected);
    }
    const CLayer* layer = Layer_Find(room, 1);
    // Four updates of 1.5 and -2 give 6 and -8; the offsets are not wrapped with the image index.
    EXPECT_FLOAT_EQ(layer->xOffset, 6.0f);
    EXPECT_FLOAT_EQ(layer->yOffset, -8.0f);
    // Layer 2 gains 30 / 60 = 0.5 an update, so four updates bring it to 2, still short of its
    // four frames.
    EXPECT_NEAR(BackgroundIndex(room, 2), 30.0f * 4 / 60.0f, 1e-4);
}

TEST_F(RoomAnimationTest, SpritesUseTheirPlaybackSpeedTimesTheElementSpeed) {
    RoomLayerRecord assets;
    assets.name = "Assets";
    assets.id = 5;
    assets.type = datafile::kLayerAssets;
    datafile::LayerSpriteRecord perSecond, perFrame;
    perSecond.sprite = 3;
    perSecond.imageSpeed = 2.0f;  // 30 fps x 2 / 60 = 1 a frame
    perFrame.sprite = 4;
    perFrame.imageSpeed = 1.5f;  // 1 x 1.5 a frame, wraps at 2
    assets.sprites = {perSecond, perFrame};
    CRoom* room = LoadRoom({assets});
    ASSERT_NE(room, nullptr);

    // Two updates take the first sprite to 2, below its four frames, and the second to 3, past its
    // two, so one wraps and the other does not.
    Room_UpdateLayerAnimation(room);
    Room_UpdateLayerAnimation(room);

    const CLayer* layer = Layer_Find(room, 5);
    std::vector<float> indices;
    // The indices are collected in list order, so the checks below also rely on the elements
    // keeping the order of the records.
    for (const CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
        if (e->type == LAYER_ELEMENT_SPRITE) indices.push_back(static_cast<const CLayerSpriteElement*>(e)->imageIndex);
    }
    ASSERT_EQ(indices.size(), 2u);
    EXPECT_FLOAT_EQ(indices[0], 2.0f);
    EXPECT_FLOAT_EQ(indices[1], 1.0f) << "3.0 loses 2 once";
}

// A sprite on a layer of instances animates while instances come and go
// around it; the layer's instances themselves are passed over.
TEST_F(RoomAnimationTest, SpritesAmongInstancesAnimateWhileTheInstancesComeAndGo) {
    CRoom* room = LoadRoom({InstanceLayer("Instances", 10, 0, {100001, 100002})}, {Placed(0, 100001), Placed(0, 100002)});
    ASSERT_NE(room, nullptr);
    CLayer* layer = Layer_Find(room, 10);
    ASSERT_NE(layer, nullptr);
    CInstance* first = Instance_Find(100001);
    CInstance* second = Instance_Find(100002);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The sprite element comes from the pool and is added after the room has started, so it joins
    // a list that already holds both instances. Sprite 4 plays one image per game frame, so a
    // speed of 0.25 adds 0.25 an update.
    auto* sprite = static_cast<CLayerSpriteElement*>(ElementPool_Alloc(LAYER_ELEMENT_SPRITE));
    sprite->spriteIndex = 4;
    sprite->imageSpeed = 0.25f;
    Layer_AddElement(room, layer, sprite, false);
    struct Step {
        const char* what;
        void (*change)(CRoom*, CLayer*, CInstance*, CInstance*);
    };
    // The steps build on each other: the layer goes from two instances to one, to none, and back
    // to two, with the sprite staying on it throughout.
    const Step steps[] = {
        {"among two instances", [](CRoom*, CLayer*, CInstance*, CInstance*) {}},
        {"one instance left",
         [](CRoom* r, CLayer* l, CInstance* a, CInstance*) { Layer_RemoveInstanceFromLayer(r, l, a); }},
        {"no instance left",
         [](CRoom* r, CLayer* l, CInstance*, CInstance* b) { Layer_RemoveInstanceFromLayer(r, l, b); }},
        {"both back", [](CRoom* r, CLayer* l, CInstance* a, CInstance* b) {
             Layer_AddInstanceToLayer(r, l, a);
             Layer_AddInstanceToLayer(r, l, b);
         }}};
    // Four updates end at 1.0, below the sprite's two frames, so no wrap hides a missed or doubled
    // step.
    float expected = 0.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(room, layer, first, second);
        Room_UpdateLayerAnimation(room);
        expected += 0.25f;
        EXPECT_FLOAT_EQ(sprite->imageIndex, expected);
    }
    // The instance count leaves the sprite out, while the element count takes in both instances
    // and the sprite, 2 + 1 = 3.
    EXPECT_EQ(layer->instanceElementCount, 2);
    EXPECT_EQ(layer->elementCount, 3);
}

TEST_F(RoomAnimationTest, NothingMovesWithoutTheLayerSystem) {
    CRoom* room = LoadRoom({BackgroundLayer(1, 3, 1.0f, 1)});
    ASSERT_NE(room, nullptr);
    // The system is switched off only after loading, so the room has its layers and only the
    // update is affected. With it on, one update would give an index of 1 and an x offset of 1.5.
    Layer_SetSystemOn(false);
    Room_UpdateLayerAnimation(room);
    // The switch is global. Nothing between the two calls can leave the test early, so it is on
    // again for whatever follows.
    Layer_SetSystemOn(true);
    EXPECT_FLOAT_EQ(BackgroundIndex(room, 1), 0.0f);
    EXPECT_FLOAT_EQ(Layer_Find(room, 1)->xOffset, 0.0f);
}

}  // namespace
