// oClient: a player's end of a local-network game, on the host and on every
// joining machine. It connects to the host, sends its name, a keep-alive
// every two seconds and its key slots whenever they change, and keeps the
// last world frame the host sent for its Draw event (oClient_Draw.cpp). Its
// Clean Up releases its socket, buffer and list.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

// Keyboard keys, mouse buttons and gamepad inputs of the key slots.
constexpr int32_t kAnyKey = 1;
// The value GameMaker uses for any mouse button.
constexpr int32_t kAnyButton = -1;
// These follow GameMaker's gp_ constants, so they can go straight to the gamepad functions.
constexpr int32_t kFace1 = 32769, kFace2 = 32770, kFace3 = 32771, kFace4 = 32772;
constexpr int32_t kTriggerLeft = 32775, kTriggerRight = 32776, kStart = 32778;
// SwitchInput loops from kPadUp to kPadRight, so these four must stay an unbroken run.
constexpr int32_t kPadUp = 32781, kPadDown = 32782, kPadLeft = 32783, kPadRight = 32784;
constexpr int32_t kAxisH = 32785, kAxisV = 32786;

// Sets up the buffer, the socket and the key slots first, then connects and sends the name, as
// SendName works with the buffer and socket stored here.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_Create_0, self, other);
    frame.line(1);
    Global(gv_iOnline) = 1;
    Var(self, v_clientx) = 64;
    Var(self, v_clienty) = 192;
    Var(self, v_PlayerName) = Global(gv_serverName).get();
    Var(self, v_gpSlot) = 0;
    frame.line(6);
    // One buffer serves the client's name and keep-alive messages; each sender seeks back to the
    // start before writing.
    Var(self, v_buff) = frame.call(fn_buffer_create, online::kMessageBufferSize, online::kBufferGrow, 1);
    frame.line(7);
    Var(self, v_client) = frame.call(fn_network_create_socket, Global(gv_serverType).get());
    Global(gv_clientId) = Var(self, v_client).get();
    Global(gv_client) = Var(self, v_client).get();
    frame.line(10);
    Var(self, v_resetKeys) = 0;
    Var(self, v_locInput) = 0;
    Global(gv_NetworkState) = 1;
    frame.line(13);
    Var(self, v_allsprites) = frame.call(fn_ds_list_create);
    Var(self, v_sprites) = 0;
    Var(self, v_iName) = "";
    frame.line(16);
    for (int32_t i = 0; CValue(i) < Global(gv_allKeys).get(); ++i) {
        // The slots start as released, so a keyboard player who holds nothing causes no key
        // messages at first.
        Var(self, v_keys)[i] = CValue(false);
        Var(self, v_keyChanged)[i] = 0;
    }
    frame.line(20);
    Global(gv_isConnected) = frame.call(fn_network_connect_async, Var(self, v_client).get(), Global(gv_serverIp).get(),
                                       frame.call(fn_real, Global(gv_serverPort).get()));
    frame.line(21);
    // A negative result means that the attempt failed at once. Only a machine without a server of
    // its own reports it and restarts.
    if (Global(gv_server).get() == CValue(-1) && Global(gv_isConnected).get() < CValue(0)) {
        frame.call(fn_show_message, "Error - can not connect to server!!");
        frame.call(fn_game_restart);
    }
    frame.line(25);
    frame.call(fn_SendName, Var(self, v_PlayerName).get());
    frame.line(26);
    // The alarm counts steps, so two seconds are twice the room speed: 120 at 60 steps a second.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * 2;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_SendKeepAlive);
    frame.line(2);
    // An alarm fires once and has to be set again for the next message. After a failed send it may
    // still fire, but SendKeepAlive then finds a negative buffer and returns.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * 2;
}

// Returns the number 1 or 0, so that Sample can add up two inputs that share a slot.
CValue Held(ScriptFrame& frame, int32_t key) { return CValue(frame.call(fn_keyboard_check, key).truth() ? 1 : 0); }
CValue Button(ScriptFrame& frame, const CValue& pad, int32_t button) {
    return CValue(frame.call(fn_gamepad_button_check, pad, button).truth() ? 1 : 0);
}
CValue Mouse(ScriptFrame& frame, int32_t button) {
    return CValue(frame.call(fn_mouse_check_button, button).truth() ? 1 : 0);
}

// Gamepad mode ends on any key or mouse press (or a lost pad); it begins on
// the face button, start, a d-pad direction or the left stick.
void SwitchInput(ScriptFrame& frame, ZMObjectBase* self, const CValue& pad, bool connected) {
    frame.line(12);
    if (Var(self, v_locInput).get() == CValue(1)) {
        if (!connected || frame.call(fn_keyboard_check_pressed, kAnyKey).truth() ||
            frame.call(fn_mouse_check_button_pressed, kAnyButton).truth())
            Var(self, v_locInput) = 0;
        // Leaving here keeps a step that ended gamepad mode from starting it again.
        return;
    }
    if (!connected) return;
    frame.line(16);
    bool gamepad = Button(frame, pad, kFace1) > CValue(0) || Button(frame, pad, kStart) > CValue(0);
    // Once the flag is true, the remaining buttons are no longer asked.
    for (int32_t b = kPadUp; b <= kPadRight; ++b) gamepad = gamepad || Button(frame, pad, b) > CValue(0);
    gamepad = gamepad || frame.call(fn_gamepad_axis_value, pad, kAxisH) != CValue(0) ||
              frame.call(fn_gamepad_axis_value, pad, kAxisV) != CValue(0);
    if (gamepad) Var(self, v_locInput) = 1;
}

// The eleven key slots of this step, from the pad or the keyboard and mouse.
void Sample(ScriptFrame& frame, ZMObjectBase* self, const CValue& pad, CValue* slots) {
    frame.line(20);
    if (Var(self, v_locInput).get() == CValue(1)) {
        // Must come before the axes are read: a resting stick's small drift then reads as 0 and
        // not as a direction.
        frame.call(fn_gamepad_set_axis_deadzone, pad, Global(gv_deadzone).get());
        const CValue h = frame.call(fn_gamepad_axis_value, pad, kAxisH);
        const CValue v = frame.call(fn_gamepad_axis_value, pad, kAxisV);
        // Splits the signed axis into two slots: h = -0.4 gives left 1 and right 0, and a centred
        // stick gives 0 for both.
        const CValue left(h < CValue(0) ? 1 : 0), right(h > CValue(0) ? 1 : 0);
        const CValue up(v < CValue(0) ? 1 : 0), down(v > CValue(0) ? 1 : 0);
        // Slot 0 tells the host which device is in use, 1 for the pad and 0 for keyboard and
        // mouse. Changing the device therefore counts as a change of the slots.
        slots[0] = 1;
        // D-pad and stick together give 2. The host takes this as held, but going from 1 to 2
        // still differs from the last sample and sends the slots again.
        slots[1] = Button(frame, pad, kPadLeft) + left;
        slots[2] = Button(frame, pad, kPadUp) + up;
        slots[3] = Button(frame, pad, kPadRight) + right;
        slots[4] = Button(frame, pad, kPadDown) + down;
        slots[5] = Button(frame, pad, kFace1);
        slots[6] = Button(frame, pad, kFace2);
        slots[7] = Button(frame, pad, kFace3);
        slots[8] = Button(frame, pad, kFace4);
        slots[9] = Button(frame, pad, kTriggerRight);
        slots[10] = Button(frame, pad, kTriggerLeft);
        return;
    }
    frame.line(34);
    slots[0] = 0;
    // The movement slots take A, W, D and S or the matching arrow key, in the same left, up,
    // right, down order as the pad.
    slots[1] = Held(frame, 65) + Held(frame, 37);
    slots[2] = Held(frame, 87) + Held(frame, 38);
    slots[3] = Held(frame, 68) + Held(frame, 39);
    slots[4] = Held(frame, 83) + Held(frame, 40);
    slots[5] = Held(frame, 32);
    slots[6] = Held(frame, 88) + Mouse(frame, 2);
    slots[7] = Held(frame, 16);
    slots[8] = Held(frame, 18);
    // Slot 9 is Ctrl or the left mouse button here, and the right trigger on the pad.
    slots[9] = Held(frame, 17) + Mouse(frame, 1);
    slots[10] = Mouse(frame, 3);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_Step_0, self, other);
    frame.line(1);
    if (frame.call(fn_instance_exists, obj::o_control).truth()) {
        ZMObjectBase* const me = self;
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(me, v_gpSlot) = Var(control, v_gp_s).get()[0];
    }
    frame.line(3);
    // Key releases can go unseen without focus, so each slot is sent once as released; otherwise
    // the player could go on moving at the host.
    if (!frame.call(fn_window_has_focus).truth()) {
        if (Var(self, v_resetKeys).get() > CValue(0)) {
            for (int32_t i = 0; i < online::kRecordSlots; ++i) frame.call(fn_SendKey, i, 0);
            // Cleared so that the release goes out once and not on every step in the background.
            Var(self, v_resetKeys) = 0;
        }
        return;
    }
    frame.line(9);
    Var(self, v_resetKeys) = 1;
    const CValue pad = Var(self, v_gpSlot).get();
    const bool connected = frame.call(fn_gamepad_is_connected, pad).truth();
    // Runs before Sample, so the step in which the pad is first touched already reads the pad.
    SwitchInput(frame, self, pad, connected);
    CValue slots[online::kRecordSlots];
    Sample(frame, self, pad, slots);
    frame.line(46);
    bool same = true;
    // Compares with the slots as they were last sent; one difference is enough to send them.
    for (int32_t i = 0; i < online::kRecordSlots; ++i) same = same && slots[i] == Var(self, v_keyChanged).get()[i];
    if (same) return;
    frame.line(49);
    // All slots go out, not just the changed ones. The bound by allKeys leaves out slots that lie
    // outside the key array.
    for (int32_t i = 0; i < online::kRecordSlots && CValue(i) < Global(gv_allKeys).get(); ++i)
        frame.call(fn_SendKey, i, slots[i]);
    // Remembers what was sent, so an unchanged step returns above without any traffic.
    for (int32_t i = 0; i < online::kRecordSlots; ++i) Var(self, v_keyChanged)[i] = slots[i];
}

// A world frame from the host: as many whole records as the frame's bytes
// hold, never more than it declares.
void Networking(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_Other_68, self, other);
    frame.line(1);
    const CValue map = Builtin(self, b_async_load).get();
    const CValue id = frame.call(fn_ds_map_find_value, map, "id");
    frame.line(2);
    // Events of other sockets end here, as does anything that arrives while NetworkState is not 1.
    if (id != Var(self, v_client).get() || Global(gv_NetworkState).get() != CValue(1)) return;
    const CValue buffer = frame.call(fn_ds_map_find_value, map, "buffer");
    // Events that carry no buffer, such as the result of the connect, go no further.
    if (!frame.call(fn_is_real, buffer).truth()) return;
    const CValue size = frame.call(fn_ds_map_find_value, map, "size");
    if (!(size >= CValue(online::kFrameHead))) {
        frame.call(fn_show_debug_message, CValue("Online: ignored a world frame of ") + frame.call(fn_string, size) +
                                              CValue(" bytes, shorter than its head"));
        return;
    }
    frame.line(4);
    const CValue count = frame.call(fn_buffer_read, buffer, online::kBufferU32);
    const int64_t records = online::FrameRecords(count.real(), size.real());
    if (count != CValue(double(records)))
        frame.call(fn_show_debug_message, CValue("Online: a world frame claims ") + frame.call(fn_string, count) +
                                              CValue(" records and holds ") + frame.call(fn_string, double(records)));
    Var(self, v_sprites) = static_cast<double>(records);
    // The reads follow the layout of the frame's head: a 32-bit count, then x and y with 16 bits
    // each.
    Var(self, v_clientx) = frame.call(fn_buffer_read, buffer, online::kBufferS16);
    Var(self, v_clienty) = frame.call(fn_buffer_read, buffer, online::kBufferS16);
    frame.line(7);
    const CValue list = Var(self, v_allsprites).get();
    // Emptied first, so the list holds the latest frame and not a pile of old ones.
    frame.call(fn_ds_list_clear, list);
    for (int64_t r = 0; r < records; ++r) {
        // Each record is a run of 16-bit values closed by one 32-bit value. The list is flat, so
        // record r starts at index r * kRecordValues.
        for (int32_t k = 0; k < online::kRecordValues - 1; ++k)
            frame.call(fn_ds_list_add, list, frame.call(fn_buffer_read, buffer, online::kBufferS16));
        frame.call(fn_ds_list_add, list, frame.call(fn_buffer_read, buffer, online::kBufferS32));
    }
}

// Clean Up: the socket, the message buffer and the record list, unless a
// failed keep-alive has released the first two already.
void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_CleanUp_0, self, other);
    frame.line(1);
    // SendKeepAlive sets both handles to -1 once it has released them. The tests keep them from
    // being released a second time.
    if (Var(self, v_client).get() >= CValue(0)) frame.call(fn_network_destroy, Var(self, v_client).get());
    if (Var(self, v_buff).get() >= CValue(0)) frame.call(fn_buffer_delete, Var(self, v_buff).get());
    // Needs no such test, as SendKeepAlive leaves the list alone.
    frame.call(fn_ds_list_destroy, Var(self, v_allsprites).get());
    Var(self, v_client) = -1;
    Var(self, v_buff) = -1;
}

// Ties the five handlers to their oClient events. Nothing here calls them directly, so a handler
// without such a line would not run.
GameEvent g_create("oClient", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("oClient", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("oClient", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_networking("oClient", EVENT_OTHER, online::kAsyncNetworking, &Networking);
GameEvent g_cleanUp("oClient", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
