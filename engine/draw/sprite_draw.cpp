// CSprite drawing members: frame selection, the visibility test and the hand
// over to the drawer that fits the sprite's kind.
#include "engine/draw/sprite_draw.h"

#include <cmath>
#include <cstdlib>

// Sprites draw their nine-slices and skeletons, which the asset code owns.
#include "engine/assets/nine_slice.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/time_source.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/draw/nine_slice_draw.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/view_internal.h"
#include "engine/object/instance.h"
#include "engine/value/instance.h"

namespace {

// The colour for the simple draws, which take no blend from the caller. Alpha travels separately
// as 1.0.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Reported by the members that cut, distort or tile a bitmap; they then return without drawing.
// The remaining members send such sprites to DrawNineSlice.
constexpr char kNineSliceError[] = "This function can't be used to draw sprites that have nine-slice drawing enabled";

// Sets the drawing instance for a scope, then clears it.
class DrawingInstanceScope {
public:
    // The destructor sets null and does not bring back an earlier instance, so these scopes must
    // not be nested: the end of an inner one would leave the outer draw without its instance.
    explicit DrawingInstanceScope(CInstance* instance) { Skeleton_SetDrawingInstance(instance); }
    ~DrawingInstanceScope() { Skeleton_SetDrawingInstance(nullptr); }
    // A copy would clear the drawing instance when it is destroyed, while the first scope is still
    // in use.
    DrawingInstanceScope(const DrawingInstanceScope&) = delete;
    DrawingInstanceScope& operator=(const DrawingInstanceScope&) = delete;
};

// v modulo n, plus n when negative, for a whole number v of any size.
int32_t WrapWhole(double v, int32_t n) {
    // A frame already in range is its own remainder (NaN fails both tests).
    if (v >= 0.0 && v < static_cast<double>(n)) return static_cast<int32_t>(v);
    // fmod of an infinity is NaN, and converting NaN to an integer is undefined, so non-finite
    // values become frame 0 here. n must be positive; the members return on an empty sprite before
    // they select a frame.
    if (!std::isfinite(v)) return 0;
    // Done in double because a float index can lie far outside the range of int32_t. fmod keeps
    // the sign of v: with 4 frames, -1 gives -1 and then 3, the last frame.
    double r = std::fmod(v, static_cast<double>(n));
    if (r < 0.0) r += n;
    const int32_t frame = static_cast<int32_t>(r);
    return frame >= 0 && frame < n ? frame : 0;
}

// A non-negative index below the frame count floors and truncates to the
// same frame: the conversion alone gives it.
int32_t FloorFrame(float index, int32_t n) {
    // Used by CSprite::Draw. Flooring comes before wrapping, so with 4 frames an index of -0.5
    // becomes -1 and then frame 3.
    const double v = static_cast<double>(index);
    if (v >= 0.0 && v < static_cast<double>(n)) return static_cast<int32_t>(v);
    return WrapWhole(std::floor(v), n);
}
int32_t TruncFrame(float index, int32_t n) {
    const double v = static_cast<double>(index);
    if (v >= 0.0 && v < static_cast<double>(n)) return static_cast<int32_t>(v);
    return WrapWhole(std::trunc(v), n);
}
// The % operator keeps the sign of the frame, so negatives need n added: with 4 frames, -1 gives 3
// and -4 gives 0. n must not be zero.
int32_t IntFrame(int32_t frame, int32_t n) {
    const int32_t r = frame % n;
    return r < 0 ? r + n : r;
}

// The bitmap drawers take radians. The skeleton, vector and nine-slice drawers are given the angle
// in degrees, unchanged.
float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

// A sprite can carry nine-slice data that is switched off; it is then drawn as a plain bitmap.
bool NineSliceEnabled(const CSprite* sprite) {
    return sprite != nullptr && sprite->nineSlice != nullptr && sprite->nineSlice->enabled;
}

[[gnu::always_inline]] inline bool Visible(float x, float y, float radius) { return View_SpriteVisible(x, y, radius); }

// The number is a prefix that tells which draw path failed. A null name is printed as empty text,
// since %s must not be given a null pointer.
void Failed(const char* number, const CSprite* sprite) {
    DebugConsole->Output("Error attempting to draw sprite %s%s\n", number, sprite->name != nullptr ? sprite->name : "");
}

// The frame's page entry, or null when the sprite has none for it.
TPageEntry* FrameEntry(const CSprite* sprite, int32_t frame) {
    if (sprite->frameEntries == nullptr || frame < 0 || frame >= sprite->frameEntryCount) return nullptr;
    return sprite->frameEntries[frame];
}

int32_t FrameTextureId(const CSprite* sprite, int32_t frame) {
    // A sprite without separate textures, or with fewer textures than frames, gives -1 instead of
    // reading past the array.
    if (sprite->textureIds == nullptr || frame < 0 || frame >= sprite->textureCount) return -1;
    return sprite->textureIds[frame];
}

void DrawSkeleton(CSprite* sprite, float frame, float x, float y, float xscale, float yscale, float angle,
                  uint32_t colour, float alpha) {
    // A skeletal sprite whose data is absent draws nothing and reports nothing.
    if (sprite->skeleton != nullptr && sprite->skeleton->skeletonData != nullptr) {
        sprite->skeleton->Draw(frame, x, y, xscale, yscale, angle, colour, alpha);
    }
}

void DrawVector(CSprite* sprite, int32_t frame, float xorigin, float yorigin, float x, float y, float xscale,
                float yscale, float angle, uint32_t colour, float alpha) {
    VectorSprite_DrawFrame(sprite, frame, xorigin, yorigin, x, y, xscale, yscale, angle, colour, alpha);
}

// Width and height are the final drawn size, not a scale, and can be negative when the caller's
// scale is. Only DrawStretched passes stretched as true.
void DrawNineSlice(CSprite* sprite, float x, float y, float width, float height, float angle, uint32_t colour,
                   float alpha, int32_t frame, bool stretched) {
    if (sprite == nullptr) return;
    CNineSliceData_Draw(sprite->nineSlice, x, y, width, height, angle, colour, alpha, frame, sprite, stretched);
}

// Gives the value for track 0, or -1 when there is no instance or it has no skeleton state.
// SkeletonFrameValue relies on that negative value to choose its fallback.
float TrackFrames(CInstance* instance, const CSprite* sprite) {
    CSkeletonInstance* state = instance != nullptr ? Instance_GetSkeletonAnimation(instance) : nullptr;
    return state != nullptr ? state->GetTrackFrame(sprite, 0) : -1.0f;
}

// The frame value a skeletal sprite gets from CSprite::Draw.
float SkeletonFrameValue(const CSprite* sprite, float index) {
    // This reads the drawing instance that a DrawingInstanceScope sets, because Draw has no
    // instance parameter. Outside such a scope it depends on what was last set, and null leads to
    // the calculation from playback speed below.
    const float track = TrackFrames(Skeleton_DrawingInstance(), sprite);
    if (track >= 0.0f) return Math_WrapFrame(index, track);
    const float gameSpeed = static_cast<float>(TimeSource_GetFPS());
    // With type 1 the game speed stands in for the sprite's own playback speed. At a game speed of
    // 60 and a first animation lasting 2, the index is wrapped at 60 * 2 = 120.
    const float speed = sprite->playbackSpeedType == 1 ? gameSpeed : sprite->playbackSpeed;
    const float duration = sprite->skeleton != nullptr ? sprite->skeleton->FirstAnimationDuration() : 0.0f;
    return gameSpeed * Math_WrapFrame(index, speed * duration);
}

// One culled frame of Draw and DrawInstance: vector, nine-slice or bitmap;
// a failed bitmap draw is reported with the prefix of its path.
[[gnu::always_inline]] inline void DrawScaledFrame(CSprite* sprite, int32_t frame, float x, float y, float xscale, float yscale, float angle,
                     uint32_t colour, float alpha, const char* pageFailure, const char* textureFailure) {
    // The kind is tested before the nine-slice, so a vector sprite is drawn as vector even if it
    // has nine-slice data enabled.
    if (sprite->type == SPRITE_VECTOR) {
        DrawVector(sprite, frame, static_cast<float>(sprite->xOrigin), static_cast<float>(sprite->yOrigin), x, y, xscale,
                   yscale, angle, colour, alpha);
        return;
    }
    if (NineSliceEnabled(sprite)) {
        // A nine-slice takes a size where the other drawers take a scale: a sprite 32 wide at
        // xscale 2 is passed as 64.
        DrawNineSlice(sprite, x, y, static_cast<float>(sprite->width) * xscale, static_cast<float>(sprite->height) * yscale,
                      angle, colour, alpha, frame, false);
        return;
    }
    const float xo = static_cast<float>(sprite->xOrigin), yo = static_cast<float>(sprite->yOrigin);
    // Page entries win over separate textures whenever the sprite has them. The same flag picks
    // the failure prefix, so the message names the path that was tried.
    const bool page = sprite->frameEntries != nullptr;
    const bool drawn =
        page ? GR_TPE_Draw(FrameEntry(sprite, frame), xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha)
             : GR_Texture_Draw(FrameTextureId(sprite, frame), xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha);
    if (!drawn) Failed(page ? pageFailure : textureFailure, sprite);
}

// The absolute values keep the radius positive for mirrored sprites. A radius of 20 with scales -3
// and 1 gives 60, so the larger axis decides.
float CullRadius(const CSprite* sprite, float xscale, float yscale) {
    const float r = static_cast<float>(sprite->cullRadius);
    const float a = std::fabs(r * xscale), b = std::fabs(r * yscale);
    // The larger of the two; a NaN gives the other one, as fmax does.
    return a > b || std::isnan(b) ? a : b;
}

}  // namespace

// --- the members ------------------------------------------------------------------------------

void CSprite::Draw(float imageIndex, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                   float alpha) {
    // Must come before any frame selection, which wraps by frameCount and would divide by zero.
    if (frameCount <= 0) return;
    // For a sprite with a sequence a negative index means nothing to draw. Without one, -1 wraps
    // round to the last frame.
    if (sequence != nullptr && imageIndex < 0.0f) return;
    // Skeletons leave before the visibility test and before the index is made whole, so the cull
    // radius is never applied to them here and the fraction of the index is kept.
    if (type == SPRITE_SKELETAL) {
        DrawSkeleton(this, SkeletonFrameValue(this, imageIndex), x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (!Visible(x, y, CullRadius(this, xscale, yscale))) return;
    DrawScaledFrame(this, FloorFrame(imageIndex, frameCount), x, y, xscale, yscale, angle, colour, alpha, "", "");
}

// Position, scale, angle, blend and alpha all come from the instance. There is no sequence test as
// in Draw, so a negative index is wrapped for every non-skeletal sprite.
void CSprite::DrawInstance(CInstance* instance) {
    if (instance == nullptr || frameCount <= 0) return;
    const float index = Instance_GetImageIndexInPlace(instance);
    const float x = instance->m_x, y = instance->m_y;
    const float xscale = instance->m_imageXScale, yscale = instance->m_imageYScale, angle = instance->m_imageAngle;
    const uint32_t colour = instance->m_imageBlend;
    const float alpha = instance->m_imageAlpha;
    // Only a skeleton's drawing reads the drawing instance.
    if (type == SPRITE_SKELETAL) {
        // Must be in place before DrawSkeleton runs, and is cleared again as this branch returns.
        DrawingInstanceScope drawing(instance);
        DrawSkeleton(this, Math_WrapFrame(index, TrackFrames(instance, this)), x, y, xscale, yscale, angle, colour,
                     alpha);
        return;
    }
    // Culled first: most instances a pass skips are out of view.
    if (!Visible(x, y, CullRadius(this, xscale, yscale))) return;
    // The index is truncated here but floored in Draw, so the two can pick different frames for a
    // negative fractional index.
    DrawScaledFrame(this, TruncFrame(index, frameCount), x, y, xscale, yscale, angle, colour, alpha, "(3) ", "(4) ");
}

// Draws at scale 1, unrotated, in white and opaque. A skeletal sprite gets the index exactly as
// passed, without the wrapping that Draw applies.
void CSprite::DrawSimple(float imageIndex, float x, float y) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && imageIndex < 0.0f) return;
    if (type == SPRITE_SKELETAL) {
        DrawSkeleton(this, imageIndex, x, y, 1.0f, 1.0f, 0.0f, kWhite, 1.0f);
        return;
    }
    const int32_t frame = TruncFrame(imageIndex, frameCount);
    // With the scale fixed at 1 the stored radius needs no adjustment.
    if (!Visible(x, y, static_cast<float>(cullRadius))) return;
    if (type == SPRITE_VECTOR) {
        DrawVector(this, frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, 1.0f, 1.0f, 0.0f,
                   kWhite, 1.0f);
        return;
    }
    if (NineSliceEnabled(this)) {
        DrawNineSlice(this, x, y, static_cast<float>(width), static_cast<float>(height), 0.0f, kWhite, 1.0f, frame,
                      false);
        return;
    }
    // The simple drawers take the top-left corner and no origin, so the origin is subtracted here:
    // x 100 with an origin of 16 gives 84.
    const float left = x - static_cast<float>(xOrigin), top = y - static_cast<float>(yOrigin);
    if (frameEntries != nullptr) {
        if (!GR_TPE_DrawSimple(FrameEntry(this, frame), left, top)) Failed("(7) ", this);
    } else if (!GR_Texture_DrawSimple(FrameTextureId(this, frame), left, top)) {
        Failed("(6) ", this);
    }
}

// Takes only the position and image index from the instance; its scale, angle, blend and alpha
// have no effect here.
void CSprite::DrawInstanceSimple(CInstance* instance) {
    if (instance == nullptr) return;
    const float x = instance->m_x, y = instance->m_y;
    // Culling comes before the image index is read, so an instance out of view costs only the
    // test. Skeletons are exempt, as in the other members.
    if (type != SPRITE_SKELETAL && !Visible(x, y, static_cast<float>(cullRadius))) return;
    if (frameCount <= 0) return;
    const float index = Instance_GetImageIndex(instance);
    // Unlike in DrawInstance, the scope covers each kind of sprite, and it lasts until the
    // function returns.
    DrawingInstanceScope drawing(instance);
    if (type == SPRITE_SKELETAL) {
        DrawSkeleton(this, Math_WrapFrame(index, TrackFrames(instance, this)), x, y, 1.0f, 1.0f, 0.0f, kWhite, 1.0f);
        return;
    }
    const int32_t frame = TruncFrame(index, frameCount);
    if (type == SPRITE_VECTOR) {
        DrawVector(this, frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, 1.0f, 1.0f, 0.0f,
                   kWhite, 1.0f);
        return;
    }
    if (NineSliceEnabled(this)) {
        // For a nine-slice the index is wrapped as a fraction first and made whole second, the
        // reverse of the order used for the frame above.
        const int32_t wrapped = TruncFrame(Math_WrapFrame(index, static_cast<float>(frameCount)), frameCount);
        DrawNineSlice(this, x, y, static_cast<float>(width), static_cast<float>(height), 0.0f, kWhite, 1.0f, wrapped,
                      false);
        return;
    }
    const float left = x - static_cast<float>(xOrigin), top = y - static_cast<float>(yOrigin);
    if (frameEntries != nullptr) {
        if (!GR_TPE_DrawSimple(FrameEntry(this, frame), left, top)) Failed("(9) ", this);
    } else if (!GR_Texture_DrawSimple(FrameTextureId(this, frame), left, top)) {
        Failed("(8) ", this);
    }
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float drawWidth, float drawHeight, uint32_t colour,
                            float alpha) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && frame < 0) return;
    if (type == SPRITE_SKELETAL) return;
    // The comparisons are negated so that a NaN size is refused along with zero and negative ones.
    // The sprite's own size must be positive because it is the divisor on the next line.
    if (!(drawWidth > 0.0f) || !(drawHeight > 0.0f) || width <= 0 || height <= 0) return;
    // The target size becomes a scale: a sprite 64 wide drawn 96 wide gets 1.5.
    const float xscale = drawWidth / static_cast<float>(width), yscale = drawHeight / static_cast<float>(height);
    if (type == SPRITE_VECTOR) {
        // Origins are passed as zero here and in the bitmap draws below, which makes x and y the
        // top-left corner of the stretched area whatever the sprite's origin.
        DrawVector(this, frame % frameCount, 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha);
        return;
    }
    frame = IntFrame(frame, frameCount);
    if (NineSliceEnabled(this)) {
        // The nine-slice gets the target size itself rather than the scale worked out above.
        DrawNineSlice(this, x, y, drawWidth, drawHeight, 0.0f, colour, alpha, frame, true);
        return;
    }
    if (frameEntries != nullptr) {
        if (!GR_TPE_Draw(FrameEntry(this, frame), 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha)) {
            Failed("(10) ", this);
        }
    } else if (!GR_Texture_Draw(FrameTextureId(this, frame), 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha)) {
        Failed("(11) ", this);
    }
}

// The part rectangle is passed on unchanged, and no visibility test is made here. The sprite's
// origin is not applied, so x and y are not shifted by it.
void CSprite::DrawPart(int32_t frame, float left, float top, float partWidth, float partHeight, float x, float y,
                       float xscale, float yscale, uint32_t colour, float alpha) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && frame < 0) return;
    // Vector and skeletal sprites have no bitmap to cut a part from, so they draw nothing and
    // raise no error; an enabled nine-slice does raise one.
    if (type != SPRITE_BITMAP) return;
    if (NineSliceEnabled(this)) {
        ReportErrorText(kNineSliceError);
        return;
    }
    frame = IntFrame(frame, frameCount);
    if (frameEntries != nullptr) {
        if (!GR_TPE_DrawPart(FrameEntry(this, frame), left, top, partWidth, partHeight, x, y, xscale, yscale, 0.0f,
                             colour, alpha)) {
            Failed("(12) ", this);
        }
    } else if (!GR_Texture_DrawPart(FrameTextureId(this, frame), left, top, partWidth, partHeight, x, y, xscale, yscale,
                                    0.0f, colour, alpha)) {
        Failed("(13) ", this);
    }
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float partWidth, float partHeight, float x, float y,
                          float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && frame < 0) return;
    if (type != SPRITE_BITMAP) return;
    if (NineSliceEnabled(this)) {
        ReportErrorText(kNineSliceError);
        return;
    }
    frame = IntFrame(frame, frameCount);
    // This angle serves only the visibility test. The draw uses the one from Radians further down,
    // which is computed in float.
    const float a = static_cast<float>(static_cast<double>(angle) * 3.141592653589793 / 180.0);
    // The test is skipped altogether while culling is switched off for the view.
    if (!GR_View_NoCull()) {
        const float w = partWidth * xscale, h = partHeight * yscale;
        // Finds the centre of the rotated rectangle by turning half its size about x and y. With w
        // 100, h 50 and an angle of 90 degrees, the centre lies at x + 25, y - 50, since a
        // positive angle turns upward on a y axis that points down.
        const float cx = x + (w * std::cos(a) + h * std::sin(a)) / 2.0f;
        const float cy = y + (h * std::cos(a) - w * std::sin(a)) / 2.0f;
        // Half the diagonal encloses the rectangle at any angle; 100 by 50 gives about 55.9.
        // Squaring makes negative scales harmless.
        if (!GR_View_IsVisible(cx, cy, GR_GetDepth(), std::sqrt(w * w + h * h) / 2.0f)) return;
    }
    const float radians = Radians(angle);
    if (frameEntries != nullptr) {
        if (!GR_TPE_DrawGeneral(FrameEntry(this, frame), left, top, partWidth, partHeight, x, y, xscale, yscale, radians,
                                c1, c2, c3, c4, alpha)) {
            Failed("(14) ", this);
        }
    } else if (!GR_Texture_DrawGeneral(FrameTextureId(this, frame), left, top, partWidth, partHeight, x, y, xscale,
                                       yscale, radians, c1, c2, c3, c4, alpha)) {
        Failed("(15) ", this);
    }
}

// The caller places all four corners, so origin, scale and angle play no part.
void CSprite::DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && frame < 0) return;
    if (type != SPRITE_BITMAP) return;
    if (NineSliceEnabled(this)) {
        ReportErrorText(kNineSliceError);
        return;
    }
    // Only page entries can be drawn this way. A sprite that has just separate textures returns
    // without a message.
    if (frameEntries == nullptr) return;
    frame = IntFrame(frame, frameCount);
    if (!GR_TPE_DrawPos(FrameEntry(this, frame), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha)) Failed("(5) ", this);
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                        float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha) {
    if (frameCount <= 0) return;
    if (sequence != nullptr && frame < 0) return;
    if (type == SPRITE_SKELETAL) return;
    // Wrapped before the vector branch because DrawVectorTiled uses the frame as it receives it.
    frame = IntFrame(frame, frameCount);
    if (type == SPRITE_VECTOR) {
        DrawVectorTiled(frame, x, y, xscale, yscale, htiled, vtiled, areaLeft, areaTop, areaWidth, areaHeight, colour,
                        alpha);
        return;
    }
    // Tested after the vector branch, so nine-slice data on a vector sprite does not stop it from
    // being tiled.
    if (NineSliceEnabled(this)) {
        ReportErrorText(kNineSliceError);
        return;
    }
    const float xo = static_cast<float>(xOrigin), yo = static_cast<float>(yOrigin);
    if (frameEntries != nullptr) {
        if (!GR_TPE_DrawTiled(FrameEntry(this, frame), xo, yo, x, y, xscale, yscale, htiled, vtiled, areaLeft, areaTop,
                              areaWidth, areaHeight, colour, alpha)) {
            Failed("(16) ", this);
        }
    } else if (!GR_Texture_DrawTiled(FrameTextureId(this, frame), xo, yo, x, y, xscale, yscale, htiled, vtiled,
                                     areaLeft, areaTop, areaWidth, areaHeight, colour, alpha)) {
        Failed("(17) ", this);
    }
}

void CSprite::DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                              float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                              float alpha) {
    if (xscale == 0.0f || yscale == 0.0f) return;
    // Tile sizes are positive even for mirrored sprites, so the loops below always step right and
    // down.
    const float tw = std::fabs(xscale) * static_cast<float>(width);
    const float th = std::fabs(yscale) * static_cast<float>(height);
    // The negated tests stop a sprite of zero width or height, and NaN scales, before the tile
    // size is used as a divisor.
    if (!(tw > 0.0f) || !(th > 0.0f)) return;
    // The distance from a tile's left edge to its origin. Mirroring puts the origin on the other
    // side, hence the added width: width 32, origin 8 and xscale -2 give -16 + 64 = 48.
    float ox = static_cast<float>(xOrigin) * xscale;
    if (xscale < 0.0f) ox += tw;
    float oy = static_cast<float>(yOrigin) * yscale;
    if (yscale < 0.0f) oy += th;
    // First position and count of one axis.
    auto axis = [](bool tiled, float pos, float start, float origin, float tile, float extent, float* first) {
        // An axis that does not tile has a single position, the one the caller gave, and the area
        // has no influence on it.
        if (!tiled) {
            *first = pos;
            return 1.0;
        }
        // The phase of the pattern relative to the area. With start and origin 0, position 100 and
        // tile 64 this is 36, and stepping back one tile gives -28, so the first tile begins at or
        // before the area's edge.
        float c = Math_WrapFrame(pos - start - origin, tile);
        if (c > 0.0f) c -= tile;
        *first = start + origin + c;
        // The extra tile makes up for the part of the first one that lies before the area. An
        // extent of 200 with tile 64 gives 4 + 1 = 5 tiles, which from -28 reach 292. The count
        // stays a double so that a huge value can still be compared before it is converted.
        return std::ceil(static_cast<double>(extent) / tile) + 1.0;
    };
    float firstX, firstY;
    const double columns = axis(htiled, x, areaLeft, ox, tw, areaWidth, &firstX);
    const double rows = axis(vtiled, y, areaTop, oy, th, areaHeight, &firstY);
    // A tile count beyond any screen is a caller's mistake, not a loop to run.
    if (!(columns >= 0.0 && rows >= 0.0) || columns * rows > 1e6) return;
    for (int32_t row = 0; row < static_cast<int32_t>(rows); ++row) {
        for (int32_t column = 0; column < static_cast<int32_t>(columns); ++column) {
            // Each position is computed from its row and column instead of being added up, so
            // rounding errors do not build up across the area. The positions are those of the
            // origin, which is why the origin is passed along.
            DrawVector(this, frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                       firstX + static_cast<float>(column) * tw, firstY + static_cast<float>(row) * th, xscale, yscale,
                       0.0f, colour, alpha);
        }
    }
}
