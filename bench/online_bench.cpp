// Online play on the generated game started without a window: the host's
// step with eight clients connected over loopback (one frame build and eight
// patched sends, goal under 20 µs, no allocation of the game's per step), and
// a client's decode and draw of an eight-record world frame (goal under 10 µs)
// on the recording device.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_async.h"
#include "engine/host/frame_tick.h"
#include "engine/net/socket_table.h"
#include "engine/object/event_dispatch.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// A loopback port nothing listens on.
int32_t OnlineBench_FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    close(fd);
    return ntohs(a.sin_port);
}

// The game in the online lobby with the host's port free.
bool OnlineBench_Enter() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_online);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    BenchGame_Seed();  // the lobby's controller seeds from the clock
    BenchGame_SetGlobal("serverPort", CValue(std::to_string(OnlineBench_FreePort()).c_str()));
    return true;
}

void BM_OnlineHostStepEightClients(benchmark::State& state) {
    if (!OnlineBench_Enter()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* server = BenchGame_Make(obj::oServer, 0, 0);
    BenchGame_SetGlobal("server", Builtin(server, BuiltinName("id")).get());
    for (int i = 0; i < 8; ++i) BenchGame_Make(obj::oClient, 0, 0);
    // The connections are made by main-thread jobs, which run in the frame
    // pacing's wait: paced frames until every client is in.
    Run_TickState().frameTimingEnabled = true;
    for (int i = 0; i < 300 && BenchGame_GetGlobal("PlayerTotal").real() < 8; ++i) Run_FrameTick();
    Run_TickState().frameTimingEnabled = false;
    if (BenchGame_GetGlobal("PlayerTotal").real() < 8) {
        state.SkipWithError("the clients did not connect");
        BenchGame_Stop();
        return;
    }
    bool ok = true;
    const BenchHeapMeter heap;
    int64_t steps = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [&] { Event_Perform(server, server, EVENT_STEP, EVENT_STEP_NORMAL); });
        ++steps;
    }
    heap.Report(state, steps);
    state.counters["goal_us"] = 20;
    BenchGame_Stop();
}
BENCHMARK(BM_OnlineHostStepEightClients)->Iterations(Bench_Size(2000, 50))->Unit(benchmark::kMicrosecond);

// The world frame of eight players, each holding one key.
std::string OnlineBench_Frame() {
    std::string out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    put(8, 4);
    put(64, 2);
    put(128, 2);
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 11; ++k) put(k == 1 + r % 10 ? 1 : 0, 2);
        put(uint32_t(32 + 64 * r), 2);
        put(128, 2);
        put(uint32_t(spr::spr_online_player), 2);
        put(0, 2);
        put(0xFFFFFF, 4);
    }
    return out;
}

void BM_OnlineClientFrameDecodeAndDraw(benchmark::State& state) {
    if (!OnlineBench_Enter()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    ZMObjectBase* client = BenchGame_Make(obj::oClient, 0, 0);
    // The frames come as data events of a socket number of the benchmark's
    // own; the client sends nothing (no message buffer) on it.
    constexpr int32_t kOwn = 91;
    BenchGame_SetVar(client, "client", kOwn);
    BenchGame_SetVar(client, "buff", -1);
    const std::string frame = OnlineBench_Frame();
    auto once = [&] {
        Network_PostDataEvent(kOwn, reinterpret_cast<const uint8_t*>(frame.data()), frame.size(), 0);
        HandleAsyncQueue();
        Event_Perform(client, client, EVENT_DRAW, EVENT_DRAW_NORMAL);
        RecordingDrawScope::EndFrame();
    };
    // The first draws ask for the sprite's texture, which the frames load.
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 20; ++i) {
            once();
            Run_FrameTick();
        }
    });
    const RValue* sprites = client->GetVarRef(Variable_FindId("sprites"));
    if (ok && (sprites == nullptr || RValue_Kind(sprites) != VALUE_REAL || sprites->real != 8)) {
        state.SkipWithError("the frame was not decoded");
        ok = false;
    }
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, once);
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_us"] = 10;
    BenchGame_Stop();
}
BENCHMARK(BM_OnlineClientFrameDecodeAndDraw)->Iterations(Bench_Size(20000, 200))->Unit(benchmark::kMicrosecond);

}  // namespace
