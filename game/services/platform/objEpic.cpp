// objEpic: keeps the game signed in to the Epic online service: an account
// login, then a connect login with the account's access token, a second-factor
// prompt, one statistics query after login, the ids forgotten on logout, the
// registrations released at clean-up; in its start room it starts the game
// once signed in or after a time-out. Its operations answer through the
// engine's stubs (epic_service.h), so here only its own state, its lines and
// the time-out are seen. No token or code is ever written to the console, and
// a result with missing or mistyped entries changes nothing.
#include <cctype>
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/epic_service.h"
#include "game/services/platform/folder_names.h"

namespace {

// The start room of the Epic path (it has no row of its own in this build),
// the start-up room and the main menu room.
constexpr int32_t kEpicStartRoom = 8;
constexpr int32_t kStartUpRoom = 0;
constexpr int32_t kMenuRoom = 5;
constexpr int32_t kSocialAsync = 70;
constexpr int32_t kDialogAsync = 63;
// Credential kinds of the account login: a second-factor code, the launcher's
// exchange, and the persistent login of a returning player.
constexpr int32_t kLoginCode = 1, kLoginExchange = 2, kLoginPersistent = 6;
constexpr int32_t kScopes = 7;

bool InStartRoom(ZMObjectBase* self) { return Builtin(self, b_room).get() == CValue(kEpicStartRoom); }

void Register(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_NotifyID_Auth_LoginStatusChanged) = epic::Text(frame);
    Var(self, v_NotifyID_Connect_AuthExpiration) = epic::Text(frame);
    Var(self, v_NotifyID_Connect_LoginStatusChanged) = epic::Text(frame);
    Var(self, v_NotifyID_Achievements_UnlockedV2) = epic::Text(frame);
    Var(self, v_NotifyID_UI_DisplaySettingsUpdated) = epic::Number(frame);
}

void Login(ScriptFrame& frame, int32_t kind, const CValue& token) { epic::Number(frame, kind, kScopes, "", token, -4); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Create_0, self, other);
    frame.line(1);
    Global(gv_epicAccountId) = "";
    Global(gv_epicUserId) = "";
    Global(gv_epicStats) = 0;
    Global(gv_epicStore) = 1;
    frame.line(2);
    frame.call(fn_show_debug_message, "(=) EPIC CREATE!");
    frame.line(3);
    Var(self, v_identifier) = "";
    Var(self, v_RefreshPeriod_AccountID) = Builtin(self, b_room_speed).get() * CValue(60 * 10);
    Var(self, v_timeOut) = 200;
    Var(self, v_request_MFA) = -4;
    frame.line(4);
    Register(frame, self);
    frame.line(5);
    Login(frame, kLoginExchange, "");
}

void RoomStart(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Other_4, self, other);
    frame.line(1);
    if (!(Global(gv_epicStore).get() > CValue(0) && Global(gv_epicUserId).get() == CValue("") &&
          Builtin(self, b_room).get() == CValue(kMenuRoom)))
        return;
    frame.call(fn_show_debug_message,
               CValue("(=) EPIC LOGIN START - LOGIN REASON USER ID: ") + Global(gv_epicUserId).get());
    frame.line(2);
    if (!(Builtin(self, b_os_type).get() == CValue(0) && Global(gv_console).get() == CValue(0))) return;
    frame.call(fn_show_debug_message, "EPIC SDK INITIALIZING");
    Var(self, v_RefreshPeriod_AccountID) = Builtin(self, b_room_speed).get() * CValue(60);
    Var(self, v_request_MFA) = -4;
    Register(frame, self);
    if (Global(gv_epicUserId).get() == CValue("")) Login(frame, kLoginPersistent, "");
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Step_0, self, other);
    frame.line(1);
    epic::Text(frame);
    frame.line(2);
    if (!InStartRoom(self)) return;
    if (Var(self, v_timeOut).get() > CValue(0)) Var(self, v_timeOut) -= 1;
    else frame.call(fn_room_goto, kStartUpRoom);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_alarm, 0) = Var(self, v_RefreshPeriod_AccountID).get();
}

void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Alarm_1, self, other);
    frame.line(1);
    const CValue user = Global(gv_epicUserId).get();
    if (user == CValue("")) return;
    frame.call(fn_show_debug_message, "(=) EPIC QUERY STATS...");
    Var(self, v_identifier) = epic::Text(frame, user, user, -4, -4);
}

// True for the name of an entry that holds a credential (a token or a code).
bool IsCredential(const char* key) {
    std::string lower;
    for (const char* c = key; *c; ++c) lower += char(std::tolower(static_cast<unsigned char>(*c)));
    return lower.find("token") != std::string::npos || lower.find("code") != std::string::npos;
}

// The event map as JSON text without its credential entries.
CValue Shown(ScriptFrame& frame, const CValue& map) {
    const CValue copy = frame.call(fn_ds_map_create);
    frame.call(fn_ds_map_copy, copy, map);
    for (CValue key = frame.call(fn_ds_map_find_first, copy); !key.isUndefined();) {
        const CValue next = frame.call(fn_ds_map_find_next, copy, key);
        if (key.isString() && IsCredential(key.text())) frame.call(fn_ds_map_delete, copy, key);
        key = next;
    }
    const CValue text = frame.call(fn_json_encode, copy);
    frame.call(fn_ds_map_destroy, copy);
    return text;
}

// The result's status; -1 (no known status) when the service sent no number.
double StatusOf(ScriptFrame& frame, const CValue& event) {
    const CValue status = frame.call(fn_ds_map_find_value, event, "status");
    return status.kind() == VALUE_REAL ? status.real() : -1;
}

// A text entry of the result; "" when the service sent none.
CValue TextOf(ScriptFrame& frame, const CValue& event, const char* key) {
    const CValue value = frame.call(fn_ds_map_find_value, event, key);
    return value.isString() ? value : CValue("");
}

void AccountResult(ScriptFrame& frame, ZMObjectBase* self, const CValue& event) {
    const double status = StatusOf(frame, event);
    if (status == 0) {
        Builtin(self, b_alarm, 0) = Var(self, v_RefreshPeriod_AccountID).get();
        Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get();
        Global(gv_epicAccountId) = TextOf(frame, event, "AccountID");
        const CValue record = epic::Text(frame, Global(gv_epicAccountId).get());
        // A record without its token (the stubs answer an empty text) logs in with none.
        const CValue token = frame.call(fn_is_struct, record).truth()
                                 ? frame.call(fn_variable_struct_get, record, "AccessToken")
                                 : CValue("");
        epic::Text(frame, 0, token, "");
    } else if (status == 3) {
        if (InStartRoom(self)) frame.call(fn_room_goto, kStartUpRoom);
        epic::Text(frame, Global(gv_epicAccountId).get(), 0);
    } else if (status == 1060) {
        if (InStartRoom(self)) frame.call(fn_room_goto, kStartUpRoom);
        Var(self, v_request_MFA) = frame.call(fn_get_string_async, "token", "");
    }
}

void ConnectResult(ScriptFrame& frame, ZMObjectBase* self, const CValue& event) {
    const double status = StatusOf(frame, event);
    if (status == 0) {
        Global(gv_epicUserId) = TextOf(frame, event, "LocalUserId");
        if (InStartRoom(self)) {
            frame.call(fn_show_debug_message, "(=) EPIC INIT COMPLETE -> STARTING GAME");
            frame.call(fn_room_goto, kStartUpRoom);
        }
    } else if (status == 3) {
        epic::Text(frame);
    }
}

void StatsResult(ScriptFrame& frame, ZMObjectBase* self, const CValue& event) {
    const CValue request = TextOf(frame, event, "identifier");
    if (request == CValue("") || request != Var(self, v_identifier).get()) return;
    const CValue type = TextOf(frame, event, "type");
    if (StatusOf(frame, event) != 0) {
        frame.call(fn_show_debug_message,
                   type + CValue(" failed: ") +
                       frame.call(fn_string, frame.call(fn_ds_map_find_value, event, "status_message")));
        Global(gv_epicStats) = 0;
    } else {
        frame.call(fn_show_debug_message, type + CValue(" succeeded!"));
        Global(gv_epicStats) = 1;
    }
}

void SocialAsync(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Other_70, self, other);
    frame.line(1);
    const CValue event = Builtin(self, b_async_load).get();
    frame.call(fn_show_debug_message, CValue("(=) ASYNCH SOCIAL: ") + Shown(frame, event));
    frame.line(2);
    const CValue found = frame.call(fn_ds_map_find_value, event, "type");
    const std::string type = found.isString() ? found.text() : "";
    if (type == "EpicGames_Auth_Logout") {
        Global(gv_epicAccountId) = "";
        Global(gv_epicUserId) = "";
        Global(gv_epicStats) = 0;
    } else if (type == "EpicGames_Auth_Login" || type == "EpicGames_Auth_LinkAccount") {
        AccountResult(frame, self, event);
    } else if (type == "EpicGames_Connect_Login" || type == "EpicGames_Connect_CreateUser") {
        ConnectResult(frame, self, event);
    } else if (type == "EpicGames_Stats_QueryStats") {
        StatsResult(frame, self, event);
    }
}

void DialogAsync(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_Other_63, self, other);
    frame.line(1);
    const CValue event = Builtin(self, b_async_load).get();
    const CValue id = frame.call(fn_ds_map_find_value, event, "id");
    if (id.kind() != VALUE_REAL || id != Var(self, v_request_MFA).get()) return;
    if (!frame.call(fn_ds_map_find_value, event, "status").truth()) return;
    const CValue code = frame.call(fn_ds_map_find_value, event, "result");
    if (!code.isString() || code == CValue("")) return;
    frame.line(2);
    Login(frame, kLoginCode, code);
}

void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEpic_CleanUp_0, self, other);
    frame.line(1);
    Global(gv_epicStats) = 0;
    for (const GameVariable* handle :
         {&v_NotifyID_Auth_LoginStatusChanged, &v_NotifyID_Connect_AuthExpiration, &v_NotifyID_Connect_LoginStatusChanged,
          &v_NotifyID_Achievements_UnlockedV2, &v_NotifyID_UI_DisplaySettingsUpdated})
        epic::Text(frame, Var(self, *handle).get());
    frame.line(2);
    epic::Text(frame);
}

GameEvent g_create("objEpic", EVENT_CREATE, 0, &Create);
GameEvent g_roomStart("objEpic", EVENT_OTHER, EVENT_OTHER_ROOM_START, &RoomStart);
GameEvent g_step("objEpic", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_alarm0("objEpic", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("objEpic", EVENT_ALARM, 1, &Alarm1);
GameEvent g_social("objEpic", EVENT_OTHER, kSocialAsync, &SocialAsync);
GameEvent g_dialog("objEpic", EVENT_OTHER, kDialogAsync, &DialogAsync);
GameEvent g_cleanUp("objEpic", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
