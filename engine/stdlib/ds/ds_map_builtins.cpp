// The ds_map builtins.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Exposes the script maps as the ds_map functions: a typical one writes a fallback answer, takes
// the lock, turns its first argument into a map and lets CDS_Map do the work. The lock is held
// from the lookup until the map has been used, so no other holder of the lock can destroy the map
// in between. When no map is found the fallback stands. Nested structures are stored as index
// numbers with a mark in the kind, which AddMarked sets, MarkTest reads and ToArray strips.
CDS_Map* MapArg(RValue* args, int32_t* index = nullptr) {
    // A reference to a live map takes this short path. Everything else goes to DS_ArgEntry, which
    // also accepts plain numbers and reports those that name no map.
    if (CDS_Map* map = DS_LiveRefEntry(&args[0], DS_TAG_MAP, Stdlib_State().ds.maps, index)) return map;
    return static_cast<CDS_Map*>(DS_ArgEntry(args, 0, DS_KIND_MAP, index));
}

void SetNumber(RValue* result, double value) { RValue_InitReal(result, value); }

BUILTIN(F_DsMapCreate) {
    uint32_t buckets = CDS_Map::kDefaultBuckets;
    // With no argument the count stays 256. An argument of 0 or -5 keeps 256 too, 1000 is passed
    // on as 1000, and 2000000 is cut to 1048576.
    if (argc > 0) {
        const int32_t n = Arg_GetInt32(args, 0);
        // Below 1 takes the default; the bucket array is bounded.
        if (n >= 1) buckets = static_cast<uint32_t>(n < (1 << 20) ? n : (1 << 20));
    }
    DS_MakeRef(result, DS_KIND_MAP, DsMap_Create(buckets));
}

BUILTIN(F_DsMapDestroy) {
    RValue_InitUndefined(result);
    DsLock lock;
    int32_t index = -1;
    // DsMap_DestroyByIndex works from the table index, so MapArg is asked for the number as well
    // as the map. It takes the lock a second time, so the lock must allow nesting on one thread.
    if (MapArg(args, &index) != nullptr) DsMap_DestroyByIndex(index);
}

BUILTIN(F_DsMapClear) {
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Clear();
}

BUILTIN(F_DsMapCopy) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* destination = MapArg(args);
    // Without a destination the source argument is not read at all.
    if (destination == nullptr) return;
    const int32_t from = DS_ArgIndex(args, 1, DS_KIND_MAP);
    destination->CopyFrom(DS_Maps().Get(from));
}

BUILTIN(F_DsMapSize) {
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Size());
}

BUILTIN(F_DsMapEmpty) {
    // A missing map counts as empty: 1 is set first and replaced only once a map is found.
    RValue_InitReal(result, 1);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Size() == 0 ? 1 : 0);
}

BUILTIN(F_DsMapAdd) {
    RValue_InitReal(result, 0);
    DsLock lock;
    // Add refuses a present key, so the answer is 0 and the old value stays; ds_map_set and
    // ds_map_replace are the ones that overwrite.
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}

BUILTIN(F_DsMapSet) {
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Set(&args[1], &args[2], nullptr);
}

BUILTIN(F_DsMapSetPre) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    // The answer is the new value, while ds_map_set_post hands its result to Set and gets the old
    // value of a present key. With 5 stored and 6 given, this returns 6 and the other returns 5.
    DS_CopyOut(result, &args[2]);
    map->Set(&args[1], &args[2], nullptr);
}

BUILTIN(F_DsMapSetPost) {
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Set(&args[1], &args[2], result);
}

// ds_map_add_list / ds_map_add_map: the third argument, checked as a
// structure of that kind, stored with its mark.
void AddMarked(RValue* result, RValue* args, int32_t kind, bool replace) {
    RValue_InitReal(result, 0);
    DsLock lock;
    int32_t mapIndex = -1;
    CDS_Map* map = MapArg(args, &mapIndex);
    if (map == nullptr) return;
    int32_t index;
    if (!replace) {
        index = DS_ArgIndex(args, 2, kind);
    } else {
        index = RValue_ToInt32(&args[2]);
        if (kind == DS_KIND_LIST && !DS_Exists(DS_KIND_LIST, index)) {
            ReportError("Invalid list index for value");
            return;
        }
        // A map marked as its own value would name itself for destruction when cleared, so replace
        // turns it down. The existence test below could not catch this, since the map does exist.
        if (kind == DS_KIND_MAP && index == mapIndex) {
            ReportError("Unable to use same map for replace");
            return;
        }
        if (kind == DS_KIND_MAP && !DS_Exists(DS_KIND_MAP, index)) {
            ReportError("Invalid map index for value");
            return;
        }
    }
    RValue marked;
    RValue_InitReal(&marked, index);
    // The mark sits in kind bits outside KIND_MASK, on top of a plain real index. Readers mask it
    // off to get the number; DS_DestroyMarked uses it to choose the table.
    marked.kind |= kind == DS_KIND_MAP ? DS_MARK_MAP : DS_MARK_LIST;
    const bool done = replace ? map->Replace(&args[1], &marked) : map->Add(&args[1], &marked);
    // For a replace, 0 does not mean that nothing was stored: Replace adds the entry when the key
    // is absent and returns false.
    SetNumber(result, done ? 1 : 0);
}

BUILTIN(F_DsMapAddList) { AddMarked(result, args, DS_KIND_LIST, false); }
BUILTIN(F_DsMapAddMap) { AddMarked(result, args, DS_KIND_MAP, false); }
BUILTIN(F_DsMapReplaceList) { AddMarked(result, args, DS_KIND_LIST, true); }
BUILTIN(F_DsMapReplaceMap) { AddMarked(result, args, DS_KIND_MAP, true); }

BUILTIN(F_DsMapReplace) {
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}

BUILTIN(F_DsMapDelete) {
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Delete(&args[1]);
}

BUILTIN(F_DsMapExists) {
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Find(&args[1]) ? 1 : 0);
}

BUILTIN(F_DsMapFindValue) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    // This lookup moves the map's kept entry; ds_map_exists and the mark tests use the const Find,
    // which leaves it alone.
    if (DsMapNode* node = map ? map->FindAndKeep(&args[1]) : nullptr) DS_CopyOut(result, &node->value);
}

void MarkTest(RValue* result, RValue* args, uint32_t mark) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    // An absent key leaves undefined, which a script can tell from false, the answer for a present
    // value without this mark.
    if (DsMapNode* node = map ? map->Find(&args[1]) : nullptr) RValue_InitBool(result, (node->value.kind & mark) ? 1 : 0);
}

BUILTIN(F_DsMapIsMap) { MarkTest(result, args, DS_MARK_MAP); }
BUILTIN(F_DsMapIsList) { MarkTest(result, args, DS_MARK_LIST); }

void KeyOf(RValue* result, const DsMapNode* node) {
    // No node gives undefined, so an empty map, the end of a walk and a missing map all look the
    // same to the script.
    RValue_InitUndefined(result);
    if (node != nullptr) DS_CopyOut(result, &node->key);
}

BUILTIN(F_DsMapFindFirst) {
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->First() : nullptr);
}

BUILTIN(F_DsMapFindLast) {
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->Last() : nullptr);
}

BUILTIN(F_DsMapFindNext) {
    DsLock lock;
    CDS_Map* map = MapArg(args);
    // The place is found again from the key on every call, by comparing keys in map order.
    // Stepping through 1000 entries this way costs about 500000 comparisons, where ToArray follows
    // the nodes directly.
    KeyOf(result, map ? map->FindNext(&args[1]) : nullptr);
}

BUILTIN(F_DsMapFindPrevious) {
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->FindPrevious(&args[1]) : nullptr);
}

void ToArray(RValue* result, int argc, RValue* args, bool keys) {
    RValue_InitUndefined(result);
    // The optional array is checked before the lock and the lookup, so a wrong second argument is
    // reported without touching the map.
    if (argc > 1 && RValue_Kind(&args[1]) != VALUE_ARRAY) {
        ReportError("expected array got %s\n", RValue_KindName(&args[1]));
        return;
    }
    DsLock lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    int32_t at = 0;
    if (argc > 1) {
        RValue_Copy(result, &args[1]);
        // New items go after the existing ones: an array of length 3 gets the first entry at index
        // 3. With no array given and an empty map, nothing is stored and the result stays
        // undefined.
        at = result->arr ? result->arr->m_length : 0;
    }
    for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
        RValue item = keys ? n->key : n->value;
        // Only the copy loses its mark bits. The entry in the map keeps them, and the array
        // receives a nested map as its plain index.
        item.kind &= KIND_MASK;
        Array_SetIndexed(result, &item, nullptr, at++);
    }
}

BUILTIN(F_DsMapKeysToArray) {
    ToArray(result, argc, args, true);
}
BUILTIN(F_DsMapValuesToArray) {
    ToArray(result, argc, args, false);
}

BUILTIN(F_DsMapWrite) {
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) DsText_WriteMap(result, map);
}

BUILTIN(F_DsMapRead) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    if (map != nullptr) DsText_ReadMap(map, text);
}

}  // namespace

void DsMap_RegisterBuiltins() {
    // The number in an entry has to agree with what its function reads: F_DsMapSet uses args[2]
    // without looking at argc, so it is listed with 3.
    static const BuiltinEntry kEntries[] = {
        {"ds_map_create", F_DsMapCreate, 0},
        {"ds_map_destroy", F_DsMapDestroy, 1},
        {"ds_map_clear", F_DsMapClear, 1},
        {"ds_map_copy", F_DsMapCopy, 2},
        {"ds_map_size", F_DsMapSize, 1},
        {"ds_map_empty", F_DsMapEmpty, 1},
        {"ds_map_add", F_DsMapAdd, 3},
        {"ds_map_set", F_DsMapSet, 3},
        {"ds_map_set_pre", F_DsMapSetPre, 3},
        {"ds_map_set_post", F_DsMapSetPost, 3},
        {"ds_map_add_list", F_DsMapAddList, 3},
        {"ds_map_add_map", F_DsMapAddMap, 3},
        {"ds_map_replace", F_DsMapReplace, 3},
        {"ds_map_replace_list", F_DsMapReplaceList, 3},
        {"ds_map_replace_map", F_DsMapReplaceMap, 3},
        {"ds_map_delete", F_DsMapDelete, 2},
        {"ds_map_exists", F_DsMapExists, 2},
        {"ds_map_find_value", F_DsMapFindValue, 2},
        {"ds_map_is_map", F_DsMapIsMap, 2},
        {"ds_map_is_list", F_DsMapIsList, 2},
        {"ds_map_find_first", F_DsMapFindFirst, 1},
        {"ds_map_find_last", F_DsMapFindLast, 1},
        {"ds_map_find_next", F_DsMapFindNext, 2},
        {"ds_map_find_previous", F_DsMapFindPrevious, 2},
        {"ds_map_keys_to_array", F_DsMapKeysToArray, FUNCTION_ARGS_ANY},
        {"ds_map_values_to_array", F_DsMapValuesToArray, FUNCTION_ARGS_ANY},
        {"ds_map_write", F_DsMapWrite, 1},
        {"ds_map_read", F_DsMapRead, FUNCTION_ARGS_ANY},
    };
    RegisterBuiltins(kEntries);
}
