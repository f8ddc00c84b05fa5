// scrSaveLoadAsynch(): finishes a buffer request when its save/load event
// arrives (on o_init, o_control and the save-slot buttons). Each request is
// finished once: the first instance that sees it frees its buffer, hands a
// loaded text to its reader and sets the done marker. A load that failed is
// finished the same way (its reader sees an empty text). The script file's
// top-level code binds the buffer-path functions to their global names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/stats/script_file.h"

namespace {

constexpr int32_t kBufferString = 11;
constexpr int32_t kSeekStart = 0;

// Whether the event finishes the request of this kind (outstanding, same id).
bool Matches(const CValue& id, const GameVariable& request, const GameVariable& done) {
    // The second test lets a request finish only once. With request 7 and marker 3, event 7
    // matches; the marker then becomes 7, and the next instance that gets the same event is turned
    // away.
    return id == Global(request).get() && Global(done).get() != Global(request).get();
}

// The text a load buffer holds, opened as the current ini.
void OpenLoaded(ScriptFrame& frame, const CValue& buffer) {
    // The text stays empty when the buffer is gone or has no bytes. The ini is opened all the
    // same, so the reader and the ini_close that follow in the callers have one to work on.
    CValue text = "";
    if (frame.call(fn_buffer_exists, buffer).truth() && frame.call(fn_buffer_get_size, buffer) > CValue(0)) {
        // buffer_read starts at the buffer's current position, so it is moved to the start first.
        frame.call(fn_buffer_seek, buffer, kSeekStart, 0);
        text = frame.call(fn_buffer_read, buffer, kBufferString);
    }
    frame.call(fn_ini_open_from_string, text);
}

// The existence test lets a finish go through when the buffer is already gone.
void DeleteBuffer(ScriptFrame& frame, const CValue& buffer) {
    if (frame.call(fn_buffer_exists, buffer).truth()) frame.call(fn_buffer_delete, buffer);
}

// The shared end of the three saves. The commit must come before the unmount, and the marker is
// set last: from then on scrIsBusy sees the pair as equal and new transfers may start.
void FinishSave(ScriptFrame& frame, const GameVariable& buffer, const GameVariable& request, const GameVariable& done) {
    DeleteBuffer(frame, Global(buffer).get());
    frame.call(fn_scr_switch_commit);
    frame.call(fn_scr_switch_unmount);
    Global(done) = Global(request).get();
}

void Requests(ScriptFrame& frame, ZMObjectBase* self, const CValue& id) {
    frame.line(3);
    if (Matches(id, v_saveid, v_saved)) {
        FinishSave(frame, v_savebuff, v_saveid, v_saved);
        // Only the slot's save makes this call; the options and fog saves end with FinishSave
        // alone.
        frame.call(fn_scr_switch_cpuboost, 0);
    }
    if (Matches(id, v_saveido, v_savedo)) FinishSave(frame, v_savebuffo, v_saveido, v_savedo);
    if (Matches(id, v_saveidm, v_savedm)) FinishSave(frame, v_savebuffm, v_saveidm, v_savedm);
    frame.line(4);
    if (Matches(id, v_loadid, v_loaded)) {
        // The text is copied into the open ini here, so the reader no longer needs the buffer,
        // which is freed once the ini is closed.
        OpenLoaded(frame, Global(gv_loadbuff).get());
        frame.call(fn_scr_ini_load);
        frame.call(fn_ini_close);
        DeleteBuffer(frame, Global(gv_loadbuff).get());
        // The marker takes the request's id only after the reader has run, so scrIsBusy reports
        // the load as outstanding until the slot's values are in place.
        Global(gv_loaded) = Global(gv_loadid).get();
        frame.call(fn_scr_switch_unmount);
        if (Builtin(self, b_room).get() == CValue(rm::rm_saveslot))
            for (ZMObjectBase* button : frame.with(obj::o_saveslot)) Builtin(button, b_alarm, 0) = 10;
    }
    frame.line(5);
    if (Matches(id, v_loadido, v_loadedo)) {
        OpenLoaded(frame, Global(gv_loadbuffo).get());
        frame.call(fn_scr_ini_load_options);
        frame.call(fn_ini_close);
        DeleteBuffer(frame, Global(gv_loadbuffo).get());
        frame.call(fn_scr_switch_unmount);
        // These run after the options have been read and the ini closed, and before the marker is
        // set, so the load still counts as outstanding meanwhile.
        frame.call(fn_scr_skills_init);
        frame.call(fn_scr_weapon_init);
        frame.call(fn_scr_inv_init);
        // Both variables are set on the instance that finished the request; other instances that
        // get the event fail the match and keep theirs.
        Var(self, v_console_wait) = 0;
        Var(self, v_load_full) = 1;
        Global(gv_loadedo) = Global(gv_loadido).get();
    }
    frame.line(6);
    if (Matches(id, v_loadidm, v_loadedm)) {
        OpenLoaded(frame, Global(gv_loadbuffm).get());
        frame.call(fn_scr_ini_load_map);
        frame.call(fn_ini_close);
        DeleteBuffer(frame, Global(gv_loadbuffm).get());
        // Follows the reader, so the map is set up with the fog already loaded, and comes before
        // the marker that ends the request.
        frame.call(fn_scrMapInit);
        Global(gv_loadedm) = Global(gv_loadidm).get();
        frame.call(fn_scr_switch_unmount);
    }
}

// A save-slot button's own load: the request ids and buffers are kept in arrays on the button,
// indexed by slot, instead of in the global pairs that scrIsBusy compares.
void Summary(ScriptFrame& frame, ZMObjectBase* self, const CValue& id) {
    frame.line(7);
    const int32_t slot = Var(self, v_vav).get().toInt();
    // The range tests stand first because the slot indexes the arrays; a slot outside 0 to 4
    // returns before any access. A button whose own id differs from the event's leaves the event
    // to the others.
    if (slot < 0 || slot > 4 || id != Var(self, v_loadid_temp).get()[slot]) return;
    const CValue buffer = Var(self, v_loadbuff_temp).get()[slot];
    OpenLoaded(frame, buffer);
    frame.call(fn_scr_ini_load_slotstats);
    frame.call(fn_ini_close);
    DeleteBuffer(frame, buffer);
    frame.call(fn_scr_switch_unmount);
}

RValue ScrSaveLoadAsynch(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSaveLoadAsynch, self, other, argc, args);
    frame.line(1);
    // On the classic path there is nothing to finish, and without an instance there is no
    // async_load to read the event from.
    if (Global(gv_useBuffer).get() != CValue(1) || self == nullptr) return frame.ret();
    frame.line(2);
    const CValue id = frame.call(fn_ds_map_find_value, Builtin(self, b_async_load).get(), "id");
    // The buttons handle only their slot summaries; every other object that runs this script
    // handles the global requests.
    if (Builtin(self, b_object_index).get() != CValue(obj::o_saveslot)) {
        Requests(frame, self, id);
    } else {
        Summary(frame, self, id);
    }
    return frame.ret();
}

// Makes a pair from one name, the variable v_name and the function fn_name, both built with the
// same text, so that the table below can bind one to the other.
#define BUFFER_FUNCTION(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
BUFFER_FUNCTION(scr_ini_save_buffer)
BUFFER_FUNCTION(scr_ini_save_options_buffer)
BUFFER_FUNCTION(scr_ini_save_map_buffer)
BUFFER_FUNCTION(scr_ini_load_buffer)
BUFFER_FUNCTION(scr_ini_load_options_buffer)
BUFFER_FUNCTION(scr_ini_load_map_buffer)
BUFFER_FUNCTION(scr_ini_load_slotstats_buffer)
BUFFER_FUNCTION(scr_ini_load_buffer_create)
BUFFER_FUNCTION(scrSaveLoadAsynch)
#undef BUFFER_FUNCTION

const ScriptFileEntry kFunctions[] = {
    {&v_scr_ini_save_buffer, &fn_scr_ini_save_buffer},
    {&v_scr_ini_save_options_buffer, &fn_scr_ini_save_options_buffer},
    {&v_scr_ini_save_map_buffer, &fn_scr_ini_save_map_buffer},
    {&v_scr_ini_load_buffer, &fn_scr_ini_load_buffer},
    {&v_scr_ini_load_options_buffer, &fn_scr_ini_load_options_buffer},
    {&v_scr_ini_load_map_buffer, &fn_scr_ini_load_map_buffer},
    {&v_scr_ini_load_slotstats_buffer, &fn_scr_ini_load_slotstats_buffer},
    {&v_scr_ini_load_buffer_create, &fn_scr_ini_load_buffer_create},
    {&v_scrSaveLoadAsynch, &fn_scrSaveLoadAsynch},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrBuffer, self, other, argc, args);
    // The count is taken from the table itself, so a new entry is bound without a change here.
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameScript g_script("scrSaveLoadAsynch", &ScrSaveLoadAsynch);
GameGlobalScript g_file("scrBuffer", 10, &FileInit);

}  // namespace
