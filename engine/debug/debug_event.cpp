// debug_event: engine diagnostics switched by command text, and the memory
// and resource-count reports it returns in a struct.
#include <cstring>
#include <string>

#include "engine/assets/font.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_emitter.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/console.h"
#include "engine/debug/debug_messages.h"
#include "engine/debug/debugger.h"
#include "engine/graphics/surface.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/mp_grid.h"
#include "engine/object/path.h"
#include "engine/particles/particle.h"
#include "engine/room/room.h"
#include "engine/sequence/timeline.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "platform/signals/signals.h"
#include "platform/system/system_info.h"

namespace {

struct Counts {
    int32_t count = 0;
    int32_t maxIndex = -1;
    int32_t allocated = 0;
};

Counts ParticleSystemCounts() {
    Counts c;
    c.count = ParticleSystem_Count(&c.maxIndex, &c.allocated);
    return c;
}

Counts ParticleTypeCounts() {
    Counts c;
    c.count = ParticleType_Count(&c.maxIndex, &c.allocated);
    return c;
}

template <class T>
Counts DsCounts(const DsTable<T>& table) {
    Counts c;
    c.count = Debug_ResourceCounts(reinterpret_cast<const void* const*>(table.Items()), table.Used(), &c.maxIndex,
                                   &c.allocated);
    return c;
}

Counts BufferCounts() {
    Counts c;
    c.count = Buffer_CountLive(&c.maxIndex, &c.allocated);
    return c;
}

Counts EmitterCounts() {
    Counts c;
    c.count = Audio_CountEmitters(&c.maxIndex, &c.allocated);
    return c;
}

Counts MPGridCounts() {
    Counts c;
    c.count = MPGrid_CountUsed(&c.maxIndex, &c.allocated);
    return c;
}

void AddCounts(ZMObjectBase* out, const char* prefix, const Counts& c) {
    const std::string p = prefix;
    out->AddReal((p + "Count").c_str(), c.count, VALUE_FLAGS_LITERAL_MEMBER);
    out->AddReal((p + "MaxIndex").c_str(), c.maxIndex, VALUE_FLAGS_LITERAL_MEMBER);
    out->AddReal((p + "ArrayAllocatedSize").c_str(), c.allocated, VALUE_FLAGS_LITERAL_MEMBER);
}

void ResourceCounts(ZMObjectBase* out, bool quiet) {
    struct Row {
        const char* prefix;  // null: a count member only
        const char* member;
        const char* line;
        Counts counts;
    };
    const CRoom* room = Room_Current();
    Counts surfaces, emitters, timeSources, sprites, paths, fonts, rooms, timelines;
    surfaces.count = Surface_Count();
    emitters.count = ParticleEmitter_LiveCount();
    timeSources.count = TimeSource_Count();
    sprites.count = Sprite_Count();
    paths.count = Path_CountUsed();
    fonts.count = Font_Count();
    rooms.count = Room_CountExisting();
    timelines.count = TimeLine_CountLive();
    DsLock lock;
    const Row rows[] = {
        {"list", nullptr, "DS Lists: %d\n", DsCounts(DS_Lists())},
        {"map", nullptr, "DS Maps: %d\n", DsCounts(DS_Maps())},
        {"queue", nullptr, "DS Queues: %d\n", DsCounts(DS_Queues())},
        {"grid", nullptr, "DS Grids: %d\n", DsCounts(DS_Grids())},
        {"priority", nullptr, "DS Priority: %d\n", DsCounts(DS_Priorities())},
        {"stack", nullptr, "DS Stacks: %d\n", DsCounts(DS_Stacks())},
        {"mpGrid", nullptr, "MP Grids: %d\n", MPGridCounts()},
        {"buffer", nullptr, "Buffers: %d\n", BufferCounts()},
        {nullptr, "surfaceCount", "Surfaces: %d\n", surfaces},
        {"audioEmitter", nullptr, "Audio Emitters: %d\n", EmitterCounts()},
        {"partSystem", nullptr, "Particle Systems: %d\n", ParticleSystemCounts()},
        {nullptr, "partEmitterCount", "Particle Emitters: %d\n", emitters},
        {"partType", nullptr, "Particle Types: %d\n", ParticleTypeCounts()},
        {nullptr, "timeSourceCount", "Time Sources: %d\n", timeSources},
        {nullptr, "spriteCount", "Sprites: %d\n", sprites},
        {nullptr, "pathCount", "Paths: %d\n", paths},
        {nullptr, "fontCount", "Fonts: %d\n", fonts},
        {nullptr, "roomCount", "Rooms: %d\n", rooms},
        {nullptr, "timelineCount", "Timelines: %d\n", timelines},
    };
    for (const Row& r : rows) {
        if (r.prefix) {
            AddCounts(out, r.prefix, r.counts);
        } else {
            out->AddReal(r.member, r.counts.count, VALUE_FLAGS_LITERAL_MEMBER);
        }
    }
    int32_t instances = 0;
    if (room != nullptr) {
        instances = room->activeInstances.count + room->inactiveInstances.count;
        out->AddReal("instanceCount", instances, VALUE_FLAGS_LITERAL_MEMBER);
    }
    if (quiet) return;
    DebugConsole->Output("Resource Counts\n");
    for (const Row& r : rows) DebugConsole->Output(r.line, r.counts.count);
    if (room != nullptr) DebugConsole->Output("Instances: %d\n", instances);
}

void AddMemoryFigure(void* user, const char* key, int64_t value) {
    static_cast<ZMObjectBase*>(user)->AddInt64(key, value, VALUE_FLAGS_LITERAL_MEMBER);
}

enum Command {
    CMD_DUMP_MEMORY,
    CMD_CRASH_NOW,
    CMD_GG_CALLBACK,
    CMD_TRACE_ON,
    CMD_TRACE_OFF,
    CMD_BAD_REFS_IGNORE,
    CMD_BAD_REFS_CRASH,
    CMD_GC_THREAD_ON,
    CMD_GC_THREAD_OFF,
    CMD_OUTPUT_DEBUG_ON,
    CMD_OUTPUT_DEBUG_OFF,
    CMD_BREAK_ON_ERROR,
    CMD_RESOURCE_COUNTS,
    CMD_GET_USED_MEM,
    CMD_NONE,
};

// A command matches when the text's first N characters are the name's first N.
Command Match(const char* text) {
    static const struct {
        const char* name;
        size_t n;
    } kCommands[] = {
        {"DumpMemory", 6},     {"CrashNow", 8},        {"gg_callback", 11},     {"VMTraceOn", 9},
        {"VMTraceOff", 10},    {"VMBadRefsIgnore", 15}, {"VMBadRefsCrash", 14}, {"MultithreadGCOn", 15},
        {"MultithreadGCOff", 15}, {"OutputDebugOn", 13}, {"OutputDebugOff", 14}, {"BreakOnError", 12},
        {"ResourceCounts", 14}, {"GetUsedMem", 10},
    };
    for (size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
        if (std::strncmp(text, kCommands[i].name, kCommands[i].n) == 0) return static_cast<Command>(i);
    }
    return CMD_NONE;
}

}  // namespace

int32_t Debug_ResourceCounts(const void* const* slots, int32_t size, int32_t* maxIndex, int32_t* allocated) {
    int32_t count = 0;
    int32_t last = -1;
    for (int32_t i = 0; slots != nullptr && i < size; ++i) {
        if (slots[i] != nullptr) {
            ++count;
            last = i;
        }
    }
    if (maxIndex) *maxIndex = last;
    if (allocated) *allocated = size;
    return count;
}

BUILTIN(F_DebugEvent) {
    RValue_InitUndefined(result);
    const std::string command = argc > 0 ? Arg_GetString(args, 0) : "";
    const bool quiet = argc == 2 && Arg_GetBool(args, 1);
    MemoryManager::LogEvent("%s", command.c_str());
    JS_NewObject(result);
    ZMObjectBase* out = result->obj;
    ProcessSettings& settings = Process_Settings();
    switch (Match(command.c_str())) {
        case CMD_DUMP_MEMORY: MemoryManager::ReportStats(AddMemoryFigure, out, quiet); break;
        case CMD_CRASH_NOW: Signals_RaiseAccessFault();
        case CMD_TRACE_ON: settings.scriptTrace = true; break;
        case CMD_TRACE_OFF: settings.scriptTrace = false; break;
        case CMD_BAD_REFS_IGNORE: settings.badRefsIgnored = true; break;
        case CMD_BAD_REFS_CRASH: settings.badRefsIgnored = false; break;
        case CMD_GC_THREAD_ON: GC_SetThreadedRelease(true); break;
        case CMD_GC_THREAD_OFF: GC_SetThreadedRelease(false); break;
        case CMD_OUTPUT_DEBUG_ON: Console_SetOutputDebugString(true); break;
        case CMD_OUTPUT_DEBUG_OFF: Console_SetOutputDebugString(false); break;
        case CMD_BREAK_ON_ERROR: Error_State().breakOnError = true; break;
        case CMD_RESOURCE_COUNTS: ResourceCounts(out, quiet); break;
        case CMD_GET_USED_MEM: out->AddInt64("usedMem", System_ProcessPrivateBytes(), VALUE_FLAGS_LITERAL_MEMBER); break;
        case CMD_GG_CALLBACK:
        case CMD_NONE: break;
    }
    Debug_QueueMessage(1, "%s", command.c_str());
}
