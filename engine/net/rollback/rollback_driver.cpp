// The rollback frame driver: while a session exists it replaces the engine's
// frame step, keeps the simulation's random numbers apart, locks managed
// instances where changes would break determinism, delivers the start event,
// creates the player objects and tears the session down when it ends.
#include <cstring>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/random.h"
#include "engine/core/room_change.h"
#include "engine/datafile/host_provider.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

namespace {

// Runs the frame of a rollback session: poll the session, pack and submit this machine's input,
// simulate, then draw and collect. Rollback_FrameStep is the entry, and Rollback_RunFrame is the
// single simulated frame, which the session listener's AdvanceFrame calls as well. State that
// outlives a frame sits in Net_State().rollback, and two scoped helpers swap the random generator
// and count locks around the phases. On a first running frame the start event goes out before
// players are created. A session flagged as ending is torn down at the start of the next step,
// before any other work.
constexpr int32_t kEventRollbackStart = 77;
// ManagedLock keeps only the pointer and leaves it set after release, so a reason must have static
// lifetime, as these literals do.
constexpr const char* kReasonNotStarted = "Managed object can't be changed before the game has started";
constexpr const char* kReasonDraw = "Managed object can't be changed during the draw event";

// The engine generator holds the simulation's state while this lives.
class SimulationRandom {
public:
    // The engine's state is kept first, then the simulation's is installed, and the generator
    // becomes read-only last. Two of these must not overlap, because the destructor clears the
    // read-only mark outright instead of restoring it.
    SimulationRandom() {
        RollbackGame& game = Net_State().rollback;
        Random_GetState(&m_kept);
        // The first use in a session starts the simulation from the engine's current state.
        // Rollback_Reset clears the mark, so the next session takes a new copy.
        if (!game.simRandomSet) {
            Random_GetState(&game.simRandom);
            game.simRandomSet = true;
        }
        Random_SetState(game.simRandom);
        Random_SetReadOnly(true);
    }
    // The advanced simulation state has to be stored before the engine's own is put back; the
    // other order would save the engine's numbers as the simulation's.
    ~SimulationRandom() {
        Random_GetState(&Net_State().rollback.simRandom);
        Random_SetState(m_kept);
        Random_SetReadOnly(false);
    }
    SimulationRandom(const SimulationRandom&) = delete;
    SimulationRandom& operator=(const SimulationRandom&) = delete;

private:
    RandomState m_kept;
};

// Managed instances refuse changes while this lives.
class ManagedLock {
public:
    // The lock is a count, so scopes may nest. The reason is a single slot: the latest lock's text
    // stays, even after that lock ends.
    explicit ManagedLock(const char* reason) {
        Net_State().rollback.managedLockReason = reason;
        ++Net_State().rollback.managedLock;
    }
    ~ManagedLock() { --Net_State().rollback.managedLock; }
    ManagedLock(const ManagedLock&) = delete;
    ManagedLock& operator=(const ManagedLock&) = delete;
};

bool RoomChangePending() { return Run_GetNewRoom() != ROOM_CHANGE_NONE; }

// Called with first_start true from Rollback_FrameStep, and with both flags false from
// Rollback_RunFrame after a room change. Without a struct the event still goes out, with a null
// param.
void DeliverStartEvent(bool firstStart, bool lateJoin) {
    RollbackGame& game = Net_State().rollback;
    RValue value;
    RValue_InitUndefined(&value);
    Struct_CreateValue(&value);
    ZMObjectBase* param = value.obj;
    if (param) {
        param->m_class = "___struct___";
        param->AddReal("num_players", game.numPlayers, VALUE_FLAGS_LITERAL_MEMBER);
        param->AddReal("player_id", game.localPlayerId, VALUE_FLAGS_LITERAL_MEMBER);
        param->AddBool("first_start", firstStart, VALUE_FLAGS_LITERAL_MEMBER);
        param->AddBool("late_join", lateJoin, VALUE_FLAGS_LITERAL_MEMBER);
    }
    game.eventId = 0;
    // Makes the struct a collector root before any handler runs. It stays one until the next call
    // replaces it.
    Rollback_SetEventParam(param);
    Event_PerformAll(EVENT_OTHER, kEventRollbackStart);
}

CLayer* PlayerLayer() {
    RollbackGame& game = Net_State().rollback;
    CRoom* room = Room_Current();
    if (!room) return nullptr;
    return Layer_FindByName(room, game.playerLayer.empty() ? "Instances" : game.playerLayer.c_str());
}

}  // namespace

void Rollback_InstallDriver() { Net_State().rollback.driverInstalled = true; }

bool Rollback_DriverInstalled() { return Net_State().rollback.driverInstalled; }

void Rollback_FrameStep() {
    RollbackGame& game = Net_State().rollback;
    // Ending takes effect here and not where the flag is set, because Rollback_RunFrame still uses
    // the session's backend after the update that may have set it.
    if (game.ending) {
        Rollback_Reset();
        return;
    }
    if (!game.session) return;
    {
        // The enclosing braces end this scope before the draw, so drawing uses the engine's own
        // random numbers and cannot move the simulation's.
        SimulationRandom random;
        Host_Provider().RunFrameStart();
        game.session->Poll();
        Host_Provider().RunFrameInput();
        // Tested after the poll, so a session that starts running while it is polled simulates in
        // this same step.
        if (!game.running) {
            ManagedLock lock(kReasonNotStarted);
            Host_Provider().RunFrameUpdate();
        } else {
            bool simulate = true;
            if (!game.startEventSent) {
                // Set before delivery, so the first start event goes out once per session. If a
                // handler asks for a room change, this step simulates nothing, and the request is
                // still there for Rollback_RunFrame in a later step.
                game.startEventSent = true;
                DeliverStartEvent(true, game.lateJoin);
                if (RoomChangePending()) simulate = false;
            }
            if (simulate) {
                if (game.createPlayersPending) {
                    // A late joiner uses up the flag too but creates no player objects here.
                    game.createPlayersPending = false;
                    Rollback_CheckManagedInstances();
                    if (!game.lateJoin) Rollback_CreatePlayerObjects();
                }
                // With no local player there is no input to submit, so the frame runs directly.
                if (game.localPlayerId == -1) {
                    Rollback_RunFrame();
                } else if (RollbackBackend* backend = game.session ? game.session->Backend() : nullptr) {
                    const std::vector<uint8_t>& local = RollbackInput_PackLocal();
                    // The frame runs only when the backend accepts the local input. Otherwise the
                    // simulation stands still for this step, while draw and collect go on.
                    if (backend->AddLocalInput(game.localPlayerId, local.data(),
                                               static_cast<int32_t>(local.size())) == kRollbackOk) {
                        Rollback_RunFrame();
                    }
                }
            }
        }
    }
    if (!RoomChangePending()) {
        ManagedLock lock(kReasonDraw);
        Host_Provider().RunFrameDraw();
    }
    // Tested again because the draw itself may have asked for a room change. Collecting runs on
    // the simulation's generator.
    if (!RoomChangePending()) {
        SimulationRandom random;
        Host_Provider().RunFrameCollect();
    }
}

// Returns true only when the frame was completed and the backend advanced. New frames and those
// asked for by the session take this one path, so both are simulated alike.
bool Rollback_RunFrame() {
    RollbackGame& game = Net_State().rollback;
    RollbackBackend* backend = game.session ? game.session->Backend() : nullptr;
    if (!backend) return false;
    RollbackInputState& input = Net_State().rollbackInput;
    // Fills input.combined with one record per player. On failure nothing is simulated and the
    // frame number stays.
    if (backend->SyncInputs(input.combined.data(), static_cast<int32_t>(input.combined.size())) != kRollbackOk) {
        return false;
    }
    // Must come before the update, since scripts read the current and previous records that this
    // call sets.
    RollbackInput_Shift();
    Host_Provider().RunFrameUpdate();
    if (game.ending) return false;
    if (RoomChangePending()) {
        // A room change needs the backend's mark for this frame. If that fails, the request is
        // dropped and neither frame counter moves, so the same frame number comes round again.
        if (backend->MarkFrame(1) != kRollbackOk) {
            DebugConsole->Output("Failed sync_on_frame: %ld, skip changing rooms to %d and rerun the frame.\n",
                                 static_cast<long>(game.currentFrame), Run_GetNewRoom());
            Run_SetNewRoom(ROOM_CHANGE_NONE);
            return false;
        }
        DebugConsole->Output("Success sync_on_frame: %ld, change room to %d.\n", static_cast<long>(game.currentFrame),
                             Run_GetNewRoom());
    }
    // Counted before the room change is handled: a change asked for in frame 41 is carried out
    // with currentFrame at 42.
    ++game.currentFrame;
    Run_SetRollbackFrame(game.currentFrame);
    Run_SetRollbackSettledFrame(backend->GetCurrentFrame());
    if (RoomChangePending()) {
        if (Host_Provider().HandleRoomChange()) return false;
        Rollback_CheckManagedInstances();
        // After a room change the players come first and the start event second, the reverse of
        // the first start.
        Rollback_CreatePlayerObjects();
        DeliverStartEvent(false, false);
    }
    // Last on purpose: every early return above leaves the backend on its old frame.
    backend->AdvanceFrame();
    return true;
}

void Rollback_CreatePlayerObjects() {
    RollbackGame& game = Net_State().rollback;
    DebugConsole->Output("Creating %d player objects in room.\n", static_cast<int>(game.playerInstances.size()));
    CLayer* layer = PlayerLayer();
    if (!layer) {
        ReportError(
            "Could not get the layer to create players. You should pass layer name to the rollback_define_player "
            "function or create Instances layer.");
        return;
    }
    // The ids are copied because creating a player writes to playerInstances and runs create
    // events. The map is ordered, so players are created by rising id, in the same order each
    // time.
    std::vector<int32_t> players;
    for (const auto& [player, instance] : game.playerInstances) players.push_back(player);
    for (int32_t player : players) Rollback_CreatePlayerObject(layer, player);
}

void Rollback_CreatePlayerObject(CLayer* layer, int32_t player) {
    RollbackGame& game = Net_State().rollback;
    DebugConsole->Output("Creating player object for player %d.\n", player);
    if (game.playerObject == -1) {
        DebugConsole->Output(
            "If player objects are created manually, make sure they are managed or multiplayer may not work "
            "correctly.\n");
        return;
    }
    if (!Object_Exists(game.playerObject)) {
        DebugConsole->Output("Could not find the provided player object: %d.\n", game.playerObject);
        return;
    }
    CInstance* instance = Room_CreateInstanceOnLayer(Room_Current(), 0, 0, layer, game.playerObject);
    if (!instance) return;
    if (!(instance->m_instanceFlags & INSTANCE_FLAG_MANAGED)) {
        ReportError("Player objects must be managed when running multiplayer games.");
    }
    // Replaces the placeholder id before the create events run, so the map already names this
    // instance there.
    game.playerInstances[player] = instance->m_id;
    auto info = game.playerInfo.find(player);
    std::string name;
    if (info != game.playerInfo.end()) {
        name = info->second.name;
    } else if (game.numPlayers == 1 || game.sessionType == kRollbackSessionSyncTest) {
        name = "local player " + std::to_string(player);
    } else {
        ReportError("Failed to get user info for player_id %d.", player);
    }
    const bool haveInfo = info != game.playerInfo.end();
    // These variables are added before the pre-create and create events so that both can read
    // them.
    instance->AddString("player_name", name.c_str(), 0);
    instance->AddReal("player_id", player, 0);
    instance->AddBool("player_local", player == game.localPlayerId, 0);
    instance->AddString("player_avatar_url", haveInfo ? info->second.avatarUrl.c_str() : "", 0);
    instance->AddReal("player_avatar_sprite", haveInfo ? info->second.avatarSprite : 0, 0);
    instance->AddString("player_type", haveInfo && info->second.guest ? "Guest" : "User", 0);
    instance->AddString("player_user_id", haveInfo ? info->second.userId.c_str() : "", 0);
    // Stays undefined when the player has set no preferences, so player_prefs exists either way.
    RValue prefs;
    RValue_InitUndefined(&prefs);
    auto found = game.playerPrefs.find(player);
    if (found != game.playerPrefs.end() && found->second.set) Rollback_DecodePrefs(found->second, &prefs);
    instance->AddRValue("player_prefs", &prefs, 0);
    RValue_FreeIfNeeded(&prefs);
    Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
    Event_Perform(instance, instance, EVENT_CREATE, 0);
    instance->m_instanceFlags |= INSTANCE_FLAG_CREATED;
}

// Ends one session but keeps the game's set-up, such as playerObject, playerLayer and the input
// definition, for the next one. The driver has to be installed again afterwards.
void Rollback_Reset() {
    RollbackGame& game = Net_State().rollback;
    DebugConsole->Output("Resetting the game state\n");
    game.session.reset();
    game.createPlayersPending = true;
    game.startEventSent = game.created = game.ending = game.connected = game.running = game.lateJoin = false;
    game.numPlayers = 0;
    game.playerInstances.clear();
    game.playerInfo.clear();
    game.localPlayerId = -1;
    game.seed = 0;
    game.sessionType = kRollbackSessionNone;
    game.currentFrame = 0;
    game.eventId = 0;
    Rollback_SetEventParam(nullptr);
    game.usePlayerPrefs = false;
    game.defaultPrefs = RollbackPrefs{};
    game.playerPrefs.clear();
    game.simRandomSet = false;
    game.driverInstalled = false;
    Run_SetRollbackActive(false);
    RollbackInput_Reset();
}

// Returns everything to its defaults, set-up included. No SimulationRandom or ManagedLock may be
// alive: a lock released afterwards would take the count from 0 to -1.
void Rollback_ResetAll() {
    RollbackGame& game = Net_State().rollback;
    // Must precede the assignment below, which would overwrite the pointer and leave the struct
    // registered as a root.
    Rollback_SetEventParam(nullptr);
    game.session.reset();
    game = RollbackGame{};
    Run_SetRollbackActive(false);
    Random_SetReadOnly(false);
    Net_State().rollbackInput = RollbackInputState{};
}
