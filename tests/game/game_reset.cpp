// The game tests' kept game: its reset between tests and the fingerprint of its state.
#include "tests/game/game_reset.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_emitter.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/game_variables.h"
#include "engine/code/globals.h"
#include "engine/core/frame_counters.h"
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/random.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/host_provider.h"
#include "engine/file/async_request.h"
#include "engine/code/function_table.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/surface.h"
#include "engine/host/dialogs.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/io_update.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/file_builtins.h"
#include "engine/io/game_save.h"
#include "engine/net/socket_table.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/particles/particle.h"
#include "engine/room/room.h"
#include "engine/room/room_lifecycle.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/slot_layout.h"
#include "engine/value/variable_names.h"
#include "platform/time/clock.h"

namespace {

// What a fresh start leaves that the reset puts back as it was.
struct FreshStart {
    FrameSettings frameSettings;
    FrameTickState tick;
    RandomState random{};
    // The seed the start's randomize took from the clock (0: none).
    uint32_t randomizeSeed = 0;
    int32_t surfaceNextId = 0;
    int32_t applicationSurface = -1;
    // The asset tags as the data file gave them; the tag builtins change them.
    AssetsState::Tags tags;
} g_fresh;

// The name of the collector's root container among the global variables: the
// collector's own, never cleared.
constexpr const char* kRootContainerName = "ObjectContainer";

constexpr int kValueDepth = 3;  // how deep arrays are printed
constexpr int kArrayItems = 16; // how many items of an array are printed

void PrintValue(std::ostringstream& out, const RValue* value, int depth) {
    const uint32_t kind = RValue_Kind(value);
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", value->real);
            out << text;
            return;
        }
        case VALUE_INT32: out << value->v32 << "i"; return;
        case VALUE_INT64: out << value->v64 << "L"; return;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(value);
            out << '"' << (text ? text : "") << '"';
            return;
        }
        case VALUE_ARRAY: {
            RefArray* array = value->arr;
            const int32_t length = array ? Array_GetLength(array) : 0;
            out << "[" << length;
            if (depth > 0)
                for (int32_t i = 0; i < length && i < kArrayItems; ++i) {
                    out << (i == 0 ? ": " : ", ");
                    PrintValue(out, Array_GetItem(array, i), depth - 1);
                }
            out << "]";
            return;
        }
        default: out << RValue_KindName(value); return;
    }
}

// Every set global variable, by name, in name order.
void PrintGlobals(std::ostringstream& out) {
    ZMObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr) {
        out << "globals: none\n";
        return;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    auto note = [&lines](int32_t id, const RValue* slot) {
        if (slot == nullptr || RValue_Kind(slot) == VALUE_UNSET) return;
        const char* name = Variable_GetName(nullptr, id);
        std::ostringstream value;
        PrintValue(value, slot, kValueDepth);
        lines.emplace_back(name ? name : std::to_string(id), value.str());
    };
    for (uint32_t i = 0; i < global->m_slotBlockCount; ++i)
        if (global->m_slotLayout != nullptr) note(global->m_slotLayout->IdAt(i), &global->m_slotBlock[i]);
    if (global->m_yyvarsMap != nullptr)
        global->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
            if (!global->InSlotBlock(e.v)) note(e.k, e.v);
        });
    std::sort(lines.begin(), lines.end());
    for (const auto& [name, value] : lines) out << "global." << name << ": " << value << "\n";
}

// Every set variable of the global object goes back to unset.
void ClearGlobals() {
    ZMObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr) return;
    const int32_t container = Variable_FindId(kRootContainerName);
    RValue* const kept = container >= 0 ? global->FindOwnVar(container) : nullptr;
    auto clear = [kept](RValue* slot) {
        if (slot == nullptr || slot == kept || RValue_Kind(slot) == VALUE_UNSET) return;
        RValue_FreeIfNeeded(slot);
        RValue_InitUnset(slot);
    };
    for (uint32_t i = 0; i < global->m_slotBlockCount; ++i) clear(&global->m_slotBlock[i]);
    if (global->m_yyvarsMap != nullptr) global->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) { clear(e.v); });
}

// The structures of a table that exist (a freed one leaves its id free for the next).
template <typename T>
int32_t Live(const DsTable<T>& table) {
    int32_t live = 0;
    for (int32_t i = 0; i < table.Used(); ++i) live += table.Items()[i] != nullptr;
    return live;
}

}  // namespace

std::string GameReset_Fingerprint() {
    std::ostringstream out;
    out << "running: " << Process_State().running << "\n";
    out << "room: " << Run_CurrentRoomIndex() << "\n";
    out << "room change: " << Run_GetNewRoom() << "\n";
    int32_t live = 0;
    for (int32_t i = 0; i < Room_Count(); ++i)
        if (Room_GetRunRoom(i) != nullptr) out << "live room: " << i << "\n", ++live;
    out << "last instance id: " << Instance_GetLastId() << "\n";
    out << "last tile id: " << Room_GetLastTileId() << "\n";
    for (int32_t i = 0; i < Object_Count(); ++i) {
        const CObject* object = Object_GetByIndex(i);
        if (object != nullptr && object->m_instances.count > 0)
            out << "instances of " << Object_GetName(i) << ": " << object->m_instances.count << "\n";
    }
    PrintGlobals(out);
    RandomState random{};
    Random_GetState(&random);
    out << "random:";
    for (uint32_t word : random.state) out << " " << word;
    out << " / " << random.index << " / " << random.seed << "\n";
    const GameVariableState& game = GameVariables_State();
    out << "score, lives, health: " << game.score << ", " << game.lives << ", " << game.health << "\n";
    out << "data structures (maps, lists, grids, stacks, queues, priorities): " << Live(DS_Maps()) << ", "
        << Live(DS_Lists()) << ", " << Live(DS_Grids()) << ", " << Live(DS_Stacks()) << ", "
        << Live(DS_Queues()) << ", " << Live(DS_Priorities()) << "\n";
    int32_t highest = 0, capacity = 0;
    out << "buffers: " << Buffer_CountLive(&highest, &capacity) << "\n";
    out << "surfaces: " << Surface_Count() << "\n";
    out << "time sources: " << TimeSource_Count() << "\n";
    out << "particle systems: " << ParticleSystem_Count(&highest, &capacity) << "\n";
    out << "audio emitters: " << Audio_CountEmitters(&highest, &capacity) << "\n";
    out << "surface ids from: " << Graphics_State().surfaces.nextId << "\n";
    for (const auto& asset : Assets_State().tags.assets) {
        out << "tags of asset " << asset.id << ":";
        for (const std::string& tag : asset.tags) out << " " << tag;
        out << "\n";
    }
    out << "tag texts known: " << Assets_State().tags.known.size() << "\n";
    out << "host provider: " << static_cast<const void*>(&Host_Provider()) << "\n";
    return out.str();
}

std::string GameReset_Difference(const std::string& fresh, const std::string& now, int most) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(fresh), b = lines(now);
    std::string diff;
    int shown = 0;
    size_t i = 0, j = 0;
    // Both prints are in a fixed order: a line missing from one side shows as
    // removed or added, a changed line as both.
    while ((i < a.size() || j < b.size()) && shown < most) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        if (j >= b.size() || (i < a.size() && a[i] < b[j])) {
            diff += "- " + a[i++] + "\n";
        } else if (i >= a.size() || b[j] < a[i]) {
            diff += "+ " + b[j++] + "\n";
        } else {
            diff += "- " + a[i++] + "\n+ " + b[j++] + "\n";
        }
        ++shown;
    }
    return diff;
}

void GameReset_NoteFreshStart() {
    g_fresh.frameSettings = Run_FrameSettings();
    g_fresh.tick = Run_TickState();
    RandomState random{};
    Random_GetState(&random);
    g_fresh.randomizeSeed = random.seed;
    g_fresh.tags = Assets_State().tags;
}

void GameReset_NoteBeforeStartUp() {
    Random_GetState(&g_fresh.random);
    g_fresh.surfaceNextId = Graphics_State().surfaces.nextId;
    g_fresh.applicationSurface = Graphics_State().surfaces.applicationId;
}

void GameReset_EndGame() {
    // The game's restart: the room ends, the live rooms and their instances go.
    Run_EndGame();
    Room_ClearCarried();
    // What the game made for itself and a fresh start does not have.
    GameSave_Reset();
    Dialog_ResetQueue();
    // Sockets left open would go on posting their peers' messages into the next test.
    for (int32_t socket = 0; socket < kSocketSlots; ++socket) Socket_Free(socket);
    Async_FreeAll();
    File_CloseAll();
    Buffer_FreeAll();
    DS_FreeAll();
    ParticleSystem_DestroyAll();
    Surface_FreeAll();
    Graphics_State().surfaces.nextId = g_fresh.surfaceNextId;
    Graphics_State().surfaces.applicationId = g_fresh.applicationSurface;
    ClearGlobals();
    Variable_InitGlobalFlags();
    Assets_State().tags = g_fresh.tags;
    const GeneralHeader& header = GeneralInfo_State();
    Instance_SetLastId(header.highestInstanceId);
    Room_SetLastTileId(header.highestTileId);
    Random_SetState(g_fresh.random);
    Game_Prepare();
    IO_Clear();
    // Pads a test attached and took away again leave their slots.
    Gamepad_Rescan();
    Run_FrameSettings() = g_fresh.frameSettings;
    Run_TickState() = g_fresh.tick;
    Run_FrameCounters() = FrameCounters{};
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    // Every generation is collected, so what the game let go of is gone.
    GC_Update(4);
}

void GameReset_StartFirstRoom() {
    ZMObjectBase* global = GC_GetGlobalObject();
    for (CCode* code : Code_State().scripts.globalInit) {
        RValue result;
        RValue_InitUndefined(&result);
        Code_ExecuteReport(global, global, code, &result);
        RValue_FreeIfNeeded(&result);
    }
    // The start's randomize seeds the generator from the clock; here it takes
    // the seed the fresh start's took, so the first room draws what it drew.
    constexpr const char* kNames[] = {"randomize", "randomise"};
    BuiltinRoutine randomize[2] = {nullptr, nullptr};
    for (int i = 0; i < 2 && g_fresh.randomizeSeed != 0; ++i) {
        const int32_t index = Function_FindBuiltin(kNames[i]);
        if (index < 0) continue;
        Function_GetInfo(index, nullptr, &randomize[i], nullptr);
        Function_Rebind(kNames[i], [](RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
            RValue_InitReal(result, static_cast<double>(Random_SetSeed(g_fresh.randomizeSeed)));
        });
    }
    Process_State().running = false;
    Run_Start();
    for (int i = 0; i < 2; ++i)
        if (randomize[i] != nullptr) Function_Rebind(kNames[i], randomize[i]);
}
