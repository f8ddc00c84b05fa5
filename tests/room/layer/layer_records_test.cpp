// Damaged layer lists are refused with a reason; saved layers read back as
// they were written, and a cut or damaged saved record is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>

#include "engine/file/buffer.h"
#include "engine/io/layer_save.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "tests/room/layer/layer_fixture.h"

namespace {

// A little-endian byte image built by hand.
struct Image {
    // The bytes written so far; an offset in the image is simply an index into this vector.
    std::vector<uint8_t> bytes;
    // The offset the next write will get, so calling it just before a write records where that
    // field lands.
    uint32_t Here() const { return static_cast<uint32_t>(bytes.size()); }
    // The low byte goes first whatever the byte order of the machine: 0x01020304 is stored as 04
    // 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The bits are copied with memcpy, because reading a float through an integer pointer is
    // undefined; 1.0f becomes the word 0x3F800000.
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    // The + 1 takes the terminating zero along, so "Inst" occupies five bytes.
    void Text(const char* t) { bytes.insert(bytes.end(), t, t + std::strlen(t) + 1); }
    // Overwrites four bytes already written and does not grow the image, so at + 4 must not exceed
    // its size. Forward offsets rely on it: a zero holds the place until the target's offset is
    // known.
    void Patch(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// Offsets of the fields the damage cases change.
struct Layout {
    // Positions in the image, not the values stored there, so a damage case can hand them straight
    // to Patch. typeData is the first word after the part that is common to the layer types; its
    // meaning depends on the type word.
    uint32_t listCount, layerOffsetField, nameField, propertyCount, type, typeData;
};

// One instances layer (ids 100001, 100002) named "Inst", then its name text,
// followed by room for other type data.
Image ValidImage(Layout* at) {
    // With the writes below the record starts at 12, its property count is at 56, its type data at
    // 60 and the name at 76; padding brings the image to 84 bytes. An added field shifts these
    // distances, on which the damage cases rest.
    Image image;
    image.U32(0xDEADBEEF);  // offset 0 means "none"
    // The list is a count followed by one offset per layer, so the loader is given this position
    // and reaches the record through the next word.
    at->listCount = image.Here();
    image.U32(1);
    at->layerOffsetField = image.Here();
    image.U32(0);  // patched
    const uint32_t record = image.Here();
    image.Patch(at->layerOffsetField, record);
    // The name offset is the first field of the record, so this is the same position as the record
    // itself.
    at->nameField = image.Here();
    image.U32(0);  // name, patched
    image.U32(7);  // id
    at->type = image.Here();
    image.U32(2);  // instances
    image.U32(25);  // depth
    for (int i = 0; i < 4; ++i) image.F32(0);
    image.U32(1);  // visible
    image.U32(0);  // effect enabled
    image.U32(0);  // effect type
    at->propertyCount = image.Here();
    image.U32(0);
    at->typeData = image.Here();
    // The type data of an instances layer: a count, then that many instance ids.
    image.U32(2);
    image.U32(100001);
    image.U32(100002);
    image.U32(0);  // room for a third word of other types
    const uint32_t name = image.Here();
    image.Text("Inst");
    image.Patch(at->nameField, name);
    while (image.bytes.size() % 4) image.bytes.push_back(0);
    return image;
}

using LayerRecords = LayerTest;

TEST_F(LayerRecords, AHandMadeListLoadsWithCopiedNames) {
    Layout at;
    Image image = ValidImage(&at);
    CRoom* room = MakeRoom();
    char error[160];
    ASSERT_TRUE(Layer_LoadRoomLayers(room, image.bytes.data(), image.bytes.size(), at.listCount, error, sizeof error))
        << error;
    CLayer* layer = Layer_Find(room, 7);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->name, "Inst");
    // 84 - 8 = 76 is where the name text starts: its five bytes and three of padding fill the last
    // eight.
    EXPECT_NE(layer->name, reinterpret_cast<const char*>(image.bytes.data() + image.bytes.size() - 8))
        << "bytes that are not the loaded image are not kept";
    // The ids are stored as 100001, 100002; the list comes out the other way round because a newly
    // added instance leads it.
    EXPECT_EQ(Elements(layer), "i100002 i100001");
    EXPECT_EQ(Layer_GetMaxLoadedId(), 7);
}

// One way to spoil a valid image. The function gets the image by reference, so it may append data
// as well as patch fields.
struct DamageCase {
    const char* name;
    std::function<void(Image&, const Layout&)> damage;
    const char* reason;  // part of the error text
};

TEST_F(LayerRecords, DamagedListsAreRefusedWithTheirReason) {
    // Some counts also defeat simple size arithmetic: 0x40000000 ids of four bytes make 2^32
    // bytes, which is 0 in 32 bits, and a property count of 0xFFFFFFFF is -1 when signed. The bad
    // layer offset is 84 - 8 = 76, inside the image but with too little room behind it for a
    // record.
    const DamageCase cases[] = {
        {"layer count past the end", [](Image& i, const Layout& a) { i.Patch(a.listCount, 0x10000000); },
         "layer list count"},
        {"layer offset past the end",
         [](Image& i, const Layout& a) { i.Patch(a.layerOffsetField, static_cast<uint32_t>(i.bytes.size()) - 8); },
         "record 0 outside"},
        {"property count past the end", [](Image& i, const Layout& a) { i.Patch(a.propertyCount, 0x7FFFFFFF); },
         "effect property count"},
        {"negative property count", [](Image& i, const Layout& a) { i.Patch(a.propertyCount, 0xFFFFFFFF); },
         "effect property count"},
        {"instance count past the end", [](Image& i, const Layout& a) { i.Patch(a.typeData, 0x40000000); },
         "instance count"},
        {"name outside the file", [](Image& i, const Layout& a) { i.Patch(a.nameField, 0xFFFFFF00); },
         "name outside"},
        {"name without its end",
         [](Image& i, const Layout& a) {
             // The last padding byte becomes a letter and the name offset points at it, 83. The
             // name then starts inside the file but no zero follows before the end, so checking
             // the start alone would not catch it.
             i.bytes.back() = 'x';
             i.Patch(a.nameField, static_cast<uint32_t>(i.bytes.size()) - 1);
         },
         "name outside"},
        {"tilemap larger than the file",
         [](Image& i, const Layout& a) {
             // The type data is now read as a tilemap, with width and height in its second and
             // third words. A million cells cannot fit in an image of 84 bytes, even at one byte
             // each.
             i.Patch(a.type, 4);
             i.Patch(a.typeData, 0);
             i.Patch(a.typeData + 4, 1000);
             i.Patch(a.typeData + 8, 1000);
         },
         "tilemap of 1000 x 1000"},
        {"tilemap of negative size",
         [](Image& i, const Layout& a) {
             // Both sizes read as -1, and their product is 1, so a check of the cell count alone
             // would accept them. The expected reason therefore speaks of the size, not of the
             // cells.
             i.Patch(a.type, 4);
             i.Patch(a.typeData, 0);
             i.Patch(a.typeData + 4, 0xFFFFFFFF);
             i.Patch(a.typeData + 8, 0xFFFFFFFF);
         },
         "tilemap size"},
        {"tilemap whose cell count overflows 32 bits",
         [](Image& i, const Layout& a) {
             // 0x10000 x 0x10000 is 2^32, which is 0 in 32 bits; with a 32-bit product the map
             // would seem to need no room at all.
             i.Patch(a.type, 4);
             i.Patch(a.typeData, 0);
             i.Patch(a.typeData + 4, 0x10000);
             i.Patch(a.typeData + 8, 0x10000);
         },
         "tilemap of 65536 x 65536"},
        {"asset list outside the file",
         [](Image& i, const Layout& a) {
             // For this type the first word is the offset of the legacy tile list. Adding 16 to
             // 0xFFFFFFF0 wraps to 0 in 32 bits, so the end of a range can look small although its
             // start is far outside.
             i.Patch(a.type, 3);
             i.Patch(a.typeData, 0xFFFFFFF0);
         },
         "legacy tile list outside"},
        {"asset record outside the file",
         [](Image& i, const Layout& a) {
             // The list itself is sound: it is appended at 84 with a count of 1, and just the
             // offset of its single record is bad. The second type data word points to it, and the
             // zeros around it mean "none", so the refusal has to come from the sprite record.
             const uint32_t list = i.Here();
             i.U32(1);
             i.U32(0xFFFFFF00);
             i.Patch(a.type, 3);
             i.Patch(a.typeData, 0);
             i.Patch(a.typeData + 4, list);
             i.Patch(a.typeData + 8, 0);
             i.Patch(a.typeData + 12, 0);
         },
         "sprite record 0 outside"},
    };
    // Image and room are made anew for each case, so neither an earlier patch nor a partly loaded
    // room can affect the next one.
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Layout at;
        Image image = ValidImage(&at);
        // The damage has to come before data() and size() are read, since appending may move the
        // bytes and changes the size.
        c.damage(image, at);
        CRoom* room = MakeRoom();
        // Starts empty so that the search below is well defined even if a refusal were to leave no
        // text.
        char error[160] = "";
        EXPECT_FALSE(Layer_LoadRoomLayers(room, image.bytes.data(), image.bytes.size(), at.listCount, error,
                                          sizeof error));
        EXPECT_NE(std::strstr(error, c.reason), nullptr) << error;
    }
}

// The first region ends at 56 while the record starts at 12, so a start inside the region is not
// enough; the record has to fit as a whole.
TEST_F(LayerRecords, RecordsOutsideTheGivenRegionAreRefused) {
    Layout at;
    Image image = ValidImage(&at);
    CRoom* room = MakeRoom();
    char error[160] = "";
    // The region ends inside the layer record; the name text after it is
    // checked against the file only.
    EXPECT_FALSE(Layer_LoadRoomLayers(room, image.bytes.data(), image.bytes.size(), at.listCount, error, sizeof error,
                                      0, at.propertyCount));
    EXPECT_NE(std::strstr(error, "record 0 outside"), nullptr) << error;
    // This region ends at 60 + 12 = 72, right after the count and the two ids. The name at 76 lies
    // beyond it, and the list still loads.
    EXPECT_TRUE(Layer_LoadRoomLayers(MakeRoom(), image.bytes.data(), image.bytes.size(), at.listCount, error,
                                     sizeof error, 0, at.typeData + 12));
}

// --- saved layers -------------------------------------------------------------------------

class SavedLayers : public LayerTest {
protected:
    // The base fixture is set up before the buffer exists, and TearDown undoes the two in the
    // opposite order.
    void SetUp() override {
        LayerTest::SetUp();
        buffer = new IBuffer(0, BUFFER_GROW, 1);
    }
    void TearDown() override {
        delete buffer;
        LayerTest::TearDown();
    }
    // Writes `layer`, then reads it back into `room` from the start.
    bool RoundTrip(CLayer* layer, CRoom* room) {
        Layer_WriteToBuffer(layer, buffer);
        // Writing leaves the position behind the record, so the read has to be sent back to the
        // start.
        buffer->Seek(0);
        return Layer_ReadFromBuffer(room, buffer);
    }
    // Belongs to the fixture and is new for each test; a test that writes to it starts at position
    // 0.
    IBuffer* buffer = nullptr;
};

// Builds a layer with five elements of four types and values that differ from zero, so that a
// field lost in saving shows up. The elements are added with false as the last argument, which
// leaves their run-time parts unbuilt.
CLayer* RichLayer(CRoom* room) {
    CLayer* layer = Layer_Create(room, 40, "Rich");
    layer->xOffset = 1.5f;
    layer->vSpeed = -2.0f;
    layer->visible = false;
    layer->dynamic = true;
    layer->shaderId = 3;
    RValue script;
    RValue_InitReal(&script, 5);
    layer->SetBeginScript(script);
    auto* sprite = static_cast<CLayerSpriteElement*>(ElementPool_Alloc(LAYER_ELEMENT_SPRITE));
    sprite->spriteIndex = 8;
    // Set so that the reading test can tell a value that was dropped from one that was kept.
    sprite->imageIndex = 3.0f;
    sprite->x = 10.25f;
    sprite->blendColour = 0x00FF00;
    Layer_AddElement(room, layer, sprite, false);
    for (int i = 0; i < 2; ++i) {
        auto* tile = static_cast<CLayerTileElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILE));
        tile->visible = true;
        tile->x = static_cast<float>(i);
        tile->extra = 0.5f;
        tile->regionLeft = 4;
        tile->blendColour = -1;
        Layer_AddElement(room, layer, tile, false);
    }
    auto* map = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
    map->tileSet = 2;
    map->name = "Rich";
    // The cells exist only after Resize, so it has to come before the write below; 2 x 2 gives
    // indices 0 to 3, and 3 is the last cell.
    map->Resize(2, 2);
    map->cells[3] = 77;
    map->mask = 0xFF;
    Layer_AddElement(room, layer, map, false);
    auto* back = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
    back->background = new LayerBackground();
    back->background->spriteIndex = 4;
    back->background->alpha = 0.5f;
    Layer_AddElement(room, layer, back, false);
    return layer;
}

TEST_F(SavedLayers, ALayerReadsBackWithItsElements) {
    CRoom* source = MakeRoom();
    CLayer* layer = RichLayer(source);
    CInstance* inst = MakeInstance(100001);
    // The source now holds six elements, of which five are expected back.
    Layer_AddInstanceToLayer(source, layer, inst);  // instances are not saved
    CRoom* target = MakeRoom();
    ASSERT_TRUE(RoundTrip(layer, target));
    // A reader that stopped early would leave bytes that a following record would then be read
    // from.
    EXPECT_EQ(buffer->m_position, buffer->m_usedSize) << "the whole record was read";
    CLayer* read = Layer_Find(target, layer->id);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->name, "Rich");
    // Equal text at another address: the read layer does not lean on the name of the layer that
    // was written.
    EXPECT_NE(read->name, layer->name);
    EXPECT_EQ(read->depth, 40);
    EXPECT_FLOAT_EQ(read->xOffset, 1.5f);
    EXPECT_FLOAT_EQ(read->vSpeed, -2.0f);
    EXPECT_FALSE(read->visible);
    EXPECT_TRUE(read->dynamic);
    EXPECT_EQ(read->shaderId, 3);
    EXPECT_TRUE(read->HasBeginScript());
    EXPECT_FALSE(read->HasEndScript());
    EXPECT_NE(Layer_GetScriptInstance(), nullptr) << "a layer with a script needs the script instance";
    // One sprite, two tiles, one tilemap and one background.
    EXPECT_EQ(read->elementCount, 5);

    // The elements are counted by type, so the test does not depend on their order in the list.
    int tiles = 0, sprites = 0, maps = 0, backs = 0;
    std::vector<int32_t> ids;
    for (CLayerElement* e = read->elementsHead; e; e = e->next) {
        ids.push_back(e->id);
        if (e->type == LAYER_ELEMENT_TILE) {
            auto* t = static_cast<CLayerTileElement*>(e);
            EXPECT_FLOAT_EQ(t->extra, 0.5f);
            EXPECT_EQ(t->regionLeft, 4);
            EXPECT_EQ(t->blendColour, -1);
            ++tiles;
        } else if (e->type == LAYER_ELEMENT_SPRITE) {
            auto* s = static_cast<CLayerSpriteElement*>(e);
            EXPECT_EQ(s->spriteIndex, 8);
            EXPECT_FLOAT_EQ(s->imageIndex, 0.0f) << "the image index is not saved";
            EXPECT_FLOAT_EQ(s->x, 10.25f);
            EXPECT_EQ(s->blendColour, 0x00FF00);
            ++sprites;
        } else if (e->type == LAYER_ELEMENT_TILEMAP) {
            auto* m = static_cast<CLayerTilemapElement*>(e);
            EXPECT_EQ(m->width, 2);
            EXPECT_EQ(m->cells[3], 77u);
            EXPECT_EQ(m->mask, 0xFFu);
            EXPECT_STREQ(m->name, "Rich");
            ++maps;
        } else if (e->type == LAYER_ELEMENT_BACKGROUND) {
            auto* b = static_cast<CLayerBackgroundElement*>(e);
            // Asserted rather than expected, because the next two lines go through the pointer.
            ASSERT_NE(b->background, nullptr);
            EXPECT_EQ(b->background->spriteIndex, 4);
            EXPECT_FLOAT_EQ(b->background->alpha, 0.5f);
            ++backs;
        }
    }
    EXPECT_EQ(tiles, 2);
    EXPECT_EQ(sprites, 1);
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(backs, 1);
    // adjacent_find sees equal neighbours only, so the ids must be sorted first for duplicates to
    // be found.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every element gets its own new id";
}

// The effect of the written layer is a live object; what the read layer holds instead is the
// integer -1, not an object value with an empty pointer.
TEST_F(SavedLayers, AnFxStructComesBackAsNoFx) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "Fx");
    RValue fx;
    fx.obj = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    fx.flags = 0;
    fx.kind = VALUE_OBJECT;
    layer->SetEffect(fx);
    CRoom* target = MakeRoom();
    ASSERT_TRUE(RoundTrip(layer, target));
    CLayer* read = Layer_Find(target, layer->id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(RValue_Kind(&read->effect), VALUE_INT32);
    EXPECT_EQ(read->effect.v32, -1);
}

// Cuts at 0, 3, 6 and so on, staying below the full length, which would be a valid record. As 3
// and 4 share no factor, the cuts fall at each of the four positions within a four-byte word.
TEST_F(SavedLayers, ACutRecordIsRefusedAtEveryLength) {
    CRoom* source = MakeRoom();
    CLayer* layer = RichLayer(source);
    Layer_WriteToBuffer(layer, buffer);
    const int32_t full = buffer->m_usedSize;
    std::vector<uint8_t> bytes(buffer->m_data, buffer->m_data + full);
    for (int32_t length = 0; length < full; length += 3) {
        SCOPED_TRACE(length);
        IBuffer* cut = IBuffer::IBufferFromMemory(bytes.data(), length, BUFFER_FIXED, 1, false);
        // A new room per cut keeps whatever a refused read may have left behind out of the next
        // try.
        CRoom* room = MakeRoom();
        EXPECT_FALSE(Layer_ReadFromBuffer(room, cut));
        delete cut;
    }
}

TEST_F(SavedLayers, ATilemapWhoseSizeExceedsTheRecordIsRefused) {
    CRoom* source = MakeRoom();
    CLayer* layer = Layer_Create(source, 0, "Map");
    auto* map = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
    map->tileSet = 0;
    map->Resize(1, 1);
    Layer_AddElement(source, layer, map, false);
    // Used for both width and height: 0x10000 x 0x10000 is 2^32, or 0 in 32 bits, so a 32-bit cell
    // count would seem to fit the record.
    const int32_t claimed = 0x10000;  // as a damaged save would claim
    Layer_WriteToBuffer(layer, buffer);
    // Patch the width and height words (1 and 1) after the layer header.
    std::vector<uint8_t> bytes(buffer->m_data, buffer->m_data + buffer->m_usedSize);
    bool patched = false;
    // Moves byte by byte, so no alignment of the two words is assumed. Writing the bound as at + 8
    // also keeps it right for a record shorter than eight bytes, where a subtraction on size_t
    // would wrap.
    for (size_t at = 0; at + 8 <= bytes.size(); ++at) {
        int32_t w, h;
        std::memcpy(&w, &bytes[at], 4);
        std::memcpy(&h, &bytes[at + 4], 4);
        // Positions up to 40 are passed over, since two words of 1 there would belong to the
        // header and not to the map.
        if (w == 1 && h == 1 && at > 40) {
            std::memcpy(&bytes[at], &claimed, 4);
            std::memcpy(&bytes[at + 4], &claimed, 4);
            patched = true;
            break;
        }
    }
    // Without a match the record would still be valid, and the refusal below would no longer test
    // the size.
    ASSERT_TRUE(patched);
    IBuffer* damaged = IBuffer::IBufferFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1,
                                                  false);
    EXPECT_FALSE(Layer_ReadFromBuffer(MakeRoom(), damaged));
    delete damaged;
}

}  // namespace

namespace {

TEST_F(LayerRecords, CopiesTakeScriptsFxAndEffectDescriptionsOfTheirOwn) {
    CRoom* source = MakeRoom();
    CLayer* layer = Layer_Create(source, 0, "Fx");
    RValue method;
    method.obj = CScriptRef_Create();
    method.flags = 0;
    method.kind = VALUE_OBJECT;
    layer->SetEndScript(method);
    RValue fx;
    fx.obj = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    fx.flags = 0;
    fx.kind = VALUE_OBJECT;
    layer->SetEffect(fx);
    layer->shaderId = 6;
    layer->effectEnabled = false;
    layer->effectInfo = new LayerEffectInfo();
    // Five bytes: four letters and the terminating zero.
    layer->effectInfo->typeName = new char[5]{'b', 'l', 'u', 'r', 0};
    layer->effectInfo->paramCount = 1;
    layer->effectInfo->params = new LayerEffectParam[1];
    layer->effectInfo->params[0].name = new char[2]{'a', 0};
    layer->effectInfo->params[0].valueType = 1;
    layer->effectInfo->params[0].componentCount = 2;
    layer->effectInfo->params[0].values = new uint8_t[8]{0, 0, 128, 63, 0, 0, 0, 64};  // 1.0f, 2.0f
    // Setting a script on the layer does not create the script instance; copying the layer into
    // another room does, as checked below.
    EXPECT_EQ(Layer_GetScriptInstance(), nullptr);

    CRoom* live = MakeRoom();
    CRoom_CopyLayers(live, source);
    // The copy is found under the id of its source, so ids are unique within a room but not across
    // rooms.
    CLayer* copy = Layer_Find(live, layer->id);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, layer);
    EXPECT_NE(copy->name, layer->name) << "an owned name is copied";
    EXPECT_STREQ(copy->name, "Fx");
    EXPECT_TRUE(copy->HasEndScript());
    // The script object itself is shared, while the collector proxy is separate. That gives the
    // copy its own hold on the object once the source layer is gone.
    EXPECT_EQ(copy->endScript.obj, method.obj);
    ASSERT_NE(copy->gcProxy, nullptr);
    EXPECT_NE(copy->gcProxy, layer->gcProxy);
    EXPECT_EQ(copy->effect.obj, fx.obj);
    EXPECT_EQ(live->effectLayerIds, std::vector<int32_t>{layer->id});
    EXPECT_EQ(copy->shaderId, 6);
    EXPECT_FALSE(copy->effectEnabled);
    EXPECT_NE(Layer_GetScriptInstance(), nullptr) << "a copied layer script needs the script instance";
    ASSERT_NE(copy->effectInfo, nullptr);
    EXPECT_NE(copy->effectInfo, layer->effectInfo);
    ASSERT_EQ(copy->effectInfo->paramCount, 1);
    // The parameter values are copied too, not just the description around them; a shared pointer
    // would tie the copy to the lifetime of the source.
    EXPECT_NE(copy->effectInfo->params[0].values, layer->effectInfo->params[0].values);
    const float* values = static_cast<const float*>(copy->effectInfo->params[0].values);
    EXPECT_FLOAT_EQ(values[1], 2.0f);

    // The source layer goes; the copy keeps its own values alive.
    CRoom_DestroyLayer(source, layer->id);
    // Collected after the source layer is destroyed, so that its hold on the script no longer
    // counts.
    GC_CollectAll();
    EXPECT_TRUE(copy->HasEndScript());
    EXPECT_EQ(GC_CheckInvariants(), "");

    // Copying again replaces the earlier copy and its effect list.
    CRoom_CopyLayers(live, source);
    // The source lost its one layer above, so copying it again leaves the live room empty. The
    // pointer to the earlier copy must not be used from here on.
    EXPECT_EQ(Room_LayerState(live).count, 0);
    EXPECT_TRUE(live->effectLayerIds.empty());
}

}  // namespace
