// The rollback builtins and builtin variables: session settings, creating,
// starting and leaving a session, inputs, player info and preferences.
#include <cstring>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/process.h"
#include "engine/core/random.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"

namespace {

// Connects the script-facing rollback functions and variables to the one rollback state in the
// network state. Settings made before a session are stored there; rollback_create_game then builds
// the session, passes the stored values to its backend and fills in the players. Afterwards some
// builtins also forward changes straight to that backend, while the session-setup ones report an
// order error. Input and player info can be read only while the game is running. The register
// functions at the end make these functions and variables known to the script runtime.
constexpr const char* kOrder = " must be called before rollback_create_game and rollback_join_game.";

// Guards settings that are read once at creation. Returns true after reporting the error, and the
// caller must then leave the state unchanged.
bool RefusedAfterCreate(const char* name) {
    if (!Net_State().rollback.created) return false;
    ReportError("%s%s", name, kOrder);
    return true;
}

void EnterManagedMode() {
    // Set before the session is built, so the setup builtins are refused from here on even if no
    // session results.
    Net_State().rollback.created = true;
    CollisionTree_ExcludeManaged();
    Random_SetReadOnly(true);
}

// Null before creation and after the multiplayer branch has dropped its session, so callers test
// the result before using it.
RollbackBackend* Backend() {
    RollbackGame& game = Net_State().rollback;
    return game.session ? game.session->Backend() : nullptr;
}

// The value of launch parameter "key=value" on the command line; "" when none.
std::string LaunchParameter(const char* key) {
    const std::string& line = Process_State().commandLine;
    size_t at = 0;
    bool first = true;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(at, end - at);
        at = end;
        // The first word is the program itself and is never taken for a parameter. From "game.exe
        // api_env=test", the key api_env gives "test".
        if (first) {
            first = false;
            continue;
        }
        const size_t eq = word.find('=');
        // Returns what follows the first equals sign, so a value may contain more of them. The
        // first match wins.
        if (eq != std::string::npos && word.compare(0, std::strlen(key), key) == 0) return word.substr(eq + 1);
    }
    return {};
}

// Replaces an existing entry for the player. The id counts from 0 and is used as is in the name,
// so the first is "player 0".
void AddPlayerInfo(int32_t player, bool guest) {
    RollbackPlayerInfo info;
    info.name = "player " + std::to_string(player);
    info.guest = guest;
    info.avatarSprite = -1;
    Net_State().rollback.playerInfo[player] = info;
}

// The player id of rollback_get_input and rollback_get_info.
int32_t PlayerArg(ZMObjectBase* self, int argc, RValue* args, const char* builtin) {
    // An explicit argument wins over the instance's own player_id, so a script can ask about
    // another player.
    if (argc > 0) return Arg_GetInt32(args, 0);
    RValue* value = self ? ZMObjectBase_FindVarByName(self, "player_id") : nullptr;
    // An unset or undefined player_id counts as missing, as does a call with no instance;
    // converting it would hide the script's mistake.
    if (!value || RValue_Kind(value) == VALUE_UNSET || RValue_Kind(value) == VALUE_UNDEFINED) {
        ReportError("Could not find player_id on this instance, you need to pass it in to %s().", builtin);
        return 0;
    }
    return RValue_ToInt32(value);
}

// Makes an empty struct in the result and gives it the class name of a struct literal. The object
// is tested first because callers also handle a result without one.
void SetStruct(RValue* result) {
    Struct_CreateValue(result);
    if (result->obj) result->obj->m_class = "___struct___";
}

// --- builtins ---------------------------------------------------------------------------
BUILTIN(F_UseManualStart) {
    if (!RefusedAfterCreate("rollback_use_manual_start")) Net_State().rollback.manualStart = true;
}

BUILTIN(F_UseLateJoin) {
    if (!RefusedAfterCreate("rollback_use_late_join")) Net_State().rollback.lateJoinAllowed = true;
}

BUILTIN(F_Chat) {
    RollbackGame& game = Net_State().rollback;
    // Only a multiplayer session has to wait for a connection; the local session types pass this
    // test.
    if (game.sessionType == kRollbackSessionMultiplayer && !game.connected) {
        ReportError(
            "Could not call rollback_chat before fully connected to the game. Try waiting for the rollback_game_info "
            "event.");
        return;
    }
    if (argc > 0) (void)Arg_GetString(args, 0);
    if (argc > 1) (void)Arg_GetInt32(args, 1);
}

BUILTIN(F_UsePlayerPrefs) {
    if (RefusedAfterCreate("rollback_use_player_prefs")) return;
    RollbackGame& game = Net_State().rollback;
    game.usePlayerPrefs = true;
    // Encoded at once, so later changes to the script's value do not alter the stored defaults.
    // Without an argument the earlier defaults stay.
    if (argc > 0) game.defaultPrefs = Rollback_EncodePrefs(&args[0]);
}

BUILTIN(F_SetPlayerPrefs) {
    RollbackGame& game = Net_State().rollback;
    if (!game.usePlayerPrefs) ReportError("rollback_use_player_prefs must be called before rollback_set_player_prefs.");
    // Preferences are fixed once the game runs, so the call leaves here before anything is encoded
    // or stored.
    if (game.running) {
        ReportError("rollback_set_player_prefs has to be called before rollback_start_game.");
        return;
    }
    RValue undefined;
    RValue_InitUndefined(&undefined);
    // A call without an argument stores an encoded undefined value, which still counts as set
    // preferences.
    const RollbackPrefs prefs = Rollback_EncodePrefs(argc > 0 ? &args[0] : &undefined);
    // With a session the bytes go straight to the backend and the defaults stay as they are.
    // Without one they become the defaults that rollback_create_game applies.
    if (RollbackBackend* backend = Backend()) {
        if (backend->SetLocalPrefs(prefs.data.data(), prefs.size) != kRollbackOk) {
            ReportError("rollback_set_player_prefs failed to set the preferences.");
        }
        return;
    }
    game.defaultPrefs = prefs;
}

BUILTIN(F_GetPlayerPrefs) {
    RollbackGame& game = Net_State().rollback;
    if (!game.usePlayerPrefs) ReportError("rollback_use_player_prefs must be called before rollback_get_player_prefs.");
    const int32_t player = argc > 0 ? Arg_GetInt32(args, 0) : game.localPlayerId;
    auto found = game.playerPrefs.find(player);
    // A player without preferences gives undefined, so scripts can tell this from a stored value.
    if (found == game.playerPrefs.end() || !found->second.set) {
        RValue_InitUndefined(result);
        return;
    }
    Rollback_DecodePrefs(found->second, result);
}

BUILTIN(F_DefinePlayer) {
    RollbackGame& game = Net_State().rollback;
    const int32_t object = Arg_GetInt32(args, 0);
    // After creation, a repeated call with the same object is allowed, so setup code may run
    // again; a different object is refused.
    if (game.created && object != game.playerObject) {
        ReportError("rollback_define_player%s", kOrder);
        return;
    }
    game.playerObject = object;
    // A second argument that is not a string is ignored and the earlier layer is kept.
    if (argc > 1 && RValue_Kind(&args[1]) == VALUE_STRING) game.playerLayer = RValue_GetStringOrEmpty(&args[1]);
}

BUILTIN(F_DefineInput) {
    if (RefusedAfterCreate("rollback_define_input")) return;
    // Anything but a struct with a live object is ignored without an error.
    if (argc > 0 && RValue_Kind(&args[0]) == VALUE_OBJECT && args[0].obj) RollbackInput_Define(args[0].obj);
}

BUILTIN(F_DefineMockInput) {
    if (RefusedAfterCreate("rollback_define_mock_input")) return;
    // The struct is checked before the player number is read, so a wrong second argument changes
    // nothing.
    if (argc > 1 && RValue_Kind(&args[1]) == VALUE_OBJECT && args[1].obj) {
        RollbackInput_DefineMock(Arg_GetInt32(args, 0), args[1].obj);
    }
}

BUILTIN(F_DefineFrameDelay) {
    Net_State().rollback.frameDelay = Arg_GetInt32(args, 0);
    // Works before and after creation: the state keeps the value, and a live backend gets it at
    // once.
    if (RollbackBackend* backend = Backend()) backend->SetFrameDelay(Net_State().rollback.frameDelay);
}

BUILTIN(F_DefineExtraLatency) {
    Net_State().rollback.extraLatency = Arg_GetInt32(args, 0);
    // Follows the same pattern as the frame delay, with the stored value passed on only when a
    // session exists.
    if (RollbackBackend* backend = Backend()) backend->SetExtraLatency(Net_State().rollback.extraLatency);
}

BUILTIN(F_CreateGame) {
    RollbackGame& game = Net_State().rollback;
    // Comes before the arguments are checked, so even a refused player count leaves managed mode
    // on.
    EnterManagedMode();
    // The kind is tested before the cast, because only an instance has the flags that are read
    // through it. An unmanaged caller gets a warning, not a refusal.
    const bool managedCaller = self && self->m_kind == OBJECT_KIND_INSTANCE &&
                               (static_cast<CInstance*>(self)->m_instanceFlags & INSTANCE_FLAG_MANAGED);
    if (!managedCaller) DebugConsole->Output("Warning: Function rollback_create_game is called from an unmanaged instance.\n");
    const std::string host = LaunchParameter("api_env");
    // The launch parameter replaces the stored host only when it has a value.
    if (!host.empty()) game.apiHost = host;
    game.numPlayers = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    if (game.numPlayers < 1 || game.numPlayers > 4) {
        ReportError("rollback_create_game, number of players set to %d but must be in the range 1 to 4.",
                    game.numPlayers);
    }
    // Leaving out the second argument, or passing true, chooses the sync test. With false, one
    // player gives single player and three players give multiplayer.
    game.sessionType = (argc < 2 || Arg_GetBool(args, 1)) ? kRollbackSessionSyncTest
                       : game.numPlayers == 1               ? kRollbackSessionSinglePlayer
                                                            : kRollbackSessionMultiplayer;
    // Placed before the session starts, because the sync test below is handed recordSize from the
    // input state.
    RollbackInput_Finalize();
    game.session = std::make_unique<RollbackSession>();
    if (game.sessionType == kRollbackSessionSyncTest) {
        DebugConsole->Output("Starting in local synctest mode, all events will fire twice.\n");
        game.session->StartSyncTest(&Net_State().rollbackListener, game.numPlayers, Net_State().rollbackInput.recordSize,
                                    game.manualStart, game.usePlayerPrefs);
        // A choice made before creation found no backend to go to, so it is passed on here.
        game.session->Backend()->SetRandomInput(game.randomInput);
        Rollback_InstallDriver();
        Run_SetRollbackActive(true);
        game.localPlayerId = 0;
        // Player 0 is the local user and the rest are guests. For i = 2 the info is a guest named
        // "player 2", while the backend gets type 1 and number 3, as its numbers start at 1.
        for (int32_t i = 0; i < game.numPlayers; ++i) {
            AddPlayerInfo(i, i > 0);
            int32_t handle = 0;
            game.session->Backend()->AddPlayer(i == 0 ? 0 : 1, i + 1, &handle);
            // The defaults go to each player by index, since the sync test plays them all on this
            // machine. Nothing is sent when no defaults were set.
            if (game.defaultPrefs.set &&
                game.session->Backend()->SetPlayerPrefs(game.defaultPrefs.data.data(), game.defaultPrefs.size, i) !=
                    kRollbackOk) {
                ReportError("rollback_create_game failed to set the default player preferences.");
            }
        }
    } else if (game.sessionType == kRollbackSessionSinglePlayer) {
        DebugConsole->Output("Starting in single player mode.\n");
        game.session->StartSinglePlayer(&Net_State().rollbackListener, game.manualStart, game.usePlayerPrefs);
        Rollback_InstallDriver();
        game.localPlayerId = 0;
        AddPlayerInfo(0, false);
        int32_t handle = 0;
        // The player is added before the preferences are set, so the backend already knows who
        // they belong to.
        game.session->Backend()->AddPlayer(0, 1, &handle);
        if (game.defaultPrefs.set &&
            game.session->Backend()->SetLocalPrefs(game.defaultPrefs.data.data(), game.defaultPrefs.size) !=
                kRollbackOk) {
            ReportError("rollback_create_game failed to set the default player preferences.");
        }
    } else {
        // Dropping the session makes Backend() return null, so later builtins do not reach a
        // backend that was never started.
        game.session.reset();
        ReportError("Multiplayer rollback is only supported in the lumvex target.");
    }
}

BUILTIN(F_JoinGame) {
    // No session is made, yet the created flag is set, so the setup builtins report an order error
    // after this call too.
    EnterManagedMode();
    DebugConsole->Output("Warning: You can only join multiplayer games in the lumvex target.\n");
    RValue_InitBool(result, false);
}

BUILTIN(F_StartGame) {
    RollbackBackend* backend = Backend();
    // Does nothing without a session or when the game already runs, so a repeated call does not
    // start it twice.
    if (backend && !Net_State().rollback.running) backend->Start();
}

BUILTIN(F_LeaveGame) {
    RollbackGame& game = Net_State().rollback;
    CollisionTree_IncludeManaged();
    // Only the flags change here and the session object stays in place. Since running is now
    // false, rollback_get_input and rollback_get_info report errors again.
    game.ending = true;
    game.running = false;
}

BUILTIN(F_GetInput) {
    RollbackGame& game = Net_State().rollback;
    if (!game.running) {
        ReportError("Do not read player input before the game has started. Call to rollback_get_input().");
        // The result is an object value with no object behind it, not undefined, so it keeps the
        // kind that a successful call returns.
        result->obj = nullptr;
        result->flags = 0;
        result->kind = VALUE_OBJECT;
        return;
    }
    const int32_t player = PlayerArg(self, argc, args, "rollback_get_input");
    // The last argument tells the input code whether this is a sync test.
    RollbackInput_GetStruct(result, player, game.sessionType == kRollbackSessionSyncTest);
}

BUILTIN(F_GetInfo) {
    RollbackGame& game = Net_State().rollback;
    if (!game.running) {
        ReportError("Do not read player info before the game has started. Call to rollback_get_info().");
        result->obj = nullptr;
        result->flags = 0;
        result->kind = VALUE_OBJECT;
        return;
    }
    const int32_t player = PlayerArg(self, argc, args, "rollback_get_info");
    // Made before the range check, so a bad player id leaves an empty struct in the result.
    SetStruct(result);
    ZMObjectBase* out = result->obj;
    if (!out) return;
    if (player < 0 || player >= game.numPlayers) {
        ReportError("Info player_id %d is out of range.", player);
        return;
    }
    auto found = game.playerInfo.find(player);
    RollbackPlayerInfo info;
    if (found != game.playerInfo.end()) {
        // Works on a copy, so filling in the fallback below never adds an entry to the stored
        // player table.
        info = found->second;
    } else if (game.numPlayers == 1 || game.sessionType == kRollbackSessionSyncTest) {
        // Local sessions can do without stored info: player 1 is then called "local player 1" and
        // gets sprite 0, where AddPlayerInfo uses -1.
        info.name = "local player " + std::to_string(player);
        info.avatarSprite = 0;
    } else {
        ReportError("Failed to get user info for player_id %d.", player);
    }
    out->AddString("player_name", info.name.c_str(), VALUE_FLAGS_LITERAL_MEMBER);
    out->AddString("player_avatar_url", info.avatarUrl.c_str(), VALUE_FLAGS_LITERAL_MEMBER);
    out->AddReal("player_avatar_sprite", info.avatarSprite, VALUE_FLAGS_LITERAL_MEMBER);
    // The guest flag becomes a word for scripts; in a sync test, player 0 reads "User" and the
    // others "Guest".
    out->AddString("player_type", info.guest ? "Guest" : "User", VALUE_FLAGS_LITERAL_MEMBER);
    out->AddString("player_user_id", info.userId.c_str(), VALUE_FLAGS_LITERAL_MEMBER);
}

BUILTIN(F_UseRandomInput) {
    Net_State().rollback.randomInput = Arg_GetBool(args, 0);
    // Before creation only the stored flag changes, and the sync-test branch of
    // rollback_create_game hands it to the new backend.
    if (RollbackBackend* backend = Backend()) backend->SetRandomInput(Net_State().rollback.randomInput);
}

BUILTIN(F_DisplayEvents) {
    // A call without an argument turns the display on; passing false turns it off again.
    Net_State().rollback.displayEvents = argc > 0 ? Arg_GetBool(args, 0) : true;
}

BUILTIN(F_SyncOnFrame) {
    RollbackBackend* backend = Backend();
    // False without a session, and also when the backend answers with anything but kRollbackOk.
    RValue_InitBool(result, backend && backend->MarkFrame(0) == kRollbackOk);
}

// --- variables --------------------------------------------------------------------------
bool GetCurrentFrame(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitInt64(result, Net_State().rollback.currentFrame);
    return true;
}
bool GetConfirmedFrame(ZMObjectBase*, int32_t, RValue* result) {
    RollbackGame& game = Net_State().rollback;
    // Read from the session, unlike rollback_current_frame, which comes from the game state. It is
    // -1 while there is no session.
    RValue_InitInt64(result, game.session ? game.session->GetCurrentFrame() : -1);
    return true;
}
bool GetEventId(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitInt64(result, Net_State().rollback.eventId);
    return true;
}
bool GetEventParam(ZMObjectBase*, int32_t, RValue* result) {
    // Hands out the stored object itself, so a change a script makes to it is seen by other
    // readers. Without a parameter the value is undefined, not a null object.
    result->obj = Net_State().rollback.eventParam;
    result->flags = 0;
    result->kind = result->obj ? VALUE_OBJECT : VALUE_UNDEFINED;
    return true;
}
bool GetGameRunning(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitBool(result, Net_State().rollback.running);
    return true;
}
bool GetApiServer(ZMObjectBase*, int32_t, RValue* result) {
    // The command line is read on each access and wins over the stored host, so the variable is
    // right even before rollback_create_game has copied it.
    const std::string host = LaunchParameter("api_env");
    RValue_SetString(result, ("https://" + (host.empty() ? Net_State().rollback.apiHost : host)).c_str());
    return true;
}

}  // namespace

RollbackPrefs Rollback_EncodePrefs(const RValue* value) {
    Rollback::ByteWriter out;
    Rollback::WriteSingleValue(out, value);
    RollbackPrefs prefs;
    // The size must be taken before the bytes are moved out, because the writer's buffer can no
    // longer be relied on after that.
    prefs.size = static_cast<int32_t>(out.bytes.size());
    prefs.set = true;
    prefs.data = std::move(out.bytes);
    return prefs;
}

// Reads back what Rollback_EncodePrefs wrote, so the two must keep the same format. The reader
// works directly on the stored bytes, without a copy.
void Rollback_DecodePrefs(const RollbackPrefs& prefs, RValue* out) {
    Rollback::ByteReader in(prefs.data.data(), prefs.data.size());
    Rollback::ReadSingleValue(in, out);
}

void Rollback_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"rollback_use_manual_start", F_UseManualStart, 0},
        {"rollback_use_late_join", F_UseLateJoin, 0},
        {"rollback_chat", F_Chat, 2},
        {"rollback_use_player_prefs", F_UsePlayerPrefs, 1},
        {"rollback_set_player_prefs", F_SetPlayerPrefs, 1},
        {"rollback_get_player_prefs", F_GetPlayerPrefs, 1},
        {"rollback_define_player", F_DefinePlayer, 1},
        {"rollback_define_input", F_DefineInput, 1},
        {"rollback_define_mock_input", F_DefineMockInput, 1},
        {"rollback_define_input_frame_delay", F_DefineFrameDelay, 1},
        {"rollback_define_extra_network_latency", F_DefineExtraLatency, 1},
        {"rollback_create_game", F_CreateGame, 1},
        {"rollback_join_game", F_JoinGame, 1},
        {"rollback_start_game", F_StartGame, 1},
        {"rollback_leave_game", F_LeaveGame, 1},
        {"rollback_get_input", F_GetInput, 1},
        {"rollback_get_info", F_GetInfo, 1},
        {"rollback_use_random_input", F_UseRandomInput, 1},
        {"rollback_display_events", F_DisplayEvents, 1},
        {"rollback_sync_on_frame", F_SyncOnFrame, 1},
    };
    // Script names reach their functions only through this table, so a new builtin needs a row in
    // it.
    RegisterBuiltins(kEntries);
}

void Rollback_RegisterVariables() {
    // The variables are registered with a getter alone and a null last argument, so their values
    // come from the rollback state and session.
    BuiltinVariable_Add("rollback_current_frame", GetCurrentFrame, nullptr);
    BuiltinVariable_Add("rollback_confirmed_frame", GetConfirmedFrame, nullptr);
    BuiltinVariable_Add("rollback_event_id", GetEventId, nullptr);
    BuiltinVariable_Add("rollback_event_param", GetEventParam, nullptr);
    BuiltinVariable_Add("rollback_game_running", GetGameRunning, nullptr);
    BuiltinVariable_Add("rollback_api_server", GetApiServer, nullptr);
}
