// A sequence element on a room layer drawn with every track kind the draw
// handles (graphic, clip mask, text, instance, nested sequence) into a
// surface on the OpenGL device (llvmpipe when headless), compared with the
// expected image.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/datafile/data_file.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/device_internal.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/surface.h"
#include "engine/draw/text_draw.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/sequence_element.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_state.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/room/room_fixture.h"
#include "tests/sequence/seam_guard.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Side of the square surface in pixels. The coordinates in the tests are chosen to fall inside 0
// to 63.
constexpr int kSize = 64;

// Draws hand-built sequences through a real room layer and compares the pixels as text. The static
// helpers build tracks directly, without a data file, and MakeSprite supplies sprites of known
// colours. A test puts its sequence on a layer element, updates the manager once and passes the
// element to Render, which returns one string for each pixel row.
class SequenceDrawPixelTest : public GlPixelFixture<RoomTest> {
protected:
    SequenceDrawPixelTest() : GlPixelFixture(kSize, kSize) {}
    void SetUp() override {
        GlPixelFixture::SetUp();
        // Without a usable GL device nothing below is set up, which is why TearDown has a check of
        // its own.
        if (!GlReady()) return;
        Sequence_ResetState();
        Sequence_Install();
        Game game = NewGame();
        datafile::ObjectRecord drawn = LoggingObject("o_drawn", {});
        // Sprite 0 is meant to be m_quarters, so that must stay the first sprite made below.
        drawn.sprite = 0;
        game.objects = {drawn};
        game.rooms = {NamedRoom("rm", {})};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        m_room = Room_Current();
        ASSERT_NE(m_room, nullptr);
        m_layer = Layer_FindByName(m_room, "Instances");
        ASSERT_NE(m_layer, nullptr);
        // Four different corners, red and green over blue and white, so a flipped, shifted or
        // wrongly scaled sprite shows up in the image.
        m_quarters = MakeSprite(4, [](int x, int y) { return y < 2 ? (x < 2 ? 'r' : 'g') : (x < 2 ? 'b' : 'w'); });
        m_solid = MakeSprite(4, [](int, int) { return 'w'; });
    }
    void TearDown() override {
        // Skips the engine resets when there is no system to reset. They come before the base
        // teardown, while the fixture they rely on is still up.
        if (m_system) {
            Sequence_ResetState();
            Draw_ResetState();
            GR_Draw_ResetState();
            Assets_ResetState();
            GR_View_SetNoCull(false);
        }
        GlPixelFixture::TearDown();
    }

    // The low byte is red and the high byte alpha. Any other letter gives opaque black, the same
    // colour that Render clears to.
    static uint32_t Colour(char c) {
        switch (c) {
            case 'r': return 0xFF0000FFu;
            case 'g': return 0xFF00FF00u;
            case 'b': return 0xFFFF0000u;
            case 'w': return 0xFFFFFFFFu;
            default: return 0xFF000000u;
        }
    }
    // A square sprite of `size` pixels coloured by `pick` ('r', 'g', 'b', 'w').
    template <class F>
    int32_t MakeSprite(int size, F pick) {
        std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint32_t c = Colour(pick(x, y));
                // Copies the four bytes of the colour into a byte buffer stored row by row, so
                // pixel (x, y) starts at (y * size + x) * 4.
                std::memcpy(pixels.data() + (y * size + x) * 4, &c, 4);
            }
        }
        const int32_t texture = GR_Texture_Create(size, size, pixels.data(), pixels.size(), 6);
        EXPECT_GE(texture, 0);
        const int32_t index = SpriteFixture_Add({.width = size, .height = size, .frames = 1});
        // The frame entry keeps the texture number in 16 bits, hence the cast.
        Sprite_Data(index)->frameEntries[0]->texture = static_cast<int16_t>(texture);
        return index;
    }

    // --- sequence building -----------------------------------------------------------------
    static void Keyed(CSequenceBaseTrack* track, std::vector<CTrackKeyBase*> keys, float length = 100) {
        // A key's channel is its place in the list, written both into the key and as its slot in
        // the map. For a position {10, 4}, x is channel 0 and y is channel 1.
        KeyChannelMap map;
        for (size_t i = 0; i < keys.size(); ++i) {
            keys[i]->channel = static_cast<int32_t>(i);
            KeyChannelMap_Put(map, static_cast<int32_t>(i), keys[i]);
        }
        // One keyframe from frame 0 whose default length of 100 equals that of NewSequence, so it
        // is still active after the single update.
        EXPECT_TRUE(track->store->AddKeyframe(0, length, false, false, map));
    }
    static CRealTrackKey* Real(float value) {
        auto* key = new CRealTrackKey();
        key->value = value;
        return key;
    }
    // A real parameter track of a subtype name with one keyframe of values.
    static void Parameter(CSequenceBaseTrack* owner, const char* name, std::vector<float> values) {
        CSequenceBaseTrack* p = SequenceTrack_Create(TRACK_REAL);
        // The name is what makes the track a position, scale or frameSize track; nothing else set
        // here tells them apart.
        p->SetName(std::string(name));
        std::vector<CTrackKeyBase*> keys;
        for (float v : values) keys.push_back(Real(v));
        Keyed(p, keys);
        Add(owner, p);
    }
    // Links both ways, child list and parent pointer. The new child goes to the front, so the
    // children stand in the reverse of the order they were added.
    static void Add(CSequenceBaseTrack* parent, CSequenceBaseTrack* child) {
        parent->subTracks.PushFront(child);
        child->parent = parent;
    }
    static CSequenceBaseTrack* Graphic(int32_t sprite, float x, float y, float scale) {
        CSequenceBaseTrack* t = SequenceTrack_Create(TRACK_GRAPHIC);
        auto* key = new CGraphicTrackKey();
        key->spriteIndex = sprite;
        Keyed(t, {key});
        Parameter(t, "position", {x, y});
        // At scale 1 no scale track is made, so those sprites also cover drawing without one.
        if (scale != 1) Parameter(t, "scale", {scale, scale});
        return t;
    }
    static CSequence* NewSequence() {
        CSequence* s = SequenceManager_NewSequence();
        s->length = 100;
        s->playbackSpeed = 1;
        s->playbackSpeedType = 1;
        return s;
    }

    // Draws the element into a fresh surface and turns each pixel into a letter: r, g, b or w for
    // an exact colour, '.' for black and '#' for anything else, such as blended edges.
    std::vector<std::string> Render(CLayerSequenceElement* element) {
        const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
        EXPECT_GE(surface, 0);
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        GR_SetView2D(0, 0, kSize, kSize, 0);
        // Clears to opaque black first, so that whatever differs from '.' was drawn by the
        // element.
        GR_Gpu_ClearTarget(0xFF000000u, 1.0f, 0, 3);
        Layer_DrawSequence(nullptr, m_layer, element);
        EXPECT_TRUE(Surface_PopTarget());
        const std::vector<uint8_t> block = ReadSurface(surface);
        std::vector<std::string> rows(kSize, std::string(kSize, '.'));
        // If the surface could not be read, the rows stay all dots, and the comparisons fail
        // normally instead of reading an empty block.
        if (block.empty()) return rows;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const uint32_t p = PixelAt(block, x, y);
                const char* names = "rgbw";
                for (int i = 0; i < 4; ++i) {
                    if (p == Colour(names[i])) rows[y][x] = names[i];
                }
                // Alpha is left out here but not in the match above: a red pixel with a different
                // alpha becomes '#', while black is '.' whatever its alpha.
                if (rows[y][x] == '.' && (p & 0xFFFFFF) != 0) rows[y][x] = '#';
            }
        }
        return rows;
    }

    SequenceSeamGuard m_seams;
    CRoom* m_room = nullptr;
    CLayer* m_layer = nullptr;
    int32_t m_quarters = -1, m_solid = -1;
};

// One sequence holds each kind of track, placed so that the results do not overlap and one can be
// wrong without hiding another.
TEST_F(SequenceDrawPixelTest, EveryTrackKindDrawsOnItsLayer) {
    CSequence* inner = NewSequence();
    // If this origin were applied, the nested sprite would appear 30 pixels further left than the
    // expected image has it.
    inner->xOrigin = 30;  // a nested sequence keeps its origin: not applied
    inner->tracks.PushFront(Graphic(m_quarters, 0, 0, 1));

    CSequence* s = NewSequence();
    s->xOrigin = 2;  // the outer origin moves everything 2 to the left
    // Graphic: the quarters at (10, 4), scaled 2.
    s->tracks.PushFront(Graphic(m_quarters, 10, 4, 2));
    // Clip mask: the subject (the quarters scaled 4 at (34, 4)) shows only
    // inside the mask (a 4 x 4 square at (36, 6)).
    CSequenceBaseTrack* clip = SequenceTrack_Create(TRACK_CLIPMASK);
    CSequenceBaseTrack* mask = SequenceTrack_Create(TRACK_CLIPMASK_MASK);
    CSequenceBaseTrack* subject = SequenceTrack_Create(TRACK_CLIPMASK_SUBJECT);
    Add(mask, Graphic(m_solid, 36, 6, 1));
    Add(subject, Graphic(m_quarters, 34, 4, 4));
    // The subject is added before the mask, which leaves the mask at the front of the clip track's
    // children.
    Add(clip, subject);
    Add(clip, mask);
    s->tracks.PushFront(clip);
    // Nested sequence at (50, 4).
    CSequenceBaseTrack* nested = SequenceTrack_Create(TRACK_SEQUENCE);
    auto* nestedKey = new CSequenceTrackKey();
    nestedKey->sequenceIndex = inner->index;
    Keyed(nested, {nestedKey});
    Parameter(nested, "position", {50, 4});
    s->tracks.PushFront(nested);
    // Instance: an instance of o_drawn (its sprite the quarters) at (20, 40),
    // drawn at its own room position (18, 40).
    CSequenceBaseTrack* instanceTrack = SequenceTrack_Create(TRACK_INSTANCE);
    auto* objectKey = new CInstanceTrackKey();
    // Object 0 is o_drawn, the only object in the game built by SetUp.
    objectKey->objectIndex = 0;
    Keyed(instanceTrack, {objectKey});
    Parameter(instanceTrack, "position", {20, 40});
    s->tracks.PushFront(instanceTrack);
    // Text: wrapped in a 12 x 6 frame at (40, 40), tinted green; the text
    // overflows and is clipped to the frame.
    CSequenceBaseTrack* text = SequenceTrack_Create(TRACK_TEXT);
    auto* textKey = new CTextTrackKey();
    // Too long for a 12 pixel frame even when wrapped, so without clipping some of it would land
    // outside.
    textKey->text = std::string("MMMM MMMM");
    textKey->wrap = 1;
    Keyed(text, {textKey});
    Parameter(text, "position", {40, 40});
    Parameter(text, "frameSize", {12, 6});
    s->tracks.PushFront(text);

    auto* element = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
    element->sequenceIndex = s->index;
    Layer_AddElement(m_room, m_layer, element, true);
    // Has to run before Render: the element would otherwise be drawn before playback has entered
    // any keyframe.
    SequenceManager_UpdateAll(m_room, 60);  // one frame: the nested sequence's keyframe is entered
    const std::vector<std::string> image = Render(element);

    // The expected image's region holding everything but the text (rows 0-47),
    // '.' black, r g b w the sprite colours.
    std::vector<std::string> expected(48, std::string(kSize, '.'));
    // Ends are exclusive: fill(8, 4, 12, 8, 'r') covers columns 8 to 11 and rows 4 to 7.
    auto fill = [&](int x0, int y0, int x1, int y1, char c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) expected[y][x] = c;
        }
    };
    // The sprite is 4 pixels wide and scaled 2, so it covers 8 pixels and each quarter 4. Its x of
    // 10 less the origin 2 gives 8: red from 8 to 12, green from 12 to 16.
    fill(8, 4, 12, 8, 'r'), fill(12, 4, 16, 8, 'g'), fill(8, 8, 12, 12, 'b'), fill(12, 8, 16, 12, 'w');
    // After the origin, the subject's red quarter spans 32 to 40 across and 4 to 12 down. The mask
    // covers 34 to 38 and 6 to 10, wholly within it, so only red may show.
    fill(34, 6, 38, 10, 'r');  // the masked part of the subject: its red quarter
    // Position 50 less the outer origin 2 gives 48, at the sprite's own size.
    fill(48, 4, 50, 6, 'r'), fill(50, 4, 52, 6, 'g'), fill(48, 6, 50, 8, 'b'), fill(50, 6, 52, 8, 'w');
    fill(18, 40, 20, 42, 'r'), fill(20, 40, 22, 42, 'g'), fill(18, 42, 20, 44, 'b'), fill(20, 42, 22, 44, 'w');
    for (int y = 0; y < 48; ++y) {
        std::string row = image[y];
        // Blanks the text area in a copy of the row; the image itself stays whole for the count
        // below.
        for (int x = 36; x < 64 && y >= 36; ++x) row[x] = '.';  // the text, checked below
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
    // The text lies inside its frame (38..50 x 40..46 after the origin) and
    // shows there.
    int inside = 0, outside = 0;
    // Letter shapes depend on the font, so pixels are counted and not compared. The region starts
    // at 30, clear of the instance, and the sprites to the right of that end well above it. The
    // test for inside allows a little room past the right and bottom edges.
    for (int y = 30; y < kSize; ++y) {
        for (int x = 30; x < kSize; ++x) {
            if (image[y][x] == '.') continue;
            (x >= 38 && x <= 51 && y >= 40 && y <= 47 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Scaled by 4, the sprite covers 16 pixels from 8 to 24, but its border must stay one pixel wide.
TEST_F(SequenceDrawPixelTest, NineSliceSpritesKeepTheirBordersUnderTheTrackScale) {
    // A 4 x 4 sprite: a white border of one pixel around red.
    const int32_t framed = MakeSprite(4, [](int x, int y) { return x == 0 || y == 0 || x == 3 || y == 3 ? 'w' : 'r'; });
    CNineSliceData* slices = NineSlice_Create();
    // One pixel on each side, matching the white border drawn into the sprite.
    slices->left = slices->top = slices->right = slices->bottom = 1;
    slices->enabled = true;
    Sprite_Data(framed)->SetNineSlice(slices);
    CSequence* s = NewSequence();
    s->tracks.PushFront(Graphic(framed, 8, 8, 4));
    auto* element = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
    element->sequenceIndex = s->index;
    Layer_AddElement(m_room, m_layer, element, true);
    SequenceManager_UpdateAll(m_room, 60);
    const std::vector<std::string> image = Render(element);
    // The cut runs from column 6 to 25: two black pixels, the 16 of the sprite, then two black
    // again.
    EXPECT_EQ(image[8].substr(6, 20), "..wwwwwwwwwwwwwwww..") << "16 wide";
    // This row tells the two kinds of scaling apart. Stretched as a whole, the border would be
    // four pixels thick and row 9 white all the way across.
    EXPECT_EQ(image[9].substr(6, 20), "..wrrrrrrrrrrrrrrw..") << "a border of one pixel, not four";
    EXPECT_EQ(image[22].substr(6, 20), "..wrrrrrrrrrrrrrrw..");
    // Row 23 is the last one of the sprite and the only white row at the bottom.
    EXPECT_EQ(image[23].substr(6, 20), "..wwwwwwwwwwwwwwww..");
    EXPECT_EQ(image[24].substr(6, 20), "....................");
}

// The masks overlap from 12 to 16 in both directions, and the subject is red there, so a 4 by 4
// red square is all that may remain.
TEST_F(SequenceDrawPixelTest, NestedClipMasksShowTheInnerSubjectWhereBothMasksCover) {
    // Outer mask 8..16, inner mask 12..20 (both squares), the inner subject
    // the quarters scaled 8: red over 0..16.
    auto clipOf = [](CSequenceBaseTrack* maskContent, CSequenceBaseTrack* subjectContent) {
        CSequenceBaseTrack* clip = SequenceTrack_Create(TRACK_CLIPMASK);
        CSequenceBaseTrack* mask = SequenceTrack_Create(TRACK_CLIPMASK_MASK);
        CSequenceBaseTrack* subject = SequenceTrack_Create(TRACK_CLIPMASK_SUBJECT);
        Add(mask, maskContent);
        Add(subject, subjectContent);
        Add(clip, subject);
        Add(clip, mask);
        return clip;
    };
    // A 4 pixel sprite at scale 2 is 8 wide, so this mask runs from 12 to 20. The subject at scale
    // 8 is 32 wide, with its red quarter over the first 16 pixels.
    CSequenceBaseTrack* inner = clipOf(Graphic(m_solid, 12, 12, 2), Graphic(m_quarters, 0, 0, 8));
    CSequence* s = NewSequence();
    s->tracks.PushFront(clipOf(Graphic(m_solid, 8, 8, 2), inner));
    // Drawn after the clips: not clipped, and the stencil left clean for it.
    s->tracks.PushFront(Graphic(m_quarters, 40, 40, 1));
    auto* element = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
    element->sequenceIndex = s->index;
    Layer_AddElement(m_room, m_layer, element, true);
    SequenceManager_UpdateAll(m_room, 60);
    const std::vector<std::string> image = Render(element);
    for (int y = 0; y < 24; ++y) {
        // Rows 8 to 11 lie in the outer mask only and rows 16 to 19 in the inner one only. Both
        // groups must stay black; anything there would mean that one mask was ignored.
        const bool both = y >= 12 && y < 16;
        const std::string expected = std::string(12, '.') + (both ? "rrrr" : "....") + std::string(8, '.');
        EXPECT_EQ(image[y].substr(0, 24), expected) << "row " << y;
    }
    // The unclipped sprite starts at column 40, after two black pixels. Its first and last rows
    // are checked, so a mask still in force would be noticed.
    EXPECT_EQ(image[40].substr(38, 8), "..rrgg..");
    EXPECT_EQ(image[43].substr(38, 8), "..bbww..");
}

}  // namespace
