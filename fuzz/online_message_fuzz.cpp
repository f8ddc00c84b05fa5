// Fuzz target: arbitrary bytes as a message a connected client sends to the
// host (the host's networking event and its message reader) and as a world
// frame the host sends to a client (the client's decoder and its next draw),
// inside the generated game. The first byte picks the side, the rest is the
// packet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/startup.h"
#include "engine/net/socket_table.h"
#include "engine/object/instance.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "fuzz/support/fuzz_support.h"
#include "game/asset_ids.h"

namespace {

// Socket numbers no real socket of the run takes: the host's client and the
// client's own socket.
constexpr int32_t kPeer = 90;
constexpr int32_t kOwn = 91;

ZMObjectBase* g_client = nullptr;

void StopGame() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

CValue Builtin(const char* name, std::initializer_list<CValue> args) {
    CValue result;
    int32_t index = -1;
    if (!Function_FindByName(name, &index) || index >= 100000) return result;
    RValue block[6] = {};
    int n = 0;
    for (const CValue& arg : args) block[n++] = *arg.raw();
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), n, index, block);
    return result;
}

void SetVar(ZMObjectBase* holder, const char* name, const CValue& value) {
    RValue* slot = holder->GetOrCreateVar(Variable_GetId(nullptr, name));
    RValue_CopyAssign(slot, value.raw());
}

CValue GetVar(ZMObjectBase* holder, const char* name) {
    const RValue* slot = holder->GetVarRef(Variable_FindId(name));
    return slot ? CValue::Copy(*slot) : CValue();
}

// The lobby with a host whose client list holds one peer with its player,
// and a client whose socket is the fuzzer's own number.
bool StartGame() {
    Fuzz_Quiet();
    Process_State().gameFilePath = VANTOR_FUZZ_GAME_DATA;
    Fuzz_Engine();
    Runner_StartUp();
    if (!Process_State().running) return false;
    Run_SetNewRoom(rm::rm_online);
    Run_FrameTick();
    ZMObjectBase* global = GC_GetGlobalObject();
    SetVar(global, "serverPort", 0);
    ZMObjectBase* server = Instance_Find(Builtin("instance_create_depth", {0, 0, 0, obj::oServer}).toInt());
    const CValue player = Builtin("instance_create_depth", {32, 128, 0, obj::oPlayer});
    if (server == nullptr || GetVar(server, "server").real() < 0) return false;
    Builtin("ds_map_set", {GetVar(server, "Clients"), kPeer, player});
    g_client = Instance_Find(Builtin("instance_create_depth", {0, 0, 0, obj::oClient}).toInt());
    if (g_client == nullptr) return false;
    SetVar(g_client, "client", kOwn);
    // Its message buffer put aside, so it sends nothing (its keep-alive
    // included) on a socket that is not a connection.
    Builtin("buffer_delete", {GetVar(g_client, "buff")});
    SetVar(g_client, "buff", -1);
    std::atexit(StopGame);
    Fuzz_Quiet();
    return Process_State().running;
}

}  // namespace

// The game starts once, before the first input, so no input's time limit
// pays for the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ErrorCaptureScope errors;
    if (!StartGame()) {
        std::fprintf(stderr, "online_message_fuzz: the lobby with its host and client could not be set up\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCaptureScope errors;
    if (size == 0) return 0;
    const int32_t socket = data[0] % 2 == 0 ? kPeer : kOwn;
    Network_PostDataEvent(socket, data + 1, size - 1, 0);
    Run_FrameTick();
    Fuzz_Collect();
    return 0;
}
