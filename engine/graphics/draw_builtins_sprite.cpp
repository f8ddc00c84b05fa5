// draw_self and the draw_sprite* builtins, their fast paths for compiled
// code, and the sprite entries of the room drawing seams.
#include <cmath>

#include "engine/assets/sprite.h"  // upward: draws the sprites of the asset tables
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/sprite_draw.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/sprite_element.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Draws sprites for script calls and for compiled code. A builtin reads its arguments, finds the
// sprite, in most cases refuses kinds it can't draw, and then calls one of the draw methods of
// CSprite. The _Direct functions start from typed values and skip the argument reading, but treat
// a negative subimage by their own rule. Calls without an alpha argument take the current draw
// alpha, except those that draw with the instance's own values or through DrawSimple. Around
// CSprite::Draw the drawing instance is set as shared state and changed back afterwards, so
// nothing may return between those two steps.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr char kNoSprite[] = "Trying to draw non-existing sprite.";

// The kind is tested before the cast because static_cast checks nothing itself, and self may be
// null or an object that is no instance. Callers have to handle the null this returns.
CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

float OwnImageIndex(ZMObjectBase* self) {
    CInstance* instance = AsInstance(self);
    // Without an instance the caller's frame counts as 0, so a subimage of -1 then means the first
    // frame.
    return instance != nullptr ? Instance_GetImageIndex(instance) : 0.0f;
}

// Whole frame of the calling instance's image index, floored.
int32_t FlooredOwnFrame(ZMObjectBase* self) {
    // Floor and truncation differ below zero: an image index of -0.5 gives -1 here but 0 in
    // TruncatedIndex.
    const double index = std::floor(static_cast<double>(OwnImageIndex(self)));
    // Converting a double outside the int32_t range is undefined, so the range is tested first.
    // NaN fails both comparisons and gives 0 as well.
    return index > -2147483648.0 && index < 2147483647.0 ? static_cast<int32_t>(index) : 0;
}

// Cuts towards zero for the fast paths: 2.9 gives 2 and -1.5 gives -1. Values outside the range
// and NaN give 0, as in FlooredOwnFrame.
int32_t TruncatedIndex(float index) {
    const double t = std::trunc(static_cast<double>(index));
    return t > -2147483648.0 && t < 2147483647.0 ? static_cast<int32_t>(t) : 0;
}

// The sprite of a sprite-reference argument, or null after the report
// (`recordMessage`: a sprite that exists without a record is reported as
// "Unable to render sprite %d").
CSprite* SpriteArg(Args a, int position, bool recordMessage) {
    const int32_t index = Arg_GetRef(a, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
    if (!Sprite_Exists(index)) {
        ReportErrorText(kNoSprite);
        return nullptr;
    }
    CSprite* sprite = Sprite_Data(index);
    // With recordMessage false this case returns null without a report, and the builtin simply
    // draws nothing.
    if (sprite == nullptr && recordMessage) ReportError("Unable to render sprite %d\n", index);
    return sprite;
}

// The subimage of the reference-reading builtins: -1 is the caller's frame.
int32_t SubimageArg(Args a, int position, ZMObjectBase* self) {
    const int32_t frame = Arg_GetInt32(a, position);
    // Only exactly -1 is replaced. Other negative numbers, such as -2, go on to the sprite's draw
    // method as they are.
    return frame == -1 ? FlooredOwnFrame(self) : frame;
}

// The "not supported" report of a builtin for vector or skeletal sprites;
// true when the sprite may be drawn.
bool KindAllowed(const CSprite* sprite, const char* name, bool vectorAllowed) {
    // Vector sprites depend on the caller's flag, while skeletal ones are refused in every case.
    // draw_self, draw_sprite and draw_sprite_ext do not come through here, so both kinds reach
    // their draw methods.
    if (sprite->type == SPRITE_VECTOR && !vectorAllowed) {
        ReportError("%s: not supported for vector sprites", name);
        return false;
    }
    if (sprite->type == SPRITE_SKELETAL) {
        ReportError("%s: not supported for skeleton based sprites", name);
        return false;
    }
    return true;
}

// The current room's size; false without a room.
bool RoomArea(float* width, float* height) {
    const CRoom* room = Room_Current();
    // Leaves width and height unwritten. The callers declare them without a value and must return
    // on false before using them.
    if (room == nullptr) return false;
    *width = static_cast<float>(room->width);
    *height = static_cast<float>(room->height);
    return true;
}

float F(Args a, int i) { return Arg_GetFloat(a, i); }
uint32_t C(Args a, int i) { return static_cast<uint32_t>(Arg_GetInt32(a, i)); }

// --- builtins ------------------------------------------------------------------------------

void F_DrawSelf(RValue*, ZMObjectBase* self, ZMObjectBase*, int, Args) {
    CInstance* instance = AsInstance(self);
    // A self that is null or no instance draws nothing and reports nothing; a missing sprite is
    // reported by the direct function.
    if (instance != nullptr) F_DrawSelf_Direct(instance);
}

// draw_sprite and draw_sprite_ext read the sprite as an int and the
// subimage as a float; a subimage of -1 is the caller's image index.
CSprite* PlainSpriteArgs(Args a, ZMObjectBase* self, float* subimage, int32_t* index) {
    *index = Arg_GetInt32(a, 0);
    *subimage = F(a, 1);
    // The subimage is a float, so -1 is matched within the value system's epsilon instead of
    // exactly. The image index replaces it with its fraction kept: 2.7 stays 2.7, where
    // SubimageArg would give 2.
    if (std::fabs(*subimage + 1.0f) < Value_State().epsilon) *subimage = OwnImageIndex(self);
    if (!Sprite_Exists(*index)) {
        ReportErrorText(kNoSprite);
        return nullptr;
    }
    CSprite* sprite = Sprite_Data(*index);
    if (sprite == nullptr) ReportError("Unable to render sprite %d\n", *index);
    return sprite;
}

void F_DrawSprite(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 4)) return;
    // Left without values because PlainSpriteArgs writes both before any of its returns.
    float subimage;
    int32_t index;
    CSprite* sprite = PlainSpriteArgs(a, self, &subimage, &index);
    if (sprite != nullptr) sprite->DrawSimple(subimage, F(a, 2), F(a, 3));
}

void F_DrawSpriteExt(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 9)) return;
    float subimage;
    int32_t index;
    CSprite* sprite = PlainSpriteArgs(a, self, &subimage, &index);
    if (sprite == nullptr) return;
    CInstance* instance = AsInstance(self);
    CInstance* previous = SpriteDraw_DrawingInstance();
    // The instance is recorded only when it draws the sprite it owns. If it draws a different one,
    // null is set, so the drawing code can't apply this instance to a foreign sprite.
    SpriteDraw_SetDrawingInstance(instance != nullptr && instance->m_spriteIndex == index ? instance : nullptr);
    sprite->Draw(subimage, F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), C(a, 7), F(a, 8));
    // Puts back what was set before, so a call made while another draw has its instance recorded
    // leaves that one intact.
    SpriteDraw_SetDrawingInstance(previous);
}

void F_DrawSpriteGeneral(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 16)) return;
    CSprite* sprite = SpriteArg(a, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_general", false)) return;
    // Arguments 11 to 14 are four separate colours and 15 is one alpha shared by them.
    sprite->DrawGeneral(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8),
                        F(a, 9), F(a, 10), C(a, 11), C(a, 12), C(a, 13), C(a, 14), F(a, 15));
}

void F_DrawSpritePart(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(a, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part", false)) return;
    // Scale 1 and white leave size and colours of the part unchanged. Only the draw alpha has an
    // influence; the current draw colour has none.
    sprite->DrawPart(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), 1.0f, 1.0f, kWhite,
                     GR_Draw_GetAlpha());
}

void F_DrawSpritePartExt(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 12)) return;
    CSprite* sprite = SpriteArg(a, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part_ext", false)) return;
    sprite->DrawPart(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9),
                     C(a, 10), F(a, 11));
}

// The subimage is passed on unchanged: -1 is the last frame.
void F_DrawSpritePos(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 11)) return;
    const int32_t index = Arg_GetRef(a, 0, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
    // Unlike SpriteArg this makes no Sprite_Exists test: missing data alone decides, and it is
    // always reported with the same message.
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        ReportErrorText(kNoSprite);
        return;
    }
    if (!KindAllowed(sprite, "draw_sprite_pos", false)) return;
    sprite->DrawPos(Arg_GetInt32(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), F(a, 8), F(a, 9),
                    0xFFFFFFFFu, F(a, 10));
}

void F_DrawSpriteStretched(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 6)) return;
    CSprite* sprite = SpriteArg(a, 0, true);
    // The true lets vector sprites through, which the part, general and pos builtins refuse.
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched", true)) return;
    sprite->DrawStretched(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), kWhite, GR_Draw_GetAlpha());
}

void F_DrawSpriteStretchedExt(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(a, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched_ext", true)) return;
    sprite->DrawStretched(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), F(a, 7));
}

void F_DrawSpriteTiled(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 4)) return;
    CSprite* sprite = SpriteArg(a, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled", true)) return;
    float width, height;
    // Without a current room there is no area to fill, so the call ends quietly. This also keeps
    // the unset width and height from being used.
    if (!RoomArea(&width, &height)) return;
    // The tiling covers the room from 0, 0 to its full width and height, not the view or the
    // target being drawn to.
    sprite->DrawTiled(SubimageArg(a, 1, self), F(a, 2), F(a, 3), 1.0f, 1.0f, true, true, 0.0f, 0.0f, width, height,
                      kWhite, GR_Draw_GetAlpha());
}

void F_DrawSpriteTiledExt(RValue*, ZMObjectBase* self, ZMObjectBase*, int argc, Args a) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(a, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled_ext", true)) return;
    float width, height;
    if (!RoomArea(&width, &height)) return;
    sprite->DrawTiled(SubimageArg(a, 1, self), F(a, 2), F(a, 3), F(a, 4), F(a, 5), true, true, 0.0f, 0.0f, width, height,
                      C(a, 6), F(a, 7));
}

}  // namespace

// --- fast paths -------------------------------------------------------------------------------

void F_DrawSelf_Direct(CInstance* instance) {
    if (instance == nullptr) return;
    CSprite* sprite = Sprite_Data(instance->m_spriteIndex);
    if (sprite == nullptr) {
        ReportErrorText(kNoSprite);
        return;
    }
    // Set without a comparison of sprite indices, since the sprite was just looked up from this
    // very instance.
    SpriteDraw_SetDrawingInstance(instance);
    sprite->Draw(Instance_GetImageIndex(instance), instance->m_x, instance->m_y, instance->m_imageXScale,
                 instance->m_imageYScale, instance->m_imageAngle, instance->m_imageBlend, instance->m_imageAlpha);
    // Leaves null behind instead of the earlier instance, so a caller that had recorded one has to
    // set it again.
    SpriteDraw_SetDrawingInstance(nullptr);
}

void F_DrawSprite_Direct(CInstance* instance, int32_t index, float subimage, float x, float y) {
    // Any negative subimage selects the instance's frame here, not only -1, and its fraction is
    // cut: an image index of 3.7 draws frame 3. Without an instance the negative value is passed
    // on unchanged.
    if (subimage < 0.0f && instance != nullptr) subimage = static_cast<float>(TruncatedIndex(Instance_GetImageIndex(instance)));
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        ReportError("Unable to render sprite %d\n", index);
        return;
    }
    sprite->DrawSimple(subimage, x, y);
}

void F_DrawSpriteExt_Direct(CInstance* instance, int32_t index, float subimage, float x, float y, float xscale,
                            float yscale, float angle, uint32_t colour, float alpha) {
    if (subimage < 0.0f && instance != nullptr) subimage = static_cast<float>(TruncatedIndex(Instance_GetImageIndex(instance)));
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        ReportError("Unable to render sprite %d\n", index);
        return;
    }
    CInstance* previous = SpriteDraw_DrawingInstance();
    // The same ownership rule as in F_DrawSpriteExt, with the earlier instance put back after the
    // draw.
    SpriteDraw_SetDrawingInstance(instance != nullptr && instance->m_spriteIndex == index ? instance : nullptr);
    // The mask drops the top byte, since compiled code may hand over a colour with bits above the
    // lower 24; transparency comes from alpha alone.
    sprite->Draw(subimage, x, y, xscale, yscale, angle, colour & 0xFFFFFF, alpha);
    SpriteDraw_SetDrawingInstance(previous);
}

void F_DrawSpritePart_Direct(CInstance* instance, int32_t index, int32_t subimage, float left, float top, float width,
                             float height, float x, float y) {
    // The subimage is already an integer here, so the truncated index is used directly. No kind
    // test follows, unlike in the builtin of the same purpose.
    if (subimage < 0 && instance != nullptr) subimage = TruncatedIndex(Instance_GetImageIndex(instance));
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        ReportError("Unable to render sprite %d\n", index);
        return;
    }
    sprite->DrawPart(subimage, left, top, width, height, x, y, 1.0f, 1.0f, kWhite, GR_Draw_GetAlpha());
}

// --- registration -----------------------------------------------------------------------------

void DrawBuiltins_RegisterSprites() {
    // Counts must match the GB_ArgCount numbers in the handlers above; draw_self takes none and
    // makes no check.
    static const BuiltinEntry kEntries[] = {
        {"draw_self", F_DrawSelf, 0},
        {"draw_sprite", F_DrawSprite, 4},
        {"draw_sprite_ext", F_DrawSpriteExt, 9},
        {"draw_sprite_pos", F_DrawSpritePos, 11},
        {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
        {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
        {"draw_sprite_part", F_DrawSpritePart, 8},
        {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
        {"draw_sprite_general", F_DrawSpriteGeneral, 16},
        {"draw_sprite_tiled", F_DrawSpriteTiled, 4},
        {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8},
    };
    RegisterBuiltins(kEntries);
}
