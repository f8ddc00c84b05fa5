// Asset lookup by name and kind, and the asset_get_* builtins.
#include "engine/assets/asset_lookup.h"

#include "engine/assets/asset_name_providers.h"
#include "engine/assets/background.h"
#include "engine/assets/font.h"
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/shader.h"
#include "engine/object/object.h"
#include "engine/object/path.h"
#include "engine/value/value.h"

namespace {

// Turns an asset name into an index and kind, and an index and kind back into a name, by asking
// the table of each kind. Some tables are reached directly, the others through the providers of
// their areas. Asset_FindByName is the base: asset_get_type reports its kind and
// Asset_GetReference packs its result for asset_get_index. Backgrounds and tilesets share one
// table, so the data file's version decides which kind a hit there is given.
int32_t BackgroundKind() { return GeneralInfo_State().version2 ? ASSET_TILESET : ASSET_BACKGROUND; }

BUILTIN(F_AssetGetIndex) {
    Asset_GetReference(Arg_GetString(args, 0), result);
}

BUILTIN(F_AssetGetType) {
    int32_t kind = -1;
    // A miss leaves kind untouched, so an unknown name yields the -1 set above.
    Asset_FindByName(Arg_GetString(args, 0), &kind);
    RValue_InitReal(result, kind);
}

}  // namespace

int32_t Asset_FindByName(const char* name, int32_t* kind) {
    if (name == nullptr) return -1;
    // Searched in this order; the first table that knows the name wins.
    const auto search = [&](int32_t stepKind, int32_t index) -> bool {
        // Index 0 is a valid asset; only negative values mean a miss.
        if (index < 0) return false;
        if (kind) *kind = stepKind;
        return true;
    };
    int32_t index;
    // The assignment is complete before search runs, so the index returned is the one just tested.
    // A name shared by an object and a sprite gives the object.
    if (search(ASSET_OBJECT, index = Object_Find(name))) return index;
    if (search(ASSET_SPRITE, index = Sprite_Find(name))) return index;
    if (search(ASSET_SOUND, index = SoundNames_Provider().Find(name))) return index;
    if (search(BackgroundKind(), index = Background_Find(name))) return index;
    if (search(ASSET_PATH, index = Path_Find(name))) return index;
    if (search(ASSET_FONT, index = Font_FindByName(name))) return index;
    // One provider answers for timelines, sequences and animation curves, so these calls also pass
    // the kind.
    if (search(ASSET_TIMELINE, index = SequenceNames_Provider().Find(ASSET_TIMELINE, name))) return index;
    if (search(ASSET_SCRIPT, index = Script_FindIndexByName(name))) return index;
    if (search(ASSET_ROOM, index = RoomNames_Provider().Find(name))) return index;
    if (search(ASSET_SHADER, index = Shader_FindByName(name))) return index;
    if (search(ASSET_SEQUENCE, index = SequenceNames_Provider().Find(ASSET_SEQUENCE, name))) return index;
    if (search(ASSET_ANIMCURVE, index = SequenceNames_Provider().Find(ASSET_ANIMCURVE, name))) return index;
    if (search(ASSET_PARTICLESYSTEM, index = ParticleNames_Provider().Find(name))) return index;
    return -1;
}

// The directly reached tables are checked for existence before their name is read; the providers
// answer null themselves for an index they do not have.
const char* Asset_GetName(int32_t index, int32_t kind) {
    switch (kind) {
    case ASSET_OBJECT: return Object_Exists(index) ? Object_GetName(index) : nullptr;
    case ASSET_SPRITE: return Sprite_Exists(index) ? Sprite_GetName(index) : nullptr;
    // Both kinds read the same table whatever the data file's version, so either one resolves.
    case ASSET_BACKGROUND:
    case ASSET_TILESET: return Background_Exists(index) ? Background_GetName(index) : nullptr;
    case ASSET_PATH: return Path_Exists(index) ? Path_GetName(index) : nullptr;
    case ASSET_SCRIPT: return Script_Exists(index) ? Script_GetName(index) : nullptr;
    case ASSET_FONT: return Font_Exists(index) ? Font_GetName(index) : nullptr;
    case ASSET_SHADER: return Shader_GetByIndex(index) != nullptr ? Shader_GetName(index) : nullptr;
    case ASSET_SOUND: return SoundNames_Provider().Name(index);
    case ASSET_ROOM: return RoomNames_Provider().Name(index);
    case ASSET_TIMELINE:
    case ASSET_SEQUENCE:
    case ASSET_ANIMCURVE: return SequenceNames_Provider().Name(kind, index);
    case ASSET_PARTICLESYSTEM: return ParticleNames_Provider().Name(index);
    default: return nullptr;
    }
}

void Asset_GetReference(const char* name, RValue* out) {
    // Written first, so an unknown or null name leaves the number -1 rather than a reference.
    RValue_InitReal(out, -1);
    int32_t kind = -1;
    const int32_t index = Asset_FindByName(name, &kind);
    // The marker bit sits just above the 24-bit kind: a sprite (kind 1) gives type 0x1000001. It
    // is the bit 56 of Asset_MakeReference, where the type fills the high 32 bits.
    if (index >= 0) BuiltinVariable_SetRef(out, 0x1000000 | kind, index);
}

// Defined in asset_tags.cpp and declared here rather than in asset_lookup.h, so the two signatures
// must be kept in step.
void AssetTags_RegisterBuiltins();

void AssetLookup_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"asset_get_index", F_AssetGetIndex, 1},
        {"asset_get_type", F_AssetGetType, 1},
    };
    RegisterBuiltins(kEntries);
    AssetTags_RegisterBuiltins();
    Background_RegisterBuiltins();
}
