// draw_self and the draw_sprite* builtins, their fast paths for compiled
// code, and the sprite entries of the room drawing seams.
#include <cmath>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/draw/sprite_draw.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/draw/sprite_element.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// The blend colour handed over by builtins that take no colour argument.
constexpr uint32_t kWhite = 0xFFFFFF;
// Shared by the look-ups that do not mention an index. It goes through ReportErrorText, while
// messages with an index or a name use the formatting ReportError.
constexpr char kNoSprite[] = "Trying to draw non-existing sprite.";

// Self may be null or an object of another kind, so the kind is checked before the cast. Code that
// uses the result must handle null.
CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// Gives frame 0 when the caller is not an instance, so a subimage of -1 still has a defined
// meaning there.
float OwnImageIndex(ZMObjectBase* self) {
    CInstance* instance = AsInstance(self);
    return instance != nullptr ? Instance_GetImageIndex(instance) : 0.0f;
}

// Whole frame of the calling instance's image index, floored.
int32_t FlooredOwnFrame(ZMObjectBase* self) {
    // Rounds down, not towards zero: 2.7 gives 2 and -0.5 gives -1.
    const double index = std::floor(static_cast<double>(OwnImageIndex(self)));
    // Converting a value outside the int32 range is undefined behaviour, so the range is tested in
    // double first. NaN fails both comparisons and gives 0 as well. The two limits themselves are
    // excluded and also give 0.
    return index > -2147483648.0 && index < 2147483647.0 ? static_cast<int32_t>(index) : 0;
}

// Rounds towards zero for the fast paths: 2.7 gives 2, and -0.5 gives 0 where FlooredOwnFrame
// gives -1. The range test has the same purpose as there.
int32_t TruncatedIndex(float index) {
    const double t = std::trunc(static_cast<double>(index));
    return t > -2147483648.0 && t < 2147483647.0 ? static_cast<int32_t>(t) : 0;
}

// The sprite of a sprite-reference argument, or null after the report
// (`recordMessage`: a sprite that exists without a record is reported as
// "Unable to render sprite %d").
CSprite* SpriteArg(Args a, int position, bool recordMessage) {
    const int32_t index = Arg_GetRef(a, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
    // Tests existence before asking for the record, since the two failures have different
    // messages. An index that does not exist is reported in either mode.
    if (!Sprite_Exists(index)) {
        ReportErrorText(kNoSprite);
        return nullptr;
    }
    CSprite* sprite = Sprite_Data(index);
    // With recordMessage false a missing record is not reported at all, but the result is still
    // null. Callers must therefore test the pointer and cannot rely on a message.
    if (sprite == nullptr && recordMessage) ReportError("Unable to render sprite %d\n", index);
    return sprite;
}

// The subimage of the reference-reading builtins: -1 is the caller's frame.
int32_t SubimageArg(Args a, int position, ZMObjectBase* self) {
    // Only exactly -1 is replaced; -2 and lower are handed to the sprite unchanged. The argument
    // is an integer here, unlike in draw_sprite, so no fraction of the frame survives.
    const int32_t frame = Arg_GetInt32(a, position);
    return frame == -1 ? FlooredOwnFrame(self) : frame;
}

// The "not supported" report of a builtin for vector or skeletal sprites;
// true when the sprite may be drawn.
bool KindAllowed(const CSprite* sprite, const char* name, bool vectorAllowed) {
    // Expects a non-null sprite, which is why callers test the pointer first in the same
    // condition. Vector sprites pass only where the caller allows them; skeletal ones are refused
    // in every case. The name goes into the message only.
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
    // The outputs are written only when the result is true, so a caller has to leave on false
    // before using them.
    const CRoom* room = Room_Current();
    if (room == nullptr) return false;
    *width = static_cast<float>(room->width);
    *height = static_cast<float>(room->height);
    return true;
}

float F(Args a, int i) { return Arg_GetFloat(a, i); }
uint32_t C(Args a, int i) { return static_cast<uint32_t>(Arg_GetInt32(a, i)); }

// --- builtins ------------------------------------------------------------------------------

BUILTIN(F_DrawSelf) {
    // A caller that is not an instance draws nothing and gets no report. The rest is left to the
    // fast path, so compiled code and the builtin behave alike.
    CInstance* instance = AsInstance(self);
    if (instance != nullptr) F_DrawSelf_Direct(instance);
}

// draw_sprite and draw_sprite_ext read the sprite as an int and the
// subimage as a float; a subimage of -1 is the caller's image index.
CSprite* PlainSpriteArgs(Args a, ZMObjectBase* self, float* subimage, int32_t* index) {
    *index = Arg_GetInt32(a, 0);
    *subimage = F(a, 1);
    // Compares within the engine's epsilon because the subimage is a float. The replacement keeps
    // its fraction, so a caller at image index 2.7 passes 2.7 on, whereas SubimageArg would give
    // 2.
    if (std::fabs(*subimage + 1.0f) < Value_State().epsilon) *subimage = OwnImageIndex(self);
    // A sprite exists exactly when it has a record: one look-up answers both.
    CSprite* sprite = Sprite_Data(*index);
    // Both outputs have been filled by now, even when null is returned.
    if (sprite == nullptr) ReportErrorText(kNoSprite);
    return sprite;
}

BUILTIN(F_DrawSprite) {
    if (!GB_ArgCount(argc, 4)) return;
    float subimage;
    int32_t index;
    // Fills both locals before they are read. The index is needed only by draw_sprite_ext; here it
    // just satisfies the signature.
    CSprite* sprite = PlainSpriteArgs(args, self, &subimage, &index);
    if (sprite != nullptr) sprite->DrawSimple(subimage, F(args, 2), F(args, 3));
}

BUILTIN(F_DrawSpriteExt) {
    // With nine or more arguments the count check is skipped, so extra ones are tolerated and
    // ignored. With fewer, GB_ArgCount decides.
    if (argc < 9 && !GB_ArgCount(argc, 9)) return;
    float subimage;
    int32_t index;
    CSprite* sprite = PlainSpriteArgs(args, self, &subimage, &index);
    if (sprite == nullptr) return;
    // Only a skeletal sprite's drawing reads the drawing instance (its
    // animation state when the caller draws its own sprite).
    if (sprite->type != SPRITE_SKELETAL) {
        // The common case leaves the drawing instance alone, which saves reading, setting and
        // restoring it for every plain sprite.
        sprite->Draw(subimage, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), C(args, 7), F(args, 8));
        return;
    }
    CInstance* instance = AsInstance(self);
    CInstance* previous = Skeleton_DrawingInstance();
    // The caller counts as drawing instance only when the sprite drawn is its own. For any other
    // skeletal sprite null is set, so that the caller's animation state is not applied to a
    // foreign skeleton.
    Skeleton_SetDrawingInstance(instance != nullptr && instance->m_spriteIndex == index ? instance : nullptr);
    sprite->Draw(subimage, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), C(args, 7), F(args, 8));
    // Puts back the earlier instance, so a draw made inside another one leaves the outer one's
    // state as it was.
    Skeleton_SetDrawingInstance(previous);
}

BUILTIN(F_DrawSpriteGeneral) {
    if (!GB_ArgCount(argc, 16)) return;
    CSprite* sprite = SpriteArg(args, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_general", false)) return;
    // Four colours stand at indices 11 to 14 and the alpha comes last. All of them come from the
    // script; the current draw alpha is not read.
    sprite->DrawGeneral(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                        F(args, 7), F(args, 8), F(args, 9), F(args, 10), C(args, 11), C(args, 12), C(args, 13),
                        C(args, 14), F(args, 15));
}

BUILTIN(F_DrawSpritePart) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(args, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part", false)) return;
    // Scale 1, white and the current draw alpha stand in for the arguments that
    // draw_sprite_part_ext takes from the script.
    sprite->DrawPart(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                     1.0f, 1.0f, kWhite, GR_Draw_GetAlpha());
}

BUILTIN(F_DrawSpritePartExt) {
    if (!GB_ArgCount(argc, 12)) return;
    CSprite* sprite = SpriteArg(args, 0, false);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_part_ext", false)) return;
    // Scale, colour and alpha are the script's own, so draw_set_alpha has no influence on the
    // values passed here.
    sprite->DrawPart(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                     F(args, 8), F(args, 9), C(args, 10), F(args, 11));
}

// The subimage is passed on unchanged: -1 is the last frame.
BUILTIN(F_DrawSpritePos) {
    if (!GB_ArgCount(argc, 11)) return;
    const int32_t index = Arg_GetRef(args, 0, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
    CSprite* sprite = Sprite_Data(index);
    // One null test covers both an unknown index and a missing record, so both give the same
    // message, unlike in SpriteArg.
    if (sprite == nullptr) {
        ReportErrorText(kNoSprite);
        return;
    }
    if (!KindAllowed(sprite, "draw_sprite_pos", false)) return;
    // Eight floats at indices 2 to 9 are passed on in order. The script has no colour argument
    // here, so a constant with all bits set is used, followed by the script's alpha.
    sprite->DrawPos(Arg_GetInt32(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                    F(args, 8), F(args, 9), 0xFFFFFFFFu, F(args, 10));
}

BUILTIN(F_DrawSpriteStretched) {
    if (!GB_ArgCount(argc, 6)) return;
    CSprite* sprite = SpriteArg(args, 0, true);
    // Vector sprites are allowed for the stretched and tiled builtins, in contrast to the part,
    // general and pos ones. These are also the builtins that ask SpriteArg to report a missing
    // record.
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched", true)) return;
    sprite->DrawStretched(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), kWhite,
                          GR_Draw_GetAlpha());
}

BUILTIN(F_DrawSpriteStretchedExt) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(args, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_stretched_ext", true)) return;
    sprite->DrawStretched(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                          F(args, 7));
}

BUILTIN(F_DrawSpriteTiled) {
    if (!GB_ArgCount(argc, 4)) return;
    CSprite* sprite = SpriteArg(args, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled", true)) return;
    float width, height;
    // Width and height are unset without a current room, so the call ends here without a report.
    if (!RoomArea(&width, &height)) return;
    // The area runs from (0, 0) to the room's size, with both tiling flags on. It is the whole
    // room and not the visible view, so its size does not depend on a camera.
    sprite->DrawTiled(SubimageArg(args, 1, self), F(args, 2), F(args, 3), 1.0f, 1.0f, true, true, 0.0f, 0.0f, width,
                      height, kWhite, GR_Draw_GetAlpha());
}

BUILTIN(F_DrawSpriteTiledExt) {
    if (!GB_ArgCount(argc, 8)) return;
    CSprite* sprite = SpriteArg(args, 0, true);
    if (sprite == nullptr || !KindAllowed(sprite, "draw_sprite_tiled_ext", true)) return;
    float width, height;
    if (!RoomArea(&width, &height)) return;
    // Same room area as draw_sprite_tiled; only the scale, colour and alpha come from the script.
    sprite->DrawTiled(SubimageArg(args, 1, self), F(args, 2), F(args, 3), F(args, 4), F(args, 5), true, true, 0.0f,
                      0.0f, width, height, C(args, 6), F(args, 7));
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
    // Only a skeleton's drawing reads the drawing instance.
    const bool skeletal = sprite->type == SPRITE_SKELETAL;
    // Has to happen before Draw, which reads the instance for its animation state. No index
    // comparison is needed, since the sprite was looked up from the instance itself.
    if (skeletal) Skeleton_SetDrawingInstance(instance);
    // The image index is passed with its fraction and without any replacement, unlike in the fast
    // paths below.
    sprite->Draw(Instance_GetImageIndex(instance), instance->m_x, instance->m_y, instance->m_imageXScale,
                 instance->m_imageYScale, instance->m_imageAngle, instance->m_imageBlend, instance->m_imageAlpha);
    // After a skeletal sprite the drawing instance is null; for other sprites it keeps the value
    // it had.
    if (skeletal) Skeleton_SetDrawingInstance(nullptr);
}

void F_DrawSprite_Direct(CInstance* instance, int32_t index, float subimage, float x, float y) {
    // Every negative subimage selects the caller's frame, not just -1 as in the draw_sprite
    // builtin, and the frame is cut to a whole number: -0.5 with an image index of 2.7 draws 2.
    // Without an instance the negative value goes on to the sprite.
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
    CInstance* previous = Skeleton_DrawingInstance();
    // Set for every sprite type, without the test draw_sprite_ext makes. The rule is the same: the
    // instance counts only when it shows this very sprite.
    Skeleton_SetDrawingInstance(instance != nullptr && instance->m_spriteIndex == index ? instance : nullptr);
    // Compiled code passes a raw 32-bit colour, so the top byte is dropped: 0xFF00FF00 becomes
    // 0x00FF00. Opacity comes from the alpha parameter alone.
    sprite->Draw(subimage, x, y, xscale, yscale, angle, colour & 0xFFFFFF, alpha);
    Skeleton_SetDrawingInstance(previous);
}

void F_DrawSpritePart_Direct(CInstance* instance, int32_t index, int32_t subimage, float left, float top, float width,
                             float height, float x, float y) {
    // The subimage is already an integer here, so only the replacement frame needs truncating.
    if (subimage < 0 && instance != nullptr) subimage = TruncatedIndex(Instance_GetImageIndex(instance));
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        ReportError("Unable to render sprite %d\n", index);
        return;
    }
    // Uses the same fixed scale, colour and draw alpha as the draw_sprite_part builtin, but does
    // no check of the sprite's kind first.
    sprite->DrawPart(subimage, left, top, width, height, x, y, 1.0f, 1.0f, kWhite, GR_Draw_GetAlpha());
}

// --- registration -----------------------------------------------------------------------------

void DrawBuiltins_RegisterSprites() {
    // Only the script-facing functions are listed; the Direct ones are called with typed
    // parameters and need no row. The counts must match those tested inside the functions.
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
