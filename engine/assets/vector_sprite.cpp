// Reading vector blobs into the vector sprite structures.
#include "engine/assets/vector_sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/assets/sprite.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture_table.h"
#include "engine/memory/memory_stream.h"
#include "engine/value/convert.h"

namespace {

// Parses a vector blob into a VectorSpriteInfo tree of shapes, bitmaps and frames, creates the
// textures it needs and hangs the result on a CSprite. VectorSprite_LoadFile passes a file's bytes
// to VectorSprite_Load, which walks the blob once from front to back with a BlobReader, so the
// order of the reads is the format itself. A reader failure is sticky, letting nested readers
// carry on with zeros until a caller checks Ok(). The new tree is attached after the whole blob
// has passed; on failure, textures made so far are given back through FreeTextures. From then on
// the sprite owns the tree until VectorSprite_Clear.
constexpr uint32_t kTextureRgba8 = 6;

// Bounded little-endian word reader: a read past the end fails the whole blob.
class BlobReader {
public:
    BlobReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_ok; }
    size_t Left() const { return m_ok ? m_size - m_at : 0; }
    size_t At() const { return m_at; }
    const uint8_t* Here() const { return m_data + m_at; }

    uint32_t U32() {
        if (!m_ok || m_size - m_at < 4) return Fail();
        uint32_t v;
        std::memcpy(&v, m_data + m_at, 4);
        m_at += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // Takes a full word and keeps its low half: 0x00010005 reads as 5.
    uint16_t U16() { return static_cast<uint16_t>(U32() & 0xFFFF); }
    float F32() {
        const uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        // Infinities and NaN become 0 so boxes and matrices built from them stay usable; the
        // reader is not failed.
        return std::isfinite(v) ? v : 0.0f;
    }
    // Skips `bytes` rounded up to a multiple of 4.
    bool Skip(uint64_t bytes) {
        // Rounded in 64 bits: 5 becomes 8, 8 stays 8, and a length close to 2^32 does not wrap to
        // a small one.
        const uint64_t rounded = (bytes + 3) & ~uint64_t(3);
        if (!m_ok || rounded > m_size - m_at) {
            Fail();
            return false;
        }
        m_at += static_cast<size_t>(rounded);
        return true;
    }
    // A count of items of `wordsEach` words that must all fit in the rest.
    bool Count(int64_t count, uint32_t wordsEach) {
        // Checked before a resize, so a wild count cannot ask for a huge allocation. Nothing is
        // consumed; 3 items of 2 words need 24 bytes left. Zero passes.
        if (!m_ok || count < 0 || count > VECTOR_MAX_ITEMS ||
            static_cast<uint64_t>(count) * wordsEach * 4 > m_size - m_at) {
            Fail();
            return false;
        }
        return true;
    }

private:
    // Leaves m_at where it was, so later reads return 0 and At() still tells where the blob broke.
    uint32_t Fail() {
        m_ok = false;
        return 0;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

// The stored 3 x 3 matrix (rows m0-m2, m3-m5, skipped third row) as a 4 x 4
// row-vector matrix.
void ReadMatrix(BlobReader& r, float out[16]) {
    float m[9];
    for (float& v : m) v = r.F32();
    // Transposed for row vectors, with the translation in the last row: x' = m0*x + m1*y + m2. The
    // last three values are read but dropped to keep the reader in step.
    const float matrix[16] = {m[0], m[3], 0, 0, m[1], m[4], 0, 0, 0, 0, 1, 0, m[2], m[5], 0, 1};
    std::memcpy(out, matrix, sizeof(matrix));
}

void ReadPoints(BlobReader& r, uint32_t count, std::vector<VectorPoint>* out) {
    if (!r.Count(count, 2)) return;
    out->resize(count);
    for (VectorPoint& p : *out) {
        p.x = r.F32();
        p.y = r.F32();
    }
}

void ReadTriangles(BlobReader& r, uint32_t count, std::vector<VectorTriangle>* out) {
    if (!r.Count(count, 3)) return;
    out->resize(count);
    for (VectorTriangle& t : *out) {
        t.a = r.U16();
        t.b = r.U16();
        t.c = r.U16();
    }
}

void ReadEdges(BlobReader& r, uint32_t count, std::vector<VectorEdge>* out) {
    if (!r.Count(count, 2)) return;
    out->resize(count);
    for (VectorEdge& e : *out) {
        e.a = r.U16();
        e.b = r.U16();
    }
}

// Null has two meanings that the caller separates with Ok(): an unknown type, after which reading
// goes on, and a stop count that does not fit, which fails the reader.
std::unique_ptr<VectorFillStyle> ReadFill(BlobReader& r, int32_t version) {
    const int32_t type = r.I32();
    if (type < VECTOR_FILL_SOLID || type > VECTOR_FILL_BITMAP) return nullptr;
    auto fill = std::make_unique<VectorFillStyle>();
    fill->type = type;
    if (type == VECTOR_FILL_SOLID) {
        fill->colour = r.U32();
    } else if (type == VECTOR_FILL_GRADIENT) {
        fill->gradientKind = r.I32();
        if (version >= 8) fill->entryIndex = r.I32();
        ReadMatrix(r, fill->matrix);
        const uint32_t stops = r.U32();
        if (!r.Count(stops, 2)) return nullptr;
        fill->stops.resize(stops);
        for (VectorFillStyle::Stop& s : fill->stops) {
            s.ratio = r.U32();
            s.colour = r.U32();
        }
    } else {
        fill->mode = r.I32();
        fill->bitmapId = r.I32();
        ReadMatrix(r, fill->matrix);
    }
    return fill;
}

// All the counts come first and the arrays follow in a fixed order. Counts that older versions
// lack stay 0, so their arrays read nothing. Errors show in r.Ok(), which the caller has to check.
void ReadMesh(BlobReader& r, int32_t version, VectorMesh* mesh) {
    r.U32();  // kept value, unused
    mesh->fillStyle = r.I32();
    mesh->lineStyle = r.I32();
    const uint32_t fillVertices = r.U32();
    const uint32_t pairs = r.U32();
    const uint32_t fillTriangles = r.U32();
    const uint32_t lineVertices = r.U32();
    const uint32_t lineTriangles = r.U32();
    uint32_t fillEdges = 0, fillOffsets = 0, lineEdges = 0, lineOffsets = 0;
    if (version >= 5) {
        fillEdges = r.U32();
        fillOffsets = r.U32();
    }
    if (version >= 6) {
        lineEdges = r.U32();
        lineOffsets = r.U32();
    }
    ReadPoints(r, fillVertices, &mesh->fill.vertices);
    if (r.Count(pairs, 2)) r.Skip(uint64_t(pairs) * 8);  // int16 pairs, unused
    ReadTriangles(r, fillTriangles, &mesh->fill.triangles);
    ReadPoints(r, lineVertices, &mesh->line.vertices);
    ReadTriangles(r, lineTriangles, &mesh->line.triangles);
    ReadEdges(r, fillEdges, &mesh->fill.edges);
    ReadPoints(r, fillOffsets, &mesh->fill.offsets);
    ReadEdges(r, lineEdges, &mesh->line.edges);
    ReadPoints(r, lineOffsets, &mesh->line.offsets);
}

// Every triangle indexes a vertex of its part and every fringe edge a vertex
// that has an offset.
bool PartIndicesValid(const VectorPart& part) {
    const size_t n = part.vertices.size();
    for (const VectorTriangle& t : part.triangles) {
        if (t.a >= n || t.b >= n || t.c >= n) return false;
    }
    // An edge needs both a vertex and an offset, so the smaller count is the limit: with 10
    // vertices and 4 offsets, index 4 is refused.
    const size_t fringe = std::min(n, part.offsets.size());
    for (const VectorEdge& e : part.edges) {
        if (e.a >= fringe || e.b >= fringe) return false;
    }
    return true;
}

// Bakes a gradient into texels: kind 0 as a 256 x 1 strip, kind 1 as 64 x 64 texels running
// outwards. Other kinds get no texture here.
void MakeGradientTexture(VectorFillStyle* fill) {
    if (fill->gradientKind == 0) {
        uint32_t texels[256];
        for (int32_t i = 0; i < 256; ++i) texels[i] = VectorGradient_ColourAt(*fill, i);
        fill->textureId = GR_Texture_Create(256, 1, texels, sizeof(texels), kTextureRgba8);
    } else if (fill->gradientKind == 1) {
        std::vector<uint32_t> texels(64 * 64);
        for (int32_t y = 0; y < 64; ++y) {
            for (int32_t x = 0; x < 64; ++x) {
                // Distance from texel (31, 31), scaled below so that 31 texels reach position 255.
                // The corner (63, 63) is about 45.25 away, giving 372, which
                // VectorGradient_ColourAt clamps to 255.
                const double d = std::sqrt(double((x - 31) * (x - 31) + (y - 31) * (y - 31)));
                texels[size_t(y) * 64 + x] = VectorGradient_ColourAt(*fill, static_cast<int32_t>(d / 31.0 * 255.0));
            }
        }
        fill->textureId = GR_Texture_Create(64, 64, texels.data(), texels.size() * 4, kTextureRgba8);
    }
}

bool ReadShape(BlobReader& r, int32_t version, const VectorSpriteInfo& info, VectorEntry* shape, bool* badIndex) {
    for (int i = 0; i < 4; ++i) r.U32();  // kept values, unused
    const uint32_t subshapes = r.U32();
    if (!r.Count(subshapes, 3)) return false;
    shape->subshapes.resize(subshapes);
    for (VectorSubshape& sub : shape->subshapes) {
        const uint32_t fills = r.U32();
        const uint32_t lines = r.U32();
        const uint32_t meshes = r.U32();
        if (!r.Count(fills, 1) || !r.Count(lines, 1) || !r.Count(meshes, 8)) return false;
        sub.fills.resize(fills);
        for (auto& fill : sub.fills) {
            fill = ReadFill(r, version);
            if (!r.Ok()) return false;
            // An unknown fill leaves a null in its slot, so the fills after it keep their index;
            // users of the list must test for null.
            if (fill == nullptr) continue;
            if (fill->type == VECTOR_FILL_GRADIENT && fill->entryIndex < 0) MakeGradientTexture(fill.get());
            if (fill->type == VECTOR_FILL_BITMAP) {
                // The shape being read is not in info.entries yet, so this finds entries stored
                // earlier in the blob. The first matching id wins; without a match bitmapIndex
                // keeps its default.
                for (size_t i = 0; i < info.entries.size(); ++i) {
                    if (info.entries[i]->id == fill->bitmapId) {
                        fill->bitmapIndex = static_cast<int32_t>(i);
                        break;
                    }
                }
            }
        }
        sub.lineColours.resize(lines);
        for (uint32_t& c : sub.lineColours) c = r.U32();
        sub.meshes.resize(meshes);
        for (VectorMesh& mesh : sub.meshes) {
            ReadMesh(r, version, &mesh);
            if (!r.Ok()) return false;
            // The reader is still Ok in this case, so badIndex is what tells the caller to stop
            // and which error to report.
            if (!PartIndicesValid(mesh.fill) || !PartIndicesValid(mesh.line)) {
                *badIndex = true;
                return false;
            }
        }
    }
    return r.Ok();
}

bool ReadBitmap(BlobReader& r, int32_t version, const uint8_t* tables, size_t tablesLength, VectorEntry* bitmap) {
    const int32_t format = r.I32();
    const int32_t width = r.I32();
    const int32_t height = r.I32();
    // From version 8 the blob holds an index in place of pixel data, so no texture is made.
    if (version >= 8) {
        bitmap->entryIndex = r.I32();
        bitmap->width = width;
        bitmap->height = height;
        return r.Ok();
    }
    const uint32_t a = r.U32();
    const uint32_t b = r.U32();
    const uint32_t c = r.U32();
    // Summed in 64 bits, as three 32-bit lengths could wrap and pass the check.
    const uint64_t total = uint64_t(a) + b + c;
    if (!r.Ok() || total > r.Left()) return false;
    const uint8_t* data = r.Here();
    r.Skip(total);
    // A bitmap that does not decode is not an error: the entry stays without a texture and loading
    // goes on.
    std::vector<uint8_t> pixels = VectorSprite_DecodeBitmap(format, width, height, data, a, data + a, b,
                                                            data + a + b, c, tables, tablesLength);
    if (!pixels.empty()) {
        bitmap->textureId = GR_Texture_Create(width, height, pixels.data(), pixels.size(), kTextureRgba8);
        bitmap->width = width;
        bitmap->height = height;
    }
    return r.Ok();
}

// Runs before an info is deleted or abandoned, so that its texture ids are given back. Null fills
// are possible and skipped.
void FreeTextures(VectorSpriteInfo* info) {
    for (auto& entry : info->entries) {
        if (entry->textureId >= 0) GR_Texture_Free(entry->textureId);
        for (VectorSubshape& sub : entry->subshapes) {
            for (auto& fill : sub.fills) {
                if (fill != nullptr && fill->textureId >= 0) GR_Texture_Free(fill->textureId);
            }
        }
    }
}

void SwapRedBlue(uint8_t* pixel) { std::swap(pixel[0], pixel[2]); }

}  // namespace

VectorSpriteInfo* VectorSprite_Info(const CSprite* sprite) {
    return sprite != nullptr ? static_cast<VectorSpriteInfo*>(sprite->vectorInfo) : nullptr;
}

void VectorSprite_Clear(CSprite* sprite) {
    VectorSpriteInfo* info = VectorSprite_Info(sprite);
    if (info != nullptr) {
        FreeTextures(info);
        delete info;
    }
    // vectorShapes points into the deleted info, so it has to go together with it.
    sprite->vectorInfo = nullptr;
    sprite->vectorShapes = nullptr;
    sprite->vectorShapeCount = 0;
}

// Expects stops in rising ratio order: positions before the first or after the last take the end
// colours, others are blended between neighbours.
uint32_t VectorGradient_ColourAt(const VectorFillStyle& fill, int32_t position) {
    if (fill.stops.empty()) return 0;
    position = std::clamp(position, 0, 255);
    const uint32_t at = static_cast<uint32_t>(position);
    if (at < fill.stops.front().ratio) return fill.stops.front().colour;
    for (size_t i = 0; i < fill.stops.size(); ++i) {
        if (fill.stops[i].ratio < at) continue;
        if (i == 0) return fill.stops[0].colour;
        const VectorFillStyle::Stop& s0 = fill.stops[i - 1];
        const VectorFillStyle::Stop& s1 = fill.stops[i];
        // Blend weight in 256ths: position 50 between stops at 0 and 200 gives t = 50 * 256 / 200
        // = 64.
        const int64_t t = s1.ratio == s0.ratio ? 0 : (int64_t(at) - s0.ratio) * 256 / (int64_t(s1.ratio) - s0.ratio);
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            const int64_t b0 = (s0.colour >> (8 * k)) & 0xFF;
            const int64_t b1 = (s1.colour >> (8 * k)) & 0xFF;
            // The halves are truncated apart, so two equal channels of 255 at t = 64 give 191 + 63
            // = 254.
            const int64_t v = (b0 * (256 - t)) / 256 + (b1 * t) / 256;
            out |= static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255)) << (8 * k);
        }
        return out;
    }
    return fill.stops.back().colour;
}

void VectorSprite_DecodeMasks(CSprite* sprite, const uint8_t* const* data, const uint32_t* lengths, int32_t count) {
    if (data == nullptr || lengths == nullptr) return;
    sprite->FreeGeneratedMasks();
    if (sprite->collisionKind != 1 || count <= 0 || sprite->width <= 0 || sprite->height <= 0) return;
    sprite->AllocateGeneratedMasks(count);
    const int32_t rowBytes = sprite->MaskRowBytes();
    const int64_t pixels = int64_t(sprite->width) * sprite->height;
    for (int32_t m = 0; m < count; ++m) {
        uint8_t* bits = sprite->generatedMasks[m].bits;
        int64_t at = 0;
        for (uint32_t i = 0; i < lengths[m] && at < pixels; ++i) {
            // A byte is a run: the high bit is the value, the low seven bits the length minus one.
            // 0x83 sets four pixels, 0x05 skips six. Runs may cross row ends, and a surplus beyond
            // the last pixel is cut.
            const uint8_t run = data[m][i];
            const bool set = (run & 0x80) != 0;
            for (int32_t n = (run & 0x7F) + 1; n > 0 && at < pixels; --n, ++at) {
                // Clear pixels are skipped, not written, which relies on the allocated bits
                // starting at zero.
                if (!set) continue;
                const int64_t x = at % sprite->width;
                const int64_t y = at / sprite->width;
                // The leftmost pixel is the high bit: x = 10 touches byte 1 with 0x80 >> 2 = 0x20.
                bits[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    sprite->masksGenerated = true;
    sprite->generatedMaskCount = count;
}

std::vector<uint8_t> VectorSprite_DecodeBitmap(int32_t format, int32_t width, int32_t height, const uint8_t* part1,
                                               size_t length1, const uint8_t* part2, size_t length2,
                                               const uint8_t* part3, size_t length3, const uint8_t* tables,
                                               size_t tablesLength) {
    if (!Image_SizeAllowed(width, height)) return {};
    const size_t pixels = size_t(width) * size_t(height);
    // A decoded image of another size than the blob states is refused, since later indexing relies
    // on width * height pixels.
    auto Decoded = [&](DecodedImage image) -> std::vector<uint8_t> {
        if (!image.Ok() || image.width != width || image.height != height) return {};
        return std::move(image.pixels);
    };
    switch (format) {
        case 0: {
            std::vector<uint8_t> joined(tables, tables + tablesLength);
            joined.insert(joined.end(), part1, part1 + length1);
            return Decoded(JPEG_Decode(joined.data(), joined.size()));
        }
        case 1:
            return Decoded(JPEG_Decode(part1, length1));
        case 2: {
            std::vector<uint8_t> out = Decoded(JPEG_Decode(part1, length1));
            if (out.empty()) return out;
            // The alpha plane: one byte a pixel, zlib-compressed, inflated
            // through a stream holding its length and bytes.
            if (length2 == 0 || length2 > INT32_MAX) return {};
            CStream packed(static_cast<int64_t>(length2) + 4);
            packed.WriteInteger(static_cast<int32_t>(length2));
            packed.WriteBytes(part2, static_cast<int64_t>(length2));
            packed.Seek(0, 0);
            int64_t size = 0;
            std::unique_ptr<CStream> alpha(ZDecompressStream(&packed, static_cast<int64_t>(pixels), &size));
            if (alpha == nullptr) return {};
            // Replaces the fourth byte of a pixel; pixels past a short plane keep the alpha from
            // the JPEG decode.
            for (int64_t i = 0; i < size; ++i) out[static_cast<size_t>(i) * 4 + 3] = alpha->Data()[i];
            return out;
        }
        case 3:
            return Decoded(PNG_Decode(part1, length1, false));
        case 4:
            return Decoded(GIF_Decode(part1, length1, false));
        case 5:
        case 8: {
            // Index rows are padded to four bytes: a width of 5 takes 8.
            const size_t row = (size_t(width) + 3) & ~size_t(3);
            if (length1 < row * size_t(height)) return {};
            std::vector<uint8_t> out(pixels * 4);
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const size_t index = part1[size_t(y) * row + size_t(x)];
                    // Palette entries are four bytes, so index 10 needs length3 of at least 44.
                    // One index outside drops the whole picture.
                    if (index * 4 + 4 > length3) return {};
                    uint8_t* p = &out[(size_t(y) * width + x) * 4];
                    std::memcpy(p, part3 + index * 4, 4);
                    SwapRedBlue(p);
                }
            }
            return out;
        }
        case 6:
        case 7:
        case 9: {
            if (length1 < pixels * 4) return {};
            std::vector<uint8_t> out(part1, part1 + pixels * 4);
            for (size_t i = 0; i < pixels; ++i) SwapRedBlue(&out[i * 4]);
            return out;
        }
        default:
            return {};
    }
}

bool VectorSprite_Load(CSprite* sprite, const uint8_t* blob, size_t size, int32_t xorig, int32_t yorig,
                       std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    if (sprite == nullptr || blob == nullptr) {
        *error = "no vector data";
        return false;
    }
    // Done first, so a failed load leaves the sprite without vector data, not with the old one.
    VectorSprite_Clear(sprite);
    auto info = std::make_unique<VectorSpriteInfo>();
    BlobReader r(blob, size);

    const int32_t header = r.I32();
    uint32_t tablesLength = static_cast<uint32_t>(header);
    // The sign bit announces a version word: 0x80000010 means 16 table bytes with the version
    // before them. Otherwise the version keeps its default.
    if (header < 0) {
        tablesLength = static_cast<uint32_t>(header) & 0x7FFFFFFFu;
        info->version = r.I32();
    }
    const uint8_t* tables = r.Here();
    if (tablesLength > 0 && !r.Skip(tablesLength)) tables = nullptr;

    const uint32_t entries = r.U32();
    if (!r.Count(entries, 2)) {
        *error = "vector data: bad shape count";
        return false;
    }
    info->entries.reserve(entries);
    bool badIndex = false;
    for (uint32_t i = 0; i < entries && r.Ok() && !badIndex; ++i) {
        auto entry = std::make_unique<VectorEntry>();
        entry->kind = r.I32();
        entry->id = r.I32();
        if (entry->kind == VECTOR_ENTRY_SHAPE) {
            ReadShape(r, info->version, *info, entry.get(), &badIndex);
        } else if (entry->kind == VECTOR_ENTRY_BITMAP) {
            ReadBitmap(r, info->version, tables, tables != nullptr ? tablesLength : 0, entry.get());
        } else {
            // Just kind and id are consumed for an unknown kind; the empty entry holds its place
            // in the list.
            entry->kind = VECTOR_ENTRY_EMPTY;
        }
        // Stored even after a failed read, so that FreeTextures finds textures the half-read entry
        // already made.
        info->entries.push_back(std::move(entry));
    }

    if (badIndex) {
        FreeTextures(info.get());
        *error = "vector data: a mesh indexes a vertex it does not have";
        return false;
    }
    r.U32();  // kept value, unused
    const uint32_t frames = r.U32();
    info->left = r.F32() * VECTOR_UNIT;
    info->right = r.F32() * VECTOR_UNIT;
    info->top = r.F32() * VECTOR_UNIT;
    info->bottom = r.F32() * VECTOR_UNIT;
    const uint32_t maskCount = r.U32();
    const int32_t maskWidth = r.I32();
    const int32_t maskHeight = r.I32();
    if (r.Count(frames, 5)) info->frames.resize(frames);
    for (VectorFrame& frame : info->frames) {
        const uint32_t placed = r.U32();
        frame.left = r.F32() * VECTOR_UNIT;
        frame.right = r.F32() * VECTOR_UNIT;
        frame.top = r.F32() * VECTOR_UNIT;
        frame.bottom = r.F32() * VECTOR_UNIT;
        // A placed shape takes 25 words: 4 integers, 8 multiply and add words, 4 bounds and 9
        // matrix values.
        if (!r.Count(placed, 25)) break;
        frame.shapes.resize(placed);
        for (VectorPlacedShape& s : frame.shapes) {
            s.visible = r.I32();
            s.shape = r.I32();
            s.depth = r.I32();
            s.clipDepth = r.I32();
            int32_t w[8];
            for (int32_t& v : w) v = r.I32();
            // The first and third stored words trade places here, and so do words 4 and 6 below.
            // fringeAdd takes the same add words, with 0 in the first slot.
            const int32_t multiply[4] = {w[2], w[1], w[0], w[3]};
            const int32_t add[4] = {w[6], w[5], w[4], w[7]};
            const int32_t fringe[4] = {0, w[5], w[4], w[7]};
            std::memcpy(s.multiply, multiply, sizeof(multiply));
            std::memcpy(s.add, add, sizeof(add));
            std::memcpy(s.fringeAdd, fringe, sizeof(fringe));
            s.left = r.F32() * VECTOR_UNIT;
            s.right = r.F32() * VECTOR_UNIT;
            s.top = r.F32() * VECTOR_UNIT;
            s.bottom = r.F32() * VECTOR_UNIT;
            ReadMatrix(r, s.matrix);
        }
    }
    std::vector<const uint8_t*> maskData;
    std::vector<uint32_t> maskLengths;
    if (r.Count(maskCount, 1)) {
        for (uint32_t m = 0; m < maskCount && r.Ok(); ++m) {
            const uint32_t length = r.U32();
            // Points into the caller's blob, which is enough because the masks are decoded before
            // this function returns. A length that runs past the end fails the reader and is
            // caught below.
            maskData.push_back(r.Here());
            maskLengths.push_back(length);
            r.Skip(length);
        }
    }
    if (!r.Ok()) {
        FreeTextures(info.get());
        *error = "vector data: truncated or out of range at byte " + std::to_string(r.At());
        return false;
    }
    if (maskCount > 0 && (maskWidth <= 0 || maskHeight <= 0 || !Image_SizeAllowed(maskWidth, maskHeight))) {
        FreeTextures(info.get());
        *error = "vector data: bad mask size";
        return false;
    }

    // Finishing: size, masks, box, origin, frame count and cull radius.
    if (maskCount > 0) {
        // Size and collisionKind must be set before VectorSprite_DecodeMasks, which makes no masks
        // unless the kind is 1 and the size is positive. A sprite from the data file keeps its own
        // kind.
        sprite->width = maskWidth;
        sprite->height = maskHeight;
        if (!sprite->fromDataFile) sprite->collisionKind = 1;
        VectorSprite_DecodeMasks(sprite, maskData.data(), maskLengths.data(), static_cast<int32_t>(maskCount));
        if (!sprite->fromDataFile) {
            sprite->preload = true;
            sprite->bboxMode = 0;
        }
    } else {
        sprite->width = Double_TruncToInt32(info->right);
        sprite->height = Double_TruncToInt32(info->bottom);
        if (!sprite->fromDataFile) {
            sprite->collisionKind = 0;
            sprite->bboxMode = 0;
            sprite->preload = true;
        }
    }
    // A data-file sprite with another collision kind keeps its own box and origin, and xorig and
    // yorig are ignored.
    if (!sprite->fromDataFile || sprite->collisionKind == 1) {
        sprite->bbox = SpriteBox{info->left, info->top, info->right, info->bottom};
        sprite->xOrigin = xorig;
        sprite->yOrigin = yorig;
    }
    sprite->frameCount = static_cast<int32_t>(info->frames.size());
    sprite->transparent = true;
    // Distance from the origin to the farthest box corner, so box and origin must be final by now.
    // A box from (0, 0) to (30, 40) with its origin at (0, 0) gives 50.
    double radius = 0;
    for (float cx : {sprite->bbox.left, sprite->bbox.right}) {
        for (float cy : {sprite->bbox.top, sprite->bbox.bottom}) {
            radius = std::max(radius, std::hypot(double(cx) - sprite->xOrigin, double(cy) - sprite->yOrigin));
        }
    }
    // Beyond the int range (or not a number) the sprite is never culled.
    sprite->cullRadius = radius < 2147483647.0 ? static_cast<int32_t>(radius) : INT32_MAX;

    // Filled once entries is complete; adding to entryPointers later could move its storage and
    // leave vectorShapes dangling.
    for (auto& entry : info->entries) info->entryPointers.push_back(entry.get());
    sprite->vectorShapes = info->entryPointers.data();
    sprite->vectorShapeCount = static_cast<int32_t>(info->entries.size());
    // Ownership goes to the sprite last, after every failing exit; VectorSprite_Clear deletes it.
    sprite->vectorInfo = info.release();
    return true;
}

bool VectorSprite_LoadFile(CSprite* sprite, const char* name, int32_t xorig, int32_t yorig) {
    constexpr std::streamoff kMaxFileBytes = 256ll * 1024 * 1024;
    if (sprite == nullptr || name == nullptr) return false;
    std::string path;
    // The save area wins over the bundle when both have the file.
    if (!(OSFile_SaveExists(name) && OSFile_MapSave(name, &path)) &&
        !(OSFile_BundleExists(name) && OSFile_MapBundle(name, &path))) {
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFileBytes) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    if (!VectorSprite_Load(sprite, bytes.data(), bytes.size(), xorig, yorig, nullptr)) return false;
    // A failed parse returns before this, so the type is unchanged then.
    sprite->type = SPRITE_VECTOR;
    return true;
}
