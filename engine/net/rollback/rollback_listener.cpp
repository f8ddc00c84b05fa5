// The session listener: the game as state bytes and back, the state log and
// summary, re-simulated frames and session events for scripts.
#include <cinttypes>
#include <cstring>

#include "engine/code/calling.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/random.h"
#include "engine/datafile/host_provider.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

namespace {

// Connects the session to the game: it writes the game into a byte buffer, restores it, prints and
// compares such buffers, reruns frames and passes session events to scripts. A state has no field
// tags, so saving, loading and the summary must agree on one order: frame, room, instances, last
// inputs, random state. Script events go through a single event id and param struct in the shared
// game state, which stay set until something replaces them.
constexpr int32_t kEventRollback = 78;

// Writes the struct's bytes as they lie in memory, so any change to RandomState changes the state
// format, and readers must take the same sizeof.
void WriteRandom(Rollback::ByteWriter& out) {
    RandomState state;
    Random_GetState(&state);
    out.Raw(&state, sizeof state);
}

// The struct is not a collector root yet; callers hand it to Rollback_SetEventParam to keep it
// alive. Null when none could be created.
ZMObjectBase* NewStruct() {
    RValue value;
    RValue_InitUndefined(&value);
    Struct_CreateValue(&value);
    if (value.obj) value.obj->m_class = "___struct___";
    return value.obj;
}

}  // namespace

bool RollbackListener::SaveGameState(std::vector<uint8_t>* state, std::vector<int32_t>* ids) {
    RollbackGame& game = Net_State().rollback;
    // The caller's buffer is reused, so a state of the same size as the last
    // one is written without growing.
    Rollback::ByteWriter out;
    out.bytes.swap(*state);
    out.bytes.clear();
    if (out.bytes.capacity() < 128) out.bytes.reserve(128);
    out.U64(static_cast<uint64_t>(game.currentFrame));
    out.I32(Room_CurrentIndex());
    // The caller's buffer was taken over above, so on failure its earlier contents are gone.
    if (!Rollback::SaveInstances(out, ids)) return false;
    const std::vector<uint8_t>& last = Net_State().rollbackInput.last;
    // The last inputs belong to the state because the first frame after a load needs them as its
    // previous record. They are written without a length, so the loader must already know the
    // size.
    out.Raw(last.data(), last.size());
    WriteRandom(out);
    *state = std::move(out.bytes);
    return true;
}

bool RollbackListener::LoadGameState(const std::vector<uint8_t>& state, const std::vector<int32_t>* ids) {
    RollbackGame& game = Net_State().rollback;
    Rollback::ByteReader in(state.data(), state.size());
    const int64_t frame = static_cast<int64_t>(in.U64());
    const int32_t room = in.I32();
    // Nothing changes unless the whole state is there.
    const size_t block = in.ok ? Rollback::BlockSize(in, ids) : 0;
    // The instance block is measured without being loaded, and the inputs and random state must
    // fit behind it. With two players and 2-byte records that is 4 bytes plus sizeof(RandomState).
    if (block == 0 || in.Remaining() - block < Net_State().rollbackInput.last.size() + sizeof(RandomState)) {
        DebugConsole->Output("Rollback state is damaged; nothing was loaded.\n");
        return false;
    }
    game.currentFrame = frame;
    Run_SetRollbackFrame(frame);
    // Without an id list the whole game is restored: the saved room is entered if it differs, and
    // its managed instances are freed so that loading can build them anew. With a list, the room
    // and the existing instances are left in place.
    if (!ids) {
        if (room != Room_CurrentIndex() && room >= 0) Host_Provider().SwitchRoom(room);
        if (Room_Current()) Room_FreeManagedInstances(Room_Current());
    }
    // Unlike the size check, a failure here comes after the frame counters have changed.
    if (!Rollback::LoadInstances(in, ids, true)) return false;
    std::vector<uint8_t>& last = Net_State().rollbackInput.last;
    // Reads as many bytes as last holds now, so the input buffers need the size they had when the
    // state was saved.
    in.Raw(last.data(), last.size());
    RandomState random;
    // This sets the engine generator. Inside a driver step, SimulationRandom's destructor then
    // stores it as the simulation's state.
    if (in.Raw(&random, sizeof random)) Random_SetState(random);
    return true;
}

// Ignores the file name and prints to the console, 32 bytes to a row, since i % 32 is 31 at each
// row's last byte.
bool RollbackListener::LogGameState(const char*, const std::vector<uint8_t>& state) {
    DebugConsole->Output("--------------------------\n");
    Rollback_PrintStateSummary(state);
    DebugConsole->Output("\n");
    for (size_t i = 0; i < state.size(); ++i) {
        DebugConsole->Output("%02x ", state[i]);
        if (i % 32 == 31) DebugConsole->Output("\n");
    }
    DebugConsole->Output("\n--------------------------\n");
    return false;
}

bool RollbackListener::CompareGameStates(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) {
    Rollback_CompareStates(base, rollback);
    return true;
}

bool RollbackListener::AdvanceFrame() { return Rollback_RunFrame(); }

bool RollbackListener::OnEvent(const RollbackEvent& event) {
    RollbackGame& game = Net_State().rollback;
    ZMObjectBase* param = NewStruct();
    switch (event.code) {
        case kRollbackEventRunning: {
            DebugConsole->Output("Game is running! You are player %u.\n", static_cast<unsigned>(game.localPlayerId));
            // The keys of this map decide which player objects get created; -1 stands for no
            // instance yet. A sync test with two players adds keys 0 and 1.
            if (!game.lateJoin) game.playerInstances[game.localPlayerId] = -1;
            if (game.sessionType == kRollbackSessionSyncTest) {
                for (int32_t i = 0; i < game.numPlayers; ++i) game.playerInstances[i] = -1;
            }
            // For these two session types the records are sized here, before the first frame runs;
            // the multiplayer type gets no sizing at this point.
            if (game.sessionType == kRollbackSessionSinglePlayer || game.sessionType == kRollbackSessionSyncTest) {
                RollbackInput_Resize(game.numPlayers);
            }
            game.running = true;
            Run_SetRollbackFrame(game.currentFrame);
            if (!game.lateJoin) {
                // Equal seeds and animations starting at image 0 give each machine the same first
                // frame. A late joiner skips both.
                Random_SetSeed(static_cast<uint32_t>(game.seed));
                for (CInstance* instance : Rollback::ManagedInstances()) instance->m_imageIndex = 0;
            }
            // Scripts get no event from here. Rollback_FrameStep sees the running flag and
            // delivers the start event instead.
            return true;
        }
        case kRollbackEventChat: {
            const std::string text(event.data.begin(), event.data.end());
            if (event.value == -1) {
                DebugConsole->Output("Received chat message from player %d to everyone: \"%s\".\n", event.player,
                                     text.c_str());
            } else {
                DebugConsole->Output("Received chat message from player %d to %d: \"%s\".\n", event.player,
                                     event.value, text.c_str());
            }
            if (param) {
                param->AddString("message", text.c_str(), VALUE_FLAGS_LITERAL_MEMBER);
                param->AddReal("from", event.player, VALUE_FLAGS_LITERAL_MEMBER);
                param->AddReal("to", event.value, VALUE_FLAGS_LITERAL_MEMBER);
            }
            break;
        }
        case kRollbackEventPrefs: {
            DebugConsole->Output("Preferences set for player %d.\n", event.player);
            RollbackPrefs prefs;
            // For this event the value field carries the size of the preferences and data their
            // encoded bytes. They are stored even when there is no struct to report them in.
            prefs.size = event.value;
            prefs.set = true;
            prefs.data = event.data;
            game.playerPrefs[event.player] = prefs;
            if (param) {
                RValue value;
                Rollback_DecodePrefs(prefs, &value);
                param->AddRValue("preferences", &value, VALUE_FLAGS_LITERAL_MEMBER);
                RValue_FreeIfNeeded(&value);
                param->AddReal("player_id", event.player, VALUE_FLAGS_LITERAL_MEMBER);
            }
            break;
        }
        // Other codes still reach scripts, with their code as the event id and an empty struct.
        default: break;
    }
    game.eventId = event.code;
    Rollback_SetEventParam(param);
    Event_PerformAll(EVENT_OTHER, kEventRollback);
    return true;
}

// Keeps exactly the current param rooted: the old root is removed before the new one is added, and
// null just releases the old one. Assigning eventParam directly would leave the collector's roots
// out of step.
void Rollback_SetEventParam(ZMObjectBase* param) {
    RollbackGame& game = Net_State().rollback;
    if (game.eventParam) GC_RemoveRoot(game.eventParam);
    game.eventParam = param;
    if (param) GC_AddRoot(param);
}

void Rollback_PrintStateSummary(const std::vector<uint8_t>& state) {
    Rollback::ByteReader in(state.data(), state.size());
    const uint64_t frame = in.U64();
    const int32_t room = in.I32();
    DebugConsole->Output("** state summary **\n");
    DebugConsole->Output("current frame: %d, current room: %d\n", static_cast<int>(frame), room);
    DebugConsole->Output("size: %d bytes\n\n", static_cast<int>(state.size()));
    std::vector<CInstance*> instances;
    // Detached instances belong to the caller, so those read before a failure are deleted as well.
    if (!Rollback::ReadDetachedInstances(in, &instances)) {
        Rollback::DeleteDetached(instances);
        return;
    }
    DebugConsole->Output("number of instances: %d\n", static_cast<int>(instances.size()));
    for (CInstance* instance : instances) {
        const char* name = Object_GetName(instance->m_objectIndex);
        DebugConsole->Output("- %s, x: %4f, y: %4f\n", name ? name : "<undefined>", instance->m_x, instance->m_y);
    }
    DebugConsole->Output("\n");
    DebugConsole->Output("\ninput data:\n");
    // The state does not store this length, so the size of the live input buffer is used; the
    // random state is read right behind it.
    for (size_t i = 0; i < Net_State().rollbackInput.last.size(); ++i) DebugConsole->Output("%02x ", in.U8());
    DebugConsole->Output("\n");
    RandomState random;
    in.Raw(&random, sizeof random);
    DebugConsole->Output("random state:\n");
    DebugConsole->Output("seed: %d\n", static_cast<int>(random.seed));
    DebugConsole->Output("index: %d\n", static_cast<int>(random.index));
    DebugConsole->Output("state: ");
    for (uint32_t word : random.state) DebugConsole->Output("%04x ", word);
    DebugConsole->Output("\n");
    Rollback::DeleteDetached(instances);
}
