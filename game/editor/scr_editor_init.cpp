// scr_editor_init(): gives the caller the scan table (objName, objSprite,
// objDesc, shared by every caller), resets its block editor state and, for
// the player in the editor's room, rebuilds the layout saved in the planet's
// file in slot order.
#include <cstdint>

#include "engine/code/code_link.h"
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/editor/editor_scan_tables.h"
#include "game/editor/folder_names.h"
#include "game/editor/scan_table.h"

namespace {

// The three tables (object, sprite and tag text of every row) are the same
// for every caller: they are built once for each link of the game's code (a
// new data file is a new link) and each collector epoch, kept alive as the
// collector's roots, and every caller's variables share them. The scanner,
// the wiki and the editor only read them; their owner is no instance, so a
// write under any script's owner would copy first.
struct SharedTables {
    bool built = false;
    uint64_t generation = 0;
    uint32_t epoch = 0;
    // Each holds one reference; the collector's reset that ends the epoch
    // frees the arrays with everything else, so an older epoch's are only
    // forgotten.
    RValue names{};
    RValue sprites{};
    RValue descs{};
};

void Keep(RValue& held, const CValue& table) {
    RValue_CopyConstruct(&held, table.raw());
    GC_AddRoot(held.arr->m_wrapper);
}

// Lets go of the tables of an earlier link in this epoch: they live on only
// while callers still hold them.
void Drop(RValue& held) {
    GC_RemoveRoot(held.arr->m_wrapper);
    RValue_Free(&held);
}

SharedTables& Cache() {
    static SharedTables cache;
    return cache;
}

bool IsCurrent(const SharedTables& cache) {
    return cache.built && cache.epoch == GC_RootEpoch() && cache.generation == Code_LinkGeneration();
}

const SharedTables& TablesOf(ScriptFrame& frame) {
    SharedTables& cache = Cache();
    if (IsCurrent(cache)) return cache;
    const bool sameEpoch = cache.built && cache.epoch == GC_RootEpoch();
    if (sameEpoch) {
        for (RValue* held : {&cache.names, &cache.sprites, &cache.descs}) Drop(*held);
        cache.built = false;
    }
    const ArrayOwnerScope owner(reinterpret_cast<int64_t>(&cache));
    CValue names = frame.call(fn_array_create, scan_table::kRows, scan_table::kNoObject);
    for (int32_t i = 0; i < scan_table::kRows; ++i) names[i] = scan_table::ObjectAt(i);
    CValue sprites = frame.call(fn_array_create, scan_table::kScanMax, editor_roles::kPlaceholderSprite);
    CValue descs = frame.call(fn_array_create, scan_table::kScanMax, "???");
    for (int32_t i = 0; i < scan_table::kScanMax; ++i) {
        const int32_t object = scan_table::ObjectAt(i);
        if (object == scan_table::kNoObject) continue;
        sprites[i] = frame.call(fn_object_get_sprite, object);
        descs[i] = frame.call(fn_scrGetTags, object, "#");
    }
    Keep(cache.names, names);
    Keep(cache.sprites, sprites);
    Keep(cache.descs, descs);
    cache.built = true;
    cache.generation = Code_LinkGeneration();
    cache.epoch = GC_RootEpoch();
    return cache;
}

// The layout of the planet's file, slot by slot (objCreated holds 1 where a slot made an object).
void RebuildLayout(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    frame.call(fn_ini_open, frame.call(fn_scrEditorGetIni));
    for (int32_t n = 1; n <= editor_roles::kSlots; ++n) Var(self, v_objCreated)[n] = frame.call(fn_scrEditorLoad, n);
    frame.call(fn_ini_close);
}

RValue ScrEditorInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_editor_init, self, other, argc, args);
    frame.line(1);
    const bool editorRoom = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr);
    Var(self, v_editMax) = 221;
    Var(self, v_scanMax) = scan_table::kScanMax;
    if (editorRoom) Var(self, v_editMax) = Var(self, v_scanMax).get();
    frame.line(5);
    Var(self, v_editCooldown) = 60;
    Var(self, v_editorLerpX) = 0;
    Var(self, v_editorLerpY) = 0;
    Var(self, v_createBlock) = 0;
    Var(self, v_createBlockX) = 0;
    Var(self, v_createBlockY) = 0;
    Var(self, v_wikiListEnd) = 1;
    Var(self, v_editMoveX) = 0;
    Var(self, v_editMoveY) = 0;
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "objCreated").truth())
        Var(self, v_objCreated) = frame.call(fn_array_create, editor_roles::kSlots + 1, 0);
    frame.line(15);
    const SharedTables& tables = TablesOf(frame);
    frame.line(240);
    Var(self, v_objName) = CValue::Copy(tables.names);
    Var(self, v_objSprite) = CValue::Copy(tables.sprites);
    Var(self, v_objDesc) = CValue::Copy(tables.descs);
    frame.line(250);
    if (editorRoom && Builtin(self, b_object_index).get() == CValue(obj::o_player)) RebuildLayout(frame, self);
    return frame.ret();
}

GameScript g_script("scr_editor_init", &ScrEditorInit);

}  // namespace

bool EditorScanTables_AreSharedNames(const CValue& names) {
    // The current tables are alive (rooted), so no other array has their address.
    const SharedTables& cache = Cache();
    return names.isArray() && IsCurrent(cache) && names.raw()->arr == cache.names.arr;
}
