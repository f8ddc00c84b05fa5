// Sprite bounding boxes by box mode, and collision masks made at run time:
// precise masks from the frame bitmaps, ellipses and diamonds in the box.
#include <algorithm>
#include <cstring>

#include "engine/assets/bitmap.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"

namespace {

// Works out a sprite's bounding box from its box mode and fills collision masks of one bit per
// pixel, taken from frame alpha or from a shape drawn in that box. UpdateBBox measures the stored
// frame bitmaps, or frames read back for the purpose when the sprite holds none. SetCollisionMask
// settles the mode and box first and builds masks afterwards, because ellipses and diamonds are
// measured from bbox. It and CreatePreciseMasks free the generated masks before allocating new
// ones, and BuildMask fills each of them.
constexpr int32_t kModeAutomatic = 0, kModeFullImage = 1, kModeManual = 2;
constexpr int32_t kMaskPrecise = 0, kMaskRectangle = 1, kMaskEllipse = 2, kMaskDiamond = 3;

uint8_t Alpha(uint32_t pixel) { return uint8_t(pixel >> 24); }

// Bits run from the most significant down: x = 10 lands in the row's second byte (10 >> 3 = 1) as
// 0x20 (0x80 >> 2). The caller keeps x and y inside the mask.
void SetBit(uint8_t* bits, int32_t rowBytes, int32_t x, int32_t y) {
    bits[size_t(y) * size_t(rowBytes) + size_t(x >> 3)] |= uint8_t(0x80u >> (x & 7));
}

// Box of the pixels of `bitmap` whose alpha is above `alpha`; false when none.
bool BoundsAbove(const CBitmap32& bitmap, uint8_t alpha, int32_t box[4]) {
    // The box starts inside out, so the first pixel that passes sets all four sides, and r stays
    // -1 only when none does. Sides are inclusive: a lone pixel at (3, 5) gives 3, 5, 3, 5.
    int32_t l = bitmap.GetWidth(), t = bitmap.GetHeight(), r = -1, b = -1;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y) {
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x) {
            if (Alpha(bitmap.Pixel(x, y)) <= alpha) continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    if (r < 0) return false;
    box[0] = l;
    box[1] = t;
    box[2] = r;
    box[3] = b;
    return true;
}

// A frame out of range, an empty slot and an invalid bitmap all come back as null, so callers need
// one test.
const CBitmap32* FrameBitmap(const CSprite& sprite, int32_t frame) {
    if (sprite.bitmaps == nullptr || frame < 0 || frame >= sprite.bitmapCount) return nullptr;
    const CBitmap32* bitmap = sprite.bitmaps[frame];
    return bitmap != nullptr && bitmap->IsValid() ? bitmap : nullptr;
}

}  // namespace

void CSprite::UpdateBBox() {
    // Runs ahead of the early returns, so manual boxes get a fresh radius too.
    ComputeCullRadius();
    if (bboxMode == kModeManual) return;
    // Without transparency the whole image counts, even in automatic mode. Sides are inclusive, so
    // a width of 32 ends at 31.
    if (!transparent || bboxMode == kModeFullImage) {
        bbox = SpriteBox{0, 0, float(width - 1), float(height - 1)};
        return;
    }
    if (frameCount <= 0) {
        bbox = SpriteBox{};
        return;
    }
    if (type != SPRITE_BITMAP || bboxMode != kModeAutomatic) return;
    // Frames kept only on texture pages are read back for the time being.
    CBitmap32** temporary = nullptr;
    int32_t temporaryCount = 0;
    CBitmap32* const* frames = bitmaps;
    int32_t count = bitmapCount;
    if (bitmaps == nullptr || bitmapCount <= 0) {
        // The slots start null and reading stops at the first frame that fails, so count covers
        // only frames that were really read.
        temporary = new CBitmap32*[size_t(frameCount)]();
        for (; temporaryCount < frameCount; ++temporaryCount) {
            temporary[temporaryCount] = GenerateBitmapDataForFrame(temporaryCount);
            if (temporary[temporaryCount] == nullptr) break;
        }
        frames = temporary;
        count = temporaryCount;
    }
    // With nothing to measure, the previous box stays as it was.
    if (count > 0) {
        SpriteBox box{float(width - 1), float(height - 1), 0, 0};
        for (int32_t i = 0; i < count; ++i) {
            if (frames[i] == nullptr || !frames[i]->IsValid()) continue;
            const BitmapBounds b = frames[i]->GetOpaqueBounds();
            box.left = std::min(box.left, b.left);
            box.top = std::min(box.top, b.top);
            box.right = std::max(box.right, b.right);
            box.bottom = std::max(box.bottom, b.bottom);
        }
        bbox = box;
    }
    // Only bitmaps read back above are deleted; frames that belong to the sprite never enter this
    // array.
    if (temporary != nullptr) {
        for (int32_t i = 0; i < temporaryCount; ++i) delete temporary[i];
        delete[] temporary;
    }
}

void CSprite::SetBBoxMode(uint32_t mode) {
    // A negative mode arrives as a huge unsigned number and is refused here. Setting the current
    // mode again does no work.
    if (mode > uint32_t(kModeManual) || int32_t(mode) == bboxMode) return;
    bboxMode = int32_t(mode);
    UpdateBBox();
}

void CSprite::SetBBox(const SpriteBox& rect) {
    // In the other modes the box is derived from the sprite, so the rectangle is ignored.
    if (bboxMode == kModeManual) bbox = rect;
}

void CSprite::CreatePreciseMasks() {
    // Freeing comes before the tests, so a sprite that no longer qualifies is not left with
    // outdated masks.
    FreeGeneratedMasks();
    if (collisionKind != 1 || !transparent || frameCount <= 0 || type != SPRITE_BITMAP || bitmaps == nullptr ||
        bitmapCount <= 0 || SharesFileEntries()) {
        return;
    }
    AllocateGeneratedMasks(frameCount);
    for (int32_t i = 0; i < generatedMaskCount; ++i) BuildMask(nullptr, &generatedMasks[i], FrameBitmap(*this, i), kMaskPrecise);
}

void CSprite::BuildMask(const SpriteMask* other, SpriteMask* mask, const CBitmap32* bitmap, int32_t kind) const {
    if (mask == nullptr || mask->bits == nullptr) return;
    std::memset(mask->bits, 0, size_t(mask->byteSize));
    const int32_t rowBytes = MaskRowBytes();
    // The product is taken in 64 bits so large sizes cannot overflow. A mask too small for the
    // sprite stays all clear.
    if (width <= 0 || height <= 0 || int64_t(rowBytes) * height > mask->byteSize) return;
    if (kind == kMaskPrecise) {
        if (bitmap != nullptr && bitmap->IsValid()) {
            // Only the area common to sprite and bitmap is read; mask pixels beyond a smaller
            // bitmap stay clear.
            const int32_t w = std::min(width, bitmap->GetWidth()), h = std::min(height, bitmap->GetHeight());
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    if (Alpha(bitmap->Pixel(x, y)) != 0) SetBit(mask->bits, rowBytes, x, y);
                }
            }
        }
    } else if (kind == kMaskEllipse || kind == kMaskDiamond) {
        // The extra half pixel in the radii lets the box's edge pixels count. A box from 0 to 9
        // has centre 4.5 and radius 5, so x = 0, y = 4 gives 0.81 + 0.01 = 0.82, inside the
        // ellipse.
        const float cx = (bbox.left + bbox.right) / 2.0f, cy = (bbox.top + bbox.bottom) / 2.0f;
        const float rx = cx - bbox.left + 0.5f, ry = cy - bbox.top + 0.5f;
        if (rx > 0.0f && ry > 0.0f) {
            // Clipping to the sprite keeps SetBit within the mask when the box reaches past the
            // image.
            const int32_t x0 = std::max(0, int32_t(bbox.left)), x1 = std::min(width - 1, int32_t(bbox.right));
            const int32_t y0 = std::max(0, int32_t(bbox.top)), y1 = std::min(height - 1, int32_t(bbox.bottom));
            for (int32_t y = y0; y <= y1; ++y) {
                for (int32_t x = x0; x <= x1; ++x) {
                    const float dx = (float(x) - cx) / rx, dy = (float(y) - cy) / ry;
                    const bool inside = kind == kMaskEllipse ? dx * dx + dy * dy < 1.0f
                                                             : std::abs(dx) + std::abs(dy) < 1.0f;
                    if (inside) SetBit(mask->bits, rowBytes, x, y);
                }
            }
        }
    }
    // The other mask is merged in by OR, over no more bytes than the shorter of the two has.
    if (other != nullptr && other->bits != nullptr) {
        const int32_t bytes = std::min(mask->byteSize, other->byteSize);
        for (int32_t i = 0; i < bytes; ++i) mask->bits[i] |= other->bits[i];
    }
}

void CSprite::SetCollisionMask(bool separate, int32_t mode, const SpriteBox& rect, int32_t kind, uint32_t tolerance) {
    if (type != SPRITE_BITMAP) return;
    FreeGeneratedMasks();
    if (SharesFileEntries()) return;
    bboxMode = mode;
    if (mode == kModeFullImage) {
        bbox = SpriteBox{0, 0, float(width - 1), float(height - 1)};
    } else if (mode == kModeManual) {
        bbox = SpriteBox{std::clamp(rect.left, 0.0f, float(width - 1)), std::clamp(rect.top, 0.0f, float(height - 1)),
                         std::clamp(rect.right, 0.0f, float(width - 1)),
                         std::clamp(rect.bottom, 0.0f, float(height - 1))};
    } else if (mode == kModeAutomatic) {
        // Only the top byte of the tolerance is used: 0x40000000 gives 64, so pixels need an alpha
        // of 65 or more to count.
        const uint8_t threshold = uint8_t(tolerance >> 24);
        bool any = false;
        SpriteBox box{};
        for (int32_t i = 0; i < frameCount; ++i) {
            const CBitmap32* bitmap = FrameBitmap(*this, i);
            if (bitmap == nullptr) continue;
            int32_t b[4];
            if (BoundsAbove(*bitmap, threshold, b)) {
                // The first frame with pixels replaces the box instead of joining it, since the
                // initial zero box would pull left and top to 0.
                box = any ? SpriteBox{std::min(box.left, float(b[0])), std::min(box.top, float(b[1])),
                                      std::max(box.right, float(b[2])), std::max(box.bottom, float(b[3]))}
                          : SpriteBox{float(b[0]), float(b[1]), float(b[2]), float(b[3])};
                any = true;
            }
            // Entries of the sprite's own crop to the frame's opaque pixels;
            // they are placed from the bitmap's own corner, so doing this
            // again gives the same entry.
            if (!ownsFrameEntries || frameEntries == nullptr || i >= frameEntryCount || frameEntries[i] == nullptr) {
                continue;
            }
            TPageEntry& e = *frameEntries[i];
            // The crop is measured against alpha 0, not the threshold, so the tolerance narrows
            // the collision box but not the entry.
            if (BoundsAbove(*bitmap, 0, b)) {
                e.x = int16_t(b[0]);
                e.y = int16_t(b[1]);
                e.xOffset = int16_t(b[0]);
                e.yOffset = int16_t(b[1]);
                e.cropWidth = e.w = int16_t(b[2] - b[0] + 1);
                e.cropHeight = e.h = int16_t(b[3] - b[1] + 1);
            } else {
                // A fully transparent frame gets a 1 by 1 entry, so no entry ends up with a zero
                // size.
                e.x = e.y = 0;
                e.xOffset = e.yOffset = 0;
                e.cropWidth = e.cropHeight = 1;
                e.w = e.h = 1;
            }
        }
        bbox = any ? box : SpriteBox{};
    }
    if (kind == kMaskRectangle || frameCount <= 0) return;
    AllocateGeneratedMasks(frameCount);
    for (int32_t i = 0; i < generatedMaskCount; ++i) {
        // When the masks are not separate, later frames have mask 0 merged in, so it has to be
        // built first, as the loop order ensures.
        const SpriteMask* shared = !separate && i > 0 ? &generatedMasks[0] : nullptr;
        BuildMask(shared, &generatedMasks[i], FrameBitmap(*this, i), kind);
    }
    masksGenerated = true;
}
