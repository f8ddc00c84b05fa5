// The ds_map builtins.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/ds_list.h"
#include "engine/stdlib/ds_map.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/stdlib/ds_text_form.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Gives the builtins one signature. Only argc and args are named beside the result, and bodies
// that don't use argc cast it to void.
#define DS_BUILTIN(name) void name(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args)

// Resolves the first argument to a map, and its index if asked for. The callers take DsLock before
// this call and keep it while they use the pointer, since the map could otherwise be destroyed
// under them.
CDS_Map* MapArg(RValue* args, int32_t* index = nullptr) {
    return static_cast<CDS_Map*>(DS_ArgEntry(args, 0, DS_KIND_MAP, index));
}

void SetNumber(RValue* result, double value) { RValue_InitReal(result, value); }

DS_BUILTIN(F_DsMapCreate) {
    // The bucket count sets the walk order but not the lookup cost, as lookups use the separate
    // index. Asking for 0 gives 256, and asking for 5000000 gives 1048576.
    uint32_t buckets = 256;
    if (argc > 0) {
        const int32_t n = Arg_GetInt32(args, 0);
        // Below 1 takes the default; the bucket array is bounded.
        if (n >= 1) buckets = static_cast<uint32_t>(n < (1 << 20) ? n : (1 << 20));
    }
    DsLock lock;
    DS_MakeRef(result, DS_KIND_MAP, DS_Maps().Add(new CDS_Map(buckets)));
}

DS_BUILTIN(F_DsMapDestroy) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    int32_t index = -1;
    // Destroys by index instead of deleting the pointer, so that a busy map is refused and the
    // table slot is released.
    if (MapArg(args, &index) != nullptr) DsMap_DestroyByIndex(index);
}

DS_BUILTIN(F_DsMapClear) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Clear();
}

DS_BUILTIN(F_DsMapCopy) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* destination = MapArg(args);
    if (destination == nullptr) return;
    const int32_t from = DS_ArgIndex(args, 1, DS_KIND_MAP);
    // If the source index yields no map, CopyFrom receives null and leaves the destination empty.
    destination->CopyFrom(DS_Maps().Get(from));
}

DS_BUILTIN(F_DsMapSize) {
    (void)argc;
    // The result is set before the map is looked up, here and in the builtins below, so an unknown
    // map gives a defined answer: size 0, empty 1, exists 0.
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Size());
}

DS_BUILTIN(F_DsMapEmpty) {
    (void)argc;
    RValue_InitReal(result, 1);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Size() == 0 ? 1 : 0);
}

DS_BUILTIN(F_DsMapAdd) {
    (void)argc;
    RValue_InitReal(result, 0);
    DsLock lock;
    // Gives 0 both for an unknown map and for a key already present, whose value is left as it
    // was.
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapSet) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Set(&args[1], &args[2], nullptr);
}

DS_BUILTIN(F_DsMapSetPre) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    // The result is the new value, whatever the key held before. F_DsMapSetPost gives the old
    // value instead, or the new one when the key was absent. If a key holds 3 and is set to 8,
    // this returns 8 and the other 3.
    DS_CopyOut(result, &args[2]);
    map->Set(&args[1], &args[2], nullptr);
}

DS_BUILTIN(F_DsMapSetPost) {
    (void)argc;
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
        // Replacing converts the argument to an index and checks it here with its own messages,
        // while adding leaves the check to DS_ArgIndex.
        index = RValue_ToInt32(&args[2]);
        if (kind == DS_KIND_LIST && !DS_Exists(DS_KIND_LIST, index)) {
            ReportError("Invalid list index for value");
            return;
        }
        // A map stored as its own nested map would be named for destruction by its own Clear.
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
    // The nested structure is stored as a number with a mark in the kind bits above the plain
    // kind: list 7 becomes 7.0 with DS_MARK_LIST. Clear uses the mark to destroy the structure,
    // and code that wants the bare number masks it off.
    RValue_InitReal(&marked, index);
    marked.kind |= kind == DS_KIND_MAP ? DS_MARK_MAP : DS_MARK_LIST;
    const bool done = replace ? map->Replace(&args[1], &marked) : map->Add(&args[1], &marked);
    // For a replace, 0 means that the key was new, not that the value was refused: Replace adds it
    // all the same. For an add, 0 means that the key existed and the map did not take the
    // structure.
    SetNumber(result, done ? 1 : 0);
}

DS_BUILTIN(F_DsMapAddList) { (void)argc; AddMarked(result, args, DS_KIND_LIST, false); }
DS_BUILTIN(F_DsMapAddMap) { (void)argc; AddMarked(result, args, DS_KIND_MAP, false); }
DS_BUILTIN(F_DsMapReplaceList) { (void)argc; AddMarked(result, args, DS_KIND_LIST, true); }
DS_BUILTIN(F_DsMapReplaceMap) { (void)argc; AddMarked(result, args, DS_KIND_MAP, true); }

DS_BUILTIN(F_DsMapReplace) {
    (void)argc;
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapDelete) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) map->Delete(&args[1]);
}

DS_BUILTIN(F_DsMapExists) {
    (void)argc;
    RValue_InitReal(result, 0);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) SetNumber(result, map->Find(&args[1]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapFindValue) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    // A missing key and a key that holds undefined give the same result; ds_map_exists tells them
    // apart.
    if (DsMapNode* node = map ? map->Find(&args[1]) : nullptr) DS_CopyOut(result, &node->value);
}

// Answers from the mark bits of the stored value, so a list index added as an ordinary number
// counts as no list. The result is undefined, not 0, when the key or the map is missing.
void MarkTest(RValue* result, RValue* args, uint32_t mark) {
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    if (DsMapNode* node = map ? map->Find(&args[1]) : nullptr) RValue_InitBool(result, (node->value.kind & mark) ? 1 : 0);
}

DS_BUILTIN(F_DsMapIsMap) { (void)argc; MarkTest(result, args, DS_MARK_MAP); }
DS_BUILTIN(F_DsMapIsList) { (void)argc; MarkTest(result, args, DS_MARK_LIST); }

// A null node stands for the end of the walk or a missing map, and both give undefined.
void KeyOf(RValue* result, const DsMapNode* node) {
    RValue_InitUndefined(result);
    if (node != nullptr) DS_CopyOut(result, &node->key);
}

DS_BUILTIN(F_DsMapFindFirst) {
    (void)argc;
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->First() : nullptr);
}

DS_BUILTIN(F_DsMapFindLast) {
    (void)argc;
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->Last() : nullptr);
}

DS_BUILTIN(F_DsMapFindNext) {
    (void)argc;
    DsLock lock;
    CDS_Map* map = MapArg(args);
    // Each step searches for the given key from the start of the map, so walking a whole map this
    // way takes time that grows with the square of its size.
    KeyOf(result, map ? map->FindNext(&args[1]) : nullptr);
}

DS_BUILTIN(F_DsMapFindPrevious) {
    (void)argc;
    DsLock lock;
    CDS_Map* map = MapArg(args);
    KeyOf(result, map ? map->FindPrevious(&args[1]) : nullptr);
}

// Keys and values are collected in the same walk order, so entry i of one array belongs to entry i
// of the other as long as the map has not changed between the calls.
void ToArray(RValue* result, int argc, RValue* args, bool keys) {
    RValue_InitUndefined(result);
    // The type is checked before the lock is taken and before the map is looked up, so a wrong
    // second argument is reported even for an unknown map.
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
        // A given array is extended, not overwritten: with 3 elements already there, the first
        // item goes to position 3.
        at = result->arr ? result->arr->m_length : 0;
    }
    for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
        // A plain copy of the node's value that holds no reference of its own, so it is not
        // released after the store. Masking removes the list or map mark, which has no place in an
        // array.
        RValue item = keys ? n->key : n->value;
        item.kind &= KIND_MASK;
        Array_SetIndexed(result, &item, nullptr, at++);
    }
}

void F_DsMapKeysToArray(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    ToArray(result, argc, args, true);
}
void F_DsMapValuesToArray(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    ToArray(result, argc, args, false);
}

DS_BUILTIN(F_DsMapWrite) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    if (CDS_Map* map = MapArg(args)) DsText_WriteMap(result, map);
}

DS_BUILTIN(F_DsMapRead) {
    (void)argc;
    RValue_InitUndefined(result);
    DsLock lock;
    CDS_Map* map = MapArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    // The map is emptied before the text is examined, so a null or unreadable text leaves an empty
    // map. The outcome is not returned to the script.
    if (map != nullptr) DsText_ReadMap(map, text);
}

}  // namespace

void DsMap_RegisterBuiltins() {
    // The number is the declared argument count and has to cover what the body reads: F_DsMapAdd
    // reads args[2] without testing argc, so its entry declares 3.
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
