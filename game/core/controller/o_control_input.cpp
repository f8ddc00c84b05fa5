// o_control's small events: Alt+Enter noticed in Begin Step, the world map
// zoom on the mouse wheel, pads found or lost, finished asynchronous saves
// and loads, the store service shut down at game end, and the auto-aim
// switch on R.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"

namespace {

// Mouse event subtypes of the wheel and the key code of R.
constexpr int32_t kWheelUp = 60;
constexpr int32_t kWheelDown = 61;
// Subtype, within the Other events, of a finished asynchronous save or load.
constexpr int32_t kAsyncSaveLoad = 72;
constexpr int32_t kKeyR = 82;

// An entry of v_htmlDebug switches a handler off when it is not 0. Even with the entry at 0 the
// answer is false until v_can_init is 1, so early asynchronous events are dropped.
bool Switched(ZMObjectBase* self, int32_t entry) {
    const CValue flags = Var(self, v_htmlDebug).get();
    return flags[entry] == CValue(0) && Var(self, v_can_init).get() == CValue(1);
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Step_1, self, other);
    frame.line(1);
    // Key 18 is Alt and 13 is Enter. Each check adds 0 or 1, so the sum passes 1 only while both
    // are held.
    CValue held = frame.call(fn_keyboard_check, 18);
    held += frame.call(fn_keyboard_check, 13);
    // Set again in each step while both keys are down, so the 60 stays full until one of them is
    // released.
    if (held > CValue(1)) Var(self, v_altEnter) = 60;
}

void WheelUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Mouse_60, self, other);
    frame.line(1);
    // Works only while panel 4 is open. The limit is tested before the step, so 36 goes to 32 and
    // stops; the bounds 32 and 96 are met exactly only while the scale is a multiple of 4.
    if (Global(gv_inventory).get() == CValue(4) && Global(gv_worldMapScale).get() > CValue(32))
        Global(gv_worldMapScale) -= 4;
}

void WheelDown(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Mouse_61, self, other);
    frame.line(1);
    // The mirror of WheelUp: 92 goes to 96, and further turns do nothing.
    if (Global(gv_inventory).get() == CValue(4) && Global(gv_worldMapScale).get() < CValue(96))
        Global(gv_worldMapScale) += 4;
}

// A pad found or lost: logged, the controls counted again, and a pad lost
// during play pauses the game.
void AsyncSystem(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Other_75, self, other);
    frame.line(1);
    if (!Switched(self, 10)) return;
    // The map belongs to the running event and is valid only during it, so everything needed is
    // read out here and the map is not kept.
    const CValue map = Builtin(self, b_async_load).get();
    frame.line(2);
    const CValue type = frame.call(fn_ds_map_find_value, map, "event_type");
    // The text is built only when logging is on, which saves the string work otherwise.
    if (DebugLog_On()) {
        CValue text = "(=) GP Event = ";
        text += frame.call(fn_string, type);
        frame.call(fn_scr_debug_message, text);
    }
    frame.line(4);
    // The pad's number is used for the log alone; the reaction below is the same for any pad.
    const CValue pad = frame.call(fn_ds_map_find_value, map, "pad_index");
    if (DebugLog_On()) {
        CValue text = "(=) GP Pad = ";
        text += frame.call(fn_string, pad);
        frame.call(fn_scr_debug_message, text);
    }
    frame.line(6);
    const bool lost = type == CValue("gamepad lost");
    // Pauses only out of running play. In the menus, in an existing pause or with an inventory
    // panel open, the state is left as it is.
    if (lost && Global(gv_stage).get() > CValue(0) && Global(gv_pause).get() == CValue(0) &&
        Global(gv_inventory).get() == CValue(0))
        Global(gv_pause) = 1;
    frame.line(8);
    // Both kinds of event lead here, after the pause has been set; other event types change
    // nothing.
    if (lost || type == CValue("gamepad discovered")) frame.call(fn_scr_controls_init);
}

void AsyncSaveLoad(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Other_72, self, other);
    frame.line(1);
    if (Switched(self, 9)) frame.call(fn_scrSaveLoadAsynch);
}

void GameEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Other_3, self, other);
    frame.line(1);
    if (Global(gv_steam).get() > CValue(0)) frame.call(fn_steam_shutdown);
}

void KeyR(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_KeyPress_82, self, other);
    frame.line(1);
    // Flips between 0 and 1, which are the only values this arithmetic works for. Being a key
    // press event, it runs once per press and not while the key is held.
    Global(gv_autoAimSet) = CValue(1) - Global(gv_autoAimSet).get();
    frame.line(2);
    CValue text = "AUTO AIM ";
    // Read after the flip, so the message names the new state.
    text += Global(gv_autoAimSet).get() == CValue(0) ? "DISABLED" : "ENABLED";
    frame.call(fn_scr_popup, text, 12632256);
}

GameEvent g_beginStep("o_control", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_wheelUp("o_control", EVENT_MOUSE, kWheelUp, &WheelUp);
GameEvent g_wheelDown("o_control", EVENT_MOUSE, kWheelDown, &WheelDown);
GameEvent g_asyncSystem("o_control", EVENT_OTHER, EVENT_OTHER_ASYNC_SYSTEM, &AsyncSystem);
GameEvent g_asyncSaveLoad("o_control", EVENT_OTHER, kAsyncSaveLoad, &AsyncSaveLoad);
GameEvent g_gameEnd("o_control", EVENT_OTHER, EVENT_OTHER_GAME_END, &GameEnd);
GameEvent g_keyR("o_control", EVENT_KEYPRESS, kKeyR, &KeyR);

}  // namespace
