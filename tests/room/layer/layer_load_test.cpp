// Layers read from ROOM chunks the writer made (through the real main pass),
// copies of a room's layers, damaged layer lists, and the saved-layer record.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/datafile/data_file.h"
#include "engine/file/buffer.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "tests/room/room_fixture.h"

namespace {

using datafile::LayerEffectProperty;
using datafile::RoomLayerRecord;
using datafile::RoomRecord;

class LayerLoadTest : public RoomTest {
protected:
    // Loads one room holding `layers` and gives its table record.
    CRoom* LoadRoom(std::vector<RoomLayerRecord> layers) {
        // The room is the only one in the game, so its index in the table is 0. The load is
        // checked with EXPECT because ASSERT can't be used in a function that returns a value;
        // callers therefore test the returned room for null before they go on.
        Game game = NewGame();
        RoomRecord room;
        room.name = "rm_layers";
        room.layers = std::move(layers);
        game.rooms = {room};
        EXPECT_TRUE(Load(game)) << DataFile_Error();
        return Room_Get(0);
    }
};

// Valid only for parameters whose values are floats. Parameters of type 4 hold string pointers in
// the same field, so the caller has to look at valueType first.
std::vector<float> Floats(const LayerEffectParam& p) {
    const float* v = static_cast<const float*>(p.values);
    return std::vector<float>(v, v + p.componentCount);
}

// Kinds and names of a layer's elements: "t:x,y" tiles, "s:name" sprites,
// "q:name" sequences, "p:name" particle systems, "i:id" instances.
std::string Describe(const CLayer* layer) {
    std::ostringstream out;
    for (const CLayerElement* e = layer->elementsHead; e; e = e->next) {
        if (e != layer->elementsHead) out << ' ';
        switch (e->type) {
            case LAYER_ELEMENT_TILE: {
                auto* t = static_cast<const CLayerTileElement*>(e);
                out << "t:" << t->x << ',' << t->y;
                break;
            }
            case LAYER_ELEMENT_SPRITE: out << "s:" << e->name; break;
            case LAYER_ELEMENT_SEQUENCE: out << "q:" << e->name; break;
            case LAYER_ELEMENT_PARTICLE: out << "p:" << e->name; break;
            case LAYER_ELEMENT_INSTANCE: out << "i:" << static_cast<const CLayerInstanceElement*>(e)->instanceId; break;
            // An unexpected kind is printed by its number, so it shows up in the failed comparison
            // instead of vanishing from the text.
            default: out << "k" << e->type; break;
        }
    }
    return out.str();
}

// The layer ids in list order with blanks between them, such as "13 11 12 10". Depths are left
// out, since the copy test compares order alone.
std::string Order(CRoom* room) {
    std::string out;
    for (CLayer* l = Room_LayerState(room).head; l; l = l->next) out += (out.empty() ? "" : " ") + std::to_string(l->id);
    return out;
}

TEST_F(LayerLoadTest, EffectPropertiesBecomeParametersGroupedByName) {
    RoomLayerRecord layer;
    layer.name = "Fx";
    layer.id = 4;
    layer.type = datafile::kLayerEmpty;
    layer.effectEnabled = true;
    layer.effectType = "_filter_tint";
    layer.effectProperties = {
        LayerEffectProperty{0, "g_Amount", "0.5"},
        LayerEffectProperty{1, "g_Tint", "#FF0000FF"},
        LayerEffectProperty{2, "g_Image", "noise.png"},  // a file: no parameter
        LayerEffectProperty{0, "g_Array", "1"},
        LayerEffectProperty{0, "g_Array", "2"},
        LayerEffectProperty{2, "g_Texture", "tex_grain"},
        LayerEffectProperty{0, "g_Unset", std::nullopt},  // no value text: skipped
        LayerEffectProperty{1, "g_Plain", "red"},           // no '#': opaque white
        LayerEffectProperty{0, "g_Amount", "0.75"},         // apart from its run: merged
    };
    CRoom* room = LoadRoom({layer});
    ASSERT_NE(room, nullptr);
    CLayer* fx = Layer_Find(room, 4);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->effectEnabled);
    EXPECT_TRUE(fx->effectActive);
    const LayerEffectInfo* info = fx->effectInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->typeName, "_filter_tint");
    // The layer's type is the empty one, not the effect type, so its effect is confined to the
    // layer itself. The next test shows the opposite case.
    EXPECT_TRUE(info->affectsSingleLayerOnly);
    // Nine properties less the file and the one without a value leave seven. The second g_Array
    // and the late g_Amount join parameters that already exist, which leaves five.
    ASSERT_EQ(info->paramCount, 5);
    struct Expect {
        const char* name;
        int32_t type;
        std::vector<float> values;
    };
    // Parameters stand in the order in which their names first appear, so g_Amount stays first
    // although its second value is the last property. In the colour, FF becomes 1 and 00 becomes
    // 0, which gives four components from one property.
    const Expect expect[] = {
        {"g_Amount", 1, {0.5f, 0.75f}},
        {"g_Tint", 1, {1, 0, 0, 1}},
        {"g_Array", 1, {1, 2}},
        {"g_Texture", 4, {}},
        {"g_Plain", 1, {1, 1, 1, 1}},
    };
    for (int32_t i = 0; i < info->paramCount; ++i) {
        SCOPED_TRACE(expect[i].name);
        const LayerEffectParam& p = info->params[i];
        EXPECT_STREQ(p.name, expect[i].name);
        EXPECT_EQ(p.valueType, expect[i].type);
        // Here the values are an array of char pointers, so they are compared as text and must not
        // go through Floats.
        if (p.valueType == 4) {
            ASSERT_EQ(p.componentCount, 1);
            EXPECT_STREQ(static_cast<char**>(p.values)[0], "tex_grain");
        } else {
            EXPECT_EQ(Floats(p), expect[i].values);
        }
    }
}

TEST_F(LayerLoadTest, TypeDataFollowsThePropertiesAndEffectLayersDoNotAffectOnlyThemselves) {
    RoomLayerRecord instances = InstanceLayer("Inst", 1, 0, {100001, 100002});
    // The two properties lie before the instance ids in the layer's data. A reader that stepped
    // over them by the wrong length would take the ids from the wrong place, even though no effect
    // comes of these properties.
    instances.effectProperties = {LayerEffectProperty{0, "a", "1"}, LayerEffectProperty{0, "b", "2"}};
    RoomLayerRecord effect;
    effect.name = "Effect";
    effect.id = 2;
    effect.depth = -10;
    effect.type = datafile::kLayerEffect;
    effect.effectType = "_filter_blur";
    CRoom* room = LoadRoom({instances, effect});
    ASSERT_NE(room, nullptr);
    CLayer* inst = Layer_Find(room, 1);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->effectInfo, nullptr) << "no type name, no description";
    EXPECT_EQ(Describe(inst), "i:100002 i:100001") << "the ids after two properties, in reverse";
    CLayer* fx = Layer_Find(room, 2);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->effectInfo, nullptr);
    EXPECT_FALSE(fx->effectInfo->affectsSingleLayerOnly);
    EXPECT_EQ(fx->elementCount, 0);
    EXPECT_EQ(Room_LayerState(room).head, fx) << "lower depth first";
}

// One layer with each asset kind. The values within a record mostly differ from each other, so
// that a reader that mixes up two fields is noticed.
RoomLayerRecord AssetLayer() {
    RoomLayerRecord layer;
    layer.name = "Assets";
    layer.id = 3;
    layer.depth = 100;
    layer.type = datafile::kLayerAssets;
    datafile::RoomTileRecordW t1, t2;
    t1.x = 1;
    t1.y = 2;
    t1.background = 5;
    t1.sourceX = 16;
    t1.sourceY = 32;
    t1.width = 8;
    t1.height = 4;
    t1.xScale = 2.0f;
    // The top byte is the alpha and the lower three are the blend colour: 0x80 is 128, so the
    // element gets alpha 128/255 and colour 0x112233.
    t1.colour = 0x80112233u;
    t2.x = 3;
    t2.y = 4;
    layer.assetTiles = {t1, t2};
    datafile::LayerSpriteRecord s1;
    s1.name = "S1";
    s1.sprite = 9;
    s1.x = -5;
    s1.y = 6;
    s1.imageIndex = 2.5f;
    s1.imageSpeed = 0.5f;
    s1.angle = 45.0f;
    s1.colour = 0xFF00FF00u;
    layer.sprites = {s1};
    // Sequences are written with the sprite record type, so three of its fields carry the meanings
    // noted beside them.
    datafile::LayerSpriteRecord q;
    q.name = "Q1";
    q.sprite = 4;         // sequence index
    q.imageSpeed = 1.5f;  // speed scale
    q.imageIndex = 12.0f; // head position
    layer.sequences = {q};
    datafile::LayerParticleSystemRecord p;
    p.name = "P1";
    p.system = 2;
    p.x = 7;
    p.angle = 90.0f;
    layer.particleSystems = {p};
    return layer;
}

TEST_F(LayerLoadTest, AssetElementsAreReadReversedAndACopyRestoresTheFileOrder) {
    CRoom* stored = LoadRoom({AssetLayer()});
    ASSERT_NE(stored, nullptr);
    CLayer* layer = Layer_Find(stored, 3);
    ASSERT_NE(layer, nullptr);
    // The file holds tiles, sprites, sequences and particle systems in that order. The whole run
    // is turned round, not just each kind, so the first tile ends up as the tail.
    EXPECT_EQ(Describe(layer), "p:P1 q:Q1 s:S1 t:3,4 t:1,2");

    auto* tile = static_cast<CLayerTileElement*>(layer->elementsTail);
    EXPECT_TRUE(tile->visible);
    EXPECT_EQ(tile->spriteIndex, 5);
    EXPECT_EQ(tile->regionLeft, 16);
    EXPECT_EQ(tile->regionTop, 32);
    EXPECT_EQ(tile->regionWidth, 8);
    EXPECT_EQ(tile->regionHeight, 4);
    EXPECT_FLOAT_EQ(tile->xScale, 2.0f);
    EXPECT_EQ(tile->blendColour, 0x112233);
    EXPECT_FLOAT_EQ(tile->alpha, 128.0f / 255.0f);
    EXPECT_EQ(tile->name, nullptr);

    // Two steps from the head, past P1 and Q1, stands S1. The static casts here rely on the order
    // checked above.
    auto* sprite = static_cast<CLayerSpriteElement*>(layer->elementsHead->next->next);
    EXPECT_EQ(sprite->spriteIndex, 9);
    EXPECT_FLOAT_EQ(sprite->x, -5.0f);
    EXPECT_FLOAT_EQ(sprite->imageIndex, 2.5f);
    // The sprite's start frame sets both imageIndex and headPosition, so both read 2.5.
    EXPECT_FLOAT_EQ(sprite->headPosition, 2.5f);
    EXPECT_FLOAT_EQ(sprite->imageSpeed, 0.5f);
    EXPECT_FLOAT_EQ(sprite->angle, 45.0f);
    EXPECT_EQ(sprite->blendColour, 0x00FF00);
    EXPECT_FLOAT_EQ(sprite->alpha, 1.0f);
    // The name points into the loaded file data instead of being a copy, so it is valid only as
    // long as that data is.
    EXPECT_TRUE(Wad_ContainsPointer(sprite->name)) << "names are used where they lie";

    auto* sequence = static_cast<CLayerSequenceElement*>(layer->elementsHead->next);
    EXPECT_EQ(sequence->sequenceIndex, 4);
    EXPECT_FLOAT_EQ(sequence->speedScale, 1.5f);
    EXPECT_FLOAT_EQ(sequence->headPosition, 12.0f);
    // Loading stores only which asset to use. No running sequence exists yet, which -1 marks; the
    // particle system below is in the same state.
    EXPECT_EQ(sequence->sequenceInstance, -1);
    auto* particles = static_cast<CLayerParticleElement*>(layer->elementsHead);
    EXPECT_EQ(particles->assetIndex, 2);
    EXPECT_EQ(particles->systemIndex, -1);
    EXPECT_FLOAT_EQ(particles->x, 7.0f);
    EXPECT_FLOAT_EQ(particles->angle, 90.0f);

    // The copy goes into a room outside the room table, so the stored record and its copy can be
    // compared side by side.
    CRoom live;
    CRoom_CopyLayers(&live, stored);
    CLayer* copy = Layer_Find(&live, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Describe(copy), "t:1,2 t:3,4 s:S1 q:Q1 p:P1");
    // The copy's head and the source's tail are both the first tile of the file, so they must
    // carry the same id.
    EXPECT_EQ(copy->elementsHead->id, layer->elementsTail->id) << "copies keep the element ids";
    auto* copiedSprite = static_cast<CLayerSpriteElement*>(copy->elementsHead->next->next);
    EXPECT_FLOAT_EQ(copiedSprite->headPosition, 2.5f);
    // This compares pointers, not text: the copy shares the name with its source.
    EXPECT_EQ(copiedSprite->name, sprite->name);
}

TEST_F(LayerLoadTest, BackgroundAndTilemapLayersAndTheirCopies) {
    RoomLayerRecord background;
    background.name = "Back";
    background.id = 10;
    background.depth = 500;
    background.type = datafile::kLayerBackground;
    background.background.sprite = 6;
    background.background.tileH = true;
    background.background.stretch = true;
    background.background.colour = 0x40ABCDEFu;
    background.background.imageSpeed = 3.0f;
    background.background.speedType = 1;
    RoomLayerRecord tiles;
    tiles.name = "Tiles";
    tiles.id = 11;
    tiles.depth = 200;
    tiles.xOffset = 4.5f;
    tiles.hSpeed = -1.0f;
    tiles.visible = false;
    tiles.type = datafile::kLayerTilemap;
    tiles.tilemap.tileset = 1;
    tiles.tilemap.width = 3;
    tiles.tilemap.height = 2;
    tiles.tilemap.tiles = {1, 2, 3, 4, 5, 6};
    // Differs from the layer above only in its id and tileset, so a missing element can only come
    // from the negative tileset.
    RoomLayerRecord noTileset = tiles;
    noTileset.id = 12;
    noTileset.tilemap.tileset = -1;
    CRoom* stored = LoadRoom({background, tiles, noTileset});
    ASSERT_NE(stored, nullptr);

    CLayer* back = Layer_Find(stored, 10);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->elementCount, 1);
    auto* be = static_cast<CLayerBackgroundElement*>(back->elementsHead);
    ASSERT_NE(be->background, nullptr);
    // A background element has no name of its own in the file and points to the layer's name.
    EXPECT_EQ(be->name, back->name);
    EXPECT_EQ(be->background->spriteIndex, 6);
    EXPECT_TRUE(be->background->hTiled);
    // Only horizontal tiling was set in the record, so a mix-up of the two flags would show here.
    EXPECT_FALSE(be->background->vTiled);
    EXPECT_TRUE(be->background->stretch);
    EXPECT_EQ(be->background->blendColour, 0xABCDEF);
    // The top byte 0x40 is 64, hence 64/255, and the remaining 0xABCDEF is the colour checked
    // above.
    EXPECT_FLOAT_EQ(be->background->alpha, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(be->background->imageSpeed, 3.0f);
    EXPECT_FLOAT_EQ(be->background->xScale, 1.0f);

    CLayer* map = Layer_Find(stored, 11);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->visible);
    EXPECT_FLOAT_EQ(map->xOffset, 4.5f);
    EXPECT_FLOAT_EQ(map->hSpeed, -1.0f);
    auto* te = static_cast<CLayerTilemapElement*>(map->elementsHead);
    ASSERT_NE(te, nullptr);
    EXPECT_EQ(te->tileSet, 1);
    // Checked with ASSERT because the comparison below reads six cells through a bare pointer.
    ASSERT_EQ(te->width * te->height, 6);
    EXPECT_TRUE(Wad_ContainsPointer(te->cells)) << "cells are used in place";
    EXPECT_EQ(std::vector<uint32_t>(te->cells, te->cells + 6), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Layer_Find(stored, 12)->elementCount, 0) << "a negative tileset gives no element";
    EXPECT_EQ(Layer_GetMaxLoadedId(), 12);
    // Layer 12 counts towards the largest id although it has no element, so the next id is 13. The
    // new layer has depth 0 and therefore heads the order that the copies are compared with below.
    EXPECT_EQ(Layer_Create(stored, 0, nullptr)->id, 13);

    // The copy owns its cells, starts with the full mask and is never dynamic.
    te->mask = 0x1234;
    map->dynamic = true;
    CRoom live;
    CRoom_CopyLayers(&live, stored);
    CLayer* copy = Layer_Find(&live, 11);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->dynamic);
    auto* ce = static_cast<CLayerTilemapElement*>(copy->elementsHead);
    EXPECT_EQ(ce->mask, 0x7FFFFFFFu);
    EXPECT_FALSE(Wad_ContainsPointer(ce->cells));
    // Written through the copy to show that the two maps don't share cells. Were they shared, each
    // later copy of the room would start with the changed tile.
    ce->cells[0] = 99;
    EXPECT_EQ(te->cells[0], 1u) << "changing the live tiles leaves the stored record";
    auto* cb = static_cast<CLayerBackgroundElement*>(Layer_Find(&live, 10)->elementsHead);
    ASSERT_NE(cb->background, nullptr);
    EXPECT_NE(cb->background, be->background);
    EXPECT_EQ(cb->background->blendColour, 0xABCDEF);
    // The depths are 0, 200, 200 and 500. Layers 11 and 12 share a depth and keep their file
    // order.
    EXPECT_EQ(Order(&live), "13 11 12 10");

    // A copy keeps the source's order whatever the depths say.
    back->depth = -5;
    // Only the depth field was written, so layer 10 still stands last in the source. Placing each
    // layer by depth would give "10 13 11 12" here.
    CRoom again;
    CRoom_CopyLayers(&again, stored);
    EXPECT_EQ(Order(&again), "13 11 12 10");
}

}  // namespace
