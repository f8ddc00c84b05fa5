// The texture and texture-group builtins.
#include <cmath>
#include <cstring>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/value/value.h"

namespace {

// The mask strips extra bits from the kind before comparing, so a string carrying such bits still
// counts as text.
bool IsText(const RValue* value) { return (value->kind & KIND_MASK) == VALUE_STRING; }

// Fetches a texture with a forced load, creates its GPU objects and updates
// its group's status.
void Prefetch(int32_t id) {
    TextureEntry* e = GR_Texture_Get(id, false, true, false, true);
    if (e == nullptr) return;
    // A borrowed texture is not the entry's own, so it is not prepared under this entry.
    if (e->texture != nullptr && !e->borrowed) GR_Gpu_PrepareTexture(e->texture);
    // Runs after the GPU step so that the status sees the resulting flags. A group index out of
    // range is ignored there.
    TextureGroup_UpdateStatus(e->group);
}

// True only for an entry that has its own texture with the loaded flag set. A borrowed texture
// doesn't count, even if that one is loaded.
bool TextureFetched(int32_t id) {
    const TextureEntry* e = GR_Texture_Find(id);
    return e != nullptr && e->texture != nullptr && !e->borrowed && (e->texture->flags & TEXFLAG_LOADED) != 0;
}

// Leaves borrowed textures alone, since releasing one would take it away from the entry that owns
// it.
void ReleaseOwn(int32_t id) {
    const TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr && e->texture != nullptr && !e->borrowed) GR_Gpu_ReleaseTexture(e->texture);
}

// Accepts either a texture id or a page entry in the argument and reduces both to a texture id.
// Any other value gives -1.
int32_t TextureIdOf(RValue* args, int position) {
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    switch (Texture_ResolveValue(Arg_GetPointerOrInt(args, position), &id, &entry)) {
        case TextureValueKind::TextureId: return id;
        case TextureValueKind::PageEntry: return TPageEntry_TextureId(entry);
        default: return -1;
    }
}

// --- texture getters ---------------------------------------------------------------

BUILTIN(F_TextureGetWidth) {
    RValue_InitReal(result, Texture_GetUVWidth(Arg_GetPointerOrInt(args, 0)));
}

BUILTIN(F_TextureGetHeight) {
    RValue_InitReal(result, Texture_GetUVHeight(Arg_GetPointerOrInt(args, 0)));
}

BUILTIN(F_TextureGetUVs) {
    int32_t id = -1;
    const TPageEntry* p = nullptr;
    // Without a page entry there is no sub-rectangle or trimming to report, so the answer covers
    // the full texture: corners 0,0 to 1,1, no offset, and full width and height ratios.
    if (Texture_ResolveValue(Arg_GetPointerOrInt(args, 0), &id, &p) != TextureValueKind::PageEntry) {
        RValue_SetRealArray(result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    const TextureEntry* e = GR_Texture_Find(TPageEntry_TextureId(p));
    // Multiplying by the texel size turns pixels into 0..1 coordinates. With texelWidth 1/512, x
    // 64 and cropWidth 128, the left edge is 0.125 and the right edge 0.375. If the texture isn't
    // found, the coordinates become 0.
    const double tw = e != nullptr ? e->texelWidth : 0.0, th = e != nullptr ? e->texelHeight : 0.0;
    // A zero original size is replaced by 1 to avoid dividing by zero in the last two ratios.
    const double ow = p->originalWidth != 0 ? p->originalWidth : 1, oh = p->originalHeight != 0 ? p->originalHeight : 1;
    RValue_SetRealArray(result, {p->x * tw, p->y * th, (p->x + p->cropWidth) * tw, (p->y + p->cropHeight) * th,
                                 static_cast<double>(p->xOffset), static_cast<double>(p->yOffset), p->w / ow,
                                 p->h / oh});
}

BUILTIN(F_TextureGlobalScale) {
    const double scale = Arg_GetReal(args, 0);
    // The range and whole-number tests come before the cast, because converting NaN or an
    // oversized double to an integer is undefined. The upper limit is 2^30, the largest power of
    // two an int32 can hold.
    const bool whole = std::isfinite(scale) && scale >= 1.0 && scale <= 1073741824.0 && scale == std::floor(scale);
    const auto value = whole ? static_cast<int64_t>(scale) : 0;
    // A power of two has a single bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0 and
    // passes, while 6 & 5 is 4 and is refused.
    if (!whole || (value & (value - 1)) != 0) {
        ReportError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    Image_SetGlobalScale(static_cast<int32_t>(value));
}

BUILTIN(F_TexturePreload) {
    GR_Texture_Preload(TextureIdOf(args, 0));
}

BUILTIN(F_TextureSetPriority) {
    GR_Texture_SetPriority(TextureIdOf(args, 0), Arg_GetInt32(args, 1));
}

// --- texture ids or group names ----------------------------------------------------------

TextureGroup* GroupArg(RValue* args, const char* builtin) {
    const char* name = Arg_GetString(args, 0);
    TextureGroup* group = TextureGroup_Find(name, nullptr);
    if (group == nullptr) DebugConsole->Output("%s(): Texture group %s not found\n", builtin, name != nullptr ? name : "");
    return group;
}

BUILTIN(F_TextureIsReady) {
    // Not ready is the default, so the early returns for a missing group or an unfetched texture
    // need no result of their own.
    RValue_InitReal(result, 0);
    if (IsText(&args[0])) {
        const TextureGroup* group = GroupArg(args, "texture_is_ready");
        if (group == nullptr) return;
        // One texture that isn't fetched decides the answer for the whole group. A group with no
        // textures counts as ready.
        for (int32_t id : group->textures) {
            if (!TextureFetched(id)) return;
        }
        RValue_InitReal(result, 1);
        return;
    }
    RValue_InitReal(result, TextureFetched(TextureIdOf(args, 0)) ? 1 : 0);
}

BUILTIN(F_TexturePrefetch) {
    RValue_InitReal(result, -1);
    if (IsText(&args[0])) {
        int32_t index = -1;
        const TextureGroup* group = TextureGroup_Find(Arg_GetString(args, 0), &index);
        if (group == nullptr) {
            GroupArg(args, "texture_prefetch");
            return;
        }
        // The loop walks a copy, so it stays valid even if a forced load changes the group's own
        // list.
        const std::vector<int32_t> pages = group->textures;
        for (int32_t id : pages) Prefetch(id);
        // Prefetch updates the group recorded in each entry, which may be another one if a texture
        // is listed twice. This call brings the named group up to date, including one with no
        // textures.
        TextureGroup_UpdateStatus(index);
        return;
    }
    Prefetch(TextureIdOf(args, 0));
}

// Works on a whole group for text and on a single texture otherwise. The result is -1 on success
// as well as on failure, so a script can't tell them apart by it.
BUILTIN(F_TextureFlush) {
    RValue_InitReal(result, -1);
    TextureLoadManager* manager = TextureLoadManager_Get();
    if (IsText(&args[0])) {
        int32_t index = -1;
        const TextureGroup* group = TextureGroup_Find(Arg_GetString(args, 0), &index);
        if (group == nullptr) {
            GroupArg(args, "texture_flush");
            return;
        }
        // Both branches keep this order: cancel pending loads, flush the vertex builder, then
        // release. Releasing comes last, so the flush still runs with the textures in place.
        manager->CancelGroupLoads(index, true);
        VertexBuilder_Flush();
        for (int32_t id : group->textures) ReleaseOwn(id);
        return;
    }
    const int32_t id = TextureIdOf(args, 0);
    manager->CancelTextureLoads(id, true);
    VertexBuilder_Flush();
    ReleaseOwn(id);
}

BUILTIN(F_TextureDebugMessages) {
    Assets_State().textureDebugMessages = Arg_GetInt32(args, 0);
    RValue_InitReal(result, -1);
}

// --- texture groups ------------------------------------------------------------------------

enum class GroupList { Textures, Sprites, Fonts, Tilesets };

// One body serves four builtins; the template argument picks both the list and the name used in
// the error text.
template <GroupList kList>
BUILTIN(F_TextureGroupGetList) {
    // Indexed by GroupList, so the names must stay in the order of the enum's values.
    static const char* const kNames[] = {"texturegroup_get_textures", "texturegroup_get_sprites",
                                         "texturegroup_get_fonts", "texturegroup_get_tilesets"};
    RValue_InitReal(result, -1);
    if (argc != 1) {
        ReportError("%s() - needs the name of the texture group", kNames[static_cast<int>(kList)]);
        return;
    }
    const TextureGroup* group = TextureGroup_Find(Arg_GetString(args, 0), nullptr);
    std::vector<double> values;
    // A missing group isn't an error here: the result is an empty array, whereas a wrong argument
    // count reports an error.
    if (group != nullptr) {
        const std::vector<int32_t>& list = kList == GroupList::Textures  ? group->textures
                                           : kList == GroupList::Sprites ? group->sprites
                                           : kList == GroupList::Fonts   ? group->fonts
                                                                         : group->tilesets;
        // Script arrays hold reals, so the int32 ids are converted to double on the way.
        values.assign(list.begin(), list.end());
    }
    RValue_SetRealArray(result, static_cast<int32_t>(values.size()), values.data());
}

// The group named by the first argument for load, unload and status: -1 and
// nothing more for a non-text argument or a missing group.
bool NamedGroup(RValue* result, RValue* args, int32_t* index) {
    // Set before any check, so callers can simply return on false. On true they are expected to
    // overwrite the result, and `index` holds the group's position.
    RValue_InitReal(result, -1);
    if (!IsText(&args[0])) return false;
    const char* name = Arg_GetString(args, 0);
    if (TextureGroup_Find(name, index) == nullptr) {
        DebugConsole->Output("Texture group %s not found\n", name != nullptr ? name : "");
        return false;
    }
    return true;
}

BUILTIN(F_TextureGroupLoad) {
    int32_t index = -1;
    if (!NamedGroup(result, args, &index)) return;
    // Prefetching is the default when the second argument is left out.
    const bool prefetch = argc < 2 || Arg_GetBool(args, 1);
    TextureLoadManager* manager = TextureLoadManager_Get();
    // Success is reported to scripts as 0 and failure as -1, as in the unload builtin.
    RValue_InitReal(result, manager->LoadGroup(index, prefetch, manager->async) ? 0 : -1);
}

BUILTIN(F_TextureGroupUnload) {
    int32_t index = -1;
    if (!NamedGroup(result, args, &index)) return;
    RValue_InitReal(result, TextureLoadManager_Get()->UnloadGroup(index) ? 0 : -1);
}

BUILTIN(F_TextureGroupGetStatus) {
    int32_t index = -1;
    if (!NamedGroup(result, args, &index)) return;
    // Passes on the numbers of TextureGroup_GetStatus: 0 unloaded, 1 loading, 2 loaded, 3 fetched.
    const int32_t status = TextureGroup_GetStatus(index);
    if (status == -1) {
        DebugConsole->Output("Texture group %s status can't be determined\n", Arg_GetString(args, 0));
        return;
    }
    RValue_InitReal(result, status);
}

// Each argument is optional and changes its own setting, so a call with one argument leaves debug
// and the default sprite as they were.
BUILTIN(F_TextureGroupSetMode) {
    RValue_InitReal(result, -1);
    TextureLoadManager* manager = TextureLoadManager_Get();
    // The script's flag has the opposite sense to the stored one: passing true turns `implicit`
    // off.
    if (argc >= 1) manager->implicit = !Arg_GetBool(args, 0);
    if (argc >= 2) {
        manager->debug = Arg_GetBool(args, 1);
        TextureGroup_SetDebugOverlay(manager->debug);
    }
    if (argc >= 3) {
        const int32_t sprite = Arg_GetInt32(args, 2);
        // The sprite is checked only at this moment; an index with no sprite resets the setting to
        // -1.
        if (Sprite_Exists(sprite)) {
            manager->defaultSprite = sprite;
        } else {
            DebugConsole->Output("texturegroup_mode: Specified sprite %d does not exist, switching back to default\n",
                                 static_cast<int>(sprite));
            manager->defaultSprite = -1;
        }
    }
}

}  // namespace

int32_t Texture_DebugMessageLevel() { return Assets_State().textureDebugMessages; }

void TextureGroup_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"texture_get_width", F_TextureGetWidth, 1},
        {"texture_get_height", F_TextureGetHeight, 1},
        {"texture_preload", F_TexturePreload, 1},
        {"texture_set_priority", F_TextureSetPriority, 2},
        {"texture_global_scale", F_TextureGlobalScale, 1},
        {"texture_get_uvs", F_TextureGetUVs, 1},
    };
    RegisterBuiltins(kEntries);
    // The first table is registered in either case; the builtins below are added only when the
    // registration context has version2 set.
    if (!Function_GetRegistrationContext().version2) return;
    // The two entries registered with -1 read argc themselves, because their later arguments may
    // be left out.
    static const BuiltinEntry kEntries2[] = {
        {"texture_is_ready", F_TextureIsReady, 1},
        {"texture_prefetch", F_TexturePrefetch, 1},
        {"texture_flush", F_TextureFlush, 1},
        {"texturegroup_get_textures", F_TextureGroupGetList<GroupList::Textures>, 1},
        {"texturegroup_get_sprites", F_TextureGroupGetList<GroupList::Sprites>, 1},
        {"texturegroup_get_fonts", F_TextureGroupGetList<GroupList::Fonts>, 1},
        {"texturegroup_get_tilesets", F_TextureGroupGetList<GroupList::Tilesets>, 1},
        {"texturegroup_load", F_TextureGroupLoad, -1},
        {"texturegroup_unload", F_TextureGroupUnload, 1},
        {"texturegroup_get_status", F_TextureGroupGetStatus, 1},
        {"texturegroup_set_mode", F_TextureGroupSetMode, -1},
        {"texture_debug_messages", F_TextureDebugMessages, 1},
    };
    RegisterBuiltins(kEntries2);
}
