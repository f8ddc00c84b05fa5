// sprite_get_uvs, sprite_get_texture and sprite_get_info: where a frame lies
// on its texture, the frame's texture handle, and a struct describing the
// whole sprite.
#include <cmath>

#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/texture_table.h"
#include "engine/object/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Read-only queries that tell scripts where a sprite's frames lie on their textures and what the
// sprite is made of. SpriteAt finds the sprite, and for the two per-frame queries FrameArg turns
// the frame argument into a usable index, taking the calling instance's image index when it is
// negative. Texture positions come from the sprite's TPageEntry records. sprite_get_info gathers
// everything into a new struct, with one nested struct per frame for bitmap sprites.
constexpr const char* kNoSprite = "Trying to get texture from non-existing sprite.";

CSprite* SpriteAt(RValue* args, int position) {
    return Sprite_Data(Arg_GetRef(args, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true));
}

// A negative frame is the caller's image index; then wrapped into the frames.
int32_t FrameArg(const CSprite& sprite, ZMObjectBase* self, RValue* args, int position) {
    int32_t frame = Arg_GetInt32(args, position);
    if (frame < 0) {
        // The cast is valid only for a real instance, so a struct or a null self passes null to
        // Instance_GetImageIndex. The image index can be fractional and is floored: 2.7 selects
        // frame 2.
        CInstance* instance =
            self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
        frame = int32_t(std::floor(Instance_GetImageIndex(instance)));
    }
    // The guard avoids a remainder by zero; without frames the number is returned unwrapped. C++
    // remainders keep the sign, hence the second step: with 5 frames, 7 becomes 2, and -2 stays -2
    // and then becomes 3.
    if (sprite.frameCount > 0) {
        frame %= sprite.frameCount;
        if (frame < 0) frame += sprite.frameCount;
    }
    return frame;
}

BUILTIN(F_SpriteGetUVs) {
    const CSprite* sprite = SpriteAt(args, 0);
    if (sprite == nullptr) {
        ReportError("%s", kNoSprite);
        return;
    }
    if (sprite->type != SPRITE_BITMAP) {
        ReportError("sprite_get_uvs: not supported for vector sprites");
        return;
    }
    const int32_t frame = FrameArg(*sprite, self, args, 1);
    // The entry array has its own count, which may differ from frameCount, so a wrapped frame is
    // checked again.
    const TPageEntry* e = sprite->frameEntries != nullptr && frame >= 0 && frame < sprite->frameEntryCount
                              ? sprite->frameEntries[frame]
                              : nullptr;
    const TextureEntry* texture = e != nullptr ? GR_Texture_Find(TPageEntry_TextureId(e)) : nullptr;
    if (texture == nullptr || texture->texelWidth <= 0.0f || texture->texelHeight <= 0.0f) {
        // Without a usable texture the answer is the whole texture, no offset and full scale, so
        // scripts still get eight numbers.
        RValue_SetRealArray(result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    const float tw = texture->texelWidth, th = texture->texelHeight;
    // A zero original size is replaced by 1 to keep the divisions below defined.
    const double ow = e->originalWidth != 0 ? e->originalWidth : 1, oh = e->originalHeight != 0 ? e->originalHeight : 1;
    // Texel size turns pixels into texture coordinates: with x 64, cropWidth 32 and a texel width
    // of 1/256, left is 0.25 and right is 0.375. The last two values are the share of the original
    // size that is kept, such as 24 / 32 = 0.75.
    RValue_SetRealArray(result, {double(float(e->x) * tw), double(float(e->y) * th),
                                 double(float(e->x + e->cropWidth) * tw), double(float(e->y + e->cropHeight) * th),
                                 double(e->xOffset), double(e->yOffset), double(e->w) / ow, double(e->h) / oh});
}

BUILTIN(F_SpriteGetTexture) {
    const CSprite* sprite = SpriteAt(args, 0);
    if (sprite == nullptr) {
        ReportError("%s", kNoSprite);
        return;
    }
    if (sprite->type == SPRITE_VECTOR || sprite->type == SPRITE_SKELETAL) {
        RValue_InitReal(result, -1);
        ReportError(sprite->type == SPRITE_VECTOR ? "sprite_get_texture: not supported for vector sprites"
                                                  : "sprite_get_texture: not supported for skeleton based sprites");
        return;
    }
    // The handle is returned as a pointer value, not a number; the refusals above return -1.
    RValue_InitPtr(result, reinterpret_cast<void*>(sprite->GetFrameTexture(FrameArg(*sprite, self, args, 1))));
}

ZMObjectBase* NewStruct() {
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(object);
    return object;
}

// Does not free what the value held, so use it only on a fresh RValue or one already freed, as
// F_SpriteGetInfo does with the result.
void SetObject(RValue* value, ZMObjectBase* object) {
    value->obj = object;
    value->flags = 0;
    value->kind = VALUE_OBJECT;
}

ZMObjectBase* FrameStruct(const TPageEntry& e) {
    ZMObjectBase* frame = NewStruct();
    frame->AddInt("x", e.x, 0);
    frame->AddInt("y", e.y, 0);
    frame->AddInt("w", e.w, 0);
    frame->AddInt("h", e.h, 0);
    frame->AddInt("x_offset", e.xOffset, 0);
    frame->AddInt("y_offset", e.yOffset, 0);
    frame->AddInt("crop_width", e.cropWidth, 0);
    frame->AddInt("crop_height", e.cropHeight, 0);
    frame->AddInt("original_width", e.originalWidth, 0);
    frame->AddInt("original_height", e.originalHeight, 0);
    frame->AddInt("texture", TPageEntry_TextureId(&e), 0);
    return frame;
}

BUILTIN(F_SpriteGetInfo) {
    const CSprite* sprite = SpriteAt(args, 0);
    if (sprite == nullptr) return;
    ZMObjectBase* info = NewStruct();
    RValue_FreeIfNeeded(result);
    SetObject(result, info);  // reachable from the result while members are made
    info->AddInt("width", sprite->width, 0);
    info->AddInt("height", sprite->height, 0);
    info->AddInt("xoffset", sprite->xOrigin, 0);
    info->AddInt("yoffset", sprite->yOrigin, 0);
    info->AddBool("transparent", sprite->transparent, 0);
    info->AddBool("smooth", sprite->smooth, 0);
    info->AddBool("preload", sprite->preload, 0);
    info->AddInt("type", sprite->type, 0);
    info->AddReal("bbox_left", sprite->bbox.left, 0);
    info->AddReal("bbox_top", sprite->bbox.top, 0);
    info->AddReal("bbox_right", sprite->bbox.right, 0);
    info->AddReal("bbox_bottom", sprite->bbox.bottom, 0);
    info->AddString("name", Sprite_GetName(sprite->index), 0);
    info->AddInt("num_subimages", sprite->frameCount, 0);
    // Timing comes from an attached sequence; without one the defaults.
    info->AddReal("frame_speed", 1, 0);
    info->AddReal("frame_type", -1, 0);
    // At most one of these two is true; a collisionKind of 0 makes both false.
    info->AddBool("use_mask", sprite->collisionKind == 1, 0);
    info->AddBool("rotated_bounds", sprite->collisionKind == 2, 0);
    // Generated masks take the place of those from the file, so only the set in use is counted.
    info->AddInt("num_masks", sprite->masksGenerated ? sprite->generatedMaskCount : sprite->fileMaskCount, 0);
    if (sprite->type == SPRITE_BITMAP) {
        RValue frames;
        RValue_InitUndefined(&frames);
        // Starts as an empty array, so a bitmap sprite without entries still gets a "frames"
        // member.
        RValue_SetRealArray(&frames, 0, nullptr);
        for (int32_t i = 0; i < sprite->frameCount && sprite->frameEntries != nullptr; ++i) {
            const TPageEntry* e = i < sprite->frameEntryCount ? sprite->frameEntries[i] : nullptr;
            RValue element;
            // A missing entry becomes a struct of default values and is not skipped, so array
            // positions keep matching frame numbers.
            SetObject(&element, FrameStruct(e != nullptr ? *e : TPageEntry{}));
            RValue_ArrayPush(&frames, &element);
        }
        info->AddRValue("frames", &frames, 0);
        RValue_Free(&frames);
    }
    // These members are added even without a value, so scripts find the same names on all sprites;
    // only "frames" depends on the type.
    RValue undefined;
    RValue_InitUndefined(&undefined);
    if (sprite->nineSlice != nullptr) {
        info->AddObject("nineslice", sprite->nineSlice, 0);
    } else {
        info->AddRValue("nineslice", &undefined, 0);
    }
    info->AddRValue("frame_info", &undefined, 0);
    info->AddRValue("messages", &undefined, 0);
}

}  // namespace

void SpriteInfo_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"sprite_get_uvs", F_SpriteGetUVs, 2},
        {"sprite_get_texture", F_SpriteGetTexture, 2},
        {"sprite_get_info", F_SpriteGetInfo, 1},
    };
    RegisterBuiltins(kEntries);
}
