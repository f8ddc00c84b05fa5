// The sprite builtins over the sprite table: existence, names and sizes,
// origins, playback speed, deletion, and fetching or flushing a sprite's
// textures.
#include "engine/assets/sprite_builtins.h"

#include <cstdio>

#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/object/collision/collision_point_index.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/room_provider.h"
#include "engine/value/value.h"

namespace {

// Gives scripts access to the sprite table: a sprite argument is turned into a slot index, the
// index into a CSprite, and the result is read, changed or handed on. The numeric getters answer
// -1 for a missing sprite, while setters leave it at that. Prefetching and flushing both go
// through HandleSprite, whose return value decides whether a call carries on. A changed origin is
// passed to Sprite_NotifyChanged, which marks the instances using the sprite, and
// Sprite_RegisterBuiltins enters the functions in the builtin table.
int32_t SpriteArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
}

CSprite* SpriteAt(RValue* args, int position) { return Sprite_Data(SpriteArg(args, position)); }

// The texture id a frame draws from, or -1.
int32_t FrameTexture(const CSprite* sprite, int32_t frame) {
    // A frame's value can resolve to a texture id or to a page entry, and in the second case the
    // id comes from the entry. Whatever else it resolves to counts as no texture.
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    switch (Texture_ResolveValue(sprite->GetFrameTexture(frame), &id, &entry)) {
        case TextureValueKind::TextureId: return id;
        case TextureValueKind::PageEntry: return TPageEntry_TextureId(entry);
        default: return -1;
    }
}

// --- getters --------------------------------------------------------------------------

BUILTIN(F_SpriteExists) {
    RValue_InitReal(result, Sprite_Exists(SpriteArg(args, 0)) ? 1 : 0);
}

BUILTIN(F_SpriteGetName) {
    RValue_InitUndefined(result);
    RValue_SetString(result, Sprite_GetName(SpriteArg(args, 0)));
}

// The field is a template argument, so each table line below gets a function of its own from this
// one body. An origin of -1 reads the same as a missing sprite.
template <int32_t CSprite::*Field>
BUILTIN(F_SpriteGetInt) {
    const CSprite* sprite = SpriteAt(args, 0);
    RValue_InitReal(result, sprite != nullptr ? sprite->*Field : -1);
}

// Same scheme as F_SpriteGetInt, for one side of the bounding box.
template <float SpriteBox::*Side>
BUILTIN(F_SpriteGetBBox) {
    const CSprite* sprite = SpriteAt(args, 0);
    RValue_InitReal(result, sprite != nullptr ? sprite->bbox.*Side : -1);
}

// sprite_set_cache_size, sprite_set_cache_size_ext, font_set_cache_size and
// sprite_get_tpe: nothing to do here.
BUILTIN(F_ReturnZero) { RValue_InitReal(result, 0); }

// --- setters ----------------------------------------------------------------------------

BUILTIN(F_SpriteSetOffset) {
    // The index is kept beside the pointer because the notification at the end compares it with
    // each instance's sprite index.
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    sprite->xOrigin = Arg_GetInt32(args, 1);
    sprite->yOrigin = Arg_GetInt32(args, 2);
    // The radius is recomputed after both origins are stored and before instances are told, so
    // whatever reacts finds the sprite consistent.
    sprite->ComputeCullRadius();
    Sprite_NotifyChanged(index);
}

// The lookup for the speed builtins, which report a missing sprite on the console where the plain
// getters stay silent.
CSprite* SpriteOrMessage(RValue* args) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) DebugConsole->Output("Sprite id %d not found\n", static_cast<int>(index));
    return sprite;
}

BUILTIN(F_SpriteGetSpeed) {
    const CSprite* sprite = SpriteOrMessage(args);
    RValue_InitReal(result, sprite != nullptr ? sprite->playbackSpeed : -1);
}

BUILTIN(F_SpriteGetSpeedType) {
    const CSprite* sprite = SpriteOrMessage(args);
    RValue_InitReal(result, sprite != nullptr ? sprite->playbackSpeedType : -1);
}

BUILTIN(F_SpriteSetSpeed) {
    CSprite* sprite = SpriteOrMessage(args);
    if (sprite == nullptr) return;
    sprite->playbackSpeed = Arg_GetFloat(args, 1);
    sprite->playbackSpeedType = Arg_GetInt32(args, 2);
}

BUILTIN(F_SpriteDelete) {
    const int32_t index = SpriteArg(args, 0);
    // Three outcomes: 1 when deleted, 0 when the deletion failed, -1 when there was no such
    // sprite.
    RValue_InitReal(result, Sprite_Exists(index) ? (Sprite_Delete(index) ? 1 : 0) : -1);
}

// --- fetching and flushing -----------------------------------------------------------------

enum class FrameAction { Prefetch, Flush };

// Handles one sprite; returns 0 when handled, -1 when the sprite's kind ends
// the call (vector or skeletal), 1 for a missing sprite.
int32_t HandleSprite(int32_t index, FrameAction action, const char* builtin) {
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        DebugConsole->Output("%s: Sprite id %d not found\n", builtin, static_cast<int>(index));
        return 1;
    }
    if (sprite->type == SPRITE_VECTOR) {
        DebugConsole->Output("%s: not supported for vector sprites (sprite id %d)\n", builtin, static_cast<int>(index));
        return -1;
    }
    if (sprite->type == SPRITE_SKELETAL) {
        if (sprite->skeleton == nullptr) {
            DebugConsole->Output("%s: spine sprite does not have skeleton (sprite id %d)\n", builtin,
                                 static_cast<int>(index));
            return -1;
        }
        // Each atlas page's texture; the result stays -1.
        for (int32_t page = 0; page < sprite->skeleton->GetPageCount(); ++page) {
            // The id is read in 64 bits and tested for a negative value before it is narrowed for
            // the texture calls. A bad page is reported and skipped, and the remaining pages are
            // still handled.
            const int64_t id = sprite->skeleton->GetPageTexture(page);
            if (id < 0) {
                DebugConsole->Output("%s: spine sprite atlas texture not valid (sprite id %d)\n", builtin,
                                     static_cast<int>(index));
                continue;
            }
            if (action == FrameAction::Prefetch) {
                TextureEntry* e = GR_Texture_Get(int32_t(id), false, true, false, true);
                // Borrowed textures are passed over in both actions: they are neither prepared nor
                // released here.
                if (e == nullptr || e->texture == nullptr || e->borrowed) continue;
                GR_Gpu_PrepareTexture(e->texture);
                // Unlike the bitmap frames below, each atlas page updates the status of its own
                // group straight away.
                TextureGroup_UpdateStatus(e->group);
            } else {
                const TextureEntry* e = GR_Texture_Find(int32_t(id));
                if (e != nullptr && e->texture != nullptr && !e->borrowed) GR_Gpu_ReleaseTexture(e->texture);
            }
        }
        // Reached after the pages have been handled, so for a skeletal sprite -1 does not mean
        // that nothing was done.
        return -1;
    }
    // The status update waits until after the loop and uses the group of the last entry found; it
    // stays -1 when no frame has one.
    int32_t lastGroup = -1;
    for (int32_t frame = 0; frame < sprite->frameCount; ++frame) {
        const int32_t id = FrameTexture(sprite, frame);
        if (action == FrameAction::Prefetch) {
            TextureEntry* e = GR_Texture_Get(id, false, true, false, true);
            if (e == nullptr) continue;
            if (e->texture != nullptr && !e->borrowed) GR_Gpu_PrepareTexture(e->texture);
            // The group is noted even if the entry has no texture or a borrowed one, since only
            // the preparing depends on those.
            lastGroup = e->group;
        } else {
            const TextureEntry* e = GR_Texture_Find(id);
            if (e != nullptr && e->texture != nullptr && !e->borrowed) GR_Gpu_ReleaseTexture(e->texture);
        }
    }
    if (action == FrameAction::Prefetch) TextureGroup_UpdateStatus(lastGroup);
    return 0;
}

template <FrameAction kAction>
BUILTIN(F_SpriteFetchOne) {
    const char* name = kAction == FrameAction::Prefetch ? "sprite_prefetch" : "sprite_flush";
    RValue_InitReal(result, -1);
    const int32_t index = SpriteArg(args, 0);
    // The vertex builder is flushed before HandleSprite can release a texture, and only when the
    // sprite exists.
    if (kAction == FrameAction::Flush && Sprite_Exists(index)) VertexBuilder_Flush();
    const int32_t handled = HandleSprite(index, kAction, name);
    // A missing sprite returns 1 and so still gives 0 to the script; only vector and skeletal
    // sprites leave the -1 set above.
    if (handled >= 0) RValue_InitReal(result, 0);
}

template <FrameAction kAction>
BUILTIN(F_SpriteFetchMulti) {
    const char* name = kAction == FrameAction::Prefetch ? "sprite_prefetch_multi" : "sprite_flush_multi";
    RValue_InitReal(result, -1);
    // The kind is masked before the comparison, so extra bits stored beside it do not hide an
    // array.
    if ((args[0].kind & KIND_MASK) != VALUE_ARRAY) {
        DebugConsole->Output("%s: parameter should be array of sprite indices\n", name);
        return;
    }
    const int32_t length = RValue_ArrayLength(&args[0]);
    // An empty array is reported as invalid and gives -1, not treated as a call with nothing to
    // do.
    if (length <= 0 || args[0].arr == nullptr) {
        DebugConsole->Output("%s: array parameter invalid\n", name);
        return;
    }
    // Once is enough for the whole array, as long as it comes before the first release.
    if (kAction == FrameAction::Flush) VertexBuilder_Flush();
    for (int32_t i = 0; i < length; ++i) {
        // The element is copied to a local so that Arg_GetRef can read it as position 0 of a
        // one-item argument list.
        RValue element = args[0].arr->m_elements[i];
        // A missing sprite is reported and the loop goes on, but a vector or skeletal one ends the
        // call with -1. For {missing, bitmap, vector, bitmap} the second is handled and the fourth
        // is never reached.
        if (HandleSprite(Arg_GetRef(&element, 0, kRefTypeSprite, Sprite_SlotCount(), nullptr, true), kAction, name) <
            0) {
            return;
        }
    }
    RValue_InitReal(result, 0);
}

}  // namespace

// Every instance of the current room drawn with the sprite gets a fresh box.
void Sprite_NotifyChanged(int32_t index) {
    CollisionPointIndex_NoteSpriteChanged();
    IRoomProvider& rooms = Room_Provider();
    // Marking takes two steps: the flag says the box is out of date, and the queue call puts the
    // instance up for a collision update.
    const auto mark = [index](CInstance* i) {
        if (i->m_spriteIndex != index) return;
        i->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
        Instance_QueueCollisionUpdate(i);
    };
    // Inactive instances are in a list of their own and are walked as well, so they do not keep a
    // box from the old origin.
    for (CInstance* i = rooms.FirstActive(); i != nullptr; i = rooms.NextActive(i)) mark(i);
    for (CInstance* i = rooms.FirstInactive(); i != nullptr; i = rooms.NextInactive(i)) mark(i);
}

void Sprite_RegisterBuiltins() {
    const bool version2 = Function_GetRegistrationContext().version2;
    // The last number in each line is the argument count: sprite_set_offset reads positions 0 to
    // 2, hence 3.
    static const BuiltinEntry kEntries[] = {
        {"sprite_exists", F_SpriteExists, 1},
        {"sprite_get_name", F_SpriteGetName, 1},
        {"sprite_get_number", F_SpriteGetInt<&CSprite::frameCount>, 1},
        {"sprite_get_width", F_SpriteGetInt<&CSprite::width>, 1},
        {"sprite_get_height", F_SpriteGetInt<&CSprite::height>, 1},
        {"sprite_get_xoffset", F_SpriteGetInt<&CSprite::xOrigin>, 1},
        {"sprite_get_yoffset", F_SpriteGetInt<&CSprite::yOrigin>, 1},
        {"sprite_get_bbox_mode", F_SpriteGetInt<&CSprite::bboxMode>, 1},
        {"sprite_get_bbox_left", F_SpriteGetBBox<&SpriteBox::left>, 1},
        {"sprite_get_bbox_right", F_SpriteGetBBox<&SpriteBox::right>, 1},
        {"sprite_get_bbox_top", F_SpriteGetBBox<&SpriteBox::top>, 1},
        {"sprite_get_bbox_bottom", F_SpriteGetBBox<&SpriteBox::bottom>, 1},
        {"sprite_set_cache_size", F_ReturnZero, 2},
        {"sprite_set_cache_size_ext", F_ReturnZero, 3},
        {"font_set_cache_size", F_ReturnZero, 2},
        {"sprite_get_tpe", F_ReturnZero, 2},
        {"sprite_set_offset", F_SpriteSetOffset, 3},
        {"sprite_delete", F_SpriteDelete, 1},
        {"sprite_prefetch", F_SpriteFetchOne<FrameAction::Prefetch>, 1},
        {"sprite_prefetch_multi", F_SpriteFetchMulti<FrameAction::Prefetch>, 1},
        {"sprite_flush", F_SpriteFetchOne<FrameAction::Flush>, 1},
        {"sprite_flush_multi", F_SpriteFetchMulti<FrameAction::Flush>, 1},
    };
    RegisterBuiltins(kEntries);
    SpriteEdit_RegisterBuiltins();
    SpriteInfo_RegisterBuiltins();
    // The speed builtins are entered only when the registration context has version2 set;
    // otherwise their names are not registered here.
    if (version2) {
        static const BuiltinEntry kEntries2[] = {
            {"sprite_set_speed", F_SpriteSetSpeed, 3},
            {"sprite_get_speed_type", F_SpriteGetSpeedType, 1},
            {"sprite_get_speed", F_SpriteGetSpeed, 1},
        };
        RegisterBuiltins(kEntries2);
    }
}
