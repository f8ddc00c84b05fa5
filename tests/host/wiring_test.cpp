// The program's wiring: after the real start-up (the one the program runs,
// headless) every provider is the real one, not its null object, and every
// member of every function-pointer table that remains is set, except the
// few named below for subsystems that do not exist yet.
//
// How a member added later is caught: each table is checked as a whole. At
// compile time the test proves that the table consists of function pointers
// only (every member can be brace-initialised from a value that converts to
// any function-pointer type and to nothing else, and the size is exactly that
// many pointers). At run time it scans every pointer slot of the table. A new
// member therefore either joins the scan or, if it is not a function
// pointer, breaks the build of this test. A slot is named by its offset, so
// an exception below names its member through offsetof and fails to build
// when the member is renamed or removed.
//
// What it proves, and what it does not:
// - Proven: the seven providers (assets, data structures, debug area, host,
//   physics, rooms, sequences) are installed by the program's start-up; their
//   callers call them without checks, and a provider left at its null object
//   fails here by name.
// - Proven: every member of the 28 tables that remain (137 members) is set
//   after the start-up, save the splash screen's two.
// - Not proven: that a table member is set before its first caller runs, or
//   that a caller outside the program's start-up (a test, a tool) finds it
//   set. The code still defends the table members: 165 conditions on a member
//   in 60 engine files (calls behind "if set" and fills of empty members) and
//   64 fill-if-empty calls, and the tables are reached through `Services().`
//   65 times. Those defences go as the tables become providers or direct
//   calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset_provider.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/command_line.h"
#include "engine/host/frame_step.h"
#include "engine/host/startup.h"
#include "engine/value/gc.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"
#include "tools/datafile/datafile.h"

// --- the providers -------------------------------------------------------------------
// THE PROVIDER LIST: every provider (engine/core/provider.h), with its setter
// and the test whether its null object answers.
#define VANTOR_WIRING_PROVIDERS(X)                                  \
    X(IAssetProvider, Asset_SetProvider, Asset_ProviderIsNull)      \
    X(IDataStructureProvider, DS_SetProvider, DS_ProviderIsNull)    \
    X(IDebugProvider, Debug_SetProvider, Debug_ProviderIsNull)      \
    X(IGraphicsProvider, Graphics_SetProvider, Graphics_ProviderIsNull) \
    X(IHostProvider, Host_SetProvider, Host_ProviderIsNull)         \
    X(IInstanceProvider, Instance_SetProvider, Instance_ProviderIsNull) \
    X(IMaskProvider, Mask_SetProvider, Mask_ProviderIsNull)          \
    X(IPhysicsProvider, Physics_SetProvider, Physics_ProviderIsNull) \
    X(IRoomProvider, Room_SetProvider, Room_ProviderIsNull)          \
    X(IRunnerProvider, Runner_SetProvider, Runner_ProviderIsNull)    \
    X(ISequenceProvider, Sequence_SetProvider, Sequence_ProviderIsNull)

// --- the tables ------------------------------------------------------------------------
// THE LIST TO EDIT: every function-pointer table that remains, with the call
// that gives the program's table. A table retired in favour of direct calls
// leaves this list; a new one joins it (with its header).
#include "engine/assets/asset_lookup.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/code/array_builtins.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/runner_interface.h"
#include "engine/code/error_context.h"
#include "engine/code/game_variables.h"
#include "engine/code/internal_builtins.h"
#include "engine/host/dialogs.h"
#include "engine/host/frame_hooks.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/code/ds_provider.h"
#include "engine/object/graphics_provider.h"
#include "engine/object/mask_provider.h"
#include "engine/object/room_provider.h"
#include "engine/value/physics_provider.h"
#include "engine/value/runner_provider.h"
#include "engine/room/tilemap.h"
#include "engine/value/gc.h"
#include "engine/value/instance_provider.h"
#include "engine/value/js_call.h"
#include "engine/value/object_base.h"

// X(type, expression giving the program's table).
//
// Every function-pointer table of the engine is listed. The
// single pointers lower layers call up through (the error display, the
// window pump) are checked one by one in the test.
#define VANTOR_WIRING_TABLES(X)                                \
    X(ObjectBaseServices, ObjectBase_Services()) \
    X(GCServices, GC_Services()) \
    X(ErrorNameHooks, Error_NameHooks()) \
    X(GameVariableServices, GameVariables_Services()) \
    X(StartupServices, Startup_Services())                      \
    X(FrameHooks, Run_FrameHooks())                             \
    X(RunnerServices, RunnerInterface_Services())

// --- members left unset ---------------------------------------------------------------------
// THE EXCEPTIONS: members the program leaves null because what they reach is
// not built yet, each naming it. Everything else must be set after start-up.
struct UnwiredMember {
    const char* table;
    size_t offset;
    const char* member;
    const char* missing;
};
#define VANTOR_UNWIRED(Type, member, missing) UnwiredMember{#Type, offsetof(Type, member), #member, missing}
const UnwiredMember kUnwired[] = {
    VANTOR_UNWIRED(StartupServices, splashAvailable, "splash screen"),
    VANTOR_UNWIRED(StartupServices, splashDraw, "splash screen"),
};

namespace {

// --- the whole-table check ----------------------------------------------------------------
// Converts to every function-pointer type and to nothing else.
struct AnyFunctionPointer {
    template <class F, std::enable_if_t<std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>, int> = 0>
    operator F() const {
        return nullptr;
    }
};

template <class T, size_t... I>
constexpr bool BracedFromFunctionPointers(std::index_sequence<I...>) {
    return requires { T{((void)I, AnyFunctionPointer{})...}; };
}

using Slot = void (*)();

// True when T is an aggregate of function pointers and nothing else.
template <class T>
constexpr bool OnlyFunctionPointers() {
    if constexpr (!std::is_aggregate_v<T> || !std::is_trivially_copyable_v<T> || sizeof(T) % sizeof(Slot) != 0) {
        return false;
    } else {
        return BracedFromFunctionPointers<T>(std::make_index_sequence<sizeof(T) / sizeof(Slot)>{});
    }
}

struct NullSlot {
    std::string table;
    size_t offset;
};

template <class T>
void ScanTable(const char* name, const T& table, std::vector<NullSlot>* nulls) {
    static_assert(OnlyFunctionPointers<T>(), "a wired table holds function pointers only");
    Slot slots[sizeof(T) / sizeof(Slot)];
    std::memcpy(slots, &table, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / sizeof(Slot); ++i) {
        if (slots[i] == nullptr) nulls->push_back({name, i * sizeof(Slot)});
    }
}

// Every provider back at its null object, with what was there kept for afterwards.
struct ProviderSnapshot {
#define VANTOR_WIRING_KEEP_PROVIDER(Type, set, isNull) Type* kept##Type = set(nullptr);
    VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_KEEP_PROVIDER)
#undef VANTOR_WIRING_KEEP_PROVIDER
    void Restore() {
#define VANTOR_WIRING_RESTORE_PROVIDER(Type, set, isNull) set(kept##Type);
        VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_RESTORE_PROVIDER)
#undef VANTOR_WIRING_RESTORE_PROVIDER
    }
};

// The providers whose null object still answers.
std::vector<std::string> NullProviders() {
    std::vector<std::string> names;
#define VANTOR_WIRING_NULL_PROVIDER(Type, set, isNull) \
    if (isNull()) names.push_back(#Type);
    VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_NULL_PROVIDER)
#undef VANTOR_WIRING_NULL_PROVIDER
    return names;
}

// Every table back at its empty state, with what was there kept for afterwards.
struct TableSnapshot {
#define VANTOR_WIRING_KEEP(Type, expr) Type kept##Type = expr;
    VANTOR_WIRING_TABLES(VANTOR_WIRING_KEEP)
#undef VANTOR_WIRING_KEEP
    void Empty() {
#define VANTOR_WIRING_EMPTY(Type, expr) expr = Type{};
        VANTOR_WIRING_TABLES(VANTOR_WIRING_EMPTY)
#undef VANTOR_WIRING_EMPTY
    }
    void Restore() {
#define VANTOR_WIRING_RESTORE(Type, expr) expr = kept##Type;
        VANTOR_WIRING_TABLES(VANTOR_WIRING_RESTORE)
#undef VANTOR_WIRING_RESTORE
    }
};

std::vector<NullSlot> ScanAll() {
    std::vector<NullSlot> nulls;
#define VANTOR_WIRING_SCAN(Type, expr) ScanTable<Type>(#Type, expr, &nulls);
    VANTOR_WIRING_TABLES(VANTOR_WIRING_SCAN)
#undef VANTOR_WIRING_SCAN
    return nulls;
}

const UnwiredMember* FindUnwired(const NullSlot& slot) {
    for (const UnwiredMember& m : kUnwired) {
        if (slot.table == m.table && slot.offset == m.offset) return &m;
    }
    return nullptr;
}

std::vector<uint8_t> MinimalGame() {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = 320;
    info.windowHeight = 240;
    writer.WriteGeneral(info);
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    return writer.Finish();
}

class WiringTest : public TempDirTest {};

TEST_F(WiringTest, EveryProviderIsTheRealOneAndEveryTableMemberIsSetAfterTheProgramsStartUp) {
    const std::vector<uint8_t> game = MinimalGame();
    WriteFile("wiring.win", std::string(game.begin(), game.end()));
    CFakeClock clock;
    ClockScope scope(clock);
    ProviderSnapshot providers;
    TableSnapshot tables;
    tables.Empty();
    // The single pointers a lower layer calls up through, set by the start-up.
    const ErrorDisplayFn keptDisplay = Error_GetDisplay();
    void (*const keptPump)() = Runner_GetWindowPump();
    Error_SetDisplay(nullptr);
    Runner_SetWindowPump(nullptr);

    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + Dir() + "/wiring.win";
    Runner_ParseCommandLine(state.commandLine.c_str());
    state.gameFilePath = Dir() + "/wiring.win";
    ASSERT_TRUE(Runner_Init());
    Runner_StartUp();
    const bool started = state.running;
    const std::vector<NullSlot> nulls = ScanAll();
    const std::vector<std::string> nullProviders = NullProviders();
    const bool displaySet = Error_GetDisplay() != nullptr;
    const bool pumpSet = Runner_GetWindowPump() != nullptr;
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    tables.Restore();
    providers.Restore();
    Error_SetDisplay(keptDisplay);
    Runner_SetWindowPump(keptPump);
    ASSERT_TRUE(started) << "the minimal game starts";
    EXPECT_TRUE(displaySet) << "Error_SetDisplay is not called by the start-up";
    EXPECT_TRUE(pumpSet) << "Runner_SetWindowPump is not called by the start-up";
    for (const std::string& name : nullProviders) {
        ADD_FAILURE() << name << " is still its null object after the start-up: install the real provider there";
    }

    std::vector<const UnwiredMember*> listed;
    for (const NullSlot& slot : nulls) {
        const UnwiredMember* known = FindUnwired(slot);
        if (known != nullptr) {
            listed.push_back(known);
            continue;
        }
        ADD_FAILURE() << slot.table << ": the member at byte " << slot.offset << " (slot " << slot.offset / sizeof(Slot)
                      << ") is not set by the start-up; call the code directly, fill it in the table's install "
                         "function, or name its missing subsystem in kUnwired";
    }
    // An exception whose member is set now is out of date.
    for (const UnwiredMember& m : kUnwired) {
        bool stillNull = false;
        for (const UnwiredMember* l : listed) stillNull = stillNull || l == &m;
        EXPECT_TRUE(stillNull) << m.table << "::" << m.member << " is set now: remove it from kUnwired";
    }
}

// The provider check itself: a provider left at its null object is named.
TEST(WiringProviders, AProviderLeftAtItsNullObjectIsNamed) {
    ProviderSnapshot providers;
    const std::vector<std::string> names = NullProviders();
    providers.Restore();
    for (const char* provider : {"IAssetProvider", "IDataStructureProvider", "IDebugProvider", "IGraphicsProvider",
                                 "IHostProvider", "IInstanceProvider", "IMaskProvider", "IPhysicsProvider",
                                 "IRoomProvider", "IRunnerProvider", "ISequenceProvider"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), provider), names.end()) << provider;
    }
}

// The whole-table check itself: a table with a data member is refused.
struct PointersOnly {
    void (*a)() = nullptr;
    int (*b)(int) = nullptr;
};
struct WithAFlag {
    void (*a)() = nullptr;
    bool flag = false;
    void (*b)() = nullptr;
};
struct WithADataPointer {
    void (*a)() = nullptr;
    int* data = nullptr;
};
static_assert(OnlyFunctionPointers<PointersOnly>());
static_assert(!OnlyFunctionPointers<WithAFlag>());
static_assert(!OnlyFunctionPointers<WithADataPointer>());

}  // namespace
