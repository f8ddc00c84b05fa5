// The sprite record: reset, masks, boxes, frames and run-time textures.
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/assets/bitmap.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/code/sequence_provider.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/texture_table.h"

namespace {

// Manages the memory behind a sprite's frames and answers queries about its masks, boxes and
// textures. For run-time sprites the data flows one way: SetBitmaps stores the pixels,
// CreateTextures uploads them, and CreateFrameEntries wraps them in texture-page entries that copy
// the texture ids, so the calls belong in that order. Frame entries and masks that point into the
// data file are only let go, while owned ones are freed. Clear undoes all of it and also serves as
// the destructor's work. Lookups of masks, entries and textures wrap the frame number, negative
// ones included.
int32_t WrapIndex(int32_t frame, int32_t count) {
    const int32_t wrapped = frame % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

constexpr uint32_t kTextureFormatRgba8 = 6;

}  // namespace

float Math_WrapFrame(float value, float count) {
    if (count <= 0.0f || (value >= 0.0f && value < count)) return value;
    // fmod keeps the sign of its input, so -1 with count 4 stays -1, becomes 3 after the addition,
    // and remains 3. The outer fmod brings 9 (1, then 5) back to 1, and turns a tiny negative
    // value that rounds up to count into 0.
    return std::fmod(std::fmod(value, count) + count, count);
}

// Every field starts at the value Clear() gives it.
CSprite::CSprite() = default;

CSprite::~CSprite() {
    Clear();
}

void CSprite::FreeOwnedEntries() {
    // Entries in the data file are not the sprite's to delete, but the pointer array is, so it is
    // deleted in both cases. Owned entries leave the registry before their memory goes.
    if (ownsFrameEntries && frameEntries != nullptr) {
        for (int32_t i = 0; i < frameEntryCount; ++i) {
            TPageEntry_Unregister(frameEntries[i]);
            delete frameEntries[i];
        }
    }
    delete[] frameEntries;
    frameEntries = nullptr;
    frameEntryCount = 0;
    ownsFrameEntries = false;
    ownedEntryCount = 0;
}

void CSprite::FreeBitmaps() {
    for (int32_t i = 0; i < bitmapCount; ++i) delete bitmaps[i];
    delete[] bitmaps;
    bitmaps = nullptr;
    bitmapCount = 0;
}

void CSprite::Clear() {
    delete skeleton;
    VectorSprite_Clear(this);
    skeleton = nullptr;
    if (sequence != nullptr) Sequence_Provider().ReleaseSpriteSequence(sequence);
    sequence = nullptr;
    SetNineSlice(nullptr);  // lets the collector have the settings object
    FreeOwnedEntries();
    FreeBitmaps();
    // Needs textureIds and textureCount intact, so it comes before the array is deleted.
    FreeTextures();
    delete[] textureIds;
    textureIds = nullptr;
    textureCount = 0;
    frameCount = 0;
    bbox = SpriteBox{};
    width = height = 1;
    xOrigin = yOrigin = 0;
    cullRadius = 0;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = 0;
    collisionKind = 1;
    // Points into the loaded file image, so it is dropped without being freed.
    fileMasks = nullptr;
    fileMaskCount = 0;
    FreeGeneratedMasks();
    // The table holds the same pointer, so the string is not freed here.
    name = nullptr;
    index = 0;
    type = SPRITE_BITMAP;
}

void CSprite::FreeGeneratedMasks() {
    for (int32_t i = 0; i < generatedMaskCount; ++i) delete[] generatedMasks[i].bits;
    delete[] generatedMasks;
    generatedMasks = nullptr;
    generatedMaskCount = 0;
    masksGenerated = false;
}

// Sizes come from the current width and height, so set those first. A 10 by 4 sprite has 2 bytes
// per row and 8 per mask.
void CSprite::AllocateGeneratedMasks(int32_t count) {
    FreeGeneratedMasks();
    if (count <= 0) return;
    generatedMasks = new SpriteMask[size_t(count)];
    generatedMaskCount = count;
    const int32_t bytes = width > 0 && height > 0 ? MaskBytes() : 0;
    for (int32_t i = 0; i < count; ++i) {
        generatedMasks[i].byteSize = bytes;
        // The extra byte keeps the array non-empty even for a sprite without area; byteSize does
        // not count it. The parentheses zero the bits.
        generatedMasks[i].bits = new uint8_t[size_t(bytes) + 1]();
    }
    masksGenerated = true;
}

const uint8_t* CSprite::GetCollisionMask(int32_t frame) const {
    // Generated masks take precedence over those from the file. Without separateMasks, the first
    // mask serves every frame.
    if (generatedMasks != nullptr && generatedMaskCount > 0) {
        return separateMasks ? generatedMasks[WrapIndex(frame, generatedMaskCount)].bits : generatedMasks[0].bits;
    }
    if (fileMasks != nullptr && fileMaskCount > 0) {
        if (!separateMasks) return fileMasks;
        // File masks lie back to back: with 3 masks of 8 bytes, frame 5 wraps to 2 and starts at
        // byte 16.
        return fileMasks + size_t(WrapIndex(frame, fileMaskCount)) * size_t(MaskBytes());
    }
    return nullptr;
}

bool CSprite::MaskBit(int32_t x, int32_t y, const uint8_t* bits) const {
    // No mask means a solid sprite. This test precedes the range check, so without a mask even a
    // pixel outside the frame counts as set.
    if (bits == nullptr) return true;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    // At width 12 a row takes 2 bytes, so pixel (10, 1) is in byte 1 + 2 = 3, shifted down by 7 -
    // 2 = 5.
    return (bits[(x >> 3) + y * MaskRowBytes()] >> (7 - (x & 7)) & 1) != 0;
}

// Takes the distance from the origin to the farthest corner, rounded up. A 6 by 8 sprite with its
// origin at (0, 0) has corners at 0, 6, 8 and 10, so the radius is 10.
void CSprite::ComputeCullRadius() {
    // In double: sizes and origins from a file can square past 64 bits.
    const double xo = xOrigin, yo = yOrigin, w = width, h = height;
    const double squares[4] = {xo * xo + yo * yo, (w - xo) * (w - xo) + yo * yo, xo * xo + (h - yo) * (h - yo),
                               (w - xo) * (w - xo) + (h - yo) * (h - yo)};
    int32_t radius = 0;
    for (double square : squares) {
        const float root = std::ceil(std::sqrt(static_cast<float>(square)));
        // Converting a float of 2^31 or more to int32_t is undefined, so such a radius is capped.
        const int32_t r = root < 2147483648.0f ? static_cast<int32_t>(root) : INT32_MAX;
        if (r > radius) radius = r;
    }
    cullRadius = radius;
}

namespace {

// One axis of the nine-slice stretch: x in sprite pixels to drawn pixels.
struct SliceAxis {
    // Size and borders are in sprite pixels; scale must not be negative, which ComputeBBox ensures
    // by passing absolute values.
    float size, scale, low, high;
    // Borders keep their size and the middle takes up the rest. With size 32, scale 2 and borders
    // of 8, the extent is 64 and the middle 48: x 4 stays 4, x 16 maps to 8 / 16 * 48 + 8 = 32,
    // and x 28 to 28 - 24 + 48 + 8 = 60.
    float Map(float x) const {
        const float extent = size * scale;
        float first, middle;
        // When the low border alone exceeds the drawn size, it is cut to that size and nothing is
        // left for the middle.
        if (low > extent) {
            first = extent;
            middle = 0.0f;
        } else {
            first = low;
            middle = std::max(0.0f, extent - (high + low));
        }
        float result;
        if (x <= low) {
            result = x;
        } else if (x >= size - high) {
            result = x - (size - high) + middle + first;
        } else {
            const float span = size - high - low;
            result = span > 0.0f ? (x - low) / span * middle + first : first;
        }
        // Keeps positions inside the drawn size when the borders do not fit: at an extent of 4, x
        // 6 within a low border of 8 gives 4.
        return std::min(result, extent);
    }
};

void Order(float& a, float& b) {
    if (a > b) std::swap(a, b);
}

}  // namespace

SpriteBox CSprite::ComputeBBox(float xscale, float yscale) const {
    const float sx = std::fabs(xscale), sy = std::fabs(yscale);
    const float e = Options_Flag(OPTION_COLLISION_COMPATIBILITY) ? 1.0f : 0.0f;
    // The stored right and bottom are inclusive, so one is added to get the outer edges before
    // scaling. The compatibility option takes one off again at the end, after scaling.
    const float L = bbox.left, T = bbox.top, R = bbox.right + 1.0f, B = bbox.bottom + 1.0f;
    int32_t borders[4] = {0, 0, 0, 0};
    const bool sliced = NineSlice_Borders(nineSlice, borders);
    float x0, x1, y0, y1;
    if (!sliced) {
        x0 = (L - float(xOrigin)) * sx;
        x1 = (R - float(xOrigin)) * sx;
        y0 = (T - float(yOrigin)) * sy;
        y1 = (B - float(yOrigin)) * sy;
    } else {
        if (L == 0.0f && T == 0.0f && int32_t(R) == width - 1 + int32_t(e) && int32_t(B) == height - 1 + int32_t(e)) {
            x0 = 0.0f;
            x1 = R * sx;
            y0 = 0.0f;
            y1 = B * sy;
        } else {
            const SliceAxis h{float(width), sx, float(borders[0]), float(borders[2])};
            const SliceAxis v{float(height), sy, float(borders[1]), float(borders[3])};
            x0 = h.Map(L);
            x1 = h.Map(R);
            y0 = v.Map(T);
            y1 = v.Map(B);
        }
        // Mapped positions count from the image's drawn top-left corner. The origin itself scales
        // linearly, not through the slices.
        x0 -= float(xOrigin) * sx;
        x1 -= float(xOrigin) * sx;
        y0 -= float(yOrigin) * sy;
        y1 -= float(yOrigin) * sy;
    }
    // A negative scale mirrors the box about the origin, which swaps its edges; Order puts them
    // back. Unsliced, left 0 and right 15 with origin 4 and scale -2 give -8 and 24, then 8 and
    // -24, and finally -24 to 8.
    if (xscale < 0.0f) {
        x0 = -x0;
        x1 = -x1;
    }
    if (yscale < 0.0f) {
        y0 = -y0;
        y1 = -y1;
    }
    Order(x0, x1);
    Order(y0, y1);
    return SpriteBox{x0, y0, x1 - e, y1 - e};
}

const TPageEntry* CSprite::GetFrameEntry(int32_t frame) const {
    if (frameEntries == nullptr || frameEntryCount <= 0) return nullptr;
    // Wraps by the smaller count, so a frameCount larger than the entry array cannot index past
    // it. With 4 frames and 6 entries, frame 5 gives entry 1.
    const int32_t count = frameCount > 0 && frameCount < frameEntryCount ? frameCount : frameEntryCount;
    return frameEntries[WrapIndex(frame, count)];
}

intptr_t CSprite::GetFrameTexture(int32_t frame) const {
    if (type == SPRITE_VECTOR || frameCount <= 0) return -1;
    // Once there are entries, the texture ids are not consulted, even if the frame's own entry is
    // null.
    if (frameEntries != nullptr) {
        const TPageEntry* entry = GetFrameEntry(frame);
        return entry != nullptr ? reinterpret_cast<intptr_t>(entry) : -1;
    }
    const int32_t i = WrapIndex(frame, frameCount);
    if (textureIds == nullptr || i >= textureCount) return -1;
    return textureIds[i];
}

SpriteBox CSprite::GetFrameBounds(int32_t frame) const {
    SpriteBox box;
    // Unlike the texture and mask lookups, this does not wrap the frame number.
    if (frame < 0 || frame >= frameCount) return box;
    if (type == SPRITE_VECTOR) return box;  // vector bounds come with the vector data
    if (frameEntries != nullptr) {
        if (frame >= frameEntryCount || frameEntries[frame] == nullptr) return box;
        const TPageEntry& e = *frameEntries[frame];
        return SpriteBox{float(e.xOffset), float(e.yOffset), float(e.xOffset + e.w), float(e.yOffset + e.h)};
    }
    if (bitmaps != nullptr && frame < bitmapCount && bitmaps[frame] != nullptr) {
        const BitmapBounds b = bitmaps[frame]->GetOpaqueBounds();
        return SpriteBox{b.left, b.top, b.right, b.bottom};
    }
    return box;
}

// Takes over both the array and the bitmaps, which are later released with delete[] and delete.
// The old set is freed first, so never pass the sprite's current array. Textures and frame entries
// are not rebuilt here.
void CSprite::SetBitmaps(CBitmap32** newBitmaps, int32_t count) {
    FreeBitmaps();
    bitmaps = newBitmaps;
    bitmapCount = newBitmaps != nullptr ? count : 0;
}

void CSprite::FreeTextures() {
    for (int32_t i = 0; i < textureCount; ++i) {
        if (textureIds[i] >= 0) GR_Texture_Free(textureIds[i]);
        // The array and its count stay; marking ids as -1 makes a second call harmless.
        textureIds[i] = -1;
    }
}

void CSprite::CreateTextures() {
    FreeTextures();
    // Sprites drawing from the file's texture pages need no textures of their own.
    if (frameEntries != nullptr && !ownsFrameEntries) return;
    delete[] textureIds;
    textureIds = nullptr;
    textureCount = 0;
    if (frameCount <= 0 || bitmaps == nullptr) return;
    textureCount = frameCount;
    textureIds = new int32_t[size_t(textureCount)];
    for (int32_t i = 0; i < textureCount; ++i) {
        // Frames without a usable bitmap keep -1, so ids still line up with frame numbers.
        textureIds[i] = -1;
        if (i >= bitmapCount || bitmaps[i] == nullptr || !bitmaps[i]->IsValid()) continue;
        int32_t bytes = 0;
        const uint32_t* pixels = bitmaps[i]->GetPixels(&bytes);
        textureIds[i] = GR_Texture_Create(bitmaps[i]->GetWidth(), bitmaps[i]->GetHeight(), pixels, size_t(bytes),
                                          kTextureFormatRgba8);
        if (preload && textureIds[i] >= 0) GR_Texture_Prepare(textureIds[i], false, true, true, false);
    }
}

void CSprite::CreateFrameEntries() {
    if (frameEntries != nullptr && !ownsFrameEntries) return;
    FreeOwnedEntries();
    if (bitmapCount <= 0) return;
    frameEntries = new TPageEntry*[size_t(bitmapCount)];
    frameEntryCount = bitmapCount;
    for (int32_t i = 0; i < bitmapCount; ++i) {
        // A null bitmap still gets an entry, of size zero, so the array has no gaps.
        auto* entry = new TPageEntry{};
        const CBitmap32* bitmap = bitmaps[i];
        const int16_t w = bitmap != nullptr ? int16_t(bitmap->GetWidth()) : 0;
        const int16_t h = bitmap != nullptr ? int16_t(bitmap->GetHeight()) : 0;
        entry->w = entry->cropWidth = entry->originalWidth = w;
        entry->h = entry->cropHeight = entry->originalHeight = h;
        // A copy of the id as it is now: after another CreateTextures the entries must be rebuilt
        // to match.
        entry->texture = int16_t(textureIds != nullptr && i < textureCount ? textureIds[i] : -1);
        TPageEntry_Register(entry);
        frameEntries[i] = entry;
    }
    // Set only now because FreeOwnedEntries cleared it; it makes the next call there unregister
    // and delete these entries.
    ownsFrameEntries = true;
    ownedEntryCount = bitmapCount;
}

