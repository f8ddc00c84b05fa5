// Vector sprite blobs: header versions, shapes, frames and colour transforms,
// masks, gradients, stored bitmaps, damaged data and ".zms" files.
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/vector_sprite.h"
#include "tests/support/sprite_runtime_fixture.h"
#include "tests/support/sprite_fixture.h"
#include "tools/datafile/vector_blob.h"

namespace {

using datafile::VectorBlob;
using datafile::VectorBlobEntry;
using datafile::VectorBlobFill;
using datafile::VectorBlobFrame;
using datafile::VectorBlobMesh;
using datafile::VectorBlobPlaced;
using datafile::VectorBlobSubshape;

// Red sits in the lowest byte and alpha in the highest.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0xFFFF0000;

// A square shape of `side` pixels with one fill, as a library entry.
VectorBlobEntry Square(int32_t id, float side, VectorBlobFill fill) {
    // Mesh coordinates are twentieths of a pixel: a side of 32 becomes 640.
    const float s = side * 20;
    VectorBlobMesh mesh;
    // Four corners in order around the square, then two triangles that share the diagonal from
    // corner 0 to corner 2.
    mesh.fill.vertices = {0, 0, s, 0, s, s, 0, s};
    mesh.fill.triangles = {0, 1, 2, 0, 2, 3};
    // One fringe edge, from corner 0 to corner 1. The offsets hold an x, y pair for each corner,
    // pointing away from the square.
    mesh.fill.edges = {0, 1};
    mesh.fill.offsets = {-1, -1, 1, -1, 1, 1, -1, 1};
    VectorBlobSubshape sub;
    sub.fills = {fill};
    sub.meshes = {mesh};
    VectorBlobEntry entry;
    entry.id = id;
    entry.subshapes = {sub};
    return entry;
}

// The version picks the layout that WriteVectorBlob produces: 4 has the short header and no fringe
// lists, and with 8 fills and bitmaps can refer to texture page entries.
VectorBlob OneSquare(int32_t version = 7) {
    VectorBlob blob;
    blob.version = version;
    VectorBlobFill fill;
    fill.colour = kRed;
    blob.entries = {Square(1, 32, fill)};
    VectorBlobFrame frame;
    // Bounds are given in pixels here, unlike the mesh vertices; they're stored as twentieths and
    // come back as pixels after loading.
    frame.right = frame.bottom = 32;
    VectorBlobPlaced placed;
    placed.right = placed.bottom = 32;
    frame.placed = {placed};
    blob.frames = {frame};
    blob.right = blob.bottom = 32;
    return blob;
}

class VectorSpriteTest : public SpriteRuntimeTest {
protected:
    bool Load(const std::vector<uint8_t>& bytes, int32_t xorig = 0, int32_t yorig = 0) {
        // Cleared first, so that a message found afterwards belongs to this load.
        m_error.clear();
        return VectorSprite_Load(&m_sprite, bytes.data(), bytes.size(), xorig, yorig, &m_error);
    }
    // VectorSprite_Info is null after a failed load, so call this only once Load has returned
    // true.
    const VectorSpriteInfo& Info() const { return *VectorSprite_Info(&m_sprite); }

    CSprite m_sprite;
    std::string m_error;
};

TEST_F(VectorSpriteTest, ReadsFramesPlacedShapesAndColourTransformsInPixels) {
    VectorBlob blob = OneSquare();
    VectorBlobPlaced hidden;
    hidden.visible = 0;
    hidden.depth = 2;
    hidden.clipDepth = 5;
    hidden.multiply[0] = 10;  // R
    hidden.multiply[1] = 20;  // G
    hidden.multiply[2] = 30;  // B
    hidden.multiply[3] = 40;  // A
    hidden.add[0] = 1;
    hidden.add[1] = 2;
    hidden.add[2] = 3;
    hidden.add[3] = 4;
    hidden.matrix[0] = 2;
    hidden.matrix[2] = 100;  // x translation
    hidden.matrix[4] = 3;
    hidden.matrix[5] = 200;  // y translation
    // After the list of shapes the bounds follow with right before top: 16 is the right edge and
    // -2 the top.
    blob.frames.push_back(VectorBlobFrame{{hidden}, -1, 16, -2, 8});
    ASSERT_TRUE(Load(WriteVectorBlob(blob), 4, 6)) << m_error;

    const VectorSpriteInfo& info = Info();
    EXPECT_EQ(info.version, 7);
    EXPECT_EQ(info.bottom, 32.0f);  // 640 twentieths
    ASSERT_EQ(info.frames.size(), 2u);
    EXPECT_EQ(info.frames[1].right, 16.0f);
    EXPECT_EQ(info.frames[1].top, -2.0f);
    const VectorPlacedShape& p = info.frames[1].shapes.at(0);
    EXPECT_EQ(p.visible, 0);
    EXPECT_EQ(p.clipDepth, 5);
    EXPECT_EQ(std::vector<int32_t>(p.multiply, p.multiply + 4), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(std::vector<int32_t>(p.add, p.add + 4), (std::vector<int32_t>{1, 2, 3, 4}));
    // The fringe uses the same added colour except for its first component, which is 0 although
    // the shape adds 1.
    EXPECT_EQ(std::vector<int32_t>(p.fringeAdd, p.fringeAdd + 4), (std::vector<int32_t>{0, 2, 3, 4}));
    // Stored rows (m0 m1 m2), (m3 m4 m5) become row vectors with translation last.
    EXPECT_EQ(p.matrix[0], 2.0f);
    // Stored m4 lands at [5], while the translations m2 and m5 move to [12] and [13]. They aren't
    // scaled to pixels, as they move vertices that are in twentieths too: 100 is 5 pixels.
    EXPECT_EQ(p.matrix[5], 3.0f);
    EXPECT_EQ(p.matrix[12], 100.0f);
    EXPECT_EQ(p.matrix[13], 200.0f);
    // Mesh data stays in twentieths.
    const VectorMesh& mesh = info.entries.at(0)->subshapes.at(0).meshes.at(0);
    // Vertex 2 is the far corner (s, s), with s = 32 x 20.
    EXPECT_EQ(mesh.fill.vertices.at(2).x, 640.0f);
    EXPECT_EQ(mesh.fill.triangles.size(), 2u);

    // Without masks: size from the bounds, rectangle collisions, the given origin.
    EXPECT_EQ(m_sprite.width, 32);
    EXPECT_EQ(m_sprite.height, 32);
    EXPECT_EQ(m_sprite.collisionKind, 0);
    EXPECT_EQ(m_sprite.frameCount, 2);
    EXPECT_EQ(m_sprite.xOrigin, 4);
    EXPECT_EQ(m_sprite.yOrigin, 6);
    EXPECT_EQ(m_sprite.bbox.right, 32.0f);
    // The distances are 32 - 4 = 28 and 32 - 6 = 26, and the root of 784 + 676 is about 38.2, kept
    // as a whole number.
    EXPECT_EQ(m_sprite.cullRadius, 38);  // to the far corner (32, 32) from (4, 6): 38.2
    EXPECT_EQ(m_sprite.vectorShapeCount, 1);
    // The sprite's array holds plain pointers to entries that the info owns, so they're valid only
    // as long as the info is.
    EXPECT_EQ(m_sprite.vectorShapes[0], info.entries[0].get());
}

TEST_F(VectorSpriteTest, AShortHeaderIsVersionFourWithoutFringeLists) {
    const std::vector<uint8_t> bytes = WriteVectorBlob(OneSquare(4));
    uint32_t first;
    std::memcpy(&first, bytes.data(), 4);
    EXPECT_EQ(first, 0u);
    ASSERT_TRUE(Load(bytes)) << m_error;
    EXPECT_EQ(Info().version, 4);
    const VectorMesh& mesh = Info().entries.at(0)->subshapes.at(0).meshes.at(0);
    // Square gave the mesh both lists, so finding them empty shows that version 4 doesn't carry
    // them. The triangle count below shows that the reader still keeps its place in the data
    // without them.
    EXPECT_TRUE(mesh.fill.edges.empty());
    EXPECT_TRUE(mesh.fill.offsets.empty());
    EXPECT_EQ(mesh.fill.triangles.size(), 2u);
}

TEST_F(VectorSpriteTest, MasksRunRowByRowAndMakeTheSpritePrecise) {
    // 10 pixels wide: 0x89 sets 10 pixels (row 0), 0x08 clears 9 more.
    m_sprite.width = 10;
    // The decoder takes the mask size from the sprite, so it must be set before the call; no blob
    // is loaded at this point.
    m_sprite.height = 2;
    // The top bit of a run byte says set or clear, and the low seven bits hold the length less
    // one. 0x89 sets 9 + 1 = 10 pixels, 0x08 clears 9, 0x80 sets 1: together the 20 pixels of 10 x
    // 2.
    const uint8_t stream[] = {0x89, 0x08, 0x80};
    const uint8_t* data[] = {stream};
    const uint32_t lengths[] = {3};
    VectorSprite_DecodeMasks(&m_sprite, data, lengths, 1);
    ASSERT_TRUE(m_sprite.masksGenerated);
    const uint8_t* bits = m_sprite.generatedMasks[0].bits;
    EXPECT_EQ(bits[0], 0xFF);
    // Each row starts on a new byte with its leftmost pixel in the top bit, so a 10-pixel row
    // takes two bytes and leaves six bits unused.
    EXPECT_EQ(bits[1], 0xC0);  // only two pixels of the second byte belong to the row
    EXPECT_EQ(bits[2], 0x00);
    EXPECT_EQ(bits[3], 0x40);  // pixel 19 = row 1, x 9

    VectorBlob blob = OneSquare();
    blob.maskWidth = 4;
    blob.maskHeight = 3;
    blob.masks = {datafile::VectorMaskFromRows({"x..x", ".xx.", "xxxx"})};
    // A new sprite, because m_sprite already carries the masks decoded by hand above.
    CSprite fresh;
    std::string error;
    const std::vector<uint8_t> bytes = WriteVectorBlob(blob);
    ASSERT_TRUE(VectorSprite_Load(&fresh, bytes.data(), bytes.size(), 0, 0, &error)) << error;
    // With masks present the sprite takes their size, 4 x 3, and not the 32 x 32 of the blob's
    // bounds.
    EXPECT_EQ(fresh.width, 4);
    EXPECT_EQ(fresh.height, 3);
    EXPECT_EQ(fresh.collisionKind, 1);
    ASSERT_EQ(fresh.generatedMaskCount, 1);
    const uint8_t* mask = fresh.GetCollisionMask(0);
    ASSERT_NE(mask, nullptr);
    // "x..x" is 1001 in the top four bits, hence 0x90; the other two rows give 0110 and 1111.
    EXPECT_EQ(mask[0], 0x90);
    EXPECT_EQ(mask[1], 0x60);
    EXPECT_EQ(mask[2], 0xF0);
    EXPECT_TRUE(fresh.MaskBit(3, 0, mask));
    EXPECT_FALSE(fresh.MaskBit(1, 0, mask));
}

TEST_F(VectorSpriteTest, GradientColoursBlendBetweenStops) {
    VectorFillStyle fill;
    // With no stops there is nothing to blend, and the result is 0.
    EXPECT_EQ(VectorGradient_ColourAt(fill, 10), 0u);
    fill.stops = {{64, kRed}, {192, kBlue}};
    const struct {
        int32_t position;
        uint32_t colour;
    } cases[] = {
        // Each byte's two products are divided separately: 127 + 127 of alpha.
        {-50, kRed}, {0, kRed}, {64, kRed}, {128, 0xFE7F007F}, {192, kBlue}, {255, kBlue}, {900, kBlue},
    };
    // Positions before the first stop or after the last take that stop's colour, even outside 0 to
    // 255. At 128, halfway from 64 to 192, red and blue each get 255 / 2 cut to 127.
    for (const auto& c : cases) EXPECT_EQ(VectorGradient_ColourAt(fill, c.position), c.colour) << c.position;
    fill.stops = {{0, kRed}, {255, kBlue}};
    EXPECT_EQ(VectorGradient_ColourAt(fill, 128), 0xFE7F007Fu);  // texel 128 halfway
    fill.stops = {{100, kRed}, {100, kBlue}};
    // Two stops at one position leave no distance to blend over; the first one's colour wins
    // there.
    EXPECT_EQ(VectorGradient_ColourAt(fill, 100), kRed);
}

TEST_F(VectorSpriteTest, StoredBitmapsDecodeByFormat) {
    // 3 x 2 pixels; the stored pixel order has red and blue exchanged.
    const std::vector<uint8_t> bgra = {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 0, 0, 9, 128, 0, 9, 0, 255, 9, 0, 0, 0};
    // Only the first and third byte of each pixel change places. Alpha is carried over as it is,
    // and colours aren't scaled by it: the pixel with alpha 0 keeps its 9.
    const std::vector<uint8_t> rgba = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 9, 0, 0, 128, 0, 9, 0, 255, 0, 0, 9, 0};
    for (int32_t format : {6, 7, 9}) {
        // After the size come pairs of data and length: the image, the alpha plane, the palette,
        // and a fourth that stays empty in these tests.
        EXPECT_EQ(VectorSprite_DecodeBitmap(format, 3, 2, bgra.data(), bgra.size(), nullptr, 0, nullptr, 0, nullptr, 0),
                  rgba)
            << format;
    }
    // Palette: rows padded to 4 bytes; entries stored blue first.
    const std::vector<uint8_t> indices = {1, 0, 1, 0xEE, 0, 0, 1, 0xEE};
    // The 0xEE bytes only fill up the rows. Read as pixels they would be indices far beyond this
    // two-entry palette, and decoding would fail.
    const std::vector<uint8_t> palette = {30, 20, 10, 255, 60, 50, 40, 200};
    for (int32_t format : {5, 8}) {
        const std::vector<uint8_t> out = VectorSprite_DecodeBitmap(format, 3, 2, indices.data(), indices.size(), nullptr,
                                                                   0, palette.data(), palette.size(), nullptr, 0);
        ASSERT_EQ(out.size(), 24u) << format;
        // The first index is 1 and the second 0, so palette entry 1 comes out first, turned to
        // red, green, blue, alpha.
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8), (std::vector<uint8_t>{40, 50, 60, 200, 10, 20, 30, 255}));
    }
    const std::vector<uint8_t> png =
        Png(3, 2, [](int x, int y) { return image_fixtures::Rgba(uint8_t(x * 10), uint8_t(y * 10), 5); });
    const std::vector<uint8_t> decoded =
        VectorSprite_DecodeBitmap(3, 3, 2, png.data(), png.size(), nullptr, 0, nullptr, 0, nullptr, 0);
    ASSERT_EQ(decoded.size(), 24u);
    // Byte 4 is the red of pixel 1 (x = 1). Byte 13 = 3 x 4 + 1 is the green of pixel 3, the first
    // of row 1, so both directions are checked.
    EXPECT_EQ(decoded[4], 10);
    EXPECT_EQ(decoded[13], 10);
    // Short data, a palette index past the palette, a wrong size, an unknown format.
    const std::vector<uint8_t> far = {7, 0, 0, 0, 0, 0, 0, 0};
    // Failure is an empty result, never a partial image. Six pixels need 24 bytes and this call
    // offers 20.
    EXPECT_TRUE(VectorSprite_DecodeBitmap(6, 3, 2, bgra.data(), 20, nullptr, 0, nullptr, 0, nullptr, 0).empty());
    // Eight palette bytes make entries 0 and 1, so index 7 has no colour.
    EXPECT_TRUE(VectorSprite_DecodeBitmap(5, 3, 2, far.data(), far.size(), nullptr, 0, palette.data(), palette.size(),
                                          nullptr, 0)
                    .empty());
    EXPECT_TRUE(VectorSprite_DecodeBitmap(3, 4, 2, png.data(), png.size(), nullptr, 0, nullptr, 0, nullptr, 0).empty());
    EXPECT_TRUE(VectorSprite_DecodeBitmap(10, 3, 2, bgra.data(), bgra.size(), nullptr, 0, nullptr, 0, nullptr, 0).empty());
}

TEST_F(VectorSpriteTest, JpegWithAlphaPlaneTakesItsInflatedBytes) {
    // 3 x 2 grey JPEG; the alpha plane is zlib data of one byte a pixel.
    const std::vector<uint8_t> jpeg = image_fixtures::MakeJpeg(3, 2, std::vector<uint8_t>(6, 200), 1);
    auto Packed = [](std::vector<uint8_t> plain) {
        // compressBound gives the worst case for the buffer. compress then changes size to the
        // bytes really written, and the resize cuts the rest so that no stray bytes follow the
        // stream.
        uLongf size = compressBound(static_cast<uLong>(plain.size()));
        std::vector<uint8_t> packed(size);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // lambda that returns one.
        EXPECT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
        packed.resize(size);
        return packed;
    };
    auto Decode = [&](const std::vector<uint8_t>& alpha) {
        return VectorSprite_DecodeBitmap(2, 3, 2, jpeg.data(), jpeg.size(), alpha.data(), alpha.size(), nullptr, 0,
                                         nullptr, 0);
    };
    const std::vector<uint8_t> full = Decode(Packed({10, 20, 30, 40, 50, 60}));
    ASSERT_EQ(full.size(), 24u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(full[i * 4 + 3], 10 * (i + 1)) << i;
    // JPEG is lossy, so the grey is compared with a tolerance; the alpha comes from the zlib plane
    // and must match exactly.
    EXPECT_NEAR(full[0], 200, 2);
    // A short plane sets the alpha of the pixels it covers; the rest stay opaque.
    const std::vector<uint8_t> part = Decode(Packed({7, 8}));
    ASSERT_EQ(part.size(), 24u);
    EXPECT_EQ(part[3], 7);
    EXPECT_EQ(part[7], 8);
    // Pixel 2 is the first one past the two-byte plane.
    EXPECT_EQ(part[11], 255);
    // A plane longer than the image, data that is not zlib and no plane decode nothing.
    EXPECT_TRUE(Decode(Packed(std::vector<uint8_t>(7, 1))).empty());
    EXPECT_TRUE(Decode({1, 2, 3, 4, 5, 6, 7, 8}).empty());
    EXPECT_TRUE(Decode({}).empty());
}

TEST_F(VectorSpriteTest, BitmapFillsFindTheirBitmapAmongEarlierEntries) {
    VectorBlob blob = OneSquare();
    VectorBlobEntry bitmap;
    bitmap.kind = 2;
    bitmap.id = 9;
    bitmap.format = 9;
    bitmap.width = 2;
    bitmap.height = 1;
    // Format 9 stores blue first, so these are a red pixel and a blue one.
    bitmap.part1 = {0, 0, 255, 255, 255, 0, 0, 255};
    VectorBlobFill fill;
    fill.type = 3;
    fill.bitmapId = 9;
    VectorBlobFill unknown;
    unknown.type = 7;
    // The same fill is used on both sides of the bitmap. A fill names its bitmap by id, and the
    // index is looked up among the entries read so far, so the order in blob.entries decides the
    // outcome.
    VectorBlobEntry before = Square(2, 8, fill);
    before.subshapes[0].fills.push_back(unknown);
    VectorBlobEntry other;
    other.kind = 5;
    other.id = 4;
    blob.entries = {before, bitmap, Square(3, 8, fill), other};
    ASSERT_TRUE(Load(WriteVectorBlob(blob))) << m_error;
    const VectorSpriteInfo& info = Info();
    ASSERT_EQ(info.entries.size(), 4u);
    EXPECT_EQ(info.entries[0]->subshapes[0].fills[0]->bitmapIndex, -1);  // the bitmap comes later
    // An unknown fill keeps its slot as a null pointer, so code that walks the fills must check
    // for it.
    EXPECT_EQ(info.entries[0]->subshapes[0].fills[1], nullptr);          // unknown fill type
    EXPECT_EQ(info.entries[2]->subshapes[0].fills[0]->bitmapIndex, 1);
    EXPECT_EQ(info.entries[1]->kind, VECTOR_ENTRY_BITMAP);
    // The bitmap's texture is already made during the load.
    EXPECT_GE(info.entries[1]->textureId, 0);
    EXPECT_EQ(info.entries[1]->width, 2);
    // An entry of unknown kind stays in the list as an empty one, which keeps later indices in
    // step with the blob.
    EXPECT_EQ(info.entries[3]->kind, VECTOR_ENTRY_EMPTY);
}

TEST_F(VectorSpriteTest, DamagedBlobsFailCleanly) {
    const std::vector<uint8_t> good = WriteVectorBlob(OneSquare());
    // Every cut of a good blob fails without reading past its end.
    for (size_t size = 0; size < good.size(); ++size) {
        // Each cut gets a vector of its own size, so a read past the end leaves the allocation
        // instead of landing in the rest of the good blob.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Load(cut)) << "cut at " << size;
        EXPECT_EQ(VectorSprite_Info(&m_sprite), nullptr);
    }
    auto Patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    // Offsets: 0 header, 4 version, 8 entry count, 12 kind, 16 id, 20-35 kept,
    // 36 subshapes, 40 fills, 44 lines, 48 meshes, 52-59 fill, 60 mesh kept
    // value, 64 fill style, 68 line style, 72 fill vertex count.
    const struct {
        const char* name;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"huge shape count", 8, 0x7FFFFFFF},
        {"huge subshape count", 36, 0x40000000},
        {"huge vertex count", 72, 0xFFFFFFF0},
        {"negative fill count", 40, 0xFFFFFFFF},
    };
    // The values aim at size arithmetic: 0x40000000 x 4 is 2^32, which is 0 in 32 bits, and
    // 0xFFFFFFFF is -1 as a signed count. The loader must also say why it refused.
    for (const auto& c : cases) {
        EXPECT_FALSE(Load(Patched(c.offset, c.value))) << c.name;
        EXPECT_FALSE(m_error.empty()) << c.name;
    }
    VectorBlob blob = OneSquare();
    // Turns the second triangle from 0, 2, 3 into 0, 4, 3, while the only valid corners are 0 to
    // 3.
    blob.entries[0].subshapes[0].meshes[0].fill.triangles[4] = 4;  // one past the four vertices
    EXPECT_FALSE(Load(WriteVectorBlob(blob)));
    // The message has to name the vertex, which shows that the load failed on the index and not on
    // something else.
    EXPECT_NE(m_error.find("vertex"), std::string::npos);
    blob = OneSquare();
    blob.masks = {{0x80}};  // a mask without a size
    EXPECT_FALSE(Load(WriteVectorBlob(blob)));
    EXPECT_FALSE(VectorSprite_Load(&m_sprite, nullptr, 0, 0, 0, &m_error));
}

TEST_F(VectorSpriteTest, ZmsFilesLoadThroughSpriteAddAndSpriteAddExt) {
    Write("bundle/shape.zms", WriteVectorBlob(OneSquare()));
    const int32_t index = Sprite_Add("shape.zms", 1, false, false, false, 3, 4, false);
    ASSERT_GE(index, 0);
    const CSprite* sprite = Sprite_Data(index);
    EXPECT_EQ(sprite->type, SPRITE_VECTOR);
    EXPECT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 32);
    EXPECT_EQ(sprite->xOrigin, 3);
    ASSERT_NE(VectorSprite_Info(sprite), nullptr);

    const int32_t ext = Sprite_AddExt("shape.zms", 1, 0, 0, false);
    ASSERT_GE(ext, 0);
    EXPECT_EQ(Sprite_Data(ext)->type, SPRITE_VECTOR);
    // A file that loads raises no image event; the result is known from the returned index alone.
    EXPECT_TRUE(ImageEvents().empty());

    Write("bundle/broken.zms", {1, 2, 3});
    EXPECT_EQ(Sprite_Add("broken.zms", 1, false, false, false, 0, 0, false), -1);
    EXPECT_EQ(Sprite_AddExt("broken.zms", 1, 0, 0, false), -1);
    // Both failed calls return -1, yet there is only one event, so just one of the two functions
    // also reports its failure that way.
    const std::vector<AsyncEventMap> events = ImageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Number(events[0], "status"), -4);
}

TEST_F(VectorSpriteTest, DataFileEntriesLoadTheirBlobAndNameTheirTexturePageEntries) {
    // Version 8: the gradient and the bitmap draw from the sprite's entry 0.
    VectorBlob blob = OneSquare(8);
    VectorBlobFill gradient;
    gradient.type = 2;
    // Points at the sprite's own texture page entry 0, so the fill needs no gradient texture made
    // for it.
    gradient.entryIndex = 0;
    gradient.stops = {{0, kRed}, {255, kBlue}};
    blob.entries[0].subshapes[0].fills.push_back(gradient);
    VectorBlobEntry bitmap;
    bitmap.kind = 2;
    bitmap.id = 5;
    // No pixel bytes are given: the bitmap too takes its image from an entry.
    bitmap.width = 4;
    bitmap.height = 4;
    bitmap.entryIndex = 0;
    blob.entries.push_back(bitmap);
    blob.maskWidth = 2;
    blob.maskHeight = 1;
    blob.masks = {datafile::VectorMaskFromRows({"x."})};
    // Both records share the blob with its masks and differ only in name and collisionKind, so any
    // difference after loading comes from that field.
    auto Record = [&](const char* name, int32_t collisionKind) {
        datafile::SpriteRecord r;
        r.name = name;
        r.width = 4;
        r.height = 4;
        r.type = 1;
        r.collisionKind = collisionKind;
        // The entry's box ends at 2 and the blob's at 32, which makes it plain below which of them
        // a sprite took.
        r.bboxLeft = 1;
        r.bboxRight = 2;
        r.xOrigin = 7;
        r.vectorVersion = 8;
        r.payload = WriteVectorBlob(blob);
        return r;
    };
    SpriteFixtureFile file;
    ASSERT_TRUE(file.Load({Record("spr_precise", 1), Record("spr_box", 0)}, {1, 1})) << DataFile_Error();
    const CSprite* precise = Sprite_Data(0);
    ASSERT_NE(precise, nullptr);
    EXPECT_EQ(precise->type, SPRITE_VECTOR);
    EXPECT_EQ(precise->frameCount, 1);
    EXPECT_EQ(precise->frameEntryCount, 1);
    const VectorSpriteInfo* info = VectorSprite_Info(precise);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->entries.at(0)->subshapes.at(0).fills.at(1)->entryIndex, 0);
    EXPECT_EQ(info->entries.at(0)->subshapes.at(0).fills.at(1)->textureId, -1) << "no texture of its own";
    EXPECT_EQ(info->entries.at(1)->entryIndex, 0);
    // A precise data-file sprite takes the blob's box and masks (its origin is the entry's).
    EXPECT_EQ(precise->bbox.right, 32.0f);
    EXPECT_EQ(precise->xOrigin, 7);
    EXPECT_EQ(precise->generatedMaskCount, 1);
    // The mask "x." is 2 wide, and that replaces the width of 4 in the record.
    EXPECT_EQ(precise->width, 2);
    // Any other keeps the box of its entry.
    const CSprite* box = Sprite_Data(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->bbox.right, 2.0f);
    EXPECT_EQ(box->xOrigin, 7);
    // The blob has a mask, but a sprite with collisionKind 0 doesn't take it over.
    EXPECT_EQ(box->generatedMaskCount, 0);
}

}  // namespace
