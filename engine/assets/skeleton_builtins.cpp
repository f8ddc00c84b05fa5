// The skeleton_* builtins: animation, skin, attachments, slots and bones of
// the calling instance's skeleton, bounding polygons and the names stored in
// a skeletal sprite (the draw_skeleton* builtins are engine/draw's).
#include "engine/assets/skeleton_builtins.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/code/ds_provider.h"
#include "engine/object/instance.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;
constexpr char kNoStructure[] = "Data structure with index does not exist.";

// The kind tag is tested before the cast, so a struct or other object calling a skeleton builtin
// yields null here, just as a null self does.
CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// The calling instance's skeleton (made on first use), or null.
CSkeletonInstance* SelfSkeleton(ZMObjectBase* self) {
    CInstance* instance = AsInstance(self);
    // An object that is not an instance ends here with null, and the builtins below then return
    // the default result they have already written.
    return instance != nullptr ? Instance_GetSkeletonAnimation(instance) : nullptr;
}

// Frees what the slot holds before writing, so a builtin can store a default first and overwrite
// it later without leaking the earlier value.
void Real(RValue* r, double value) {
    RValue_FreeIfNeeded(r);
    RValue_InitReal(r, value);
}

void Bool(RValue* r, bool value) {
    RValue_FreeIfNeeded(r);
    RValue_InitBool(r, value ? 1 : 0);
}

// The slot is made undefined after the free, so RValue_SetString starts from a valid value and not
// from a string that is already gone.
void String(RValue* r, const std::string& text) {
    RValue_FreeIfNeeded(r);
    RValue_InitUndefined(r);
    RValue_SetString(r, text.c_str());
}

// Builtins that read two strings, such as F_AnimationMix, copy the first into a std::string, so
// they do not depend on this pointer staying valid through the next read.
const char* Str(Args a, int i) { return Arg_GetString(a, i); }
float Flt(Args a, int i) { return Arg_GetFloat(a, i); }
int32_t Int(Args a, int i) { return Arg_GetInt32(a, i); }

// An index that comes back from here is not proof that the sprite exists; callers still test
// Sprite_Exists or the pointer from Sprite_Data.
int32_t SpriteIndexArg(Args a, int i) { return Arg_GetRef(a, i, kRefTypeSprite, Sprite_SlotCount(), nullptr, true); }

// The ds_list of an argument; false after the runtime error when it does not exist.
bool ListArg(Args a, int i, int32_t* list) {
    *list = Int(a, i);
    IDataStructureProvider& s = DS_Provider();
    // The index is stored even when the test fails, so callers may use it only after true. The
    // sign test comes first and keeps negative numbers away from the provider.
    if (*list < 0 || !s.ListExists(*list)) {
        ReportErrorText(kNoStructure);
        return false;
    }
    return true;
}

// The skeletal sprite of the list builtins; false after `message` when the
// sprite is missing or not a skeleton.
const CSkeletonSprite* SkeletonSpriteArg(Args a, int i, const char* message) {
    const CSprite* sprite = Sprite_Data(SpriteIndexArg(a, i));
    // The type tag alone is not enough: a skeletal sprite can have a null skeleton pointer, and
    // the callers dereference what is returned.
    if (sprite == nullptr || sprite->type != SPRITE_SKELETAL || sprite->skeleton == nullptr) {
        ReportErrorText(message);
        return nullptr;
    }
    return sprite->skeleton;
}

// Adds to the end and leaves earlier entries in place, so a script that wants a fresh list clears
// it first. The list must already have passed ListArg; the provider stays locked for the whole
// loop.
void AppendNames(int32_t list, const std::vector<std::string>& names) {
    IDataStructureProvider& s = DS_Provider();
    s.Lock();
    for (const std::string& n : names) s.ListAddString(list, n.c_str());
    s.Unlock();
}

// --- animation ------------------------------------------------------------------------------

BUILTIN(F_AnimationSet) {
    // The default goes in before the first check, so an early return still leaves a valid result.
    // The builtins below follow the same pattern with their own defaults.
    Real(result, 0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const char* name = Str(args, 0);
    // The loop flag is optional; a call with just the name loops.
    const bool loop = argc > 1 ? Arg_GetBool(args, 1) : true;
    // SetAnimation returns true only while a mix from the previous animation is starting; then the
    // image index runs on so the blend stays smooth. False covers a hard switch and a name that
    // was not found, and both restart at frame 0. AsInstance cannot be null here, since
    // SelfSkeleton found a skeleton through it.
    if (!s->SetAnimation(name, loop, AsInstance(self))) {
        AsInstance(self)->m_imageIndex = 0;
        s->SetCurrentFrame(0, 0);
    }
    // The 1 says that a skeleton was there, not that the name was known.
    Real(result, 1);
}

BUILTIN(F_AnimationSetExt) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const char* name = Str(args, 0);
    const int32_t track = Int(args, 1);
    const bool loop = argc > 2 ? Arg_GetBool(args, 2) : true;
    // SetTrackAnimation returns false for tracks above 0 whatever happens, so without the track
    // test a change on track 2 would restart the instance's image index.
    if (!s->SetTrackAnimation(name, track, loop, AsInstance(self)) && track == 0) {
        AsInstance(self)->m_imageIndex = 0;
        s->SetCurrentFrame(0, 0);
    }
    Real(result, 1);
}

BUILTIN(F_AnimationGet) {
    String(result, "");
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // One body serves two table entries: skeleton_animation_get passes no argument and reads track
    // 0, skeleton_animation_get_ext passes the track.
    String(result, s->GetTrackAnimationName(argc == 1 ? Int(args, 0) : 0));
}

BUILTIN(F_AnimationClear) {
    Real(result, 0);
    // ClearTrack ignores a negative or unused track number, and the result is 0 in either case.
    if (CSkeletonInstance* s = SelfSkeleton(self)) s->ClearTrack(Int(args, 0));
}

BUILTIN(F_AnimationMix) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string from = Str(args, 0), to = Str(args, 1);
    // SetTrackAnimation looks this duration up for the pair later: 0 makes it switch at once, a
    // longer time makes it blend.
    s->SetMix(from.c_str(), to.c_str(), Flt(args, 2));
    Real(result, 1);
}

BUILTIN(F_AnimationGetDuration) {
    Real(result, 0);
    // An unknown name also gives 0, with a warning on the debug console from GetAnimationDuration.
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, s->GetAnimationDuration(Str(args, 0)));
}

BUILTIN(F_AnimationGetFrames) {
    Real(result, 0);
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, s->GetAnimationFrames(Str(args, 0)));
}

BUILTIN(F_AnimationGetFrame) {
    Real(result, -1);
    // The two empty answers differ: -1 means that the caller has no skeleton, 0 can also mean that
    // the track holds no animation.
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, s->GetCurrentFrame(Int(args, 0)));
}

BUILTIN(F_AnimationSetFrame) {
    Real(result, 0);
    // The frame may lie beyond the animation's length, because SetCurrentFrame wraps it.
    if (CSkeletonInstance* s = SelfSkeleton(self)) s->SetCurrentFrame(Int(args, 0), Flt(args, 1));
}

BUILTIN(F_AnimationGetPosition) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const int32_t track = Int(args, 0);
    // The length is counted at the game speed, since no sprite is passed. An animation of 2
    // seconds at 30 frames a second gives 60; a result of 0 would be a division by zero below, so
    // the -1 stays.
    const int32_t frames = int32_t(s->GetTrackFrame(nullptr, track));
    if (frames == 0) return;
    // Both sides are cut to whole frames, so frame 15.9 of 60 counts as 15 and gives 0.25.
    const double position = double(int32_t(s->GetCurrentFrame(track))) / frames;
    // GetCurrentFrame may count at another rate than GetTrackFrame, such as the room speed, so the
    // quotient can pass 1 and is clamped.
    Real(result, position < 0 ? 0 : position > 1 ? 1 : position);
}

BUILTIN(F_AnimationSetPosition) {
    Real(result, 0);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const int32_t track = Int(args, 0);
    double p = Arg_GetReal(args, 1);
    // Keeps just the fraction and moves it into the range from 0: 1.25 becomes 0.25, -0.25 becomes
    // 0.75, and 1.0 becomes 0, the start.
    p -= std::trunc(p);
    if (p < 0) p += 1;
    const int32_t frames = int32_t(s->GetTrackFrame(nullptr, track));
    if (frames == 0) return;
    int32_t frame = int32_t(frames * p);
    // Needed for rounding: a tiny negative position plus 1 can round to exactly 1.0, and 60 frames
    // would then give frame 60, which wraps to the start; the clamp makes it 59.
    if (frame > frames - 1) frame = frames - 1;
    if (frame < 0) frame = 0;
    s->SetCurrentFrame(track, float(frame));
}

BUILTIN(F_AnimationIsFinished) {
    Bool(result, false);
    // An empty track counts as not finished, and so does a looping one.
    if (CSkeletonInstance* s = SelfSkeleton(self)) Bool(result, s->IsFinished(Int(args, 0)));
}

BUILTIN(F_AnimationIsLooping) {
    Bool(result, false);
    if (CSkeletonInstance* s = SelfSkeleton(self)) Bool(result, s->IsLooping(Int(args, 0)));
}

BUILTIN(F_AnimationGetEventFrames) {
    RValue_FreeIfNeeded(result);
    // An array holding just -1 stands for no hit, so a script can index the result without testing
    // its type. It remains for a missing skeleton, animation or event.
    RValue_SetRealArray(result, {-1.0});
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string animation = Str(args, 0), event = Str(args, 1);
    const std::vector<double> frames = s->GetEventFrames(animation.c_str(), event.c_str());
    if (frames.empty()) return;
    // The placeholder array is released before the real one takes its slot.
    RValue_FreeIfNeeded(result);
    RValue_SetRealArray(result, int32_t(frames.size()), frames.data());
}

// --- skins -----------------------------------------------------------------------------------------

void SetObject(RValue* result, ZMObjectBase* object) {
    // Writes the object fields directly and takes no reference of its own here.
    RValue_FreeIfNeeded(result);
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(F_SkinSet) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // The argument is either a skin object from skeleton_skin_create or a name. The object's kind
    // is checked before the cast; other values go on to be read as a string.
    if (RValue_Kind(&args[0]) == VALUE_OBJECT && args[0].obj != nullptr &&
        args[0].obj->m_kind == OBJECT_KIND_SKELETON_SKIN) {
        s->SetSkinObject(static_cast<CSkeletonSkin*>(args[0].obj));
        return;
    }
    s->SetSkin(Str(args, 0));
    Real(result, 1);
}

BUILTIN(F_SkinGet) {
    String(result, "");
    if (CSkeletonInstance* s = SelfSkeleton(self)) String(result, s->GetSkinName());
}

BUILTIN(F_SkinCreate) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    const std::string name = Str(args, 0);
    // The type is tested before the array is touched, and the result stays undefined after the
    // error.
    if (RValue_Kind(&args[1]) != VALUE_ARRAY || args[1].arr == nullptr) {
        ReportError("skeleton_skin_create argument 2 incorrect type (%s) expecting an Array",
                    RValue_KindName(&args[1]));
        return;
    }
    std::vector<std::string> skins;
    for (int32_t i = 0; i < args[1].arr->m_length; ++i) {
        const RValue* element = &args[1].arr->m_elements[i];
        if (RValue_Kind(element) != VALUE_STRING) {
            ReportError("skeleton_skin_create argument 2 [array element %d] incorrect type (%s) expecting a String", i,
                        RValue_KindName(element));
            // A wrong element is reported and left out, and the loop goes on, so the skin is still
            // built from the remaining names.
            continue;
        }
        const char* text = RValue_GetStringOrNull(element);
        skins.emplace_back(text ? text : "");
    }
    // Looked up after the arguments are checked, so type errors are reported even for a caller
    // without a skeleton.
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    if (CSkeletonSkin* skin = s->CreateSkin(name.c_str(), skins)) SetObject(result, skin);
}

// --- attachments -------------------------------------------------------------------------------------

BUILTIN(F_AttachmentSet) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string slot = Str(args, 0);
    std::string name;
    bool clear = false;
    // A string names an attachment directly; other kinds are read as a sprite, which is turned
    // into an attachment if need be.
    if (RValue_Kind(&args[1]) == VALUE_STRING) {
        name = Str(args, 1);
    } else {
        const int32_t index = SpriteIndexArg(args, 1);
        const CSprite* sprite = Sprite_Exists(index) ? Sprite_Data(index) : nullptr;
        if (sprite == nullptr) {
            // A sprite that does not exist, such as index -1, means that the slot is to be
            // emptied; SetSlotAttachment then gets a null name.
            clear = true;
        } else {
            name = sprite->name ? sprite->name : "";
            // The sprite's name doubles as the attachment name. Looking it up first means that the
            // attachment is built once and repeated calls reuse it.
            if (s->AttachmentExists(slot.c_str(), name.c_str(), false) == nullptr) {
                // Frame 0 at the sprite's own origin, with scale 1, no rotation and white at full
                // alpha.
                s->AddAttachmentFromSprite(name.c_str(), sprite, 0, float(sprite->xOrigin), float(sprite->yOrigin), 1,
                                           1, 0, 0xFFFFFF, 1, false);
            }
        }
    }
    s->SetSlotAttachment(slot.c_str(), clear ? nullptr : name.c_str());
    Real(result, 1);
}

BUILTIN(F_AttachmentGet) {
    String(result, "");
    if (CSkeletonInstance* s = SelfSkeleton(self)) String(result, s->GetSlotAttachment(Str(args, 0)));
}

// skeleton_attachment_create / _replace (with or without colour).
template <bool Colour, bool Replace>
BUILTIN(F_AttachmentCreate) {
    Real(result, -1);
    // Checked before an argument is read: the plain forms read 0 to 7, the colour forms also 8 and
    // 9.
    if (!GB_ArgCount(argc, Colour ? 10 : 8)) return;
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = Str(args, 0);
    const int32_t index = SpriteIndexArg(args, 1);
    const int32_t frame = Int(args, 2);
    const CSprite* sprite = Sprite_Exists(index) ? Sprite_Data(index) : nullptr;
    // A missing sprite or negative frame ends quietly with -1, whereas a sprite of the wrong type
    // is also logged.
    if (sprite == nullptr || frame < 0) return;
    if (sprite->type != SPRITE_BITMAP) {
        ReleaseConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                               sprite->name ? sprite->name : "");
        return;
    }
    // Colour and Replace are template constants, so this one body makes four functions. The plain
    // forms fall back to white and full alpha, which leave the image as it is.
    const uint32_t colour = Colour ? uint32_t(Int(args, 8)) : 0xFFFFFFu;
    const float alpha = Colour ? Flt(args, 9) : 1.0f;
    s->AddAttachmentFromSprite(name.c_str(), sprite, frame, Flt(args, 3), Flt(args, 4), Flt(args, 5), Flt(args, 6),
                               Flt(args, 7), colour, alpha, Replace);
    Real(result, 1);
}

BUILTIN(F_AttachmentDestroy) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = Str(args, 0);
    // The result is undefined whether or not something was destroyed; the debug message is the one
    // sign of an unknown name.
    if (!s->DestroyCustomAttachment(name.c_str())) {
        DebugConsole->Output("skeleton_attachment_destroy: Attempted to destroy non-existant attachment '%s'\n",
                             name.c_str());
    }
}

BUILTIN(F_AttachmentExists) {
    RValue_FreeIfNeeded(result);
    // Undefined, as opposed to false, tells a script that the caller has no skeleton to ask.
    RValue_InitUndefined(result);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string name = Str(args, 0);
    Bool(result, s->AttachmentExists(nullptr, name.c_str(), true) != nullptr);
}

BUILTIN(F_CollisionDrawSet) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    // The flag belongs to the skeleton instance, and CopyFrom carries it over to copies.
    s->drawCollision = Arg_GetBool(args, 0);
    Real(result, 1);
}

// --- bones and slots ------------------------------------------------------------------------------------

enum BoneOp { BONE_DATA_GET, BONE_DATA_SET, BONE_STATE_GET, BONE_STATE_SET };

// Op is fixed at compile time, so each instantiation runs one case. The results are -1 without a
// skeleton, 0 when the operation fails and 1 when it works. A new BoneOp needs a case here and an
// entry in the table; without the case it would report 0.
template <BoneOp Op>
BUILTIN(F_Bone) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string bone = Str(args, 0);
    const int32_t map = Int(args, 1);
    bool ok = false;
    switch (Op) {
        case BONE_DATA_GET: ok = s->GetBoneData(bone.c_str(), map); break;
        case BONE_DATA_SET: ok = s->SetBoneData(bone.c_str(), map); break;
        case BONE_STATE_GET: ok = s->GetBoneState(bone.c_str(), map, AsInstance(self)); break;
        case BONE_STATE_SET: ok = s->SetBoneState(bone.c_str(), map); break;
    }
    Real(result, ok ? 1 : 0);
}

BUILTIN(F_SlotColourSet) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    const std::string slot = Str(args, 0);
    // Colour and alpha are two separate calls on the same slot, so the name is copied once and
    // used for both.
    s->SetSlotColour(slot.c_str(), uint32_t(Int(args, 1)));
    s->SetSlotAlpha(slot.c_str(), Flt(args, 2));
    Real(result, 1);
}

BUILTIN(F_SlotColourGet) {
    Real(result, -1);
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, double(s->GetSlotColour(Str(args, 0))));
}

BUILTIN(F_SlotAlphaGet) {
    Real(result, -1);
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, s->GetSlotAlpha(Str(args, 0)));
}

BUILTIN(F_SlotDataInstance) {
    Real(result, -1);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    int32_t list = -1;
    // Tested after the skeleton, so a caller without one gets -1 and no error about the list.
    if (!ListArg(args, 0, &list)) return;
    s->ListSlotData(list);
    Real(result, 1);
}

// --- bounds -----------------------------------------------------------------------------------------------

BUILTIN(F_GetMinMax) {
    RValue_FreeIfNeeded(result);
    // Four zeros answer both for a missing skeleton and for one without bounding polygons.
    RValue_SetRealArray(result, {0.0, 0.0, 0.0, 0.0});
    CSkeletonInstance* s = SelfSkeleton(self);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (s == nullptr || !s->GetMinMax(&x0, &y0, &x1, &y1)) return;
    RValue_FreeIfNeeded(result);
    RValue_SetRealArray(result, {x0, y0, x1, y1});
}

BUILTIN(F_GetNumBounds) {
    Real(result, 0);
    if (CSkeletonInstance* s = SelfSkeleton(self)) Real(result, s->GetBoundsCount());
}

BUILTIN(F_GetBounds) {
    const double zero[2] = {0, 0};
    // In a mixed array a null text means that the number is used, and otherwise the text is. The
    // default is therefore a point count of 0 and an empty name.
    const char* const emptyTexts[2] = {nullptr, ""};
    RValue_FreeIfNeeded(result);
    RValue_SetMixedArray(result, 2, zero, emptyTexts);
    CSkeletonInstance* s = SelfSkeleton(self);
    if (s == nullptr) return;
    std::string name;
    int32_t points = 0;
    std::vector<float> values;
    if (!s->GetBounds(Int(args, 0), &name, &points, &values)) return;
    // The layout is point count, name, then x and y pairs. A triangle has 6 coordinates and so
    // gives 8 elements: 3, the name, x0, y0, x1, y1, x2, y2.
    std::vector<double> numbers(2 + values.size(), 0.0);
    std::vector<const char*> texts(numbers.size(), nullptr);
    numbers[0] = points;
    // Just the pointer is kept, so name must live until RValue_SetMixedArray has run.
    texts[1] = name.c_str();
    for (size_t i = 0; i < values.size(); ++i) numbers[2 + i] = values[i];
    RValue_FreeIfNeeded(result);
    RValue_SetMixedArray(result, int32_t(numbers.size()), numbers.data(), texts.data());
}

BUILTIN(F_FindSlot) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    CInstance* instance = AsInstance(self);
    const float x = Flt(args, 0), y = Flt(args, 1);
    int32_t list = -1;
    // Comes before the sprite checks, so a bad list raises its error even if the caller has no
    // skeletal sprite.
    if (!ListArg(args, 2, &list)) return;
    CSprite* sprite = instance ? Sprite_Data(instance->m_spriteIndex) : nullptr;
    if (sprite == nullptr || sprite->type != SPRITE_SKELETAL || sprite->skeleton == nullptr) return;
    CSkeletonInstance* s = Instance_GetSkeletonAnimation(instance);
    const float frames = s ? s->GetTrackFrame(sprite, 0) : 0.0f;
    // Wrapping needs a length; with no animation on track 0 the image index is passed on as it is.
    const float frame = frames > 0 ? Math_WrapFrame(instance->m_imageIndex, frames) : instance->m_imageIndex;
    // The null animation and skin leave the instance's current ones in place. The list is emptied
    // in there before the hits are added.
    Skeleton_FindSlotsAt(sprite->skeleton, instance, nullptr, nullptr, frame, instance->m_x, instance->m_y,
                         instance->m_imageXScale, instance->m_imageYScale, instance->m_imageAngle, x, y, list);
}

// --- sprite lists -------------------------------------------------------------------------------------------

template <std::vector<std::string> (CSkeletonSprite::*Names)() const>
void ListNames(RValue* r, Args a, const char* message) {
    Real(r, -1);
    const CSkeletonSprite* skeleton = SkeletonSpriteArg(a, 0, message);
    if (skeleton == nullptr) return;
    int32_t list = -1;
    if (!ListArg(a, 1, &list)) return;
    // The member function is a template argument, so the four builtins below share this body and
    // differ in which names they ask for.
    AppendNames(list, (skeleton->*Names)());
}

BUILTIN(F_AnimationList) {
    ListNames<&CSkeletonSprite::AnimationNames>(result, args, "skeleton_animation_list: Sprite is not a Skeleton");
}
BUILTIN(F_SkinList) {
    ListNames<&CSkeletonSprite::SkinNames>(result, args, "skeleton_skin_list: Sprite is not a Skeleton");
}
BUILTIN(F_BoneList) {
    ListNames<&CSkeletonSprite::BoneNames>(result, args, "skeleton_bone_list: Sprite is not a Skeleton");
}
BUILTIN(F_SlotList) {
    ListNames<&CSkeletonSprite::SlotNames>(result, args, "skeleton_slot_list: Sprite is not a Skeleton");
}

BUILTIN(F_SlotData) {
    Real(result, -1);
    const CSkeletonSprite* skeleton = SkeletonSpriteArg(args, 0, "skeleton_slot_map: Sprite is not a Skeleton");
    if (skeleton == nullptr) return;
    int32_t list = -1;
    if (!ListArg(args, 1, &list)) return;
    // Shared with other callers through the header, and it appends, so repeated calls add further
    // maps to the same list.
    Skeleton_ListSpriteSlotData(skeleton, list);
    Real(result, 1);
}

}  // namespace

void Skeleton_ListSpriteSlotData(const CSkeletonSprite* skeleton, int32_t list) {
    IDataStructureProvider& s = DS_Provider();
    if (skeleton == nullptr) return;
    const std::vector<std::string> slots = skeleton->SlotNames();
    s.Lock();
    for (const std::string& slot : slots) {
        const int32_t map = s.MapCreate();
        // When no map can be made the loop stops, and the list keeps the maps added so far.
        if (map < 0) break;
        // Skeleton_SlotSetup leaves the attachment alone when the slot has none, so this starting
        // text is what the script then sees.
        std::string bone, attachment = "(none)";
        Skeleton_SlotSetup(skeleton, slot.c_str(), &bone, &attachment);
        s.MapSetString(map, "name", slot.c_str());
        s.MapSetString(map, "bone", bone.c_str());
        s.MapSetString(map, "attachment", attachment.c_str());
        // The list holds the map's index as a plain number. Nothing here ties the two lifetimes
        // together, so whoever uses the list has to destroy the maps.
        s.ListAddReal(list, map);
    }
    s.Unlock();
}

// The table in two parts: the skeleton drawing builtins
// (SkeletonDraw_RegisterBuiltins, engine/draw) are registered between them.
void Skeleton_RegisterBuiltins() {
    // The colour and color spellings share one function. The flags of F_AttachmentCreate are
    // Colour, then Replace, so the replace form with colour is <true, true>.
    static const BuiltinEntry kEntries[] = {
        {"skeleton_animation_set", F_AnimationSet, 1},
        {"skeleton_animation_get", F_AnimationGet, 0},
        {"skeleton_animation_mix", F_AnimationMix, 3},
        {"skeleton_animation_set_ext", F_AnimationSetExt, 2},
        {"skeleton_animation_get_ext", F_AnimationGet, 1},
        {"skeleton_animation_get_duration", F_AnimationGetDuration, 1},
        {"skeleton_animation_get_frames", F_AnimationGetFrames, 1},
        {"skeleton_animation_clear", F_AnimationClear, 1},
        {"skeleton_skin_set", F_SkinSet, 2},
        {"skeleton_skin_get", F_SkinGet, 2},
        {"skeleton_skin_create", F_SkinCreate, 2},
        {"skeleton_attachment_set", F_AttachmentSet, 2},
        {"skeleton_attachment_get", F_AttachmentGet, 2},
        {"skeleton_attachment_create", F_AttachmentCreate<false, false>, 8},
        {"skeleton_attachment_create_colour", F_AttachmentCreate<true, false>, 10},
        {"skeleton_attachment_create_color", F_AttachmentCreate<true, false>, 10},
        {"skeleton_attachment_replace", F_AttachmentCreate<false, true>, 8},
        {"skeleton_attachment_replace_colour", F_AttachmentCreate<true, true>, 10},
        {"skeleton_attachment_replace_color", F_AttachmentCreate<true, true>, 10},
        {"skeleton_attachment_destroy", F_AttachmentDestroy, 1},
        {"skeleton_attachment_exists", F_AttachmentExists, 1},
        {"skeleton_collision_draw_set", F_CollisionDrawSet, 1},
        {"skeleton_bone_data_get", F_Bone<BONE_DATA_GET>, 2},
        {"skeleton_bone_data_set", F_Bone<BONE_DATA_SET>, 2},
        {"skeleton_bone_state_get", F_Bone<BONE_STATE_GET>, 2},
        {"skeleton_bone_state_set", F_Bone<BONE_STATE_SET>, 2},
    };
    RegisterBuiltins(kEntries);
}

void Skeleton_RegisterSlotBuiltins() {
    // skeleton_slot_data takes a sprite and a list, while skeleton_slot_data_instance takes a list
    // alone and reads the caller's own skeleton.
    static const BuiltinEntry kEntries[] = {
        {"skeleton_animation_list", F_AnimationList, 2},
        {"skeleton_skin_list", F_SkinList, 2},
        {"skeleton_bone_list", F_BoneList, 2},
        {"skeleton_slot_list", F_SlotList, 2},
        {"skeleton_slot_data", F_SlotData, 2},
        {"skeleton_slot_data_instance", F_SlotDataInstance, 1},
        {"skeleton_slot_colour_set", F_SlotColourSet, 3},
        {"skeleton_slot_color_set", F_SlotColourSet, 3},
        {"skeleton_slot_colour_get", F_SlotColourGet, 1},
        {"skeleton_slot_color_get", F_SlotColourGet, 1},
        {"skeleton_slot_alpha_get", F_SlotAlphaGet, 1},
        {"skeleton_animation_get_frame", F_AnimationGetFrame, 1},
        {"skeleton_animation_set_frame", F_AnimationSetFrame, 2},
        {"skeleton_animation_is_looping", F_AnimationIsLooping, 1},
        {"skeleton_animation_is_finished", F_AnimationIsFinished, 1},
        {"skeleton_animation_get_position", F_AnimationGetPosition, 1},
        {"skeleton_animation_set_position", F_AnimationSetPosition, 2},
        {"skeleton_animation_get_event_frames", F_AnimationGetEventFrames, 2},
        {"skeleton_get_minmax", F_GetMinMax, 0},
        {"skeleton_get_num_bounds", F_GetNumBounds, 0},
        {"skeleton_get_bounds", F_GetBounds, 1},
        {"skeleton_find_slot", F_FindSlot, 3},
    };
    RegisterBuiltins(kEntries);
}
