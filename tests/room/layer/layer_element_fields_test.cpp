// Every field of every layer element kind through a copy of the room's layers
// through a saved-layer record and from the data file: each kind is filled with distinct values
// and read back whole, so a field left out of a copy or a record shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/datafile/data_file.h"
#include "engine/file/buffer.h"
#include "engine/io/layer_save.h"
#include "tests/room/layer/layer_fixture.h"
#include "tests/room/room_fixture.h"

namespace {

// All fields of one element, in a fixed order.
std::string Fields(const CLayerElement* e) {
    // Builds the text with default stream formatting, so floats show six significant digits and
    // colours are decimal: 0x123456 prints as 1193046. The expected strings in the tests depend on
    // both, and on the order of the fields.
    std::ostringstream out;
    // The type field decides which derived class the element is cast to, so a wrong type here
    // would read the wrong fields.
    switch (e->type) {
        case LAYER_ELEMENT_BACKGROUND: {
            const LayerBackground* b = static_cast<const CLayerBackgroundElement*>(e)->background;
            // A background's data lies in a separate object that the element points to, and that
            // pointer may be null.
            if (!b) return "background none";
            out << "background vis=" << b->visible << " fg=" << b->foreground << " spr=" << b->spriteIndex
                << " ht=" << b->hTiled << " vt=" << b->vTiled << " sx=" << b->xScale << " sy=" << b->yScale
                << " st=" << b->stretch << " col=" << b->blendColour << " a=" << b->alpha << " img=" << b->imageIndex
                << " spd=" << b->imageSpeed << " type=" << b->speedType;
            break;
        }
        case LAYER_ELEMENT_INSTANCE:
            out << "instance id=" << static_cast<const CLayerInstanceElement*>(e)->instanceId;
            break;
        case LAYER_ELEMENT_SPRITE: {
            auto* s = static_cast<const CLayerSpriteElement*>(e);
            out << "sprite spr=" << s->spriteIndex << " head=" << s->headPosition << " dir=" << s->headDirection
                << " img=" << s->imageIndex << " spd=" << s->imageSpeed << " type=" << s->speedType
                << " sx=" << s->xScale << " sy=" << s->yScale << " ang=" << s->angle << " col=" << s->blendColour
                << " a=" << s->alpha << " x=" << s->x << " y=" << s->y;
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* t = static_cast<const CLayerTilemapElement*>(e);
            out << "tilemap set=" << t->tileSet << " x=" << t->x << " y=" << t->y << " w=" << t->width
                << " h=" << t->height << " frame=" << t->frame << " mask=" << t->mask << " cells=";
            // Prints width times height cells in storage order, with commas between them, so a
            // lost, extra or shifted cell changes the text.
            for (int32_t i = 0; i < t->width * t->height; ++i) out << (i ? "," : "") << t->cells[i];
            out << " name=" << (t->name ? t->name : "(none)");
            break;
        }
        case LAYER_ELEMENT_PARTICLE: {
            auto* p = static_cast<const CLayerParticleElement*>(e);
            out << "particle sys=" << p->systemIndex << " asset=" << p->assetIndex << " sx=" << p->xScale
                << " sy=" << p->yScale << " ang=" << p->angle << " col=" << p->blendColour << " a=" << p->alpha
                << " x=" << p->x << " y=" << p->y;
            break;
        }
        case LAYER_ELEMENT_TILE: {
            auto* t = static_cast<const CLayerTileElement*>(e);
            out << "tile vis=" << t->visible << " spr=" << t->spriteIndex << " x=" << t->x << " y=" << t->y
                << " rw=" << t->regionWidth << " rh=" << t->regionHeight << " sx=" << t->xScale << " sy=" << t->yScale
                << " extra=" << t->extra << " col=" << t->blendColour << " a=" << t->alpha << " rl=" << t->regionLeft
                << " rt=" << t->regionTop << " built=" << t->runtimeBuilt;
            break;
        }
        case LAYER_ELEMENT_SEQUENCE: {
            auto* q = static_cast<const CLayerSequenceElement*>(e);
            out << "sequence seq=" << q->sequenceIndex << " inst=" << q->sequenceInstance << " spd=" << q->speedScale
                << " type=" << q->speedType << " sx=" << q->xScale << " sy=" << q->yScale << " ang=" << q->angle
                << " col=" << q->blendColour << " a=" << q->alpha << " x=" << q->x << " y=" << q->y
                << " head=" << q->headPosition;
            break;
        }
        // A kind without a case still prints its number, so it shows as a difference in the
        // comparison instead of vanishing.
        default: out << "kind " << e->type; break;
    }
    return out.str();
}

// One element of each kind (old tilemaps aside), no field left at its default.
CLayer* FullLayer(CRoom* room) {
    // Returns the layer so that tests can look for its counterpart by id. New elements go to the
    // head, so its list runs in the reverse of the order below: sequence first, background last.
    CLayer* layer = Layer_Create(room, 10, "Full");
    auto* back = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
    // The values follow the member order of LayerBackground: here 4 is the image index, 0.75 the
    // image speed and 1 the speed type. A member inserted in the middle would shift every value
    // after it.
    back->background = new LayerBackground{true, true, 3, true, true, 2.5f, 3.5f, true, 0x123456, 0.25f, 4, 0.75f, 1};
    Layer_AddElement(room, layer, back, false);

    auto* inst = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
    inst->instanceId = 100123;
    Layer_AddElement(room, layer, inst, false);

    auto* s = static_cast<CLayerSpriteElement*>(ElementPool_Alloc(LAYER_ELEMENT_SPRITE));
    s->spriteIndex = 7;
    // Head position, direction and image index are chosen so that a reset shows. The head of 1.5
    // differs from the image index 2.5, and the direction is -1, while both a copy and a read
    // sprite come out with direction 1.
    s->headPosition = 1.5f;
    s->headDirection = -1;
    s->imageIndex = 2.5f;
    s->imageSpeed = 0.5f;
    s->speedType = 1;
    s->xScale = 2;
    s->yScale = 3;
    s->angle = 45;
    s->blendColour = 0x00FF00;
    s->alpha = 0.5f;
    s->x = 11.25f;
    s->y = -12.5f;
    Layer_AddElement(room, layer, s, false);

    auto* map = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
    map->tileSet = 4;
    map->name = "Map";
    // The size must be set before the cells are written, since the loop fills the 2 x 3 = 6 cells
    // that it provides. The values 10 to 15 are all different, so cells that change places show
    // up.
    map->Resize(2, 3);
    for (int i = 0; i < 6; ++i) map->cells[i] = 10u + static_cast<uint32_t>(i);
    map->x = 5.5f;
    map->y = 6.5f;
    map->frame = 2;
    // A mask other than the default tells the two paths apart: a copied tilemap comes out with
    // 2147483647, a saved and reread one with 255.
    map->mask = 0xFF;
    Layer_AddElement(room, layer, map, false);

    auto* p = static_cast<CLayerParticleElement*>(ElementPool_Alloc(LAYER_ELEMENT_PARTICLE));
    p->systemIndex = 9;
    p->assetIndex = 8;
    p->xScale = 1.5f;
    p->yScale = 2.5f;
    p->angle = 30;
    p->blendColour = 0x0000FF;
    p->alpha = 0.75f;
    p->x = 1;
    p->y = 2;
    Layer_AddElement(room, layer, p, false);

    auto* t = static_cast<CLayerTileElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILE));
    t->visible = true;
    t->spriteIndex = 6;
    t->x = 3;
    t->y = 4;
    t->regionWidth = 16;
    t->regionHeight = 8;
    t->xScale = 2;
    t->yScale = 0.5f;
    t->extra = 0.25f;
    // The blend is held as a signed number and prints as -2, so a change of sign or width on the
    // way would be visible.
    t->blendColour = -2;
    t->alpha = 0.5f;
    t->regionLeft = 32;
    t->regionTop = 48;
    // A copied tile keeps this flag, while a tile read back from a saved record has it cleared.
    t->runtimeBuilt = true;
    Layer_AddElement(room, layer, t, false);

    auto* q = static_cast<CLayerSequenceElement*>(ElementPool_Alloc(LAYER_ELEMENT_SEQUENCE));
    q->sequenceIndex = 5;
    // The copy keeps this instance number, whereas a sequence loaded from the data file starts at
    // -1.
    q->sequenceInstance = 77;
    q->speedScale = 1.5f;
    q->speedType = 1;
    q->xScale = 3;
    q->yScale = 4;
    q->angle = 90;
    q->blendColour = 0xABCDEF;
    q->alpha = 0.25f;
    q->x = 7;
    q->y = 8;
    q->headPosition = 9.5f;
    Layer_AddElement(room, layer, q, false);
    return layer;
}

// Writes one line per element from the head of the list onward, so comparing two descriptions
// checks the order of the elements as well as their fields.
std::string Describe(const CLayer* layer) {
    std::string out;
    for (const CLayerElement* e = layer->elementsHead; e; e = e->next) out += Fields(e) + "\n";
    return out;
}

using LayerElementFields = LayerTest;

TEST_F(LayerElementFields, ACopyOfTheLayersKeepsEveryFieldOfEveryKind) {
    CRoom* source = MakeRoom();
    CLayer* layer = FullLayer(source);
    CRoom* dest = MakeRoom();
    CRoom_CopyLayers(dest, source);
    // The copy keeps the source layer's id, which is why the id from the source room finds it in
    // the destination.
    CLayer* copy = Layer_Find(dest, layer->id);
    ASSERT_NE(copy, nullptr);
    // Elements are added at the head, so the copy lists them the other way
    // round. A copied sprite starts its head at its image index; a copied tilemap
    // takes the default mask; a tile keeps whether its runtime was built.
    EXPECT_EQ(Describe(copy),
              "background vis=1 fg=1 spr=3 ht=1 vt=1 sx=2.5 sy=3.5 st=1 col=1193046 a=0.25 img=4 spd=0.75 type=1\n"
              "instance id=100123\n"
              "sprite spr=7 head=2.5 dir=1 img=2.5 spd=0.5 type=1 sx=2 sy=3 ang=45 col=65280 a=0.5 x=11.25 y=-12.5\n"
              "tilemap set=4 x=5.5 y=6.5 w=2 h=3 frame=2 mask=2147483647 cells=10,11,12,13,14,15 name=Map\n"
              "particle sys=9 asset=8 sx=1.5 sy=2.5 ang=30 col=255 a=0.75 x=1 y=2\n"
              "tile vis=1 spr=6 x=3 y=4 rw=16 rh=8 sx=2 sy=0.5 extra=0.25 col=-2 a=0.5 rl=32 rt=48 built=1\n"
              "sequence seq=5 inst=77 spd=1.5 type=1 sx=3 sy=4 ang=90 col=11259375 a=0.25 x=7 y=8 head=9.5\n");
}

TEST_F(LayerElementFields, ASavedLayerReadsBackEverySavedFieldOfEveryKind) {
    CRoom* source = MakeRoom();
    CLayer* layer = FullLayer(source);
    IBuffer buffer(0, BUFFER_GROW, 1);
    Layer_WriteToBuffer(layer, &buffer);
    // Writing leaves the position at the end of the data, so the buffer is rewound before the
    // record is read.
    buffer.Seek(0);
    CRoom* target = MakeRoom();
    ASSERT_TRUE(Layer_ReadFromBuffer(target, &buffer));
    // The reader must use up exactly the bytes that were written. This catches a field written but
    // not read, or the reverse, even when the fields compared below happen to agree.
    EXPECT_EQ(buffer.m_position, buffer.m_usedSize);
    // The saved layer keeps its id too. Its elements come back grouped by kind, so the sprite
    // stands ahead of the tilemap although the source list has the tilemap first.
    CLayer* read = Layer_Find(target, layer->id);
    ASSERT_NE(read, nullptr);
    // Backgrounds, tilemaps, sprites and tiles are saved (instances, particle
    // systems and sequences are not); a sprite's image and head, and a tile's
    // built runtime, start afresh.
    EXPECT_EQ(Describe(read),
              "tile vis=1 spr=6 x=3 y=4 rw=16 rh=8 sx=2 sy=0.5 extra=0.25 col=-2 a=0.5 rl=32 rt=48 built=0\n"
              "sprite spr=7 head=0 dir=1 img=0 spd=0.5 type=1 sx=2 sy=3 ang=45 col=65280 a=0.5 x=11.25 y=-12.5\n"
              "tilemap set=4 x=5.5 y=6.5 w=2 h=3 frame=2 mask=255 cells=10,11,12,13,14,15 name=Map\n"
              "background vis=1 fg=1 spr=3 ht=1 vt=1 sx=2.5 sy=3.5 st=1 col=1193046 a=0.25 img=4 spd=0.75 type=1\n");
}

// --- from the data file ------------------------------------------------------------------

class LayerElementFieldsFromFile : public RoomTest {};

TEST_F(LayerElementFieldsFromFile, EveryFieldOfEveryElementKindIsReadFromItsRecord) {
    // Each element kind has its own list in the record. They become one element list in the layer,
    // which ends up as particle system, sequence, sprite, tile.
    datafile::RoomLayerRecord assets;
    assets.name = "Assets";
    assets.id = 3;
    assets.type = datafile::kLayerAssets;
    datafile::RoomTileRecordW t;
    t.x = -3;
    t.y = 4;
    // The names differ between record and element: background becomes the sprite index, sourceX
    // and sourceY become the left and top of the region, and width and height its size.
    t.background = 5;
    t.sourceX = 16;
    t.sourceY = 32;
    t.width = 8;
    t.height = 12;
    t.depth = 99;
    t.id = 98;
    t.xScale = 2;
    t.yScale = 0.5f;
    // The word splits into blend 0x112233, which prints as 1122867, and alpha 0x80, which is 128 /
    // 255 = 0.501961.
    t.colour = 0x80112233u;
    assets.assetTiles = {t};
    datafile::LayerSpriteRecord s;
    s.name = "S";
    s.sprite = 9;
    s.x = -5;
    s.y = 6;
    s.xScale = 1.5f;
    s.yScale = 2.5f;
    s.colour = 0x40FF0000u;
    s.imageSpeed = 0.5f;
    s.speedType = 1;
    s.imageIndex = 2.5f;
    s.angle = 45;
    assets.sprites = {s};
    // Starting from a copy of s, the sequence shares its position, scale, colour and speed. The
    // sprite field becomes the sequence index, imageSpeed the speed scale and imageIndex the head
    // position, so 12 appears as head=12.
    datafile::LayerSpriteRecord q = s;  // the sequence record has the sprite layout
    q.name = "Q";
    q.sprite = 4;
    q.imageIndex = 12;
    q.angle = 30;
    assets.sequences = {q};
    datafile::LayerParticleSystemRecord p;
    p.name = "P";
    // This number names the asset, not a running system: it arrives as asset=2, while the system
    // index stays at -1.
    p.system = 2;
    p.x = 7;
    p.y = -8;
    p.xScale = 3;
    p.yScale = 4;
    // The low 24 bits give the blend 0x000080 = 128, and the top byte 0xC0 gives the alpha 192 /
    // 255 = 0.752941.
    p.colour = 0xC0000080u;
    p.angle = 90;
    assets.particleSystems = {p};
    datafile::RoomLayerRecord back;
    back.name = "Back";
    back.id = 4;
    back.type = datafile::kLayerBackground;
    // The values follow the record's member order: the colour word gives blend 11259375 and alpha
    // 64 / 255 = 0.25098, then come image index 1.5, speed 3 and speed type 1. The record sets no
    // scale here, and the element comes out with 1 for both.
    back.background = {false, true, 6, true, true, true, 0x40ABCDEFu, 1.5f, 3, 1};

    Game game = NewGame();
    datafile::RoomRecord room;
    room.name = "rm_fields";
    // The layer records are copied into the room, and the room into the game, so each has to be
    // complete before it is handed on.
    room.layers = {assets, back};
    game.rooms = {room};
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    CRoom* stored = Room_Get(0);
    // The room and both layers are checked with ASSERT because Describe follows the layer pointer
    // without a null test.
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(Layer_Find(stored, 3), nullptr);
    ASSERT_NE(Layer_Find(stored, 4), nullptr);
    // Positions are whole numbers in the file; colour words hold the blend in
    // their low 24 bits and the alpha in the top 8; a sprite's head starts at
    // its image index; particle systems and sequences have no live instance yet.
    EXPECT_EQ(Describe(Layer_Find(stored, 3)),
              "particle sys=-1 asset=2 sx=3 sy=4 ang=90 col=128 a=0.752941 x=7 y=-8\n"
              "sequence seq=4 inst=-1 spd=0.5 type=1 sx=1.5 sy=2.5 ang=30 col=16711680 a=0.25098 x=-5 y=6 head=12\n"
              "sprite spr=9 head=2.5 dir=1 img=2.5 spd=0.5 type=1 sx=1.5 sy=2.5 ang=45 col=16711680 a=0.25098 x=-5 "
              "y=6\n"
              "tile vis=1 spr=5 x=-3 y=4 rw=8 rh=12 sx=2 sy=0.5 extra=0 col=1122867 a=0.501961 rl=16 rt=32 built=0\n");
    EXPECT_EQ(Describe(Layer_Find(stored, 4)),
              "background vis=0 fg=1 spr=6 ht=1 vt=1 sx=1 sy=1 st=1 col=11259375 a=0.25098 img=1.5 spd=3 type=1\n");
}

}  // namespace
