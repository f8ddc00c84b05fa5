// Sprites made from other sprites and from bitmaps: copies (duplicate,
// assign), merging, frames read back from texture pages, frames added from
// bitmaps, and alpha taken from another sprite.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/memory/memory_manager.h"

namespace {

// Builds sprites out of other sprites and bitmaps, working on frame bitmaps in memory where they
// exist and on copies of textures where they do not. GenerateBitmapDataForFrame links the two by
// reading a frame's pixels back from its texture. After a change to the bitmaps, the methods
// rebuild in a fixed order: textures, frame entries, then the box where it is recomputed, then the
// precise masks. Assign and AddFromSprite copy pixel data instead of sharing it, except for frame
// entries and masks from the data file, whose pointers are shared.
constexpr uint32_t kFormatRgba8 = 6;

// A frame bitmap from a platform bitmap, with or without its alpha kept.
CBitmap32* MakeBitmap(const TBitmap* bitmap, bool removeback, bool smooth, bool keepAlpha) {
    // Keeping the alpha takes precedence: removeback and smooth are then not used at all.
    if (keepAlpha) return new CBitmap32(bitmap, false, false, true);
    return new CBitmap32(static_cast<const IBitmap*>(bitmap), removeback, smooth);
}

// The texture id a frame draws from, or -1.
int32_t FrameTextureId(const CSprite& sprite, int32_t frame, const TPageEntry** entry) {
    *entry = nullptr;
    // Page entries win over the sprite's own texture ids. Once an entry array exists, an empty
    // slot in it gives -1 with no fallback to textureIds.
    if (sprite.frameEntries != nullptr) {
        if (frame >= sprite.frameEntryCount || sprite.frameEntries[frame] == nullptr) return -1;
        *entry = sprite.frameEntries[frame];
        return TPageEntry_TextureId(*entry);
    }
    if (sprite.textureIds == nullptr || frame >= sprite.textureCount) return -1;
    return sprite.textureIds[frame];
}

// Gives null both for an id without an entry and for an entry that has no texture, so callers test
// only the pointer.
GpuTexture* UsableTexture(int32_t id) {
    if (id < 0) return nullptr;
    TextureEntry* e = GR_Texture_Get(id, false, true, true, false);
    return e != nullptr ? e->texture : nullptr;
}

// A new texture holding a copy of texture `id`'s pixels, or -1.
int32_t CopyTexture(int32_t id) {
    GpuTexture* texture = UsableTexture(id);
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0) return -1;
    uint8_t* pixels = GR_Texture_ReadPixelsEx(texture, 0, 0, texture->width, texture->height);
    if (pixels == nullptr) return -1;
    // The byte count follows the texture's own format, so the copy works for formats other than
    // four bytes per pixel.
    const size_t bytes = size_t(texture->width) * size_t(texture->height) * size_t(GR_FormatBytesPerPixel(texture->format));
    const int32_t copy = GR_Texture_Create(texture->width, texture->height, pixels, bytes, texture->format);
    // The pixels read back belong to this function and come from the memory manager, so they are
    // freed there and not with delete. They are needed until the new texture has been created.
    MemoryManager::Free(pixels);
    return copy;
}

// Grows (or makes) the bitmap array to `count` slots, new slots empty.
void GrowBitmaps(CSprite& sprite, int32_t count) {
    auto** grown = new CBitmap32*[size_t(count)]();
    // The bitmaps move over by pointer, so only the old array is deleted and not what it points
    // to.
    for (int32_t i = 0; i < sprite.bitmapCount && i < count; ++i) grown[i] = sprite.bitmaps[i];
    delete[] sprite.bitmaps;
    sprite.bitmaps = grown;
    sprite.bitmapCount = count;
}

// Copies of src's textures (appended to the sprite's) and of its owned
// entries, each pointed at the copy of its texture; entries scaled by ax, ay.
// Returns the number of entries added.
int32_t CopyTextureFrames(CSprite& sprite, const CSprite& src, float ax, float ay, const char* who) {
    // Marks where the copies begin: with 2 textures present and 3 in the source, the copies take
    // slots 2 to 4.
    const int32_t firstTexture = sprite.textureCount;
    auto* ids = new int32_t[size_t(sprite.textureCount + src.textureCount)];
    for (int32_t i = 0; i < sprite.textureCount; ++i) ids[i] = sprite.textureIds[i];
    // A texture that cannot be copied leaves -1 in its slot, so the slots still line up with the
    // source's for the mapping below.
    for (int32_t i = 0; i < src.textureCount; ++i) ids[firstTexture + i] = CopyTexture(src.textureIds[i]);
    delete[] sprite.textureIds;
    sprite.textureIds = ids;
    sprite.textureCount += src.textureCount;
    if (!src.ownsFrameEntries || src.frameEntries == nullptr) return 0;
    const int32_t added = src.frameEntryCount;
    auto** entries = new TPageEntry*[size_t(sprite.frameEntryCount + added)]();
    for (int32_t i = 0; i < sprite.frameEntryCount; ++i) entries[i] = sprite.frameEntries[i];
    for (int32_t i = 0; i < added; ++i) {
        const TPageEntry* from = src.frameEntries[i];
        // An empty source slot becomes a blank entry, which keeps the frame numbering the same as
        // in the source.
        auto* e = new TPageEntry(from != nullptr ? *from : TPageEntry{});
        // Only the size and offset on the sprite are scaled. The x, y, w and h that locate the
        // pixels stay, because the copied texture keeps its size: with ax = 0.5 a crop of 20
        // becomes 10 while w remains 20.
        e->cropWidth = int16_t(float(e->cropWidth) * ax);
        e->xOffset = int16_t(float(e->xOffset) * ax);
        e->cropHeight = int16_t(float(e->cropHeight) * ay);
        e->yOffset = int16_t(float(e->yOffset) * ay);
        int32_t mapped = -1;
        // Finds which source texture the entry used and takes the copy in the same place. With
        // source ids {7, 9} copied to {12, 13}, an entry on 9 is mapped to 13.
        for (int32_t t = 0; from != nullptr && t < src.textureCount; ++t) {
            if (src.textureIds[t] == TPageEntry_TextureId(from)) mapped = ids[firstTexture + t];
        }
        if (mapped < 0) DebugConsole->Output("%s Error duplicating TPE data for sprite %d\n", who, int(src.index));
        e->texture = int16_t(mapped);
        // The entry is registered after its texture and scaled sizes are final.
        TPageEntry_Register(e);
        entries[sprite.frameEntryCount + i] = e;
    }
    delete[] sprite.frameEntries;
    sprite.frameEntries = entries;
    sprite.frameEntryCount += added;
    sprite.ownsFrameEntries = true;
    sprite.ownedEntryCount = sprite.frameEntryCount;
    return added;
}

}  // namespace

// Reads only the frame's region of its texture and places it at the entry's offset in an otherwise
// transparent image of the full frame size. Every failure gives null. The sprite itself is not
// changed, and its bitmaps are not consulted, so this works when there are none.
CBitmap32* CSprite::GenerateBitmapDataForFrame(int32_t frame) const {
    if (type != SPRITE_BITMAP || frame < 0 || frame >= frameCount) return nullptr;
    const TPageEntry* entry = nullptr;
    GpuTexture* texture = UsableTexture(FrameTextureId(*this, frame, &entry));
    if (texture == nullptr) return nullptr;
    // The copy below handles pixels as 32-bit values, so a texture in another format is reported
    // and refused.
    if (texture->format != kFormatRgba8) {
        ReportError("GenerateBitmapDataForFrame() - can't use texture with format %s, must be %s",
                    Surface_FormatName(texture->format), Surface_FormatName(kFormatRgba8));
        return nullptr;
    }
    TPageEntry e{};
    // A frame without an entry has a texture to itself, so an entry covering the sprite's full
    // width and height is made up for it.
    if (entry != nullptr) {
        e = *entry;
    } else {
        e.w = e.cropWidth = e.originalWidth = int16_t(width);
        e.h = e.cropHeight = e.originalHeight = int16_t(height);
    }
    // Also protects the divisions that follow from a zero w or h.
    if (e.w <= 0 || e.h <= 0 || e.cropWidth <= 0 || e.cropHeight <= 0) return nullptr;
    // The scale from stored to drawn pixels: a region 50 wide drawn with a crop of 100 gives sx =
    // 2, and an original width of 60 then gives an image 120 wide.
    const float sx = float(e.cropWidth) / float(e.w), sy = float(e.cropHeight) / float(e.h);
    // Taking the larger value ensures the crop fits in the image, which also keeps the upper
    // limits of the two offset clamps below from going negative.
    const int64_t outW = std::max(int64_t(float(e.originalWidth) * sx), int64_t(e.cropWidth));
    const int64_t outH = std::max(int64_t(float(e.originalHeight) * sy), int64_t(e.cropHeight));
    if (!Image_SizeAllowed(outW, outH)) return nullptr;  // an entry no frame can have
    uint8_t* source = GR_Texture_ReadPixelsEx(texture, e.x, e.y, e.w, e.h);
    if (source == nullptr) return nullptr;
    std::vector<uint32_t> image(size_t(outW) * size_t(outH), 0u);
    const int64_t left = std::clamp(int64_t(float(e.xOffset) * sx), int64_t{0}, outW - e.cropWidth);
    const int64_t top = std::clamp(int64_t(float(e.yOffset) * sy), int64_t{0}, outH - e.cropHeight);
    const auto* pixels = reinterpret_cast<const uint32_t*>(source);
    for (int32_t row = 0; row < e.cropHeight; ++row) {
        for (int32_t col = 0; col < e.cropWidth; ++col) {
            int32_t from = col, fromRow = row;
            // Where the stored and drawn sizes differ, the nearest earlier pixel is taken: at sx =
            // 2, columns 50 and 51 both read stored column 25. The clamp guards the last column
            // and row against rounding.
            if (e.cropWidth != e.w || e.cropHeight != e.h) {
                from = std::clamp(int32_t(float(col) / sx), 0, e.w - 1);
                fromRow = std::clamp(int32_t(float(row) / sy), 0, e.h - 1);
            }
            uint32_t pixel;
            std::memcpy(&pixel, pixels + size_t(fromRow) * size_t(e.w) + size_t(from), 4);
            image[size_t(top + row) * size_t(outW) + size_t(left + col)] = pixel;
        }
    }
    MemoryManager::Free(source);
    return CBitmap32::FromPixels(reinterpret_cast<const uint8_t*>(image.data()), int32_t(outW), int32_t(outH));
}

bool CSprite::RegenerateBitmaps() {
    if (type != SPRITE_BITMAP) return false;
    // The old bitmaps can go first because the new ones are read from the textures.
    FreeBitmaps();
    if (frameCount <= 0) return true;
    bitmaps = new CBitmap32*[size_t(frameCount)]();
    for (int32_t i = 0; i < frameCount; ++i) {
        CBitmap32* bitmap = GenerateBitmapDataForFrame(i);
        if (bitmap == nullptr || !bitmap->IsValid()) {
            delete bitmap;
            return false;
        }
        bitmaps[i] = bitmap;
        // The count grows with each finished frame, so after a failure it covers exactly the
        // frames that were read before it.
        bitmapCount = i + 1;
    }
    return true;
}

TBitmap* CSprite::GetFrameBitmap(int32_t frame) const {
    // The frame is tested against both counts, since fewer bitmaps than frames may be held.
    if (type != SPRITE_BITMAP || bitmaps == nullptr || frame < 0 || frame >= frameCount || frame >= bitmapCount ||
        bitmaps[frame] == nullptr) {
        return nullptr;
    }
    return bitmaps[frame]->ToTBitmap();
}

void CSprite::LoadFromBitmap(const TBitmap* bitmap, int32_t kind, bool removeback, bool smooth, bool preloadNow,
                             int32_t xorig, int32_t yorig, bool keepAlpha) {
    // The name and index are put back after Clear, so the sprite keeps its identity. A null bitmap
    // therefore leaves a cleared sprite that still has both.
    char* keptName = name;
    const int32_t keptIndex = index;
    Clear();
    name = keptName;
    index = keptIndex;
    if (bitmap == nullptr) return;
    frameCount = 1;
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    bboxMode = 0;
    transparent = removeback;
    this->smooth = smooth;
    preload = preloadNow;
    collisionKind = kind;
    xOrigin = xorig;
    yOrigin = yorig;
    auto** frames = new CBitmap32*[1];
    frames[0] = MakeBitmap(bitmap, removeback, smooth, keepAlpha);
    // The bitmaps have to be in place first: the box and the masks computed at the end are
    // measured from them.
    SetBitmaps(frames, 1);
    CreateTextures();
    CreateFrameEntries();
    UpdateBBox();
    CreatePreciseMasks();
}

void CSprite::AddFromBitmap(const TBitmap* bitmap, bool removeback, bool smooth, bool keepAlpha) {
    if (bitmap == nullptr) return;
    // The first bitmap fixes the sprite's size; later ones are resized to it further down.
    if (frameCount <= 0) {
        width = bitmap->GetWidth();
        height = bitmap->GetHeight();
    }
    ++frameCount;
    GrowBitmaps(*this, frameCount);
    CBitmap32* added = MakeBitmap(bitmap, removeback, smooth, keepAlpha);
    added->Resize(width, height);
    bitmaps[frameCount - 1] = added;
    // The entries describe the old set of frames, so they are dropped and made again for all
    // frames once the textures have been rebuilt.
    FreeOwnedEntries();
    CreateTextures();
    CreateFrameEntries();
    UpdateBBox();
    CreatePreciseMasks();
}

void CSprite::Assign(const CSprite* src) {
    // Assigning a sprite to itself has to stop here, because Clear would destroy the source before
    // it is read.
    if (src == nullptr || src == this || src->type != SPRITE_BITMAP) return;
    char* keptName = name;
    const int32_t keptIndex = index;
    Clear();
    name = keptName;
    index = keptIndex;
    width = src->width;
    height = src->height;
    bbox = src->bbox;
    transparent = src->transparent;
    smooth = src->smooth;
    preload = src->preload;
    bboxMode = src->bboxMode;
    collisionKind = src->collisionKind;
    xOrigin = src->xOrigin;
    yOrigin = src->yOrigin;
    frameCount = src->frameCount;
    cullRadius = src->cullRadius;
    // Masks stored in the data file live as long as the file: the copy keeps
    // testing against them until it has masks of its own.
    fileMasks = src->fileMasks;
    fileMaskCount = src->fileMaskCount;
    separateMasks = src->separateMasks;
    const bool hasBitmaps = src->bitmaps != nullptr && src->bitmapCount > 0;
    // Entries the source does not own are shared: the pointer array is new, but it points at the
    // same entries, and ownsFrameEntries stays false so that the copy does not claim them.
    if (src->frameEntries != nullptr && !src->ownsFrameEntries) {
        frameEntries = new TPageEntry*[size_t(src->frameEntryCount)];
        std::copy(src->frameEntries, src->frameEntries + src->frameEntryCount, frameEntries);
        frameEntryCount = src->frameEntryCount;
        ownsFrameEntries = false;
    }
    // Owned entries without bitmaps leave only the textures to copy from. With bitmaps, these are
    // duplicated and textures made from them. A source with neither is covered by the shared
    // entries above.
    if (src->ownsFrameEntries && !hasBitmaps) {
        FreeTextures();
        CopyTextureFrames(*this, *src, 1.0f, 1.0f, "CSprite::Assign()");
    } else if (hasBitmaps) {
        auto** copies = new CBitmap32*[size_t(src->bitmapCount)]();
        for (int32_t i = 0; i < src->bitmapCount; ++i) {
            if (src->bitmaps[i] != nullptr) copies[i] = new CBitmap32(*src->bitmaps[i]);
        }
        SetBitmaps(copies, src->bitmapCount);
        CreateTextures();
        // Shared entries copied above are kept; new ones are made only when the source had none or
        // owned its own.
        if (src->frameEntries == nullptr || src->ownsFrameEntries) CreateFrameEntries();
    }
    CreatePreciseMasks();
    // The copy gets a nine-slice created from the source's, not the source's pointer.
    if (src->nineSlice != nullptr) SetNineSlice(NineSlice_Create(src->nineSlice));
}

bool CSprite::AddFromSprite(const CSprite* src) {
    if (src == nullptr) return false;
    if (fromDataFile) {
        ReportError("sprite_merge() requires the destination sprite to have been either duplicated or loaded dynamically");
        return false;
    }
    // An empty destination takes its size from the source. This happens before the next test, so
    // it applies even when the source has no frames to give.
    if (frameCount <= 0) {
        width = src->width;
        height = src->height;
    }
    if (src->frameCount <= 0 || src->type != SPRITE_BITMAP) return true;
    // With bitmaps present the new frames join them in memory; otherwise textures are copied
    // directly and nothing is decoded.
    if (bitmaps != nullptr && bitmapCount > 0) {
        const int32_t first = frameCount;
        GrowBitmaps(*this, frameCount + src->frameCount);
        for (int32_t j = 0; j < src->frameCount; ++j) {
            CBitmap32* copy = nullptr;
            if (src->bitmaps != nullptr && j < src->bitmapCount && src->bitmaps[j] != nullptr) {
                copy = new CBitmap32(*src->bitmaps[j]);
            } else {
                // A source frame without a bitmap is read back from its texture. If that fails
                // too, the slot stays empty but still counts as a frame.
                copy = src->GenerateBitmapDataForFrame(j);
            }
            if (copy != nullptr) copy->Resize(width, height);
            bitmaps[first + j] = copy;
        }
        frameCount += src->frameCount;
        CreateTextures();
        CreateFrameEntries();
        UpdateBBox();
    } else {
        // The factor that stretches source frames to this sprite's size: 32 to 64 gives 2, so a
        // source box ending at 31 reaches 62. A zero source size falls back to 1 to avoid the
        // division.
        const float ax = src->width != 0 ? float(width) / float(src->width) : 1.0f;
        const float ay = src->height != 0 ? float(height) / float(src->height) : 1.0f;
        // The frame count grows by the number of entries added, not by the source's frame count.
        frameCount += CopyTextureFrames(*this, *src, ax, ay, "CSprite::AddFromSprite()");
        // The boxes are joined arithmetically, with the source's box scaled first, since this
        // branch has no bitmaps to measure.
        bbox = SpriteBox{std::min(bbox.left, src->bbox.left * ax), std::min(bbox.top, src->bbox.top * ay),
                         std::max(bbox.right, src->bbox.right * ax), std::max(bbox.bottom, src->bbox.bottom * ay)};
    }
    CreatePreciseMasks();
    return true;
}

void CSprite::SetAlphaFromSprite(const CSprite* src) {
    if (src == nullptr || src->frameCount <= 0) return;
    if (SharesFileEntries()) {
        ReportError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
        return;
    }
    if (src->SharesFileEntries()) {
        ReportError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    for (int32_t i = 0; i < frameCount && i < bitmapCount; ++i) {
        // Source frames repeat when there are too few: with 2 of them, frames 0 to 4 take alpha
        // from 0, 1, 0, 1, 0.
        const int32_t j = i % src->frameCount;
        // A frame with no bitmap on either side is skipped and keeps the alpha it has.
        if (bitmaps[i] == nullptr || src->bitmaps == nullptr || j >= src->bitmapCount || src->bitmaps[j] == nullptr) {
            continue;
        }
        bitmaps[i]->AlphaFromBitmap(*src->bitmaps[j]);
    }
    // The alpha was changed only in the bitmaps, so textures are rebuilt to carry it, and the
    // entries with them.
    CreateTextures();
    CreateFrameEntries();
    // The masks follow the new alpha.
    CreatePreciseMasks();
}

int32_t Sprite_Duplicate(int32_t index) {
    const CSprite* src = Sprite_Data(index);
    if (src == nullptr) return -1;
    auto* copy = new CSprite();
    // The copy enters the table before it is filled. Assign restores the name and index it finds,
    // so whatever Sprite_Add has set survives.
    const int32_t added = Sprite_Add(copy, nullptr);
    copy->Assign(src);
    // A copy that came without bitmaps has them read back from its textures, which gives it pixels
    // of its own. If that fails the rebuild is skipped, and the new index is still returned.
    if ((copy->bitmaps == nullptr || copy->bitmapCount == 0) && copy->RegenerateBitmaps()) {
        // The entries are saved by value, as the originals are replaced below and their sizes are
        // needed afterwards.
        std::vector<TPageEntry> saved;
        for (int32_t i = 0; copy->frameEntries != nullptr && i < copy->frameEntryCount; ++i) {
            saved.push_back(copy->frameEntries[i] != nullptr ? *copy->frameEntries[i] : TPageEntry{});
        }
        // Only the pointer array is deleted here, because the entries belong to the data file and
        // other sprites may use them.
        if (copy->SharesFileEntries()) {
            delete[] copy->frameEntries;
            copy->frameEntries = nullptr;
            copy->frameEntryCount = 0;
        }
        copy->CreateTextures();
        copy->CreateFrameEntries();
        for (size_t i = 0; i < saved.size() && int32_t(i) < copy->frameEntryCount; ++i) {
            TPageEntry* e = copy->frameEntries[i];
            // The width test keeps the division below from dividing by zero; blank entries saved
            // for empty slots stop here too.
            if (e == nullptr || saved[i].w <= 0) continue;
            const int32_t factor = int32_t(float(saved[i].cropWidth) / float(saved[i].w));
            e->cropWidth = int16_t(e->cropWidth * factor);
            e->cropHeight = int16_t(e->cropHeight * factor);
            e->originalWidth = e->cropWidth;
            e->originalHeight = e->cropHeight;
        }
        // Assign tried this before the copy had bitmaps, so the masks are built now that there are
        // pixels to read.
        copy->CreatePreciseMasks();
    }
    return added;
}

bool Sprite_Assign(int32_t dest, int32_t src) {
    if (dest < 0 || dest >= Sprite_SlotCount() || src < 0 || src >= Sprite_SlotCount()) return false;
    const CSprite* from = Sprite_Data(src);
    if (from == nullptr) return false;
    // A sprite assigned to its own slot counts as success with no work done.
    if (dest == src) return true;
    CSprite* to = Sprite_Data(dest);
    // An empty destination slot within range is filled with a new sprite, so assigning can also
    // create one.
    if (to == nullptr) {
        to = new CSprite();
        Sprite_SetSlot(dest, to);
    }
    char* keptName = to->name;
    to->Assign(from);
    to->name = keptName;
    // The index is set outright so that it matches the slot, for a sprite created just above as
    // well as for an existing one.
    to->index = dest;
    return true;
}
