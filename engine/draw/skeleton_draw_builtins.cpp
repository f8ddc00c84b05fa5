// The draw_skeleton* builtins: drawing a skeletal sprite in a pose, at a time
// of its animation, its bounding polygons, or a copy of an instance's
// skeleton, outside the instance's own draw.
#include <cstdint>
#include <string>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/object/instance.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// The kind tag is tested before the downcast because static_cast checks nothing at run time. A
// null self or an object of another kind gives null, which callers treat as drawing without an
// instance.
CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// The slot is freed before the new number goes in, so that whatever the result held is released
// rather than overwritten.
void Real(RValue* r, double value) {
    RValue_FreeIfNeeded(r);
    RValue_InitReal(r, value);
}

const char* Str(Args a, int i) { return Arg_GetString(a, i); }
float Flt(Args a, int i) { return Arg_GetFloat(a, i); }
int32_t Int(Args a, int i) { return Arg_GetInt32(a, i); }

// An empty animation or skin name in the draw builtins means none: the
// first animation, the default skin.
const char* NameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

// Resolves argument i to a sprite slot and returns its skeleton only if the slot exists, the
// sprite is skeletal and its skeleton data is present. The slot number is written to index even
// when null is returned. Callers then leave without a message.
CSkeletonSprite* DrawableSkeleton(Args a, int i, int32_t* index) {
    *index = Arg_GetRef(a, i, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
    CSprite* sprite = Sprite_Exists(*index) ? Sprite_Data(*index) : nullptr;
    if (sprite == nullptr || sprite->type != SPRITE_SKELETAL || sprite->skeleton == nullptr ||
        sprite->skeleton->skeletonData == nullptr) {
        return nullptr;
    }
    return sprite->skeleton;
}

BUILTIN(F_DrawSkeleton) {
    // Set before anything can fail, so that each early return leaves a defined result. A
    // successful draw leaves the same -1.
    Real(result, -1);
    int32_t index = -1;
    CSkeletonSprite* skeleton = DrawableSkeleton(args, 0, &index);
    if (skeleton == nullptr) return;
    // NameOrNull returns pointers into these strings, so they must stay alive until the draw call
    // has returned.
    const std::string animation = Str(args, 1), skin = Str(args, 2);
    CInstance* instance = AsInstance(self);
    // The instance is handed on only while its current sprite is the one being drawn. An instance
    // showing sprite 5 that draws sprite 7 passes null.
    if (instance != nullptr && instance->m_spriteIndex != index) instance = nullptr;
    skeleton->DrawPose(NameOrNull(animation), NameOrNull(skin), Flt(args, 3), Flt(args, 4), Flt(args, 5), Flt(args, 6),
                       Flt(args, 7), Flt(args, 8), uint32_t(Int(args, 9)), Flt(args, 10), instance);
}

// Takes its arguments in the same places as F_DrawSkeleton, but never looks at self, so DrawTime
// gets no instance.
BUILTIN(F_DrawSkeletonTime) {
    Real(result, -1);
    int32_t index = -1;
    CSkeletonSprite* skeleton = DrawableSkeleton(args, 0, &index);
    if (skeleton == nullptr) return;
    const std::string animation = Str(args, 1), skin = Str(args, 2);
    skeleton->DrawTime(NameOrNull(animation), NameOrNull(skin), Flt(args, 3), Flt(args, 4), Flt(args, 5), Flt(args, 6),
                       Flt(args, 7), Flt(args, 8), uint32_t(Int(args, 9)), Flt(args, 10));
}

// There is no skin argument, so the numbers start at index 2, one place earlier than in the two
// builtins above.
BUILTIN(F_DrawSkeletonCollision) {
    Real(result, -1);
    int32_t index = -1;
    CSkeletonSprite* skeleton = DrawableSkeleton(args, 0, &index);
    if (skeleton == nullptr) return;
    const std::string animation = Str(args, 1);
    Int(args, 8);  // the colour is read; the lines take the draw colour
    skeleton->DrawCollision(NameOrNull(animation), Flt(args, 2), Flt(args, 3), Flt(args, 4), Flt(args, 5), Flt(args, 6),
                            Flt(args, 7), Sprite_Data(index));
}

// The first argument is an instance id, not a sprite. The sprite comes from that instance's
// current sprite index and its animation state is passed to the copy. A missing instance or
// missing state is written to the console.
BUILTIN(F_DrawSkeletonInstance) {
    Real(result, -1);
    if (!GB_ArgCount(argc, 11)) return;  // registered with 4: the rest must be there
    const int32_t id = Int(args, 0);
    // A negative id skips the lookup and ends in the same message as an id that is not found.
    CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
    if (instance == nullptr) {
        DebugConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    CSkeletonInstance* state = Instance_GetSkeletonAnimation(instance);
    if (state == nullptr) {
        DebugConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    // Having animation state is not taken as proof that the current sprite is skeletal, so the
    // sprite is tested as well, without a message.
    CSprite* sprite = Sprite_Data(instance->m_spriteIndex);
    if (sprite == nullptr || sprite->type != SPRITE_SKELETAL || sprite->skeleton == nullptr) return;
    const std::string animation = Str(args, 1), skin = Str(args, 2);
    // Created after the last early return and held to the end of the function, so it spans the
    // reading of the remaining arguments and the draw.
    SkeletonBusyScope busy;
    sprite->skeleton->DrawInstanceCopy(state, NameOrNull(animation), NameOrNull(skin), Flt(args, 3), Flt(args, 4),
                                       Flt(args, 5), Flt(args, 6), Flt(args, 7), Flt(args, 8), uint32_t(Int(args, 9)),
                                       Flt(args, 10));
}

}  // namespace

void SkeletonDraw_RegisterBuiltins() {
    // Each row holds the script name, the function and the argument count. The count of 4 for
    // draw_skeleton_instance is lower than the 11 its function asks for itself.
    static const BuiltinEntry kEntries[] = {
        {"draw_skeleton", F_DrawSkeleton, 11},
        {"draw_skeleton_time", F_DrawSkeletonTime, 11},
        {"draw_skeleton_instance", F_DrawSkeletonInstance, 4},
        {"draw_skeleton_collision", F_DrawSkeletonCollision, 9},
    };
    RegisterBuiltins(kEntries);
}
