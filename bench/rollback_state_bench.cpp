// One rollback frame's state work on 1,000 managed instances of 20 variables
// each: save the state, checksum it and load it back (instances kept in
// place). Goal: under 2 ms, so a sync test of such a game holds 60 frames
// per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/datafile/host_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_checksum.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/object_base.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

void NoCode(ZMObjectBase*, ZMObjectBase*) {}
CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_crate_Step_0", CodeKind::ObjectEvent, nullptr, NoCode, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
CodeLinkTable g_link{nullptr, 0, 0, 4, 1, g_noSlots, g_noSlots, g_codeTable, &g_StackTraceHead};

// One managed object and an empty room.
bool WriteGame(const std::string& path) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = 320;
    info.windowHeight = 240;
    info.roomOrder = {0};
    writer.WriteGeneral(info);
    datafile::ObjectRecord crate;
    crate.name = "o_crate";
    crate.managed = true;
    datafile::WriteObjects(writer, {std::optional<datafile::ObjectRecord>(crate)});
    datafile::RoomRecord room;
    room.name = "rm_bench";
    datafile::RoomLayerRecord layer;
    layer.name = std::string("Instances");
    layer.id = 1;
    room.layers = {layer};
    datafile::WriteRooms(writer, {std::optional<datafile::RoomRecord>(room)});
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    return writer.WriteToFile(path);
}

ProcessSettings g_settingsBefore;

// The game started headless with `count` crates of 20 variables (four reals,
// then a string, repeated). Each run of the benchmark starts it and shuts it
// down at its end (StopWorld), so no other benchmark finds it running.
bool StartWorld(int32_t count) {
    const std::string path = "/tmp/vantor_rollback_bench.win";
    if (!WriteGame(path)) return false;
    Host_ResetState();
    Run_FrameSettings() = FrameSettings{};
    Host_SetProvider(nullptr);
    DataFile_ResetState();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Code_SetLinkSource(&g_link);
    ProcessState& process = Process_State();
    g_settingsBefore = process.settings;
    process.commandLine = "vantor -headless -game " + path;
    Runner_ParseCommandLine(process.commandLine.c_str());
    process.gameFilePath = path;
    const bool started = Runner_Init() && (Runner_StartUp(), process.running) && Room_Current() != nullptr;
    std::remove(path.c_str());
    if (!started) return false;
    for (int32_t i = 0; i < count; ++i) {
        CInstance* instance = Room_CreateInstance(Room_Current(), static_cast<float>(i), 0, 0);
        for (int v = 0; v < 20; ++v) {
            std::string name(1, 'v');
            name += std::to_string(v);
            if (v % 5 == 4) instance->AddString(name.c_str(), "text", 0);
            else instance->AddReal(name.c_str(), i * 20 + v, 0);
        }
    }
    return true;
}

void StopWorld() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    Code_SetLinkSource(nullptr);
    Process_Settings() = g_settingsBefore;  // no -headless left behind
}

void BM_RollbackSaveChecksumLoad(benchmark::State& state) {
    if (!StartWorld(static_cast<int32_t>(state.range(0)))) {
        state.SkipWithError("the game did not start its room");
        StopWorld();
        return;
    }
    RollbackListener& listener = Net_State().rollbackListener;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> ids;
    uint32_t checksum = 0;
    for (auto _ : state) {
        listener.SaveGameState(&bytes, &ids);
        checksum ^= Rollback_Checksum(bytes.data(), bytes.size());
        listener.LoadGameState(bytes, &ids);
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["state_bytes"] = static_cast<double>(bytes.size());
    StopWorld();
}
BENCHMARK(BM_RollbackSaveChecksumLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
