// The tag store (tags per asset) and the asset_*_tags / tag_get_* builtins.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/asset_lookup.h"
#include "engine/assets/assets_state.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

using TaggedAsset = AssetsState::Tags::TaggedAsset;

// Assets in the order they were first tagged (results keep that order), and
// every tag text known: loaded with the game or added since. Texts that were
// never known cannot be on any asset and are left out of queries.
using TagStore = AssetsState::Tags;

// Keeps the tags of each asset and serves the script builtins that edit and query them. The state
// is one shared store: a list of tagged assets in first-tagged order, a map from packed id to
// position in that list, and the set of known texts. A builtin sets a default result, checks its
// argument count, resolves the asset and tags where it takes them, and then reads or changes the
// store. Entries are emptied but not erased until Tag_Reset, which keeps the mapped positions
// valid.
TagStore& Store() { return Assets_State().tags; }

// Null for a negative index or kind and for an asset that never had an entry. The pointer goes
// into the list's storage, so it must not be kept across an Insert that adds an entry.
TaggedAsset* Find(int32_t index, int32_t kind) {
    if (index < 0 || kind < 0) return nullptr;
    TagStore& store = Store();
    const auto it = store.byId.find(Asset_MakeId(index, kind));
    return it != store.byId.end() ? &store.assets[it->second] : nullptr;
}

bool Carries(const TaggedAsset& asset, const std::string& tag) {
    return std::find(asset.tags.begin(), asset.tags.end(), tag) != asset.tags.end();
}

bool CarriesAny(const TaggedAsset& asset, const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) {
        if (Carries(asset, tag)) return true;
    }
    return false;
}

// --- builtins ---------------------------------------------------------------------

struct AssetArg {
    // The -1 defaults describe no asset: the store functions refuse them without an error report.
    int32_t index = -1;
    int32_t kind = -1;
};

// The asset argument of a tag builtin: a name, a reference (its own kind
// unless the kind argument is given) or a number with the kind argument.
// False after reporting "<builtin>() - asset type argument is required".
bool ResolveAsset(const char* builtin, int argc, RValue* args, int kindPosition, AssetArg* out) {
    const uint32_t valueKind = RValue_Kind(&args[0]);
    // A name settles both index and kind, and a kind argument given with it is ignored. An unknown
    // name still returns true, with index -1, so the builtin ends with its false or empty result
    // and no error.
    if (valueKind == VALUE_STRING) {
        int32_t kind = -1;
        out->index = Asset_FindByName(Arg_GetString(args, 0), &kind);
        out->kind = kind;
        return true;
    }
    // Tested before the reference case so that an explicit kind overrides the reference's own.
    // With kindPosition 2 it takes a third argument.
    if (argc > kindPosition) {
        out->index = Arg_GetInt32(args, 0);
        out->kind = Arg_GetInt32(args, kindPosition);
        return true;
    }
    if (valueKind == VALUE_REF) {
        out->index = Ref_Index(args[0].v64);
        // The mask drops the reference marker above the 24-bit kind: 0x1000001 becomes 1.
        out->kind = Ref_Type(args[0].v64) & 0xFFFFFF;
        return true;
    }
    ReportError("%s() - asset type argument is required", builtin);
    return false;
}

bool CountIn(const char* builtin, int argc, int low, int high) {
    if (argc >= low && argc <= high) return true;
    ReportError("%s() - wrong number of arguments", builtin);
    return false;
}

void SetBool(RValue* result, bool value) { RValue_InitReal(result, value ? 1.0 : 0.0); }

void PushString(RValue* array, const std::string& text) {
    RValue element;
    // Gives the local a defined value before the string is set into it.
    RValue_InitUndefined(&element);
    RValue_SetString(&element, text.c_str());
    RValue_ArrayPush(array, &element);
    RValue_Free(&element);
}

// asset_add_tags, asset_remove_tags, asset_has_tags, asset_has_any_tag.
template <int Operation>
BUILTIN(F_AssetTagOperation) {
    // The has-builtins' messages name "asset_has_tag" (asset_has_tags) and
    // "asset_has_any_tag"; both parse their tags under "asset_has_tag".
    static const char* const kNames[4] = {"asset_add_tags", "asset_remove_tags", "asset_has_tag",
                                          "asset_has_any_tag"};
    // Operation indexes this table and selects the switch case below, so the names, the cases and
    // the registrations at the end of the file must keep one order.
    const char* name = kNames[Operation];
    const char* parseName = Operation >= 2 ? "asset_has_tag" : name;
    // Set before the checks, so each early return leaves false as the result.
    SetBool(result, false);
    if (!CountIn(name, argc, 2, 3)) return;
    AssetArg asset;
    if (!ResolveAsset(name, argc, args, 2, &asset)) return;
    std::vector<std::string> tags;
    if (!Tag_ParseArgument(args, 1, parseName, &tags)) return;
    switch (Operation) {
    case 0: SetBool(result, Tag_AddToAsset(asset.index, asset.kind, tags)); break;
    case 1: SetBool(result, Tag_RemoveFromAsset(asset.index, asset.kind, tags)); break;
    case 2: SetBool(result, Tag_AssetHas(asset.index, asset.kind, tags, true)); break;
    default: SetBool(result, Tag_AssetHas(asset.index, asset.kind, tags, false)); break;
    }
}

BUILTIN(F_AssetClearTags) {
    SetBool(result, false);
    if (!CountIn("asset_clear_tags", argc, 1, 2)) return;
    AssetArg asset;
    if (!ResolveAsset("asset_clear_tags", argc, args, 1, &asset)) return;
    SetBool(result, Tag_ClearAsset(asset.index, asset.kind));
}

BUILTIN(F_AssetGetTags) {
    // The result starts as an empty array: a failed check returns it as it is, and PushString
    // appends to it.
    RValue_SetRealArray(result, 0, nullptr);
    if (!CountIn("asset_get_tags", argc, 1, 2)) return;
    AssetArg asset;
    if (!ResolveAsset("asset_get_tags", argc, args, 1, &asset)) return;
    for (const std::string& tag : Tag_GetAssetTags(asset.index, asset.kind)) PushString(result, tag);
}

BUILTIN(F_TagGetAssets) {
    RValue_SetRealArray(result, 0, nullptr);
    if (!CountIn("tag_get_assets", argc, 1, 1)) return;
    std::vector<std::string> tags;
    if (!Tag_ParseArgument(args, 0, "tag_get_assets", &tags)) return;
    for (const std::string& name : Tag_GetAssets(tags)) PushString(result, name);
}

BUILTIN(F_TagGetAssetIds) {
    RValue_SetRealArray(result, 0, nullptr);
    if (!CountIn("tag_get_asset_ids", argc, 2, 2)) return;
    std::vector<std::string> tags;
    if (!Tag_ParseArgument(args, 0, "tag_get_asset_ids", &tags)) return;
    const int32_t kind = Arg_GetInt32(args, 1);
    // Walks the store itself instead of calling Tag_GetAssetIds, which returns bare indices: the
    // references need each asset's kind too.
    const TagStore& store = Store();
    for (const TaggedAsset& asset : store.assets) {
        // Undoes Asset_MakeId: id 0x01000007 is kind 1, index 7.
        const int32_t assetKind = int32_t(asset.id >> 24);
        if ((kind != -1 && assetKind != kind) || !CarriesAny(asset, tags)) continue;
        // With kind -1 each reference carries the asset's own kind.
        RValue element;
        BuiltinVariable_SetRef(&element, 0x1000000 | assetKind, int32_t(asset.id & 0xFFFFFF));
        RValue_ArrayPush(result, &element);
    }
}

// The texts that name known tags, in order, each once.
std::vector<std::string> Resolve(const std::vector<std::string>& tags) {
    std::vector<std::string> out;
    for (const std::string& tag : tags) {
        // With only "a" known, the list a, b, a becomes just a.
        if (Store().known.count(tag) != 0 && std::find(out.begin(), out.end(), tag) == out.end()) {
            out.push_back(tag);
        }
    }
    return out;
}

// Finds the entry for the id or appends an empty one. The reference returned holds only until
// another entry is appended, which may move the list.
TaggedAsset& Insert(uint32_t id) {
    TagStore& store = Store();
    const auto it = store.byId.find(id);
    if (it != store.byId.end()) return store.assets[it->second];
    // The size before the append is the position the new entry is about to get.
    store.byId[id] = store.assets.size();
    store.assets.push_back(TaggedAsset{id, {}});
    return store.assets.back();
}

}  // namespace

bool Tag_AddToAsset(int32_t index, int32_t kind, const std::vector<std::string>& tags) {
    if (index < 0 || kind < 0) return false;
    // The entry is made before the tags are looked at, so even an empty list leaves an entry, and
    // with it a place in the order. The loop below adds no entries, so the reference stays good.
    TaggedAsset& asset = Insert(Asset_MakeId(index, kind));
    bool added = false;
    for (const std::string& tag : tags) {
        if (tag.empty()) continue;
        // The text becomes known even if the asset already carries it.
        Store().known.insert(tag);
        if (Carries(asset, tag)) continue;
        asset.tags.push_back(tag);
        added = true;
    }
    // True when at least one tag was new to the asset; adding only tags it already has gives
    // false.
    return added;
}

bool Tag_RemoveFromAsset(int32_t index, int32_t kind, const std::vector<std::string>& tags) {
    TaggedAsset* asset = Find(index, kind);
    if (asset == nullptr) return false;
    bool removed = false;
    for (const std::string& tag : Resolve(tags)) {
        // Removing a from a, b, c leaves c, b. If the match is itself the last tag, it is moved
        // onto itself and then dropped.
        const auto it = std::find(asset->tags.begin(), asset->tags.end(), tag);
        if (it == asset->tags.end()) continue;
        // The last tag takes the removed one's place.
        *it = std::move(asset->tags.back());
        asset->tags.pop_back();
        removed = true;
    }
    // The texts stay known and the entry stays in the list even when its last tag is gone, so
    // tagging the asset again keeps its old place in the order.
    return removed;
}

bool Tag_AssetHas(int32_t index, int32_t kind, const std::vector<std::string>& tags, bool all) {
    const TaggedAsset* asset = Find(index, kind);
    if (asset == nullptr) return false;
    // Duplicates go first because the sizes are compared below: a, a would otherwise count as two
    // given texts against one resolved, and fail although the asset has a.
    std::vector<std::string> given;
    for (const std::string& tag : tags) {
        if (std::find(given.begin(), given.end(), tag) == given.end()) given.push_back(tag);
    }
    const std::vector<std::string> resolved = Resolve(given);
    // A text dropped by Resolve is on no asset, so a query for all of them has already failed.
    if (all && resolved.size() < given.size()) return false;
    for (const std::string& tag : resolved) {
        const bool has = Carries(*asset, tag);
        if (all && !has) return false;
        if (!all && has) return true;
    }
    // Reached when no tag decided the matter: for all, none was missing; for any, none was found.
    // An empty list therefore gives true for all and false for any, provided the asset has an
    // entry.
    return all;
}

bool Tag_ClearAsset(int32_t index, int32_t kind) {
    TaggedAsset* asset = Find(index, kind);
    if (asset == nullptr) return false;
    // Only the tags go. Erasing the entry would shift the ones after it and leave their positions
    // in byId wrong.
    asset->tags.clear();
    return true;
}

// Takes a key already packed as by Asset_MakeId, and replaces the list where Tag_AddToAsset
// extends it. The texts are recorded as known first, because the move below empties the vector.
void Tag_SetAssetTags(uint32_t assetKey, std::vector<std::string> tags) {
    for (const std::string& tag : tags) Store().known.insert(tag);
    Insert(assetKey).tags = std::move(tags);
}

void Tag_AddKnown(const std::string& tag) { Store().known.insert(tag); }

// Returns a copy, so the caller can change the store while going through the result.
std::vector<std::string> Tag_GetAssetTags(int32_t index, int32_t kind) {
    const TaggedAsset* asset = Find(index, kind);
    return asset != nullptr ? asset->tags : std::vector<std::string>{};
}

std::vector<std::string> Tag_GetAssets(const std::vector<std::string>& tags) {
    std::vector<std::string> names;
    for (const TaggedAsset& asset : Store().assets) {
        if (!CarriesAny(asset, tags)) continue;
        const char* name = Asset_GetName(int32_t(asset.id & 0xFFFFFF), int32_t(asset.id >> 24));
        // An asset that no longer exists, or whose kind has no names, keeps its tags but is left
        // out of the result.
        if (name != nullptr) names.emplace_back(name);
    }
    return names;
}

// With kind -1 the indices of different kinds are mixed, and nothing in the result tells them
// apart.
std::vector<int32_t> Tag_GetAssetIds(const std::vector<std::string>& tags, int32_t kind) {
    std::vector<int32_t> indices;
    for (const TaggedAsset& asset : Store().assets) {
        if ((kind != -1 && int32_t(asset.id >> 24) != kind) || !CarriesAny(asset, tags)) continue;
        indices.push_back(int32_t(asset.id & 0xFFFFFF));
    }
    return indices;
}

// All three go together: a position left in byId would point past the end of the emptied list.
void Tag_Reset() {
    Store().assets.clear();
    Store().byId.clear();
    Store().known.clear();
}

bool Tag_ParseArgument(RValue* args, int parameter, const char* builtin, std::vector<std::string>* tags) {
    tags->clear();
    RValue* value = &args[parameter];
    const uint32_t kind = RValue_Kind(value);
    if (kind == VALUE_STRING) {
        tags->emplace_back(Arg_GetString(args, parameter));
        return true;
    }
    if (kind != VALUE_ARRAY) {
        // The position counts from 0 in the code and from 1 in the message.
        DebugConsole->Output("%s: parameter %d should be string or array of strings\n", builtin, parameter + 1);
        return false;
    }
    RefArray* array = value->arr;
    // An empty array is refused, not taken as an empty list of tags.
    if (array == nullptr || Array_GetLength(array) <= 0) {
        DebugConsole->Output("%s: array parameter %d invalid\n", builtin, parameter + 1);
        return false;
    }
    for (int32_t i = 0; i < Array_GetLength(array); ++i) {
        RValue* element = Array_GetItem(array, i);
        // Elements that are not strings are skipped without a message, so an array of numbers
        // succeeds with no tags. The element is passed as a one-entry argument list, hence
        // position 0.
        if (RValue_Kind(element) == VALUE_STRING) tags->emplace_back(Arg_GetString(element, 0));
    }
    return true;
}

void AssetTags_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"tag_get_asset_ids", F_TagGetAssetIds, 2},
        {"tag_get_assets", F_TagGetAssets, 1},
        {"asset_get_tags", F_AssetGetTags, 1},
        {"asset_add_tags", F_AssetTagOperation<0>, 2},
        {"asset_remove_tags", F_AssetTagOperation<1>, 2},
        {"asset_has_tags", F_AssetTagOperation<2>, 2},
        {"asset_has_any_tag", F_AssetTagOperation<3>, 2},
        {"asset_clear_tags", F_AssetClearTags, 1},
    };
    RegisterBuiltins(kEntries);
}
