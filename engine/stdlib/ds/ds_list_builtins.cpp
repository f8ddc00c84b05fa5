// The ds_list builtins.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Resolves the first argument to its list for the builtins below. A live list reference is tried
// first; other arguments go through DS_ArgEntry, whose untyped entry is cast back to a list. The
// result can be null, so callers test it before use. A caller that needs the list's number passes
// `index`.
CDS_List* ListArg(RValue* args, int32_t* index = nullptr) {
    if (CDS_List* list = DS_LiveRefEntry(&args[0], DS_TAG_LIST, Stdlib_State().ds.lists, index)) return list;
    return static_cast<CDS_List*>(DS_ArgEntry(args, 0, DS_KIND_LIST, index));
}

BUILTIN(F_DsListCreate) {
    DS_MakeRef(result, DS_KIND_LIST, DsList_Create());
}

BUILTIN(F_DsListDestroy) {
    RValue_InitUndefined(result);
    // The lookup here serves to check the argument and get the index. Destruction goes by index
    // because DsList_DestroyByIndex also takes the list out of the registry, may keep its storage
    // for a later create, and leaves a busy list alone.
    int32_t index = -1;
    if (ListArg(args, &index) != nullptr) DsList_DestroyByIndex(index);
}

BUILTIN(F_DsListClear) {
    RValue_InitUndefined(result);
    // Taken before the lookup, so the lock covers both finding the list and destroying the
    // structures its marked elements name.
    DsLock lock;
    if (CDS_List* list = ListArg(args)) list->Clear();
}

BUILTIN(F_DsListCopy) {
    RValue_InitUndefined(result);
    CDS_List* destination = ListArg(args);
    // A source index with no list behind it gives null, and CopyFrom then clears the destination.
    // Copying a list onto itself changes nothing.
    if (destination != nullptr) destination->CopyFrom(DS_Lists().Get(DS_ArgIndex(args, 1, DS_KIND_LIST)));
}

BUILTIN(F_DsListSize) {
    RValue_InitReal(result, 0);
    if (CDS_List* list = ListArg(args)) RValue_InitReal(result, list->Size());
}

BUILTIN(F_DsListEmpty) {
    // Set before the lookup, so an argument that names no list reads as empty.
    RValue_InitReal(result, 1);
    if (CDS_List* list = ListArg(args)) RValue_InitReal(result, list->Size() == 0 ? 1 : 0);
}

BUILTIN(F_DsListAdd) {
    RValue_InitUndefined(result);
    if (argc < 2) return;
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    for (int i = 1; i < argc; ++i) {
        // A bitwise copy that holds no reference of its own, so it is not released here; Add takes
        // one where the value needs it. Mark bits are stripped from the copy, as a marked element
        // would make Clear destroy the structure it names.
        RValue plain = args[i];
        plain.kind &= KIND_MASK;
        list->Add(&plain);
    }
}

BUILTIN(F_DsListInsert) {
    RValue_InitUndefined(result);
    // A position equal to the size appends.
    if (CDS_List* list = ListArg(args)) list->Insert(Arg_GetInt32(args, 1), &args[2]);
}

BUILTIN(F_DsListReplace) {
    RValue_InitUndefined(result);
    if (CDS_List* list = ListArg(args)) list->Replace(Arg_GetInt32(args, 1), &args[2]);
}

BUILTIN(F_DsListDelete) {
    RValue_InitUndefined(result);
    if (CDS_List* list = ListArg(args)) list->Delete(Arg_GetInt32(args, 1));
}

BUILTIN(F_DsListFindIndex) {
    // -1 stands both for a value that is not found and for a missing list.
    RValue_InitReal(result, -1);
    if (CDS_List* list = ListArg(args)) RValue_InitReal(result, list->FindIndex(&args[1]));
}

BUILTIN(F_DsListFindValue) {
    RValue_InitUndefined(result);
    CDS_List* list = ListArg(args);
    if (RValue* slot = list ? list->GetValue(Arg_GetInt32(args, 1)) : nullptr) DS_CopyOut(result, slot);
}

// The result stays undefined when there is no such element, which a script can tell apart from
// false for an unmarked one.
void MarkTest(RValue* result, RValue* args, uint32_t mark) {
    RValue_InitUndefined(result);
    CDS_List* list = ListArg(args);
    if (RValue* slot = list ? list->GetValue(Arg_GetInt32(args, 1)) : nullptr)
        RValue_InitBool(result, (slot->kind & mark) ? 1 : 0);
}

BUILTIN(F_DsListIsList) { MarkTest(result, args, DS_MARK_LIST); }
BUILTIN(F_DsListIsMap) { MarkTest(result, args, DS_MARK_MAP); }

void MarkAs(RValue* result, RValue* args, uint32_t mark) {
    RValue_InitReal(result, -1);
    CDS_List* list = ListArg(args);
    RValue* slot = list ? list->GetValue(Arg_GetInt32(args, 1)) : nullptr;
    if (slot == nullptr) return;
    // The bit is added to the kind and the value stays as it was. From here on the list owns the
    // named structure: Clear, and so destroying the list, destroys it too.
    slot->kind |= mark;
    DS_CopyOut(result, slot);
}

BUILTIN(F_DsListMarkAsList) { MarkAs(result, args, DS_MARK_LIST); }
BUILTIN(F_DsListMarkAsMap) { MarkAs(result, args, DS_MARK_MAP); }

BUILTIN(F_DsListSort) {
    RValue_InitUndefined(result);
    if (CDS_List* list = ListArg(args)) list->Sort(Arg_GetBool(args, 1));
}

BUILTIN(F_DsListShuffle) {
    RValue_InitUndefined(result);
    // Shuffle makes eight random swaps per element, so a list of 5 gets 40.
    if (CDS_List* list = ListArg(args)) list->Shuffle();
}

BUILTIN(F_DsListWrite) {
    RValue_InitUndefined(result);
    if (CDS_List* list = ListArg(args)) DsText_WriteList(result, list);
}

BUILTIN(F_DsListRead) {
    RValue_InitUndefined(result);
    CDS_List* list = ListArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    // The count is tested first because the third argument is optional.
    const bool legacy = argc > 2 && Arg_GetInt32(args, 2) > 0;
    if (list != nullptr && text != nullptr) DsText_ReadList(list, text, legacy);
}

BUILTIN(F_DsListSet) {
    RValue_InitUndefined(result);
    int32_t index = -1;
    CDS_List* list = ListArg(args, &index);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    // Caught before SetGrow so that the message can name the list, whose index SetGrow does not
    // know.
    if (position < 0) {
        ReleaseConsole->Output("LIST %d index is negative (%d)\n", index, position);
        return;
    }
    // Writing position 5 of a list of size 2 makes its size 6.
    list->SetGrow(position, &args[2], nullptr);
}

BUILTIN(F_DsListSetPost) {
    RValue_InitUndefined(result);
    // SetGrow copies the old content into the result before it stores the new value.
    if (CDS_List* list = ListArg(args)) list->SetGrow(Arg_GetInt32(args, 1), &args[2], result);
}

BUILTIN(F_DsListSetPre) {
    RValue_InitUndefined(result);
    CDS_List* list = ListArg(args);
    if (list == nullptr) return;
    const int32_t position = Arg_GetInt32(args, 1);
    list->SetGrow(position, &args[2], nullptr);
    // The result is the value just passed in; after a negative position, which SetGrow reports, it
    // stays undefined.
    if (position >= 0) DS_CopyOut(result, &args[2]);
}

}  // namespace

void DsList_RegisterBuiltins() {
    // For builtins with optional or repeated arguments, which check argc themselves.
    constexpr int32_t ANY = FUNCTION_ARGS_ANY;
    static const BuiltinEntry kEntries[] = {
        {"ds_list_create", F_DsListCreate, 0},
        {"ds_list_destroy", F_DsListDestroy, 1},
        {"ds_list_clear", F_DsListClear, 1},
        {"ds_list_copy", F_DsListCopy, 2},
        {"ds_list_size", F_DsListSize, 1},
        {"ds_list_empty", F_DsListEmpty, 1},
        {"ds_list_add", F_DsListAdd, ANY},
        {"ds_list_insert", F_DsListInsert, 3},
        {"ds_list_replace", F_DsListReplace, 3},
        {"ds_list_delete", F_DsListDelete, 2},
        {"ds_list_find_index", F_DsListFindIndex, 2},
        {"ds_list_find_value", F_DsListFindValue, 2},
        {"ds_list_is_list", F_DsListIsList, 2},
        {"ds_list_is_map", F_DsListIsMap, 2},
        {"ds_list_mark_as_list", F_DsListMarkAsList, 2},
        {"ds_list_mark_as_map", F_DsListMarkAsMap, 2},
        {"ds_list_sort", F_DsListSort, 2},
        {"ds_list_shuffle", F_DsListShuffle, 1},
        {"ds_list_write", F_DsListWrite, 1},
        {"ds_list_read", F_DsListRead, ANY},
        {"ds_list_set", F_DsListSet, 3},
        {"ds_list_set_post", F_DsListSetPost, 3},
        {"ds_list_set_pre", F_DsListSetPre, 3},
    };
    RegisterBuiltins(kEntries);
}
